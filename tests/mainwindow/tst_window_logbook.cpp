// SPDX-License-Identifier: GPL-3.0-or-later
// The started station window's log book: an edit of the log by another
// program is re-read at the next quiet moment, and the decode panes colour
// calls from the window's log book, not from a copy that never changes.

#include <QNetworkAccessManager>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include "decodes/decodedtext.h"
#include "decodes/displaytext.h"
#include "decodes/qsohistory.h"
#include "logbook/logqso.h"
#include "mainwindow/log_upkeep.h"
#include "mainwindow/mainwindow.h"
#include "settings/configuration.h"
#include "tests/support/window_fixture.h"

class TestWindowLogBook : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;
  QNetworkAccessManager m_network;
  kova_test::Station m_station;
  QString m_logPath;

  template <typename T>
  T *child(char const *name = nullptr)
  {
    return m_station.child<T>(name);
  }

  bool worked(QString const &call) const
  {
    QString record;
    bool any = false;
    bool bandMode = false;
    m_station.window->paneWorkedBefore()->matchCall(call, record, any, bandMode, 0, QString {});
    return any;
  }

  // The background a band-activity pane gives the message of a CQ by call,
  // asking the window's worked-before answers.
  QString cqBackground(QString const &call) const
  {
    DisplaySettings s;
    s.my_callsign = QStringLiteral("DL2OWN");
    s.color_CQ = QStringLiteral("#66ff66");
    s.color_WorkedCall = QStringLiteral("#aaaaaa");
    s.color_NewCall = QStringLiteral("#00ffff");
    s.color_NewCallBand = QStringLiteral("#00cccc");
    s.newCall = true;
    s.workedColor = true;
    DisplayText pane;
    pane.setDisplaySettings(s);
    QsoHistory history;
    history.init();
    DecodedText line {QStringLiteral("120015 -12  0.3 1234 ~ CQ ") + call +
                      QStringLiteral(" FN42")};
    pane.displayDecodedText(&line, QStringLiteral("DL2OWN"), QString {}, QString {}, false,
                            *m_station.window->paneWorkedBefore(), history, history, 14074000.0,
                            QStringLiteral("FT8"), false, false, 500, {}, {}, {}, {}, false,
                            nullptr);
    auto block = pane.document()->lastBlock();
    while (block.isValid() && block.text().isEmpty())
      block = block.previous();
    constexpr int messageColumn {24};
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      auto const f = it.fragment();
      int const from = f.position() - block.position();
      if (messageColumn >= from && messageColumn < from + f.length())
        return f.charFormat().background().color().name();
    }
    return {};
  }

  void appendByAnotherProgram(QString const &call)
  {
    QFile f {m_logPath};
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Append));
    f.write("<call:" + QByteArray::number(call.size()) + '>' + call.toLatin1() +
            " <band:3>20m <mode:3>FT8 <qso_date:8>20261201 <time_on:6>120000 <eor>\n");
  }

private slots:
  void initTestCase()
  {
    kova_test::prepare_window_environment(m_dir.path());
    kova_test::name_application(QStringLiteral("logging"));
    // A log that exists before the start, as an operator's does.
    auto const dataPath = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QVERIFY(QDir {}.mkpath(dataPath));
    m_logPath = QDir {dataPath}.absoluteFilePath(QStringLiteral("vuvid_log.adi"));
    QFile log {m_logPath};
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write("KOVA ADIF export\n<eoh>\n<call:5>G0OLD <band:3>20m <mode:3>FT8 "
              "<qso_date:8>20261130 <time_on:6>120000 <eor>\n");
    log.close();
    m_station = kova_test::start_station(m_dir.filePath("logging.ini"), &m_network);
    QVERIFY(worked(QStringLiteral("G0OLD")));
  }

  void cleanupTestCase() { m_station.window.reset(); }

  void edit_by_another_program_is_reread_at_a_quiet_moment_data()
  {
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("quietMoment");
    QTest::newRow("monitoring switched off") << "K1MON"
                                             << "monitorButton";
    QTest::newRow("Stop while receiving") << "K1STP"
                                          << "stopButton";
  }

  void edit_by_another_program_is_reread_at_a_quiet_moment()
  {
    QFETCH(QString, call);
    QFETCH(QString, quietMoment);
    auto *monitor = child<QPushButton>("monitorButton");
    auto *upkeep = child<LogUpkeep>();
    if (!monitor->isChecked())
      monitor->click();
    QVERIFY(monitor->isChecked());
    QVERIFY(!upkeep->reloadNeeded());
    auto const newColour = cqBackground(call);
    QCOMPARE(newColour, QStringLiteral("#00ffff"));

    appendByAnotherProgram(call);
    QTRY_VERIFY(upkeep->reloadNeeded());
    // Receiving is no quiet moment: the panes go on with the old answers.
    QTest::qWait(50);
    QVERIFY(!worked(call));
    QCOMPARE(cqBackground(call), newColour);

    child<QPushButton>(qPrintable(quietMoment))->click();
    QVERIFY(!upkeep->reloadNeeded());
    QVERIFY(worked(call));
    QCOMPARE(cqBackground(call), QStringLiteral("#aaaaaa"));
    QVERIFY(worked(QStringLiteral("G0OLD")));
  }

  void logged_contact_colours_the_pane_at_once()
  {
    auto const call = QStringLiteral("K1LOG");
    QCOMPARE(cqBackground(call), QStringLiteral("#00ffff"));
    auto *dialog = child<LogQSO>();
    QDateTime const on {QDate {2026, 12, 10}, QTime {12, 0}, Qt::UTC};
    emit dialog->acceptQSO(on.addSecs(60), call, QStringLiteral("FN42"), 14074000,
                           QStringLiteral("FT8"), QStringLiteral("-10"), QStringLiteral("-12"),
                           QString {}, QString {}, QString {}, on, QString {}, QString {},
                           QString {}, QString {}, QString {}, QByteArray {});
    QVERIFY(worked(call));
    QCOMPARE(cqBackground(call), QStringLiteral("#aaaaaa"));
    // The log book's learning the contact is not a re-read: older entries
    // stay, and no re-read is pending.
    QVERIFY(worked(QStringLiteral("G0OLD")));
    QVERIFY(!child<LogUpkeep>()->reloadNeeded());
  }

  // The settings' own-station check asks the window's log book, so it sees
  // the countries the decode panes show.
  void settings_ask_the_window_for_countries_data()
  {
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("country");
    QTest::newRow("Germany") << "DL1ABC"
                             << "Germany";
    QTest::newRow("Japan") << "JA1XYZ"
                           << "Japan";
    QTest::newRow("portable abroad") << "DL1ABC/F"
                                     << "France";
  }

  void settings_ask_the_window_for_countries()
  {
    QFETCH(QString, call);
    QFETCH(QString, country);
    auto const record = m_station.window->configuration()->country_of(call);
    QCOMPARE(record, m_station.window->dxccOf(call));
    QVERIFY2(record.contains(country), qPrintable(record));
  }
};

QTEST_MAIN(TestWindowLogBook)
#include "tst_window_logbook.moc"
