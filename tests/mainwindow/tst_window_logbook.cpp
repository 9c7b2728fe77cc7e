// SPDX-License-Identifier: GPL-3.0-or-later
// The started station window's log book: an edit of the log by another
// program is re-read at the next quiet moment, and the decode panes colour
// calls from the window's log book, not from a copy that never changes. The
// reading runs beside the window: a log of 100,000 contacts leaves its event
// loop turning, a contact logged meanwhile counts once, and only the latest
// reading is taken.

#include <atomic>
#include <chrono>
#include <ctime>
#include <future>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLabel>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include "decodes/decodedtext.h"
#include "decodes/displaytext.h"
#include "decodes/qsohistory.h"
#include "logbook/logqso.h"
#include "mainwindow/logging/log_upkeep.h"
#include "mainwindow/mainwindow.h"
#include "settings/configuration.h"
#include "tests/support/window_fixture.h"

namespace
{
  // A reference file that holds the log book's reading where it is, as a
  // file on a stalled network share does: a named pipe, in whose opening the
  // reader waits until a writer comes. Should the window's own thread be the
  // reader, a watch lets it through after a while, so that the test fails
  // instead of hanging.
  class HeldFile
  {
  public:
    explicit HeldFile(QString const &path)
      : m_path {QFile::encodeName(path)}
    {
      m_made = ::mkfifo(m_path.constData(), 0600) == 0;
      if (m_made)
        m_watch = std::thread {[this, over = m_over.get_future()] {
          if (over.wait_for(std::chrono::seconds {90}) == std::future_status::ready)
            return;
          m_forced = true;
          letThrough();
        }};
    }
    ~HeldFile()
    {
      letGo();
      if (m_watch.joinable())
        m_watch.join();
    }
    HeldFile(HeldFile const &) = delete;
    HeldFile &operator=(HeldFile const &) = delete;

    bool made() const { return m_made; }
    // The watch had to let the reader through.
    bool forced() const { return m_forced; }

    // Whether a reader waits in the file: its writing end is then taken and
    // kept, which holds the reader in its first read.
    bool readerHeld()
    {
      if (m_writer < 0 && m_made)
        m_writer = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      return m_writer >= 0;
    }

    // The reader reads the file as empty and finds it gone after that.
    void letGo()
    {
      if (!m_made || m_letGo)
        return;
      m_letGo = true;
      m_over.set_value();
      letThrough();
      if (m_writer >= 0)
        ::close(m_writer);
      m_writer = -1;
    }

  private:
    // A reader waiting to open the file opens it and reads its end.
    void letThrough()
    {
      // Read and write, the opening never waits for a partner.
      int const end = ::open(m_path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
      ::unlink(m_path.constData());
      if (end >= 0)
        ::close(end);
    }

    QByteArray m_path;
    bool m_made {false};
    bool m_letGo {false};
    int m_writer {-1};
    std::atomic<bool> m_forced {false};
    std::promise<void> m_over;
    std::thread m_watch;
  };
}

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

  static QByteArray record(QByteArray const &call)
  {
    return "<call:" + QByteArray::number(call.size()) + '>' + call +
           " <band:3>20m <mode:3>FT8 <qso_date:8>20261201 <time_on:6>120000 <eor>\n";
  }

  void appendToLog(QString const &call)
  {
    QFile f {m_logPath};
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Append));
    f.write(record(call.toLatin1()));
  }

  // Another program writes the log anew, as an editor does: a new file
  // renamed over the old one.
  void replaceLog(QByteArray const &contents)
  {
    QString const fresh = m_logPath + QStringLiteral(".new");
    QFile f {fresh};
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(contents), contents.size());
    f.close();
    QVERIFY(QFile::remove(m_logPath));
    QVERIFY(QFile::rename(fresh, m_logPath));
  }

  static constexpr int big_log_size {100000};

  // A long-kept log: 100,000 FT8 contacts with German stations, the given
  // call among them.
  static QByteArray bigLog(QByteArray const &call)
  {
    QByteArray text = "KOVA ADIF export\n<eoh>\n";
    text.reserve(big_log_size * 90);
    for (int i = 0; i < big_log_size; ++i) {
      if (i == big_log_size / 2) {
        text += record(call);
        continue;
      }
      QByteArray dl = "DL0AAA";
      dl[2] = char('0' + i % 10);
      dl[3] = char('A' + i / 10 % 26);
      dl[4] = char('A' + i / 260 % 26);
      dl[5] = char('A' + i / 6760 % 26);
      text += record(dl);
    }
    return text;
  }

  QString countText() const
  {
    for (auto *label : m_station.window->statusBar()->findChildren<QLabel *>())
      if (label->text().startsWith(QLatin1String("FT8  ")))
        return label->text();
    return {};
  }

  // The contest member list: a reference file that only the log book's
  // reading opens, just before the log.
  QString heldFilePath() const
  {
    return QFileInfo {m_logPath}.dir().filePath(QStringLiteral("ybdxpi.txt"));
  }

  // The processor time the calling thread has spent, in milliseconds.
  static qint64 threadCpuMs()
  {
    timespec t {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64 {t.tv_sec} * 1000 + t.tv_nsec / 1000000;
  }

  // How the window's event loop went on over the given wait: how often a
  // 5 ms timer of its thread fired, and the most processor time the thread
  // spent between two firings. The thread's own time, not the clock's: a
  // machine busy with other work delays a turn but does not lengthen it.
  struct Turns
  {
    int count {0};
    qint64 longestGapMs {0};
  };
  template <typename Done>
  static Turns turnsUntil(Done done)
  {
    Turns turns;
    qint64 last = threadCpuMs();
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&]() {
      ++turns.count;
      qint64 const now = threadCpuMs();
      turns.longestGapMs = qMax(turns.longestGapMs, now - last);
      last = now;
    });
    tick.start();
    if (!QTest::qWaitFor(done, 60000))
      turns.count = -1;
    turns.longestGapMs = qMax(turns.longestGapMs, threadCpuMs() - last);
    return turns;
  }

  // The window's event loop turns: a 5 ms timer of its thread fires five
  // times within a minute.
  static bool turnsFiveTimes()
  {
    int count = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&count]() { ++count; });
    tick.start();
    return QTest::qWaitFor([&count]() { return count >= 5; }, 60000);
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
    m_station = kova_test::start_station(m_dir.filePath("logging.ini"), &m_network, {},
                                         kova_test::Show::yes, kova_test::LogBookRead::done);
    QVERIFY(!child<LogUpkeep>()->loading());
    QVERIFY(worked(QStringLiteral("G0OLD")));
    QVERIFY(!worked(QStringLiteral("G0NEW")));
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

    appendToLog(call);
    QTRY_VERIFY2_WITH_TIMEOUT(upkeep->reloadNeeded(), "the edit of the log noticed", 60000);
    // Receiving is no quiet moment: the panes go on with the old answers.
    QTest::qWait(50);
    QVERIFY(!worked(call));
    QCOMPARE(cqBackground(call), newColour);

    child<QPushButton>(qPrintable(quietMoment))->click();
    QVERIFY(!upkeep->reloadNeeded());
    QTRY_VERIFY2_WITH_TIMEOUT(!upkeep->loading(), "the log book read", 60000);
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
    // As the dialog does: the contact goes to the log, then it is announced.
    appendToLog(call);
    LoggedContact contact;
    contact.off = on.addSecs(60);
    contact.call = call;
    contact.grid = QStringLiteral("FN42");
    contact.frequency = 14074000;
    contact.mode = QStringLiteral("FT8");
    contact.rptSent = QStringLiteral("-10");
    contact.rptRcvd = QStringLiteral("-12");
    contact.on = on;
    emit dialog->acceptQSO(contact);
    QVERIFY(worked(call));
    QCOMPARE(cqBackground(call), QStringLiteral("#aaaaaa"));
    // The log book's learning the contact is not a re-read: older entries
    // stay, and no re-read is pending, not even once the notice of the
    // append has come.
    QVERIFY(worked(QStringLiteral("G0OLD")));
    QVERIFY(!child<LogUpkeep>()->reloadNeeded());
    QTest::qWait(200);  // and none becomes due within the time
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

  void big_log_is_read_while_the_window_goes_on()
  {
    auto *monitor = child<QPushButton>("monitorButton");
    auto *upkeep = child<LogUpkeep>();
    if (!monitor->isChecked())
      monitor->click();
    replaceLog(bigLog("K1BIG"));
    QTRY_VERIFY2_WITH_TIMEOUT(upkeep->reloadNeeded(), "the edit of the log noticed", 60000);
    // The reading stops at the file until the window has been seen turning.
    HeldFile held {heldFilePath()};
    QVERIFY(held.made());

    monitor->click();  // a quiet moment: the re-read starts
    QVERIFY2(!held.forced(), "the window's thread waited for the reading");
    QVERIFY(!upkeep->reloadNeeded());
    QVERIFY(upkeep->loading());
    // Until the new log book is in, the old one answers.
    QVERIFY(!worked(QStringLiteral("K1BIG")));
    QVERIFY(worked(QStringLiteral("G0OLD")));
    QCOMPARE(cqBackground(QStringLiteral("K1BIG")), QStringLiteral("#00ffff"));
    QTRY_VERIFY2_WITH_TIMEOUT(held.readerHeld(), "the reading at the contest member list", 60000);
    QVERIFY2(turnsFiveTimes(), "the window's event loop turning while its log book is read");
    QVERIFY(upkeep->loading());
    QVERIFY(!worked(QStringLiteral("K1BIG")));

    held.letGo();
    auto const turns = turnsUntil([upkeep]() { return !upkeep->loading(); });
    QVERIFY2(turns.count >= 0, "the log was never read");
    // Read on the window's thread, 100,000 contacts would take 400 ms and
    // more of its time at once; beside it, the loop turns on.
    QVERIFY2(turns.longestGapMs < 300,
             qPrintable(QStringLiteral("%1 turns, longest gap %2 ms of the window's thread")
                            .arg(turns.count)
                            .arg(turns.longestGapMs)));

    QVERIFY(worked(QStringLiteral("K1BIG")));
    QCOMPARE(cqBackground(QStringLiteral("K1BIG")), QStringLiteral("#aaaaaa"));
    QVERIFY(!worked(QStringLiteral("G0OLD")));
    QCOMPARE(countText(), QStringLiteral("FT8  %1").arg(big_log_size));
  }

  void contact_logged_while_the_log_is_read_counts_once()
  {
    auto *upkeep = child<LogUpkeep>();
    QVERIFY(!child<QPushButton>("monitorButton")->isChecked());
    QTRY_VERIFY2_WITH_TIMEOUT(!upkeep->loading(), "the log book read", 60000);
    QCOMPARE(countText(), QStringLiteral("FT8  %1").arg(big_log_size));

    // A download of the country data re-reads at once while the station is
    // idle.
    emit m_station.window->configuration()->data_files_updated();
    QVERIFY(upkeep->loading());
    QDateTime const on {QDate {2026, 12, 11}, QTime {12, 0}, Qt::UTC};
    child<LogQSO>()->initLogQSO(QStringLiteral("K1NEW"), QStringLiteral("FN42"),
                                QStringLiteral("FT8"), QStringLiteral("-10"), QStringLiteral("-12"),
                                QString {}, QString {}, on, on.addSecs(60), 14074000, 14074000,
                                true, 0);
    QVERIFY(upkeep->loading());
    QVERIFY(worked(QStringLiteral("K1NEW")));
    QCOMPARE(countText(), QStringLiteral("FT8  %1").arg(big_log_size + 1));

    QTRY_VERIFY_WITH_TIMEOUT(!upkeep->loading(), 60000);
    QVERIFY(worked(QStringLiteral("K1NEW")));
    QVERIFY(worked(QStringLiteral("K1BIG")));
    QCOMPARE(countText(), QStringLiteral("FT8  %1").arg(big_log_size + 1));
    // The append was the program's own: no re-read is due for it.
    QTest::qWait(100);
    QVERIFY(!upkeep->reloadNeeded());
  }

  void only_the_latest_reading_is_taken()
  {
    auto *upkeep = child<LogUpkeep>();
    QVERIFY(!child<QPushButton>("monitorButton")->isChecked());
    QTRY_VERIFY2_WITH_TIMEOUT(!upkeep->loading(), "the log book read", 60000);
    QVERIFY(worked(QStringLiteral("K1BIG")));
    QSignalSpy reread {upkeep, &LogUpkeep::logBookReread};
    // What each log book the window takes in knows.
    QList<QPair<bool, bool>> taken;
    auto const watch = connect(upkeep, &LogUpkeep::logBookReread, this, [&]() {
      taken << qMakePair(worked(QStringLiteral("K1BIG")), worked(QStringLiteral("K1EDIT")));
    });

    emit m_station.window->configuration()->data_files_updated();
    QVERIFY(upkeep->loading());
    // The operator cuts the log down meanwhile, and the country data come
    // again: that reading supersedes the one under way.
    replaceLog("KOVA ADIF export\n<eoh>\n" + record("K1EDIT"));
    emit m_station.window->configuration()->data_files_updated();

    QTRY_VERIFY_WITH_TIMEOUT(!upkeep->loading(), 60000);
    QTest::qWait(100);  // no second re-read follows
    disconnect(watch);
    QCOMPARE(reread.count(), 1);
    QCOMPARE(taken, (QList<QPair<bool, bool>> {{false, true}}));
    QVERIFY(worked(QStringLiteral("K1EDIT")));
    QVERIFY(!worked(QStringLiteral("K1BIG")));
    QCOMPARE(countText(), QStringLiteral("FT8  1"));
  }

  // At start-up the window is up and turning while its log is read.
  void start_with_a_big_log()
  {
    replaceLog(bigLog("K1START"));
    m_station = kova_test::Station {};
    // The reading stops at the file until the started window has been seen
    // turning, however long its start takes on a busy machine.
    HeldFile held {heldFilePath()};
    QVERIFY(held.made());
    m_station = kova_test::start_station(m_dir.filePath("logging.ini"), &m_network, {},
                                         kova_test::Show::yes, kova_test::LogBookRead::under_way);
    QVERIFY2(!held.forced(), "the window's start waited for the reading");
    auto *upkeep = child<LogUpkeep>();
    QVERIFY(upkeep->loading());
    QTRY_VERIFY2_WITH_TIMEOUT(held.readerHeld(), "the reading at the contest member list", 60000);
    // Nothing is known before the log book is in, not even countries.
    QVERIFY(!m_station.window->dxccOf(QStringLiteral("DL1ABC")).contains(QLatin1String("Germany")));
    // The window's first turns (showing, starting the decoder) are its own
    // affair; what counts is that they go on while the log is read.
    QVERIFY2(turnsFiveTimes(), "the window's event loop turning while its log book is read");
    QVERIFY(upkeep->loading());
    held.letGo();
    QTRY_VERIFY2_WITH_TIMEOUT(!upkeep->loading(), "the log book read", 60000);
    QVERIFY(m_station.window->dxccOf(QStringLiteral("DL1ABC")).contains(QLatin1String("Germany")));
    QVERIFY(worked(QStringLiteral("K1START")));
    QCOMPARE(cqBackground(QStringLiteral("K1START")), QStringLiteral("#aaaaaa"));
    QCOMPARE(cqBackground(QStringLiteral("K1ZZZ")), QStringLiteral("#00ffff"));
    QCOMPARE(countText(), QStringLiteral("FT8  %1").arg(big_log_size));
  }
};

QTEST_MAIN(TestWindowLogBook)
#include "tst_window_logbook.moc"
