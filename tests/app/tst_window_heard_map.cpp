// SPDX-License-Identifier: GPL-3.0-or-later
// Stations we hear on the reception map, in the running window: a live FT2
// period from a private PulseAudio null sink's monitor decodes stations
// whose messages carry no grid. The map places each by the grid last logged
// for it, else by CALL3.TXT of the data directory; a portable call and a
// call found nowhere stay off the map while still counted as heard.

#include <cmath>

#include <QAction>
#include <QApplication>
#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QBuffer>
#include <QDir>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "core/kovadatetime.h"
#include "mainwindow/mainwindow.h"
#include "maps/reception_map.h"
#include "maps/worldmap_view.h"
#include "rig/transceiver.h"
#include "settings/configuration.h"
#include "tests/app/private_temp.h"
#include "tests/support/pulse_server.h"
#include "tests/support/window_fixture.h"

using reception_spots::Station;

namespace
{
  void tune_to(MainWindow &window, quint64 dial)
  {
    Transceiver::TransceiverState state;
    state.online = true;
    state.rx_frequency = dial;
    state.split = 1;
    emit window.configuration()->transceiver_update(state);
  }

  bool write(QString const &path, QByteArray const &text)
  {
    QFile f {path};
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
  }

  QStringList recorded(QString const &path)
  {
    QFile f {path};
    if (!f.open(QIODevice::ReadOnly))
      return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }

  ReceptionMap *mapWindow()
  {
    for (auto *widget : QApplication::topLevelWidgets())
      if (auto *map = qobject_cast<ReceptionMap *>(widget))
        return map;
    return nullptr;
  }

  Station const *onMap(ReceptionMap *map, QString const &call)
  {
    for (auto const &s : map->view->stations())
      if (s.call == call)
        return &s;
    return nullptr;
  }

  // 2025-12-12 12:00:03.300 UTC on the program clock: 3.3 s into an FT2
  // period, past the late-start window, so the period runs to its stop step.
  constexpr qint64 first_period = 1765540803300;
}

class TestWindowHeardMap : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  kova_test::PulseServer m_pulse;
  kova_test::PulseServer::Outcome m_pulseState;

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    qunsetenv("KOVA_NO_DECODER_CHECK");
    // No feed server: the map shows what we hear and nothing else.
    qputenv("KOVA_RECEPTION_FEED", "off");
    // Before any audio device is listed: the Qt client must see our server.
    m_pulseState = m_pulse.start(QStringLiteral("kova_null"));
  }

  void stations_we_hear_are_placed_by_log_and_call_file()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    QAudioDeviceInfo const sink = kova_test::audio_device(QAudio::AudioOutput, "kova_null");
    QVERIFY2(!sink.isNull() &&
                 !kova_test::audio_device(QAudio::AudioInput, "kova_null.monitor").isNull(),
             "Qt Multimedia does not list the running null sink");

    kova_test::name_application(QStringLiteral("heard map"));
    QDir const data {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
    QVERIFY(data.mkpath(QStringLiteral(".")));
    // DL1ABC was logged from JO62; the call file knows it elsewhere, and
    // knows W9XYZ and the home of K9AA, who is now portable.
    QVERIFY(write(data.filePath(QStringLiteral("vuvid_log.adi")),
                  "<eoh>\n<call:6>DL1ABC <gridsquare:4>JO62 <mode:3>FT8 <qso_date:8>20251201 "
                  "<time_on:6>100000 <band:3>20m <eor>\n"));
    QVERIFY(write(data.filePath(QStringLiteral("CALL3.TXT")),
                  "// calls\nDL1ABC,JN58,,,\nW9XYZ,EN52AB,,,\nK9AA,EN61,,,\n"));

    // The decoded lines carry the real time of day: the map keeps what we
    // heard in the last quarter of an hour by the computer's clock.
    QByteArray const now =
        QDateTime::currentDateTimeUtc().addSecs(-5).toString(QStringLiteral("HHmmss")).toLatin1();
    QString const script = m_dir.filePath(QStringLiteral("heard.txt"));
    QVERIFY(write(script, "@period\n" + now + " -10  0.2 1504 ~  K1ABC W9XYZ -08\n" + now +
                              " -11  0.2 1604 ~  K1ABC DL1ABC R-09\n" + now +
                              " -12  0.2 1704 ~  K1ABC K9AA/P -10\n" + now +
                              " -13  0.2 1804 ~  K1ABC N0ONE -11\n@period\n@period\n"));
    qputenv("KOVA_STANDIN_SCRIPT", script.toLocal8Bit());
    QString const record = m_dir.filePath(QStringLiteral("record.txt"));
    qputenv("KOVA_STANDIN_RECORD", record.toLocal8Bit());

    auto station = kova_test::start_station(m_dir.filePath(QStringLiteral("heard.ini")), &m_network,
                                            {
                                                {"Configuration/MyCall", "Q0ME"},
                                                {"Configuration/MyGrid", "JO65MM"},
                                                {"Configuration/MonitorOFF", true},
                                                {"Configuration/SoundInName", "kova_null.monitor"},
                                                {"Configuration/SoundOutName", "kova_null"},
                                                {"Common/Mode", "FT2"},
                                                {"Common/AutoSequence", false},
                                            },
                                            kova_test::Show::no, kova_test::LogBookRead::done);
    QVERIFY(station.window);
    kova_test::take_rig_off_line(*station.window);
    tune_to(*station.window, 14074000);
    station.child<QAction>("actionReception_map")->trigger();
    ReceptionMap *map = mapWindow();
    QVERIFY(map);

    // A steady tone into the sink, heard on its monitor.
    QByteArray tone = kova_test::steady_tone(1000.0, 40);
    QBuffer source {&tone};
    QVERIFY(source.open(QIODevice::ReadOnly));
    QAudioOutput player {sink, kova_test::pcm_format(48000)};
    player.start(&source);

    KOVADateTime *clock = station.window->programClock();
    clock->pin_system_time(first_period);
    station.child<QAction>("actionNone")->trigger();
    station.child<QPushButton>("monitorButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(recorded(record).filter("period:").size() == 1, 15000);

    QTRY_VERIFY2_WITH_TIMEOUT(map->statusText().contains(QLatin1String("hears 4")),
                              qPrintable(map->statusText()), 10000);
    auto const *w9xyz = onMap(map, QStringLiteral("W9XYZ"));
    QVERIFY(w9xyz);
    QCOMPARE(w9xyz->kind, int(Station::Heard));
    QCOMPARE(w9xyz->locator, QStringLiteral("EN52AB"));
    auto const *dl1abc = onMap(map, QStringLiteral("DL1ABC"));
    QVERIFY(dl1abc);
    QCOMPARE(dl1abc->locator, QStringLiteral("JO62"));
    QVERIFY(!onMap(map, QStringLiteral("K9AA/P")));
    QVERIFY(!onMap(map, QStringLiteral("N0ONE")));

    station.child<QPushButton>("monitorButton")->click();
    clock->unpin_system_time();
    player.stop();
    qunsetenv("KOVA_STANDIN_SCRIPT");
    qunsetenv("KOVA_STANDIN_RECORD");
  }
};

QTEST_MAIN(TestWindowHeardMap)
#include "tst_window_heard_map.moc"
