// SPDX-License-Identifier: GPL-3.0-or-later
// PSK Reporter across a change of band, in the running window with Hamlib's
// daemon on its dummy radio and live FT2 periods from a private PulseAudio
// null sink's monitor: what was heard on 20 m goes out the moment the
// station leaves the band, under the 20 m antenna, whether the operator
// turns the rig's knob or picks another band in the combo; a turn of the
// knob within the band sends nothing. The window starts with Monitor off
// and a band pick in the combo brings listening back.

#include <QAudioDeviceInfo>
#include <QAudioOutput>
#include <QBuffer>
#include <QComboBox>
#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include "core/bands.h"
#include "core/frequencylist.h"
#include "core/stationlist.h"
#include "decodes/displaytext.h"
#include "mainwindow/bands/dial_control.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/station_state.h"
#include "settings/configuration.h"
#include "settings/metatypes.h"
#include "tests/app/private_temp.h"
#include "tests/rig/rigctld.h"
#include "tests/support/pulse_server.h"
#include "tests/support/window_fixture.h"

namespace
{

  int periods_asked(QString const &record)
  {
    QFile f {record};
    if (!f.open(QIODevice::ReadOnly))
      return 0;
    return QString::fromUtf8(f.readAll()).count(QLatin1String("period:"));
  }

  // What a report sent too early holds (its printable bytes) and the periods
  // the stand-in was asked for, to tell which band it spoke for.
  QString early_report(QUdpSocket &socket, QString const &record)
  {
    QByteArray sent;
    while (socket.hasPendingDatagrams())
      sent += socket.receiveDatagram().data();
    for (auto &c : sent)
      if (c < 32 || c > 126)
        c = '.';
    QFile f {record};
    QByteArray const asked = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray {};
    return QStringLiteral("sent before the band was left: %1\nperiods asked:\n%2")
        .arg(QString::fromLatin1(sent), QString::fromUtf8(asked));
  }

}

class TestWindowPskBand : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  // On an address of its own: the companion's client never sends there.
  QUdpSocket m_pskReporter;
  kova_test::PulseServer m_pulse;
  kova_test::PulseServer::Outcome m_pulseState;
  int m_run {0};

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    QVERIFY(m_pskReporter.bind(QHostAddress {QStringLiteral("127.0.0.2")}, 0));
    qunsetenv("KOVA_NO_DECODER_CHECK");
    qputenv("KOVA_RECEPTION_FEED", "off");
    // Before any audio device is listed: the Qt client must see our server.
    m_pulseState = m_pulse.start(QStringLiteral("kova_null"));
  }

  void heard_spots_go_out_when_the_band_is_left_data()
  {
    QTest::addColumn<bool>("knob");
    QTest::newRow("the rig's knob") << true;
    QTest::newRow("the band combo") << false;
  }

  void heard_spots_go_out_when_the_band_is_left()
  {
    QFETCH(bool, knob);
    KOVA_REQUIRE_PULSE(m_pulseState);
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    QAudioDeviceInfo const sink = kova_test::audio_device(QAudio::AudioOutput, "kova_null");
    QVERIFY2(!sink.isNull() &&
                 !kova_test::audio_device(QAudio::AudioInput, "kova_null.monitor").isNull(),
             "Qt Multimedia does not list the running null sink");
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    while (m_pskReporter.hasPendingDatagrams())
      m_pskReporter.receiveDatagram();

    // Spots count from the second period decoded on a band: its stations
    // wait in PSK Reporter's queue for the next report, minutes away. The
    // same two stations are heard in three periods, so that a first period
    // lost to a loaded machine still leaves spots queued.
    QByteArray const now =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("HHmmss")).toLatin1();
    QByteArray const heard = "@period\n" + now + " -10  0.2 1504 ~  CQ LZ2HV KN22\n" + now +
                             " -12  0.2 1704 ~  CQ W9XYZ EN52\n";
    QString const script = m_dir.filePath(QStringLiteral("psk%1.txt").arg(m_run + 1));
    {
      QFile f {script};
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(heard + heard + heard + "@period\n@period\n@period\n@period\n");
    }
    qputenv("KOVA_STANDIN_SCRIPT", script.toLocal8Bit());
    QString const record = m_dir.filePath(QStringLiteral("psk-record%1.txt").arg(m_run + 1));
    qputenv("KOVA_STANDIN_RECORD", record.toLocal8Bit());
    auto unset = qScopeGuard([] {
      qunsetenv("KOVA_STANDIN_SCRIPT");
      qunsetenv("KOVA_STANDIN_RECORD");
    });

    kova_test::name_application(QStringLiteral("psk band"), ++m_run);
    StationList::Stations const antennas {{QStringLiteral("20m"), 0, QStringLiteral("Beam20")},
                                          {QStringLiteral("40m"), 0, QStringLiteral("Dipole40")}};
    auto s = kova_test::start_station(
        m_dir.filePath(QStringLiteral("psk%1.ini").arg(m_run)), &m_network,
        daemon.window_settings({{"Configuration/MyCall", "K1ABC"},
                                {"Configuration/MyGrid", "FN42"},
                                {"Configuration/MonitorOFF", true},
                                {"Configuration/SoundInName", "kova_null.monitor"},
                                {"Configuration/SoundOutName", "kova_null"},
                                {"Configuration/PSKReporter", true},
                                {"Configuration/PSKReporterHost",
                                 QStringLiteral("127.0.0.2:%1").arg(m_pskReporter.localPort())},
                                {"Configuration/stations", QVariant::fromValue(antennas)},
                                {"Common/Mode", "FT2"},
                                {"Common/AutoSequence", false}}),
        kova_test::Show::no, kova_test::LogBookRead::done);
    QVERIFY(s.window);
    MainWindow &window = *s.window;
    auto *monitor = s.child<QPushButton>("monitorButton");
    auto *combo = s.child<QComboBox>("bandComboBox");
    auto *list = window.configuration()->frequencies();
    // The rig comes on line and the window listens; Monitor off at start-up
    // has the last word.
    QTRY_VERIFY_WITH_TIMEOUT(window.dial()->rigStateKnown(), 10000);
    QVERIFY(!monitor->isChecked());

    QByteArray tone = kova_test::steady_tone(1000.0, 40);
    QBuffer source {&tone};
    QVERIFY(source.open(QIODevice::ReadOnly));
    QAudioOutput player {sink, kova_test::pcm_format(48000)};
    player.start(&source);
    auto stopPlayer = qScopeGuard([&player] { player.stop(); });

    if (knob) {
      // To 20 m at the rig: the window follows and shows the band's name;
      // the operator starts listening.
      daemon.ask({"F", "14084000"});
      // The combo can show 20m before the window has the rig's new dial (a
      // poll away on a busy machine): listening from then would hear the
      // first periods on the rig's old band and spot them there.
      QTRY_COMPARE_WITH_TIMEOUT(window.stationState().dialFrequency(), quint64 {14084000}, 10000);
      QTRY_COMPARE_WITH_TIMEOUT(combo->currentText(), QStringLiteral("20m"), 10000);
      monitor->click();
    } else {
      // To 20 m in the combo: the band change brings listening back.
      int const twenty = kova_test::combo_row(combo, list, 14084000);
      QVERIFY(twenty >= 0);
      combo->setCurrentIndex(twenty);
      emit combo->activated(twenty);
      QVERIFY(monitor->isChecked());
      QTRY_COMPARE_WITH_TIMEOUT(daemon.ask({"f"}), QStringLiteral("14084000"), 10000);
    }
    auto *band = s.child<DisplayText>("decodedTextBrowser");
    QTRY_VERIFY_WITH_TIMEOUT(periods_asked(record) >= 3, 30000);
    auto const heardTimes = [band] {
      return band->toPlainText().count(QLatin1String("CQ W9XYZ EN52"));
    };
    QTRY_VERIFY2_WITH_TIMEOUT(heardTimes() >= 2, qPrintable(band->toPlainText()), 10000);
    // Nothing is reported before the station leaves the band, not even when
    // the rig's knob is turned within it.
    QTest::qWait(500);
    if (m_pskReporter.hasPendingDatagrams())
      QFAIL(qPrintable(early_report(m_pskReporter, record)));
    daemon.ask({"F", "14085000"});
    QTRY_COMPARE_WITH_TIMEOUT(window.stationState().dialFrequency(), quint64 {14085000}, 10000);
    QVERIFY(!m_pskReporter.waitForReadyRead(300));

    if (knob) {
      daemon.ask({"F", "7052000"});
      QTRY_COMPARE_WITH_TIMEOUT(window.stationState().dialFrequency(), quint64 {7052000}, 10000);
      // Sent with the rig's report itself, not at the next period decoded.
      QVERIFY(m_pskReporter.waitForReadyRead(200));
    } else {
      int const forty = kova_test::combo_row(combo, list, 7052000);
      QVERIFY(forty >= 0);
      combo->setCurrentIndex(forty);
      emit combo->activated(forty);
      // Sent from within the pick itself, before the rig answers.
      QVERIFY(m_pskReporter.waitForReadyRead(3000));
    }
    QByteArray sent;
    while (m_pskReporter.hasPendingDatagrams())
      sent += m_pskReporter.receiveDatagram().data();
    QVERIFY(sent.contains("Beam20"));
    QVERIFY(!sent.contains("Dipole40"));
    QVERIFY(sent.contains("LZ2HV"));
    QVERIFY(sent.contains("W9XYZ"));
    monitor->click();
  }
};

QTEST_MAIN(TestWindowPskBand)
#include "tst_window_psk_band.moc"
