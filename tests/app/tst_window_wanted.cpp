// SPDX-License-Identifier: GPL-3.0-or-later
// The wanted-station fields and the spot line on the running window: what
// the operator types is cleaned and becomes the lists the band activity
// pane marks decodes by (a wanted call's line also reaches the Rx
// frequency pane), and the spot comment's tokens and the propagation field
// make the "info: " text of the spot label, made again at the settings' OK.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

#include "decodes/displaytext.h"
#include "mainwindow/automation/wanted_control.h"
#include "mainwindow/mainwindow.h"
#include "settings/configuration.h"
#include "tests/app/private_temp.h"
#include "tests/support/modal_answer.h"
#include "tests/support/window_fixture.h"

namespace
{
  // One period: a wanted call, a wanted prefix, a wanted grid and two
  // stations nobody asked for, all away from the Rx frequency.
  QByteArray const script = "@period\n"
                            "120015 -12  0.2 2210 ~  CQ W9XYZ EN52\n"
                            "120015  -9  0.3 2100 ~  CQ G4ABC IO91\n"
                            "120015  -5  0.1  650 ~  CQ JA1XYZ PM95\n"
                            "120015 -14  0.2 1800 ~  CQ DL1XX JO62\n"
                            "120015 -10  0.1  800 ~  CQ W1AW FN31\n";

  // Whether the pane shows the line holding text as a wanted one: in
  // italics with a line above it.
  bool marked(DisplayText const *pane, QString const &text)
  {
    for (auto b = pane->document()->begin(); b.isValid(); b = b.next()) {
      if (!b.text().contains(text))
        continue;
      int const at = b.text().indexOf(text);
      for (auto it = b.begin(); !it.atEnd(); ++it) {
        auto const fragment = it.fragment();
        int const from = fragment.position() - b.position();
        if (from <= at && at < from + fragment.length())
          return fragment.charFormat().fontItalic() && fragment.charFormat().fontOverline();
      }
    }
    return false;
  }
}

class TestWindowWanted : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  int m_run {0};
  kova_test::Station m_station;

  template <typename T>
  T *child(char const *name) const
  {
    return m_station.child<T>(name);
  }

  MainWindow &window() const { return *m_station.window; }

  void start(QVariantMap extra = {})
  {
    m_station = {};
    kova_test::name_application(QStringLiteral("wanted"), ++m_run);
    QString const scriptPath = m_dir.filePath(QStringLiteral("script%1.txt").arg(m_run));
    {
      QFile f {scriptPath};
      QVERIFY(f.open(QIODevice::WriteOnly));
      QCOMPARE(f.write(script), qint64 {script.size()});
    }
    qputenv("KOVA_STANDIN_SCRIPT", scriptPath.toLocal8Bit());
    QVariantMap values {
        {"Configuration/MyCall", "K1ABC"},
        {"Configuration/MyGrid", "FN42"},
        {"Configuration/Rig", "None"},
        {"Configuration/MonitorOFF", true},
        {"Common/Mode", "FT8"},
        {"Common/AutoSequence", false},
        {"Common/BypassAllTextFilters", true},
    };
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
      values.insert(it.key(), it.value());
    m_station =
        kova_test::start_station(m_dir.filePath(QStringLiteral("w%1.ini").arg(m_run)), &m_network,
                                 values, kova_test::Show::no, kova_test::LogBookRead::done);
    QVERIFY(m_station.window);
    child<QSpinBox>("RxFreqSpinBox")->setValue(1500);
  }

  // Replaces a field's text as the operator types it, key by key.
  static void type(QLineEdit *field, QString const &text)
  {
    field->setFocus();
    field->selectAll();
    field->del();
    QTest::keyClicks(field, text);
  }

  void decodePeriod()
  {
    QDir const folder {m_dir.filePath(QStringLiteral("rec%1").arg(m_run))};
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    QString const wav = folder.filePath(QStringLiteral("261213_120015.wav"));
    QVERIFY(kova_test::write_silent_recording(wav, 15));
    window().fileMenu()->openRecording(wav);
    auto *band = child<DisplayText>("decodedTextBrowser");
    QTRY_VERIFY2_WITH_TIMEOUT(band->toPlainText().contains(QLatin1String("W1AW")),
                              qPrintable(band->toPlainText()), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(child<QWidget>("DecodeButton")->isEnabled(), 10000);
  }

  QString label() const { return child<QLabel>("spotMsgLabel")->text(); }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
  }

  void cleanup() { m_station = {}; }

  // Typed text shows upper-cased and without outer blanks; a list comes
  // only once the text is long enough for its field, and keeps the empty
  // entries between commas.
  void typing_builds_the_lists_data()
  {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("list");
    QTest::newRow("call of two") << "wantedCall" << int(WantedControl::call) << "k1"
                                 << "K1" << QStringList {};
    QTest::newRow("call of three") << "wantedCall" << int(WantedControl::call) << "k1a"
                                   << "K1A" << QStringList {"K1A"};
    QTest::newRow("calls with an empty entry")
        << "wantedCall" << int(WantedControl::call) << "w9xyz,,g4abc"
        << "W9XYZ,,G4ABC" << QStringList {"W9XYZ", "", "G4ABC"};
    QTest::newRow("country of one") << "wantedCountry" << int(WantedControl::country) << "f"
                                    << "F" << QStringList {"F"};
    QTest::newRow("prefix of one") << "wantedPrefix" << int(WantedControl::prefix) << "g"
                                   << "G" << QStringList {};
    QTest::newRow("prefix of two") << "wantedPrefix" << int(WantedControl::prefix) << "g4"
                                   << "G4" << QStringList {"G4"};
    QTest::newRow("grid of three") << "wantedGrid" << int(WantedControl::grid) << "pm9"
                                   << "PM9" << QStringList {};
    QTest::newRow("grid of four") << "wantedGrid" << int(WantedControl::grid) << "pm95"
                                  << "PM95" << QStringList {"PM95"};
  }

  void typing_builds_the_lists()
  {
    QFETCH(QString, field);
    QFETCH(int, which);
    QFETCH(QString, typed);
    if (!m_station.window)
      start();
    auto *edit = child<QLineEdit>(field.toLatin1().constData());
    type(edit, typed);
    QTEST(edit->text(), "shown");
    // The cursor stays where the typing left it.
    QCOMPARE(edit->cursorPosition(), edit->text().size());
    auto const wanted = WantedControl::Field(which);
    QTEST(window().wantedControl()->list(wanted), "list");
    // A text from elsewhere, with blanks around it, is cleaned all the same.
    edit->setText(QStringLiteral("  ") + typed + QStringLiteral(" "));
    QTEST(edit->text(), "shown");
    QTEST(window().wantedControl()->list(wanted), "list");
  }

  // The band activity pane marks the lines of the wanted call, prefix and
  // grid and no other; the wanted call's line also goes to the Rx frequency
  // pane though it is far from the Rx frequency. The lists are read from
  // the settings at start.
  void decodes_of_wanted_stations_are_marked()
  {
    start({{"MainWindow/WantedCallCommaList", " w9xyz "}});
    QCOMPARE(child<QLineEdit>("wantedCall")->text(), QStringLiteral("W9XYZ"));
    type(child<QLineEdit>("wantedPrefix"), QStringLiteral("g4"));
    type(child<QLineEdit>("wantedGrid"), QStringLiteral("pm95"));
    decodePeriod();
    auto *band = child<DisplayText>("decodedTextBrowser");
    QVERIFY(marked(band, QStringLiteral("CQ W9XYZ EN52")));
    QVERIFY(marked(band, QStringLiteral("CQ G4ABC IO91")));
    QVERIFY(marked(band, QStringLiteral("CQ JA1XYZ PM95")));
    QVERIFY(!marked(band, QStringLiteral("CQ DL1XX JO62")));
    QVERIFY(!marked(band, QStringLiteral("CQ W1AW FN31")));
    QString const rx = child<DisplayText>("decodedTextBrowser2")->toPlainText();
    QVERIFY2(rx.contains(QLatin1String("CQ W9XYZ EN52")), qPrintable(rx));
    QVERIFY2(!rx.contains(QLatin1String("G4ABC")), qPrintable(rx));
    QVERIFY2(!rx.contains(QLatin1String("DL1XX")), qPrintable(rx));
  }

  // The spot label: the transmit mode, the propagation typed (upper-cased
  // in its field) and the comment with its tokens replaced.
  void spot_label_follows_the_fields()
  {
    start();
    child<QLineEdit>("dxCallEntry")->setText(QStringLiteral("DL1ABC"));
    child<QLineEdit>("dxGridEntry")->setText(QStringLiteral("JO22"));
    QCOMPARE(label(), QStringLiteral("info: FT8"));

    type(child<QLineEdit>("propLineEdit"), QStringLiteral("es"));
    QCOMPARE(child<QLineEdit>("propLineEdit")->text(), QStringLiteral("ES"));
    QCOMPARE(label(), QStringLiteral("info: FT8 ES"));

    // The grid token carries the propagation: no second one before it.
    type(child<QLineEdit>("spotLineEdit"), QStringLiteral("tnx #g"));
    QCOMPARE(label(), QStringLiteral("info: FT8 tnx FN42<ES>JO22"));
    // A new propagation reaches the label at once.
    type(child<QLineEdit>("propLineEdit"), QStringLiteral("tr"));
    QCOMPARE(label(), QStringLiteral("info: FT8 tnx FN42<TR>JO22"));

    // The distance as its label shows it, without blanks.
    QString distance = child<QLabel>("labDist")->text();
    QVERIFY(!distance.isEmpty());
    distance.remove(QLatin1Char(' '));
    type(child<QLineEdit>("spotLineEdit"), QStringLiteral("#D #H #h"));
    QCOMPARE(label(), QStringLiteral("info: FT8 TR ") + distance + QStringLiteral("  #h"));

    // The Hound token follows Hound mode as it is switched.
    child<QPushButton>("HoundButton")->click();
    QVERIFY(child<QAction>("actionEnable_hound_mode")->isChecked());
    QCOMPARE(label(), QStringLiteral("info: FT8 TR ") + distance + QStringLiteral(" F/H #h"));
    child<QPushButton>("HoundButton")->click();
    QCOMPARE(label(), QStringLiteral("info: FT8 TR ") + distance + QStringLiteral("  #h"));
  }

  // OK in the settings dialog makes the spot label again: the grid token
  // now carries the own grid as the dialog left it. A grid outside the own
  // call's country is asked about at OK; the operator keeps it. The test
  // needs no audio and starts no sound server.
  void ok_remakes_the_spot_label()
  {
    start();
    child<QLineEdit>("dxCallEntry")->setText(QStringLiteral("DL1ABC"));
    child<QLineEdit>("dxGridEntry")->setText(QStringLiteral("JO22"));
    type(child<QLineEdit>("propLineEdit"), QStringLiteral("es"));
    type(child<QLineEdit>("spotLineEdit"), QStringLiteral("tnx #g"));
    QCOMPARE(label(), QStringLiteral("info: FT8 tnx FN42<ES>JO22"));

    bool asked = false;
    QVERIFY(kova_test::edit_settings(window(), [&asked](QDialog *dialog) {
      auto *grid = kova_test::child<QLineEdit>(dialog, "grid_line_edit");
      grid->selectAll();
      grid->del();
      QTest::keyClicks(grid, QStringLiteral("fk52"));
      kova_test::answer_next_modal([&asked](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        for (auto *button : box->buttons())
          if (button->text() == QStringLiteral("&Keep it")) {
            asked = true;
            button->click();
          }
        QVERIFY2(asked, qPrintable(box->text()));
      });
    }));
    QVERIFY(asked);
    QCOMPARE(window().configuration()->my_grid(), QStringLiteral("FK52"));
    QCOMPARE(label(), QStringLiteral("info: FT8 tnx FK52<ES>JO22"));
  }

  // The report token takes the report of the standard messages.
  void spot_label_carries_the_report()
  {
    start();
    child<QLineEdit>("dxCallEntry")->setText(QStringLiteral("DL1ABC"));
    child<QSpinBox>("rptSpinBox")->setValue(-7);
    child<QPushButton>("genStdMsgsPushButton")->click();
    type(child<QLineEdit>("propLineEdit"), QStringLiteral("tr"));
    type(child<QLineEdit>("spotLineEdit"), QStringLiteral("#r tnx"));
    QCOMPARE(label(), QStringLiteral("info: FT8 TR -07dB tnx"));
  }
};

QTEST_MAIN(TestWindowWanted)
#include "tst_window_wanted.moc"
