// SPDX-License-Identifier: GPL-3.0-or-later
#include <cerrno>

#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QToolButton>

#include "core/kovadatetime.h"
#include "logbook/adif.h"
#include "logbook/logqso.h"
#include "settings/store/settings_store.h"
#include "tests/support/full_disk.h"

// The logging dialog: what a confirmed QSO writes to the main ADIF log, the
// contest log and the text log, what it hands on, and the dialog's fields,
// retained values, settings and geometry.
class TestLogQSO : public QObject
{
  Q_OBJECT

private slots:
  void init();
  void cleanup();
  // Checks the exact bytes of the main ADIF log, the text log and the record carried by acceptQSO
  // for one contact whose on and off times fall on either side of midnight UTC.
  void logs_a_contact_byte_for_byte();
  // A local TCP server stands in for the external logger and answers with a NAK. The test checks
  // how the record is framed on the wire, and that the rejection comes back as a critical notice
  // after the dialog has already closed.
  void hands_the_record_to_an_external_logger();
  // Each row gives the mode, the own grid, the worked grid, the propagation mode and the typed
  // receive frequency. It also lists snippets that must appear in the acceptQSO record and
  // snippets that must not.
  void record_fields_data();
  void record_fields();
  // Fields holding a comma or a quote are wrapped in quotes in the text log, and inner quotes are
  // doubled.
  void text_log_quotes_commas();
  void record_reads_back_with_multibyte_values();
  // Both rows make the main log impossible to write. One does it by leaving no disk space, the
  // other by putting a directory where the log file belongs.
  void failed_main_log_is_not_announced_data();
  void failed_main_log_is_not_announced();
  // Only the text log fails here, so it is reported on its own while the main log and the signal
  // still go ahead.
  void text_log_on_a_full_disk_is_reported();
  void contest_log_takes_its_own_grid();
  void fills_fields_and_comments();
  void qo100_proposal_is_not_retained();
  void period_button_follows_the_mode();
  void hide_stores_settings_and_retained_values();
  void an_operators_file_reads_and_writes_back_the_same();
  // Rows for the pure size function log_grown_size. It is tested without a dialog so each case can
  // state exact numbers.
  void grown_size_data();
  void grown_size();
  void geometry_is_kept();
  void geometry_without_saved_state();

private:
  struct Accepted
  {
    QList<QVariant> args;
  };
  // The caller takes ownership. The dialog is given pointers to m_settings and m_clock, which is
  // why cleanup and the operator-file test reset the dialog before they drop or replace the
  // settings.
  LogQSO *makeDialog();
  // The smallest own station every test starts from. Tests copy it, change flags on the copy, and
  // pass it to setStation.
  LogQsoStation station() const;
  // Returns an empty string when the file is missing or unreadable. A comparison with expected
  // text then fails cleanly instead of the test aborting.
  QString read(const QString &name) const;

  // Recreated by each init, so every test starts with no log files and a fresh INI file.
  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<QSettings> m_settings;
  // Pinned in init so that any date the dialog takes from the clock is fixed. The eQSL sent date
  // in the record is one example.
  KOVADateTime m_clock;
  // Every notice the dialog raises through its notifier lands here. Tests assert on the count,
  // kind, text and informative detail.
  QList<LogNotice> m_notices;
  std::unique_ptr<LogQSO> m_dialog;
};

namespace
{
  // The contact starts at 23:59:45 and ends 45 seconds later on the next UTC day. The on and off
  // dates therefore differ, and the logs must carry both.
  const QDateTime start {QDate {2026, 12, 10}, QTime {23, 59, 45}, Qt::UTC};
  const QDateTime end {QDate {2026, 12, 11}, QTime {0, 0, 30}, Qt::UTC};

  // Finds a child widget by object name and type. If none is found, qFatal stops the whole test
  // program, so a renamed widget in the form fails loudly instead of as a null dereference.
  template <typename T>
  T *child(QObject *parent, const char *name)
  {
    auto *w = parent->findChild<T *>(QLatin1String(name));
    if (!w) {
      qFatal("no child %s", name);
    }
    return w;
  }
}

// The order matters: the directory and settings must exist, and the clock must be pinned, before
// makeDialog hands them to a new dialog.
void TestLogQSO::init()
{
  m_dir = std::make_unique<QTemporaryDir>();
  // The INI file lives in the temporary directory. Tests can therefore read its raw text back with
  // iniGroup and compare it.
  m_settings = std::make_unique<QSettings>(m_dir->filePath(QStringLiteral("kova.ini")),
                                           settings_store::format());
  // The notifier installed by makeDialog appends to this list, so it has to start empty for counts
  // like m_notices.size() == 1 to mean this test's notices.
  m_notices.clear();
  // 2026-12-12 10:00:00 UTC: the eQSL date is the day of logging.
  m_clock.pin_system_time(
      QDateTime {QDate {2026, 12, 12}, QTime {10, 0}, Qt::UTC}.toMSecsSinceEpoch());
  m_dialog.reset(makeDialog());
}

void TestLogQSO::cleanup()
{
  // The dialog goes first because it was given m_settings. Resetting the settings first would
  // leave it pointing at a destroyed object while it stores on destruction or hide.
  m_dialog.reset();
  m_settings.reset();
  // Unpinning here keeps a pinned time from leaking into the next test even when this one failed
  // early.
  m_clock.unpin_system_time();
}

LogQsoStation TestLogQSO::station() const
{
  LogQsoStation s;
  s.myCall = QStringLiteral("DL2OWN");
  s.myGrid = QStringLiteral("JO62qm");
  return s;
}

LogQSO *TestLogQSO::makeDialog()
{
  // With a null parent, the unique_ptr that receives the dialog is its only owner.
  auto *d = new LogQSO {m_settings.get(), nullptr, &m_clock};
  // Every log file is written into the temporary directory, which is where read() and the count
  // lambdas look.
  d->setDataDirectory(m_dir->path());
  d->setStation(station());
  // The lambda captures this, so notices reach m_notices only while this test object lives. The
  // object outlives every dialog it builds.
  d->setNotifier([this](const LogNotice &n) { m_notices << n; });
  return d;
}

QString TestLogQSO::read(const QString &name) const
{
  QFile f {m_dir->filePath(name)};
  if (!f.open(QIODevice::ReadOnly)) {
    return {};
  }
  return QString::fromUtf8(f.readAll());
}

void TestLogQSO::logs_a_contact_byte_for_byte()
{
  // sendToEqsl adds eqsl_qsl_sent:Y to the main log. It also adds EQSL_QSL_SENT and EQSL_QSLSDATE
  // to the record, and that date is the pinned logging day, not the contact day.
  auto s = station();
  s.sendToEqsl = true;
  m_dialog->setStation(s);
  QSignalSpy spy {m_dialog.get(), &LogQSO::acceptQSO};
  // Passing false leaves the dialog shown, so the OK click below is what logs the contact. The
  // first frequency, 14075500 Hz, is the one that ends up as freq and band 20m.
  m_dialog->initLogQSO(QStringLiteral("K1ABC"), QStringLiteral("FN42"), QStringLiteral("FT8"),
                       QStringLiteral("-10"), QStringLiteral("R-12"), QString {},
                       QStringLiteral("Jörg"), start, end, 14075500, 14075700, false, 0);
  child<QLineEdit>(m_dialog.get(), "txPower")->setText(QStringLiteral("100"));
  child<QLineEdit>(m_dialog.get(), "comments")->setText(QStringLiteral("tnx"));
  child<QLineEdit>(m_dialog.get(), "eqslcomments")->setText(QStringLiteral("73"));
  // Clicking through the button box follows the same accept path a user does, rather than calling
  // accept() directly.
  child<QDialogButtonBox>(m_dialog.get(), "buttonBox")->button(QDialogButtonBox::Ok)->click();

  QVERIFY(m_notices.isEmpty());
  QVERIFY(!m_dialog->isVisible());
  QCOMPARE(m_dialog->result(), int {QDialog::Accepted});
  // A new main log gets the header line once, then the contact with lowercase tags and a newline
  // after <eor>. Lengths count characters: Jörg is 4 characters but 5 UTF-8 bytes, and it is
  // written as name:4. The frequency is in MHz with six decimals, so 14075500 becomes 14.075500, 9
  // characters.
  QCOMPARE(read(QStringLiteral("vuvid_log.adi")),
           QStringLiteral("ZOVI_vozazed ADIF Export<eoh>\n"
                          "<call:5>K1ABC <gridsquare:4>FN42 <mode:3>FT8 <rst_sent:3>-10 "
                          "<rst_rcvd:4>R-12 <qso_date:8>20261210 <time_on:6>235945 "
                          "<qso_date_off:8>20261211 <time_off:6>000030 <band:3>20m "
                          "<freq:9>14.075500 <station_callsign:6>DL2OWN <my_gridsquare:6>JO62qm "
                          "<tx_pwr:3>100 <comment:3>tnx <name:4>Jörg <eqsl_qsl_sent:1>Y <eor>\n"));
  // The columns in order are: on date, on time, off date, off time, call, grid, frequency, mode,
  // sent report, received report, power, comment and name.
  QCOMPARE(read(QStringLiteral("vuvid.log")),
           QStringLiteral("2026-12-10,23:59:45,2026-12-11,00:00:30,K1ABC,FN42,14.075500,FT8,-10,"
                          "R-12,100,tnx,Jörg\n"));
  // The record in the signal uses uppercase tags in its own order, starting with BAND. It ends
  // with <EOR>, with no trailing space or newline, and unlike the log it carries EQSL_QSLSDATE.
  const QString record =
      QStringLiteral("<BAND:3>20m <STATION_CALLSIGN:6>DL2OWN <MY_GRIDSQUARE:6>JO62qm "
                     "<CALL:5>K1ABC <FREQ:9>14.075500 <MODE:3>FT8 <QSO_DATE:8>20261210 "
                     "<TIME_ON:6>235945 <QSO_DATE_OFF:8>20261211 <TIME_OFF:6>000030 "
                     "<RST_SENT:3>-10 <RST_RCVD:4>R-12 <TX_PWR:3>100 <GRIDSQUARE:4>FN42 "
                     "<NAME:4>Jörg <COMMENT:3>tnx <EQSL_QSL_SENT:1>Y <EQSL_QSLSDATE:8>20261212 "
                     "<EOR>");
  QCOMPARE(spy.count(), 1);
  const auto contact = spy.takeFirst().at(0).value<LoggedContact>();
  QCOMPARE(contact.off, end);
  QCOMPARE(contact.call, QStringLiteral("K1ABC"));
  QCOMPARE(contact.frequency, Radio::Frequency {14075500});
  QCOMPARE(contact.name, QStringLiteral("Jörg"));
  QCOMPARE(contact.on, start);
  // The eQSL comment, 73, is only carried in the signal. Neither the main log nor the record above
  // contains it.
  QCOMPARE(contact.eqslComments, QStringLiteral("73"));
  QCOMPARE(contact.propMode, QString {});
  // The record is compared as UTF-8 bytes, so multibyte characters such as ö must match exactly.
  QCOMPARE(contact.adif, record.toUtf8());
}

void TestLogQSO::hands_the_record_to_an_external_logger()
{
  QTcpServer logger;
  QVERIFY(logger.listen(QHostAddress::LocalHost));
  QByteArray received;
  // The dialog opens one connection. Bytes are gathered across readyRead calls because the record
  // may arrive in several pieces.
  connect(&logger, &QTcpServer::newConnection, this, [&]() {
    QTcpSocket *peer = logger.nextPendingConnection();
    connect(peer, &QTcpSocket::readyRead, this, [&, peer]() {
      received += peer->readAll();
      // The test waits for the whole record, which ends with a space after <EOR>, before replying.
      // The NAK therefore answers a complete submission.
      if (received.endsWith(" <EOR> ")) {
        peer->write("NAK duplicate");
      }
    });
  });
  auto s = station();
  s.tcpEnabled = true;
  s.tcpServerName = QStringLiteral("127.0.0.1");
  // listen picked a free port on the loopback address, and the dialog is pointed at that port.
  s.tcpServerPort = logger.serverPort();
  m_dialog->setStation(s);
  QSignalSpy spy {m_dialog.get(), &LogQSO::acceptQSO};
  // The second-to-last argument, true, logs at once without showing the dialog, so the signal
  // below has fired before any event loop runs.
  m_dialog->initLogQSO(QStringLiteral("K1ABC"), QStringLiteral("FN42"), QStringLiteral("FT8"),
                       QStringLiteral("-10"), QStringLiteral("R-12"), QString {}, QString {}, start,
                       end, 14075500, 14075500, true, 0);
  // The dialog is closed and the contact announced before the logger answers.
  QCOMPARE(spy.count(), 1);
  QVERIFY(!m_dialog->isVisible());
  // The logger's answer arrives through the event loop. QTRY_COMPARE spins events until the one
  // notice appears.
  QTRY_COMPARE(m_notices.size(), 1);
  // The dialog sends the record plus one trailing space. The parameters length counts those bytes:
  // a record of N bytes is sent as <parameters:N+1>.
  const QByteArray record = spy[0][0].value<LoggedContact>().adif + ' ';
  QCOMPARE(received,
           "<command:3>Log <parameters:" + QByteArray::number(record.size()) + "> " + record);
  // A NAK reply becomes a critical notice, and its text starts with the reply exactly as the
  // logger sent it.
  QCOMPARE(m_notices[0].kind, LogNotice::Kind::critical);
  QCOMPARE(m_notices[0].text,
           QStringLiteral("NAK duplicate QSO data rejected by external software"));
}

void TestLogQSO::record_fields_data()
{
  QTest::addColumn<QString>("mode");
  QTest::addColumn<QString>("myGrid");
  QTest::addColumn<QString>("grid");
  QTest::addColumn<QString>("propMode");
  QTest::addColumn<QString>("freqRx");
  QTest::addColumn<QStringList>("present");
  QTest::addColumn<QStringList>("absent");
  // FT4 is written as MODE MFSK with SUBMODE FT4, and no three-character MODE tag remains.
  QTest::newRow("FT4 as MFSK") << "FT4"
                               << "JO62"
                               << "FN42"
                               << ""
                               << "" << QStringList {"<MODE:4>MFSK <SUBMODE:3>FT4 "}
                               << QStringList {"<MODE:3>"};
  QTest::newRow("FT2 as MFSK") << "FT2"
                               << "JO62"
                               << "FN42"
                               << ""
                               << "" << QStringList {"<MODE:4>MFSK <SUBMODE:3>FT2 "}
                               << QStringList {};
  // Lower-case ft4 is not mapped: it is kept as typed with no SUBMODE, so the mapping depends on
  // case.
  QTest::newRow("lower-case ft4 as typed")
      << "ft4"
      << "JO62"
      << "FN42"
      << ""
      << "" << QStringList {" <MODE:3>ft4 "} << QStringList {"SUBMODE"};
  // A 10-character own grid is cut to 8. It sits directly before CALL in the record's field order.
  QTest::newRow("own grid of 10") << "FT8"
                                  << "JO62QM12AB"
                                  << "FN42"
                                  << ""
                                  << "" << QStringList {" <MY_GRIDSQUARE:8>JO62QM12 <CALL"}
                                  << QStringList {};
  // A 2-character own grid is left out entirely.
  QTest::newRow("own grid of 2") << "FT8"
                                 << "JO"
                                 << "FN42"
                                 << ""
                                 << "" << QStringList {} << QStringList {"MY_GRIDSQUARE"};
  // A 10-character worked grid is likewise cut to its first 8 characters.
  QTest::newRow("grid of 10 cut to 8")
      << "FT8"
      << "JO62"
      << "FN42AB12CD"
      << ""
      << "" << QStringList {" <GRIDSQUARE:8>FN42AB12 "} << QStringList {};
  // A 3-character worked grid gets no GRIDSQUARE field. The text log still holds FN4, because its
  // column is only cut to 8.
  QTest::newRow("grid of 3") << "FT8"
                             << "JO62"
                             << "FN4"
                             << ""
                             << "" << QStringList {} << QStringList {"<GRIDSQUARE"};
  // With EME chosen, the satellite name, satellite mode and receive frequency are not written,
  // even though the test selects them and types a frequency. PROP_MODE is then the last field.
  QTest::newRow("EME without satellite fields")
      << "JT65"
      << "JO62"
      << "FN42"
      << "EME"
      << "10489.5" << QStringList {" <PROP_MODE:3>EME <EOR> "}
      << QStringList {"SAT_NAME", "FREQ_RX", "BAND_RX"};
  // A decimal comma is accepted: 145,9 becomes 145.900000 (10 characters), and BAND_RX is 2m.
  QTest::newRow("satellite with decimal comma")
      << "FT8"
      << "JO62"
      << "FN42"
      << "SAT"
      << "145,9"
      << QStringList {" <PROP_MODE:3>SAT <SAT_NAME:6>QO-100 <SAT_MODE:2>SX <BAND_RX:2>2m "
                      "<FREQ_RX:10>145.900000 <EOR> "}
      << QStringList {};
  // A receive frequency the dialog rejects drops both FREQ_RX and BAND_RX, while the satellite
  // fields stay.
  QTest::newRow("satellite receive frequency out of range")
      << "FT8"
      << "JO62"
      << "FN42"
      << "SAT"
      << "400000" << QStringList {" <PROP_MODE:3>SAT <SAT_NAME:6>QO-100 <SAT_MODE:2>SX <EOR> "}
      << QStringList {"FREQ_RX", "BAND_RX"};
  // 100 MHz is written as FREQ_RX but falls in no band, so there is no BAND_RX.
  QTest::newRow("satellite receive frequency in no band")
      << "FT8"
      << "JO62"
      << "FN42"
      << "SAT"
      << "100" << QStringList {" <FREQ_RX:10>100.000000 <EOR> "} << QStringList {"BAND_RX"};
}

void TestLogQSO::record_fields()
{
  QFETCH(QString, mode);
  QFETCH(QString, myGrid);
  QFETCH(QString, grid);
  QFETCH(QString, propMode);
  QFETCH(QString, freqRx);
  QFETCH(QStringList, present);
  QFETCH(QStringList, absent);
  auto s = station();
  s.myGrid = myGrid;
  m_dialog->setStation(s);
  QSignalSpy spy {m_dialog.get(), &LogQSO::acceptQSO};
  m_dialog->initLogQSO(QStringLiteral("K1ABC"), grid, mode, QString {}, QString {}, QString {},
                       QString {}, start, end, 14075500, 14075500, false, 0);
  auto *prop = child<QComboBox>(m_dialog.get(), "comboBoxPropMode");
  // The propagation mode is picked by item data. Every row then selects QO-100 and SX, so the EME
  // row proves those fields are suppressed rather than simply unset.
  prop->setCurrentIndex(prop->findData(propMode));
  auto *sat = child<QComboBox>(m_dialog.get(), "comboBoxSatellite");
  sat->setCurrentIndex(sat->findData(QStringLiteral("QO-100")));
  auto *satMode = child<QComboBox>(m_dialog.get(), "comboBoxSatMode");
  satMode->setCurrentIndex(satMode->findData(QStringLiteral("SX")));
  child<QLineEdit>(m_dialog.get(), "freqRx")->setText(freqRx);
  // Calling accept directly skips the button box. The dialog was shown because the log-at-once
  // argument is false.
  m_dialog->accept();

  QCOMPARE(spy.count(), 1);
  // A space is appended so that every field, including the final <EOR>, can be matched with spaces
  // on both sides.
  const QString record =
      QString::fromUtf8(spy[0][0].value<LoggedContact>().adif) + QLatin1Char(' ');
  // 14075500 Hz puts BAND 20m first in every row, whatever the other inputs.
  QVERIFY2(record.startsWith(QLatin1String("<BAND:3>20m ")), qPrintable(record));
  QVERIFY2(record.endsWith(QLatin1String(" <EOR> ")), qPrintable(record));
  for (const auto &text : present) {
    QVERIFY2(record.contains(text), qPrintable(record));
  }
  for (const auto &text : absent) {
    QVERIFY2(!record.contains(text), qPrintable(record));
  }
  // The text log's sixth column holds the grid as the record does, cut to 8.
  QCOMPARE(read(QStringLiteral("vuvid.log")).split(QLatin1Char(',')).value(5), grid.left(8));
  // The signal carries the whole grid.
  QCOMPARE(spy[0][0].value<LoggedContact>().grid, grid);
}

void TestLogQSO::text_log_quotes_commas()
{
  // The name Smith, John contains a comma, and the comment contains both quotes and a comma. The
  // power is empty and shows up as an empty column between -12 and the comment.
  m_dialog->initLogQSO(QStringLiteral("K1ABC"), QStringLiteral("FN42"), QStringLiteral("FT8"),
                       QStringLiteral("-10"), QStringLiteral("-12"), QString {},
                       QStringLiteral("Smith, John"), start, end, 14075500, 14075500, false, 0);
  child<QLineEdit>(m_dialog.get(), "comments")->setText(QStringLiteral("said \"hi\", 5 W"));
  m_dialog->accept();
  QCOMPARE(read(QStringLiteral("vuvid.log")),
           QStringLiteral("2026-12-10,23:59:45,2026-12-11,00:00:30,K1ABC,FN42,14.075500,FT8,-10,"
                          "-12,,\"said \"\"hi\"\", 5 W\",\"Smith, John\"\n"));
}

// The record handed to companion programs and external loggers counts
// lengths as the log's own writer and reader do: a letter outside the basic
// plane counts once.
void TestLogQSO::record_reads_back_with_multibyte_values()
{
  // Jürgen plus a radio emoji is 8 characters, 9 UTF-16 units and 12 UTF-8 bytes. The comment is 5
  // characters, 7 UTF-16 units and 11 bytes. The values read back equal the originals only if
  // writer and reader agree on the count.
  const QString name = QStringLiteral("J\u00fcrgen \U0001F4FB");
  const QString comment = QStringLiteral("73 \U0001F600\U0001F600");
  QSignalSpy spy {m_dialog.get(), &LogQSO::acceptQSO};
  m_dialog->initLogQSO(QStringLiteral("K1ABC"), QStringLiteral("FN42"), QStringLiteral("FT8"),
                       QStringLiteral("-10"), QStringLiteral("-12"), QString {}, name, start, end,
                       14075500, 14075500, false, 0);
  child<QLineEdit>(m_dialog.get(), "comments")->setText(comment);
  m_dialog->accept();
  QCOMPARE(spy.count(), 1);
  const QString record = QString::fromUtf8(spy[0][0].value<LoggedContact>().adif);
  // Both the signal record and the main log are checked, so the two writers must count lengths the
  // same way.
  QCOMPARE(adif_field(record, QStringLiteral("NAME:")), name);
  QCOMPARE(adif_field(record, QStringLiteral("COMMENT:")), comment);
  const QString logged = read(QStringLiteral("vuvid_log.adi"));
  QCOMPARE(adif_field(logged, QStringLiteral("NAME:")), name);
  QCOMPARE(adif_field(logged, QStringLiteral("COMMENT:")), comment);
}

void TestLogQSO::failed_main_log_is_not_announced_data()
{
  QTest::addColumn<bool>("diskFull");
  QTest::newRow("main log cannot be opened") << false;
  QTest::newRow("disk full") << true;
}

// Nothing of a contact is written anywhere until the main log holds it, so
// that the retry after the cause is mended leaves it once in every file.
void TestLogQSO::failed_main_log_is_not_announced()
{
  QFETCH(bool, diskFull);
  // The FullDisk helper gives a directory whose space can be used up. Its setup may fail, which is
  // reported through setupError.
  test_support::FullDisk disk;
  QVERIFY2(disk.isValid(), qPrintable(disk.setupError()));
  // Only the disk-full row moves the data directory onto the helper's path. The other row keeps
  // the temporary directory.
  const QDir dataDir {diskFull ? disk.path() : m_dir->path()};
  m_dialog->setDataDirectory(dataDir.path());
  auto s = station();
  // An active contest adds the contest log as a third file that must also stay untouched.
  s.contest.active = true;
  m_dialog->setStation(s);
  m_dialog->setContestLogName(QStringLiteral("ww-digi.adi"));
  const QString mainPath = dataDir.filePath(QStringLiteral("vuvid_log.adi"));
  // Returns 0 when the file cannot be opened. That also covers a contest or text log that was
  // never created.
  auto count = [&](const QString &name, const char *text) {
    QFile f {dataDir.filePath(name)};
    return f.open(QIODevice::ReadOnly) ? f.readAll().count(text) : 0;
  };
  if (diskFull) {
    QVERIFY(disk.fill(0));
  } else {
    // A directory where the log file should be: it cannot be appended to.
    QVERIFY(dataDir.mkdir(QStringLiteral("vuvid_log.adi")));
  }
  QSignalSpy spy {m_dialog.get(), &LogQSO::acceptQSO};
  m_dialog->initLogQSO(QStringLiteral("K1ABC"), QStringLiteral("FN42"), QStringLiteral("FT8"),
                       QStringLiteral("-10"), QStringLiteral("-12"), QString {}, QString {}, start,
                       end, 14075500, 14075500, true, 0);
  // The disk is released before the assertions so that the retry further down can write.
  disk.release();
  // No acceptQSO was emitted, so nothing downstream hears of a contact that the main log does not
  // hold.
  QCOMPARE(spy.count(), 0);
  QCOMPARE(m_notices.size(), 1);
  QCOMPARE(m_notices[0].kind, LogNotice::Kind::information);
  if (diskFull) {
    QCOMPARE(m_notices[0].text, QStringLiteral("Cannot write to file \"%1\".").arg(mainPath));
    // For a full disk, the notice's informative text is the helper's stated reason.
    QCOMPARE(m_notices[0].informative, disk.reason());
  } else {
    QCOMPARE(m_notices[0].text, QStringLiteral("Cannot open file \"%1\".").arg(mainPath));
    QVERIFY(!m_notices[0].informative.isEmpty());
  }
  QCOMPARE(count(QStringLiteral("ww-digi.adi"), "<call:5>K1ABC"), 0);
  QCOMPARE(count(QStringLiteral("vuvid.log"), ",K1ABC,"), 0);
  // The dialog holds the contact for another try although it was to be
  // logged without being shown.
  QVERIFY(m_dialog->isVisible());

  if (!diskFull) {
    // Removing the blocking directory clears the cause before the retry.
    QVERIFY(dataDir.rmdir(QStringLiteral("vuvid_log.adi")));
  }
  m_dialog->accept();
  QCOMPARE(spy.count(), 1);
  QVERIFY(!m_dialog->isVisible());
  QCOMPARE(count(QStringLiteral("vuvid_log.adi"), "<call:5>K1ABC"), 1);
  QCOMPARE(count(QStringLiteral("ww-digi.adi"), "<call:5>K1ABC"), 1);
  QCOMPARE(count(QStringLiteral("vuvid.log"), ",K1ABC,"), 1);
  // A successful retry adds no second notice.
  QCOMPARE(m_notices.size(), 1);
}

// A full disk under the text log is reported with its reason; the contact
// is in the main log and announced.
void TestLogQSO::text_log_on_a_full_disk_is_reported()
{
  // The test relies on the /dev/full device, where every write fails, so it is skipped where that
  // device is absent.
  if (!QFileInfo::exists(QStringLiteral("/dev/full"))) {
    QSKIP("this system has no /dev/full");
  }
  const QString textLog = m_dir->filePath(QStringLiteral("vuvid.log"));
  // The text log path becomes a symbolic link to /dev/full. Appending then fails with ENOSPC while
  // the main log in the same directory still writes.
  QVERIFY(QFile::link(QStringLiteral("/dev/full"), textLog));
  QSignalSpy spy {m_dialog.get(), &LogQSO::acceptQSO};
  m_dialog->initLogQSO(QStringLiteral("K1ABC"), QStringLiteral("FN42"), QStringLiteral("FT8"),
                       QStringLiteral("-10"), QStringLiteral("-12"), QString {}, QString {}, start,
                       end, 14075500, 14075500, true, 0);
  QCOMPARE(spy.count(), 1);
  QVERIFY(read(QStringLiteral("vuvid_log.adi")).contains(QLatin1String("<call:5>K1ABC")));
  QCOMPARE(m_notices.size(), 1);
  // The message puts the system error text directly after the colon, with no space.
  QCOMPARE(m_notices[0].text,
           QStringLiteral("Cannot write to file \"%1\":%2").arg(textLog, qt_error_string(ENOSPC)));
}

void TestLogQSO::contest_log_takes_its_own_grid()
{
  auto s = station();
  s.contest.active = true;
  s.contest.grid_optional = true;
  m_dialog->setStation(s);
  m_dialog->setContestLogName(QStringLiteral("ft-challenge.adi"));
  // The grid is empty and the contest marks the grid as optional. The contest log receives ZZ00 in
  // its place, while the main log gets an empty gridsquare field of length 0.
  m_dialog->initLogQSO(QStringLiteral("K1ABC"), QString {}, QStringLiteral("FT8"),
                       QStringLiteral("-10"), QStringLiteral("-12"), QString {}, QString {}, start,
                       end, 14075500, 14075500, true, 0);
  QVERIFY(read(QStringLiteral("ft-challenge.adi")).contains(QLatin1String(" <gridsquare:4>ZZ00 ")));
  QVERIFY(read(QStringLiteral("vuvid_log.adi")).contains(QLatin1String(" <gridsquare:0> ")));

  // Without an activity the contest log name is ignored.
  QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("ft-challenge.adi"))));
  // The plain station has no active contest, so a contest log name that is still set must not
  // produce a file.
  m_dialog->setStation(station());
  m_dialog->initLogQSO(QStringLiteral("K1ABC"), QString {}, QStringLiteral("FT8"), QString {},
                       QString {}, QString {}, QString {}, start, end, 14075500, 14075500, true, 0);
  QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("ft-challenge.adi"))));
}

void TestLogQSO::fills_fields_and_comments()
{
  auto s = station();
  s.reportInComments = true;
  s.distanceInComments = true;
  s.specialOpName = QStringLiteral("WW-Digi");
  s.logAsRtty = true;
  m_dialog->setStation(s);
  // The final argument, 3, becomes the points in the comment. The comment joins the mode, the sent
  // report, the special activity name with a year, the distance and the points, separated as shown
  // in the expected text.
  m_dialog->initLogQSO(QStringLiteral("K1ABC"), QStringLiteral("FN42"), QStringLiteral("JT9"),
                       QStringLiteral("-10"), QString {}, QStringLiteral("6000 km"),
                       QStringLiteral("Bob"), start, end, 14078000, 14078000, false, 3);
  QVERIFY(m_dialog->isVisible());
  QCOMPARE(child<QLineEdit>(m_dialog.get(), "call")->text(), QStringLiteral("K1ABC"));
  QCOMPARE(child<QLineEdit>(m_dialog.get(), "mode")->text(), QStringLiteral("RTTY"));
  QCOMPARE(child<QLineEdit>(m_dialog.get(), "band")->text(), QStringLiteral("20m"));
  QCOMPARE(child<QLineEdit>(m_dialog.get(), "name")->text(), QStringLiteral("Bob"));
  QCOMPARE(child<QDateTimeEdit>(m_dialog.get(), "start_date_time")->dateTime(), start);
  QCOMPARE(child<QDateTimeEdit>(m_dialog.get(), "end_date_time")->dateTime(), end);
  QCOMPARE(child<QLineEdit>(m_dialog.get(), "comments")->text(),
           QStringLiteral("JT9  Sent: -10  WW-Digi 2026 - 6000 km - 3 points"));
  // Without sendToEqsl, the eQSL comment field is hidden.
  QVERIFY(!child<QLineEdit>(m_dialog.get(), "eqslcomments")->isVisible());
  // The satellite choice stays disabled until the propagation mode is SAT. The receive frequency
  // can be edited either way.
  QVERIFY(!child<QComboBox>(m_dialog.get(), "comboBoxSatellite")->isEnabled());
  QVERIFY(child<QLineEdit>(m_dialog.get(), "freqRx")->isEnabled());

  s.reportInComments = false;
  s.specialOpName.clear();
  m_dialog->setStation(s);
  // logAsRtty is still set, yet JT65 is shown as JT65, so only some modes, JT9 among them, are
  // shown as RTTY. With the report and activity name off and no distance given, the comment is
  // just the bare Distance prefix.
  m_dialog->initLogQSO(QStringLiteral("K1ABC"), QStringLiteral("FN42"), QStringLiteral("JT65"),
                       QString {}, QString {}, QString {}, QString {}, start, end, 14076000,
                       14076000, false, 1);
  QCOMPARE(child<QLineEdit>(m_dialog.get(), "mode")->text(), QStringLiteral("JT65"));
  QCOMPARE(child<QLineEdit>(m_dialog.get(), "comments")->text(), QStringLiteral("Distance: "));
}

void TestLogQSO::qo100_proposal_is_not_retained()
{
  auto *prop = child<QComboBox>(m_dialog.get(), "comboBoxPropMode");
  auto *sat = child<QComboBox>(m_dialog.get(), "comboBoxSatellite");
  auto *satMode = child<QComboBox>(m_dialog.get(), "comboBoxSatMode");
  auto *freqRx = child<QLineEdit>(m_dialog.get(), "freqRx");
  // Every retain box for the satellite fields is checked, so anything the dialog proposes on its
  // own must still not be kept as the operator's value.
  for (const char *box : {"cbPropMode", "cbSatellite", "cbSatMode", "cbFreqRx"}) {
    child<QCheckBox>(m_dialog.get(), box)->setChecked(true);
  }
  // The second frequency, 2400041500 Hz, leads to the proposed receive frequency 10489.541500,
  // which is 8089.5 MHz above it.
  m_dialog->initLogQSO(QStringLiteral("K1ABC"), QString {}, QStringLiteral("FT8"), QString {},
                       QString {}, QString {}, QString {}, start, end, 2400040000, 2400041500,
                       false, 0);
  QCOMPARE(prop->currentData().toString(), QStringLiteral("SAT"));
  QCOMPARE(sat->currentData().toString(), QStringLiteral("QO-100"));
  QCOMPARE(satMode->currentData().toString(), QStringLiteral("SX"));
  QCOMPARE(freqRx->text(), QStringLiteral("10489.541500"));
  QVERIFY(sat->isEnabled());
  m_dialog->accept();

  // Off the uplink the retained (still empty) values come back, not QO-100.
  m_dialog->initLogQSO(QStringLiteral("K1ABC"), QString {}, QStringLiteral("FT8"), QString {},
                       QString {}, QString {}, QString {}, start, end, 14075500, 14075500, false,
                       0);
  QCOMPARE(prop->currentData().toString(), QString {});
  QCOMPARE(freqRx->text(), QString {});
  QVERIFY(!sat->isEnabled());

  // The operator's own choices are retained; an unknown satellite code
  // comes back as an item of its own.
  prop->setCurrentIndex(prop->findData(QStringLiteral("SAT")));
  // setCurrentIndex does not emit activated, Qt's signal for a user's choice. Emitting it by hand
  // marks these selections as the operator's own.
  emit prop->activated(prop->currentIndex());
  sat->addItem(QStringLiteral("XX-1"), QStringLiteral("XX-1"));
  sat->setCurrentIndex(sat->findData(QStringLiteral("XX-1")));
  emit sat->activated(sat->currentIndex());
  // keyClicks types the text key by key, so the edit's user-input signals fire as they would for a
  // real typist.
  QTest::keyClicks(freqRx, QStringLiteral("435,1"));
  m_dialog->accept();
  // A fresh dialog on the same settings shows that the choices went through the stored settings,
  // not through the old dialog's widgets.
  m_dialog.reset(makeDialog());
  m_dialog->initLogQSO(QStringLiteral("K1ABC"), QString {}, QStringLiteral("FT8"), QString {},
                       QString {}, QString {}, QString {}, start, end, 14075500, 14075500, false,
                       0);
  auto *sat2 = child<QComboBox>(m_dialog.get(), "comboBoxSatellite");
  QCOMPARE(child<QComboBox>(m_dialog.get(), "comboBoxPropMode")->currentData().toString(),
           QStringLiteral("SAT"));
  QCOMPARE(sat2->currentData().toString(), QStringLiteral("XX-1"));
  // The XX-1 item was added only to the old dialog. Seeing it as the current text here means the
  // new dialog created an item for the unknown code.
  QCOMPARE(sat2->currentText(), QStringLiteral("XX-1"));
  QCOMPARE(child<QLineEdit>(m_dialog.get(), "freqRx")->text(), QStringLiteral("435,1"));
}

void TestLogQSO::period_button_follows_the_mode()
{
  // FT4's period is 7.5 s, so the button reads +7.5 s and two clicks move the end by 15 s.
  m_dialog->initLogQSO(QStringLiteral("K1ABC"), QString {}, QStringLiteral("FT4"), QString {},
                       QString {}, QString {}, QString {}, start, end, 14080000, 14080000, false,
                       0);
  auto *button = child<QToolButton>(m_dialog.get(), "addPeriodButton");
  auto *endEdit = child<QDateTimeEdit>(m_dialog.get(), "end_date_time");
  QCOMPARE(button->text(), QStringLiteral("+7.5 s"));
  button->click();
  button->click();
  QCOMPARE(endEdit->dateTime(), end.addSecs(15));

  auto *mode = child<QLineEdit>(m_dialog.get(), "mode");
  mode->selectAll();
  // Typing a new mode relabels the button at once. After JT65's 60 s step, the end is 15 + 60 = 75
  // s past the original.
  QTest::keyClicks(mode, QStringLiteral("JT65"));
  QCOMPARE(button->text(), QStringLiteral("+60 s"));
  button->click();
  QCOMPARE(endEdit->dateTime(), end.addSecs(75));
  // The MSK period comes from setMskPeriodMs, not from a fixed table. 5000 ms shows as +5 s once
  // MSK144 is typed.
  m_dialog->setMskPeriodMs(5000);
  mode->selectAll();
  QTest::keyClicks(mode, QStringLiteral("MSK144"));
  QCOMPARE(button->text(), QStringLiteral("+5 s"));
}

void TestLogQSO::hide_stores_settings_and_retained_values()
{
  // Checking the retain box is what makes the power go to LogQSO/TxPower on accept.
  child<QCheckBox>(m_dialog.get(), "cbTxPower")->setChecked(true);
  m_dialog->initLogQSO(QStringLiteral("K1ABC"), QString {}, QStringLiteral("FT8"), QString {},
                       QString {}, QString {}, QString {}, start, end, 14075500, 14075500, false,
                       0);
  child<QLineEdit>(m_dialog.get(), "txPower")->setText(QStringLiteral("50"));
  m_dialog->accept();
  m_settings->sync();
  QCOMPARE(m_settings->value(QStringLiteral("LogQSO/SaveTxPower")).toBool(), true);
  QCOMPARE(m_settings->value(QStringLiteral("LogQSO/TxPower")).toString(), QStringLiteral("50"));

  // Cancel stores too, with the values of the last accept.
  m_dialog->initLogQSO(QStringLiteral("K2XYZ"), QString {}, QStringLiteral("FT8"), QString {},
                       QString {}, QString {}, QString {}, start, end, 14075500, 14075500, false,
                       0);
  QCOMPARE(child<QLineEdit>(m_dialog.get(), "txPower")->text(), QStringLiteral("50"));
  child<QLineEdit>(m_dialog.get(), "txPower")->setText(QStringLiteral("5"));
  // Lets the first show's deferred geometry step run, so that reject has a geometry to store.
  QApplication::processEvents();  // the first show's geometry step
  // A planted stale value shows that reject rewrites the key. It writes the value from the last
  // accept, 50, not the 5 typed in this cancelled session.
  m_settings->setValue(QStringLiteral("LogQSO/TxPower"), QStringLiteral("stale"));
  m_dialog->reject();
  QCOMPARE(m_settings->value(QStringLiteral("LogQSO/TxPower")).toString(), QStringLiteral("50"));
  QVERIFY(m_settings->contains(QStringLiteral("LogQSO/geometry")));
}

namespace
{
  // The raw lines of one group of an INI file, by key.
  QMap<QString, QString> iniGroup(const QString &path, const QString &group)
  {
    QMap<QString, QString> lines;
    QFile file {path};
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
      return lines;
    }
    bool inGroup = false;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
      if (line.startsWith(QLatin1Char('['))) {
        inGroup = line == QLatin1Char('[') + group + QLatin1Char(']');
      } else if (inGroup && line.contains(QLatin1Char('='))) {
        const int equals = line.indexOf(QLatin1Char('='));
        lines.insert(line.left(equals), line.mid(equals + 1));
      }
    }
    return lines;
  }
}

void TestLogQSO::an_operators_file_reads_and_writes_back_the_same()
{
  // Every option of the group away from its default, two of them damaged
  // (no flag, no text): the dialog shows the file, the damaged ones as their
  // defaults, and the next store writes the file back as it was but for
  // those two; keys of no option, here or in another group, stay.
  struct Line
  {
    const char *key;
    const char *stored;
    const char *written;
  };
  // Each entry gives the raw text planted in the file and the raw text expected after the next
  // store. The two damaged entries come back as their defaults: false for the flag and empty for
  // the text.
  const Line lines[] = {
      {"SaveTxPower", "true", "true"},
      {"SaveComments", "@Invalid()", "false"},
      {"SaveEQSLComments", "true", "true"},
      {"SavePropMode", "true", "true"},
      {"SaveSatellite", "true", "true"},
      {"SaveSatMode", "true", "true"},
      {"SaveFreqRx", "true", "true"},
      {"TxPower", "@Rect(1 2 3 4)", ""},
      {"LogComments", "\"73, tnx\"", "\"73, tnx\""},
      {"LogEQSLComments", "TNX QSO", "TNX QSO"},
      {"PropMode", "SAT", "SAT"},
      {"Satellite", "XX-1", "XX-1"},
      {"SatMode", "SX", "SX"},
      {"FreqRx", "\"435,1\"", "\"435,1\""},
      {"Unrelated", "kept", "kept"},
  };
  // The dialog and then the settings are released before the file is rewritten underneath them.
  // Nothing then holds the old contents that could overwrite it.
  m_dialog.reset();
  m_settings.reset();
  const QString path = m_dir->filePath(QStringLiteral("operator.ini"));
  {
    QFile file {path};
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
    QByteArray text = "[LogQSO]\n";
    for (const Line &line : lines) {
      text += QByteArray {line.key} + '=' + line.stored + '\n';
    }
    // A second group with a key of the same name must come through the store unchanged.
    text += "\n[Other]\nTxPower=1\n";
    QVERIFY(file.write(text) == text.size());
  }
  m_settings = std::make_unique<QSettings>(path, settings_store::format());
  m_dialog.reset(makeDialog());
  auto s = station();
  s.sendToEqsl = true;
  m_dialog->setStation(s);

  for (const char *box :
       {"cbTxPower", "cbEqslComments", "cbPropMode", "cbSatellite", "cbSatMode", "cbFreqRx"}) {
    QVERIFY2(child<QCheckBox>(m_dialog.get(), box)->isChecked(), box);
  }
  // The flag stored as @Invalid() reads as its default, unchecked.
  QVERIFY(!child<QCheckBox>(m_dialog.get(), "cbComments")->isChecked());
  // Checking it lets the retained LogComments text show on the next initLogQSO.
  child<QCheckBox>(m_dialog.get(), "cbComments")->setChecked(true);
  m_dialog->initLogQSO(QStringLiteral("K1ABC"), QString {}, QStringLiteral("FT8"), QString {},
                       QString {}, QString {}, QString {}, start, end, 14075500, 14075500, false,
                       0);
  // TxPower was stored as a rectangle, which is not text, so the field shows empty.
  QCOMPARE(child<QLineEdit>(m_dialog.get(), "txPower")->text(), QString {});
  QCOMPARE(child<QLineEdit>(m_dialog.get(), "comments")->text(), QStringLiteral("73, tnx"));
  QCOMPARE(child<QLineEdit>(m_dialog.get(), "eqslcomments")->text(), QStringLiteral("TNX QSO"));
  QCOMPARE(child<QComboBox>(m_dialog.get(), "comboBoxPropMode")->currentData().toString(),
           QStringLiteral("SAT"));
  QCOMPARE(child<QComboBox>(m_dialog.get(), "comboBoxSatellite")->currentData().toString(),
           QStringLiteral("XX-1"));
  QCOMPARE(child<QComboBox>(m_dialog.get(), "comboBoxSatMode")->currentData().toString(),
           QStringLiteral("SX"));
  QCOMPARE(child<QLineEdit>(m_dialog.get(), "freqRx")->text(), QStringLiteral("435,1"));

  // Cancelled, so nothing of this QSO is retained; the damaged flag goes
  // back as it was read.
  child<QCheckBox>(m_dialog.get(), "cbComments")->setChecked(false);
  // reject stores the settings. Because the box was unchecked again, SaveComments is written as
  // false, matching the table.
  m_dialog->reject();
  m_settings->sync();
  QCOMPARE(m_settings->status(), QSettings::NoError);
  QMap<QString, QString> expected;
  for (const Line &line : lines) {
    expected.insert(QString::fromLatin1(line.key), QString::fromLatin1(line.written));
  }
  QMap<QString, QString> written = iniGroup(path, QStringLiteral("LogQSO"));
  // The geometry keys that every store adds are dropped, so only the option keys are compared.
  written.remove(QStringLiteral("geometry"));
  written.remove(QStringLiteral("geometryMinHint"));
  QCOMPARE(written, expected);
  QCOMPARE(iniGroup(path, QStringLiteral("Other")),
           (QMap<QString, QString> {{QStringLiteral("TxPower"), QStringLiteral("1")}}));
}

void TestLogQSO::grown_size_data()
{
  QTest::addColumn<QSize>("current");
  QTest::addColumn<QSize>("minimum");
  QTest::addColumn<QSize>("savedMinimum");
  QTest::addColumn<QSize>("grown");
  // Current 300 wide and minimum 340 give 340, so the size grows with the minimum.
  QTest::newRow("minimum grew by 40")
      << QSize {300, 200} << QSize {340, 200} << QSize {300, 200} << QSize {340, 200};
  // 320 wide with minimum 340 also gives 340: the growth stops at the new minimum.
  QTest::newRow("never past the new minimum")
      << QSize {320, 200} << QSize {340, 200} << QSize {300, 200} << QSize {340, 200};
  // A size already above the minimum is kept whole, 500×400.
  QTest::newRow("saved larger than needed")
      << QSize {500, 400} << QSize {340, 250} << QSize {300, 200} << QSize {500, 400};
  // A smaller minimum never shrinks the size, so 300×200 stays.
  QTest::newRow("minimum shrank") << QSize {300, 200} << QSize {260, 180} << QSize {300, 200}
                                  << QSize {300, 200};
}

void TestLogQSO::grown_size()
{
  QFETCH(QSize, current);
  QFETCH(QSize, minimum);
  QFETCH(QSize, savedMinimum);
  QFETCH(QSize, grown);
  QCOMPARE(log_grown_size(current, minimum, savedMinimum), grown);
}

void TestLogQSO::geometry_is_kept()
{
  // A dialog only ever logged at once keeps the stored geometry.
  m_settings->setValue(QStringLiteral("LogQSO/geometry"), QByteArray {"kept"});
  m_dialog.reset(makeDialog());
  m_dialog->initLogQSO(QStringLiteral("K1ABC"), QString {}, QStringLiteral("FT8"), QString {},
                       QString {}, QString {}, QString {}, start, end, 14075500, 14075500, true, 0);
  QCOMPARE(m_settings->value(QStringLiteral("LogQSO/geometry")).toByteArray(), QByteArray {"kept"});

  // A size the operator chose comes back on the next run.
  m_dialog->show();
  QApplication::processEvents();
  // Any size above the minimum hint counts as one the operator chose.
  const QSize large = m_dialog->minimumSizeHint() + QSize {120, 60};
  m_dialog->resize(large);
  QApplication::processEvents();
  // Hiding stores the geometry along with the minimum size hint in effect at that moment.
  m_dialog->hide();
  QCOMPARE(m_settings->value(QStringLiteral("LogQSO/geometryMinHint")).toSize(),
           m_dialog->minimumSizeHint());
  // The new dialog reads the stored geometry on its first show and comes back at the chosen size.
  m_dialog.reset(makeDialog());
  m_dialog->show();
  QApplication::processEvents();
  QCOMPARE(m_dialog->size(), large);
}

void TestLogQSO::geometry_without_saved_state()
{
  // Without saved geometry, the first show fits the height to sizeHint but keeps the width set
  // before showing. QTRY allows for that adjustment arriving through later events.
  m_dialog->resize(500, 900);
  m_dialog->show();
  QApplication::processEvents();
  QTRY_COMPARE(m_dialog->height(), m_dialog->sizeHint().height());
  QCOMPARE(m_dialog->width(), 500);
}

// QTEST_MAIN builds the application object the widgets need and runs every private slot in
// declaration order, with init before and cleanup after each one.
QTEST_MAIN(TestLogQSO)
#include "tst_logqso.moc"
