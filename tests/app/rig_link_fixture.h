// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_APP_RIG_LINK_FIXTURE_H
#define KOVA_TESTS_APP_RIG_LINK_FIXTURE_H

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QVariantMap>
#include <QtTest>

#include "mainwindow/bands/dial_control.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/station_state.h"
#include "tests/app/private_temp.h"
#include "tests/rig/linkproxy.h"
#include "tests/rig/rigctld.h"
#include "tests/support/pulse_server.h"
#include "tests/support/window_fixture.h"

// The station window on Hamlib's daemon behind a rig_test::LinkProxy, for
// the tests of a rig link that misbehaves: Hamlib's network rig keyed over
// CAT, a private PulseAudio null sink as the sound card (Tune needs one),
// on 20 m in FT8. The daemon itself is asked what its radio does.
class RigLinkWindows
{
public:
  static QString keyed_warning()
  {
    return QStringLiteral("The transmitter may still be keyed: check the rig.");
  }

protected:
  // From initTestCase().
  void prepare(QString const &what)
  {
    m_what = what;
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    // Before any audio device is listed: the Qt client must see our server.
    m_pulseState = m_pulse.start(QStringLiteral("kova_null"));
  }

  // A window on the daemon through the proxy, Hamlib answering within
  // `timeout_ms`, with `more` settings over the usual ones.
  kova_test::Station start(rig_test::LinkProxy const &proxy, int timeout_ms = 10000,
                           QVariantMap const &more = {})
  {
    kova_test::name_application(m_what, ++m_run);
    // Hamlib's own answer time, from the station's Hamlib settings file.
    QDir const config {QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)};
    config.mkpath(QStringLiteral("."));
    QFile json {config.filePath(QStringLiteral("hamlib_settings.json"))};
    if (json.open(QIODevice::WriteOnly))
      json.write(QStringLiteral("{\"config\": {\"timeout\": \"%1\"}}").arg(timeout_ms).toUtf8());
    json.close();
    QVariantMap values;
    values.insert("Configuration/MyCall", "K1ABC");
    values.insert("Configuration/MyGrid", "FN42");
    values.insert("Configuration/Rig", "Hamlib NET rigctl");
    values.insert("Configuration/CATNetworkPort", proxy.address());
    values.insert("Configuration/Polling", 1);
    values.insert("Configuration/PTTMethod", "PTT_method_CAT");
    values.insert("Configuration/SoundOutName", "kova_null");
    values.insert("Common/Mode", "FT8");
    values.insert("Common/DialFreq", 14074000);
    for (auto i = more.cbegin(); i != more.cend(); ++i)
      values.insert(i.key(), i.value());
    auto const path = m_dir.filePath(QStringLiteral("p%1.ini").arg(m_run));
    QFile::remove(path);
    return kova_test::start_station(path, &m_network, values);
  }

  // The rig on line and still on the window's 20 m dial.
  static bool settled(MainWindow &window)
  {
    auto const *dial = window.dial();
    return dial->rigStateKnown() && dial->rigState().online &&
           dial->rigState().rx_frequency == 14074000;
  }

  static QString described(MainWindow &window)
  {
    auto const *dial = window.dial();
    return QStringLiteral("known %1 online %2 rig dial %3 window dial %4 ptt %5")
        .arg(dial->rigStateKnown())
        .arg(dial->rigState().online)
        .arg(dial->rigState().rx_frequency)
        .arg(window.stationState().dialFrequency())
        .arg(dial->rigState().ptt);
  }

  // Whether the daemon answers `question` with `answer` within the time.
  // Each question takes a while, so the time is the clock's, not a count.
  static bool rig_says(rig_test::Rigctld const &daemon, QStringList const &question,
                       QString const &answer, int ms)
  {
    QDeadlineTimer const deadline {ms};
    while (daemon.ask(question) != answer) {
      if (deadline.hasExpired())
        return false;
      QTest::qWait(100);  // the daemon is asked again every 100 ms
    }
    return true;
  }

  static bool rig_keyed_becomes(rig_test::Rigctld const &daemon, bool keyed, int ms)
  {
    return rig_says(daemon, {"t"}, keyed ? QStringLiteral("1") : QStringLiteral("0"), ms);
  }

  // The status bar's messages a spy on messageChanged has seen, in order.
  static QStringList shown_texts(QSignalSpy const &shown)
  {
    QStringList texts;
    for (auto const &args : shown)
      texts << args.at(0).toString();
    return texts;
  }

  static bool told(QStringList const &messages, QString const &text)
  {
    for (auto const &message : messages)
      if (message.contains(text))
        return true;
    return false;
  }

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  kova_test::PulseServer m_pulse;
  kova_test::PulseServer::Outcome m_pulseState;
  QString m_what;
  int m_run {0};
};

#endif
