// SPDX-License-Identifier: GPL-3.0-or-later
// The station window in this process, with the stand-in decoder beside the
// test program: what the constructor sets up, what reading and writing the
// window's settings do to the form and the file.

#include <algorithm>
#include <stdexcept>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "lib/txdata.h"
#include "mainwindow/mainwindow.h"
#include "tests/app/private_temp.h"
#include "tests/support/window_fixture.h"
#include "widgets/widegraph.h"

namespace
{
  // A choice as the window shows it after reading, and as the file holds it
  // after writing.
  struct Choice
  {
    char const *object;  // a checkable action or button, or a line edit
    QVariant shown;
    char const *key;
    QString written;
  };
  using Choices = QVector<Choice>;
}
Q_DECLARE_METATYPE(Choices)

class TestMainWindowStation : public QObject
{
  Q_OBJECT

private:
  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  int m_run {0};

  using Station = kova_test::Station;

  // A window, not shown, over a settings file of exactly these bytes.
  Station make(QByteArray const &ini)
  {
    kova_test::name_application(QStringLiteral("station"), ++m_run);
    auto const path = m_dir.filePath(QStringLiteral("s%1.ini").arg(m_run));
    QFile f {path};
    f.open(QIODevice::WriteOnly);
    f.write(ini);
    f.close();
    return kova_test::start_station(path, &m_network, {}, kova_test::Show::no);
  }

  template <typename T>
  T *child(Station const &s, char const *name)
  {
    return s.child<T>(name);
  }

private slots:
  void initTestCase()
  {
    kova_test::prepare_window_environment(m_dir.path());
    qunsetenv("KOVA_NO_DECODER_CHECK");
  }

  void constructor_sets_up_the_controls()
  {
    auto s = make({});
    auto *power = child<QComboBox>(s, "TxPowerComboBox");
    QCOMPARE(power->count(), 28);
    QCOMPARE(power->itemText(0), QStringLiteral("-30 dBm  1 uW"));
    QCOMPARE(power->itemText(1), QStringLiteral("-27 dBm  2 uW"));
    QCOMPARE(power->itemText(2), QStringLiteral("-23 dBm  5 uW"));
    QCOMPARE(power->itemText(27), QStringLiteral("60 dBm  1 kW"));
    QCOMPARE(child<QLabel>(s, "decodedTextLabel")->text(),
             QStringLiteral("UTC     dB   DT Freq   Message"));
    QCOMPARE(child<QLabel>(s, "decodedTextLabel")->textFormat(), Qt::PlainText);
    QCOMPARE(child<QLabel>(s, "labDist")->styleSheet(), QStringLiteral("border: 0px;"));
    QCOMPARE(s.window->failureStatus(), 0);
    QCOMPARE(child<QAction>(s, "actionRussian")->text(), QString::fromUtf8("Русский"));
    QCOMPARE(child<QAction>(s, "actionKorean")->text(), QString::fromUtf8("한국어"));
    QCOMPARE(child<QAction>(s, "actionPortuguese_BR")->text(), QString::fromUtf8("Português BR"));
  }

  void completion_of_the_controls_data()
  {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("power");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("yellow");
    QTest::newRow("defaults") << QByteArray {} << "37 dBm  5 W" << 20 << false;
    QTest::newRow("WSPR, lowest power") << QByteArray {"[Common]\nMode=WSPR-2\nPctTx=30\ndBm=-30\n"}
                                        << "-30 dBm  1 uW" << 30 << true;
    QTest::newRow("WSPR, no transmissions")
        << QByteArray {"[Common]\nMode=WSPR-2\nPctTx=0\ndBm=60\n"} << "60 dBm  1 kW" << 0 << false;
  }
  void completion_of_the_controls()
  {
    QFETCH(QByteArray, ini);
    QFETCH(QString, power);
    QFETCH(int, percent);
    QFETCH(bool, yellow);
    itone[0] = -1;
    auto s = make(ini);
    QCOMPARE(child<QComboBox>(s, "TxPowerComboBox")->currentText(), power);
    auto *pct = child<QSpinBox>(s, "sbTxPercent");
    QCOMPARE(pct->value(), percent);
    QCOMPARE(pct->palette().color(QPalette::Base) == QColor {Qt::yellow}, yellow);
    QVERIFY(!child<QWidget>(s, "propLineEdit")->isVisibleTo(s.window.get()));
    // The shared tone array holds an FT8 message: it starts with a Costas array.
    QCOMPARE((QVector<int> {itone, itone + 7}), (QVector<int> {3, 1, 4, 0, 6, 5, 2}));
  }

  void jt65_header()
  {
    auto s = make("[Common]\nMode=JT65\n");
    QCOMPARE(child<QLabel>(s, "decodedTextLabel2")->text(),
             QStringLiteral("UTC   dB   DT Freq   Message"));
  }

  void settings_reach_the_form_and_return_to_the_file()
  {
    // The DX station is kept at exit, for other programs to read.
    auto s = make("[Configuration]\nClearCallGridExit=false\n"
                  "[MainWindow]\nCQdirection=asia\nDXcall=K1ABC\nDXgrid=FN42\nRRR%2FRR73=true\n"
                  "[Common]\nCallMode=7\nRxFreq=6000\nTxFreq=1234\nAcceptUDPReplyMessages=0\n"
                  "HideFTContestMessages=yes\nSuperFoxTol=50\nAutoSequence=false\n");
    QVERIFY(child<QAction>(s, "actionCallMid")->isChecked());
    QVERIFY(child<QAction>(s, "actionAcceptUDPAny")->isChecked());
    QVERIFY(!child<QAction>(s, "actionHide_FT_contest_messages")->isChecked());
    // The stored mode is switched to at start and moves the dial to its
    // working frequency: a band change, which forgets the DX station the file
    // kept for other programs and brings the receive frequency to the
    // transmit one.
    QCOMPARE(child<QSpinBox>(s, "RxFreqSpinBox")->value(), 1234);
    QCOMPARE(child<QSpinBox>(s, "TxFreqSpinBox")->value(), 1234);
    // The CQ word fields take every text in capitals, a stored one too.
    QCOMPARE(child<QPushButton>(s, "pbCallCQ")->text(), QStringLiteral("CQ ASIA"));
    QCOMPARE(child<QLineEdit>(s, "direction1LineEdit")->text(), QStringLiteral("ASIA"));
    QCOMPARE(child<QPushButton>(s, "pbSendRRR")->text(), QStringLiteral("RRR"));
    QCOMPARE(child<QLineEdit>(s, "dxCallEntry")->text(), QString {});
    QVERIFY(!child<QAbstractButton>(s, "AutoSeqButton")->isChecked());

    child<QAction>(s, "actionCallFirst")->setChecked(true);
    child<QLineEdit>(s, "dxCallEntry")->setText(QStringLiteral("K1ABC"));
    child<QLineEdit>(s, "dxGridEntry")->setText(QStringLiteral("FN42ab"));
    s.window->close();
    auto &file = *s.settings;
    QCOMPARE(file.value("Common/CallMode").toInt(), 1);  // the call mode chosen
    QCOMPARE(file.value("Common/RxFreq").toInt(), 1234);
    QCOMPARE(file.value("Common/TxFreq").toInt(), 1234);
    QCOMPARE(file.value("MainWindow/DXcall").toString(), QStringLiteral("K1ABC"));
    QCOMPARE(file.value("Common/ShowMainWindowTooltips").toBool(), true);
    QVERIFY(!file.contains("Common/SuperFoxTol"));
    QVERIFY(!file.contains("Common/UpdateCheck"));
    QCOMPARE(file.value("MainWindow/DXgrid").toString(), QStringLiteral("FN42ab"));
    QCOMPARE(file.value("MainWindow/CQdirection").toString(), QStringLiteral("ASIA"));
    QVERIFY(file.contains("MainWindow/geometry"));
  }

  // The choices kept beside the window's remembered state, the background
  // switches and the look: what an operator's file holds reaches the
  // window, and writing puts each key back as it was read.
  void stored_choices_reach_the_window_and_return_data()
  {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<Choices>("choices");
    QTest::newRow("none stored: the defaults")
        << QByteArray {}
        << Choices {
               {"actionUse_dark_style", true, "Configuration/ZOVI_vozazed/UseDarkStyle", "true"},
               {"TxMinuteButton", true, "MainWindow/TxFirst", "true"},
               {"rrrCheckBox", false, "MainWindow/RRR/RR73", "false"},
               {"directionLineEdit", QString {}, "MainWindow/CQdirection", ""},
               {"wantedCall", QString {}, "MainWindow/WantedCallCommaList", ""},
               {"wantedCountry", QString {}, "MainWindow/WantedCountryCommaList", ""},
               {"wantedPrefix", QString {}, "MainWindow/WantedPrefixCommaList", ""},
               {"wantedGrid", QString {}, "MainWindow/WantedGridCommaList", ""},
               {"cbMenus", true, "MainWindow/ShowMenus", "true"},
               {"cbShowWanted", false, "MainWindow/ShowWanted", "false"},
               {"actionFT8BgEnabled", false, "Common/FT8BackgroundEnabled", "false"},
               {"actionFT4BgEnabled", false, "Common/FT4BgEnabled", "false"},
               {"actionShow_tooltips_main_window", true, "Common/ShowMainWindowTooltips", "true"}};
    QTest::newRow("each away from its default")
        << QByteArray {"[Configuration]\nZOVI_vozazed\\UseDarkStyle=false\n"
                       "[MainWindow]\nTxFirst=false\nRRR%2FRR73=true\nCQdirection=EU\n"
                       "WantedCallCommaList=\"K1ABC,W9XYZ\"\nWantedCountryCommaList=JAPAN\n"
                       "WantedPrefixCommaList=\"VK,ZL\"\nWantedGridCommaList=\"FN42,JO22\"\n"
                       "ShowMenus=false\nShowWanted=true\n"
                       "[Common]\nFT8BackgroundEnabled=true\nFT4BgEnabled=true\n"
                       "ShowMainWindowTooltips=false\n"}
        << Choices {
               {"actionUse_dark_style", false, "Configuration/ZOVI_vozazed/UseDarkStyle", "false"},
               {"TxMinuteButton", false, "MainWindow/TxFirst", "false"},
               {"rrrCheckBox", true, "MainWindow/RRR/RR73", "true"},
               {"directionLineEdit", QStringLiteral("EU"), "MainWindow/CQdirection", "EU"},
               {"wantedCall", QStringLiteral("K1ABC,W9XYZ"), "MainWindow/WantedCallCommaList",
                "K1ABC,W9XYZ"},
               {"wantedCountry", QStringLiteral("JAPAN"), "MainWindow/WantedCountryCommaList",
                "JAPAN"},
               {"wantedPrefix", QStringLiteral("VK,ZL"), "MainWindow/WantedPrefixCommaList",
                "VK,ZL"},
               {"wantedGrid", QStringLiteral("FN42,JO22"), "MainWindow/WantedGridCommaList",
                "FN42,JO22"},
               {"cbMenus", false, "MainWindow/ShowMenus", "false"},
               {"cbShowWanted", true, "MainWindow/ShowWanted", "true"},
               {"actionFT8BgEnabled", true, "Common/FT8BackgroundEnabled", "true"},
               {"actionFT4BgEnabled", true, "Common/FT4BgEnabled", "true"},
               {"actionShow_tooltips_main_window", false, "Common/ShowMainWindowTooltips",
                "false"}};
    // Without their own keys the background switches follow the legacy
    // effort and the ensemble setting.
    QTest::newRow("background from the keys before them")
        << QByteArray {"[Common]\nFT8BackgroundEffort=2\nFT4BgEnsemble=3\n"}
        << Choices {{"actionFT8BgEnabled", true, "Common/FT8BackgroundEnabled", "true"},
                    {"actionFT4BgEnabled", true, "Common/FT4BgEnabled", "true"}};
  }
  void stored_choices_reach_the_window_and_return()
  {
    QFETCH(QByteArray, ini);
    QFETCH(Choices, choices);
    auto s = make(ini);
    for (auto const &choice : choices) {
      auto *object = s.window->findChild<QObject *>(QLatin1String(choice.object));
      QVERIFY2(object, choice.object);
      QVariant shown;
      if (auto *action = qobject_cast<QAction *>(object))
        shown = action->isChecked();
      else if (auto *button = qobject_cast<QAbstractButton *>(object))
        shown = button->isChecked();
      else if (auto *edit = qobject_cast<QLineEdit *>(object))
        shown = edit->text();
      QVERIFY2(shown == choice.shown,
               qPrintable(QStringLiteral("%1 shows %2").arg(choice.object, shown.toString())));
    }
    s.window->close();
    s.settings->sync();
    for (auto const &choice : choices) {
      auto const stored = s.settings->value(QLatin1String(choice.key));
      QVERIFY2(stored.isValid(), choice.key);
      QCOMPARE(stored.toString(), choice.written);
    }
  }

  void bad_cq_word_is_dropped()
  {
    auto s = make("[MainWindow]\nCQdirection=DX1\n");
    QCOMPARE(child<QPushButton>(s, "pbCallCQ")->text(), QStringLiteral("CQ"));
  }

  // Without a temporary directory the decoder has nowhere for its flag
  // files: the window refuses to start, with the reason, and start-up shows
  // it as a start-up error. The settings written meanwhile are the ones
  // read, and saving them still works.
  void missing_temp_directory_stops_the_start()
  {
    auto const plain = m_dir.filePath(QStringLiteral("not-a-folder"));
    QFile file {plain};
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    qputenv("TMPDIR", plain.toLocal8Bit());
    QString reason;
    try {
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot create a temporary directory"));
      make("[Configuration]\nMyCall=K1ABC\n");
    } catch (std::runtime_error const &e) {
      reason = QString::fromLocal8Bit(e.what());
    }
    qputenv("TMPDIR", m_dir.filePath("tmp").toLocal8Bit());
    QCOMPARE(reason, QStringLiteral("Create temporary directory error: ") + plain);

    auto s = make({});
    QCOMPARE(s.window->saveSettings(), QString {});
    QVERIFY(s.settings->contains(QStringLiteral("Configuration/MyCall")));
  }

  // A WSPR period whose .c2 file cannot be written: the operator is told,
  // with the file's name, but not from inside the audio hand-over, where a
  // modal box would stall the audio that follows.
  void c2_save_failure_is_told_after_the_audio_hand_over()
  {
    // A plain file where the save folder should be: nothing can be made in it.
    auto const plain = m_dir.filePath(QStringLiteral("save-is-a-file"));
    QFile file {plain};
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    auto s = make("[Configuration]\nMyCall=K1ABC\nSaveDir=" + plain.toUtf8() +
                  "\n[Common]\nMode=WSPR-2\n");
    QVERIFY(s.window);

    bool inHandOver = false;
    QStringList boxes;
    QStringList boxesInHandOver;
    QTimer closer;
    closer.setInterval(20);
    connect(&closer, &QTimer::timeout, this, [&] {
      if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
        QString const text = box->text() + QLatin1Char('|') + box->informativeText();
        (inHandOver ? boxesInHandOver : boxes) << text;
        box->reject();
      }
    });
    closer.start();

    // One half-symbol step per hand-over, to the end of the WSPR period.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("savec2: cannot create"));
    for (int step = 0; step < 396; ++step) {
      inHandOver = true;
      s.window->dataSink(2048 + step * 1000);
      inHandOver = false;
    }
    QVERIFY2(boxesInHandOver.isEmpty(), qPrintable(boxesInHandOver.join(QLatin1Char('\n'))));
    QTRY_VERIFY2(std::any_of(boxes.cbegin(), boxes.cend(),
                             [](QString const &t) {
                               return t.contains(QLatin1String("Error saving c2 file")) &&
                                      t.contains(QLatin1String(".c2"));
                             }),
                 qPrintable(boxes.join(QLatin1Char('\n'))));
  }

  // In JT9+JT65 the waterfall's halves choose the transmit submode: the Tx
  // frequency moved to the JT65 top (2,700 Hz here, with JT9 from 2,400 Hz)
  // switches to JT9 and brings the Rx frequency along; an Rx click at the
  // JT9 start switches back and brings the Tx frequency along. With the Tx
  // frequency locked the Rx click switches nothing.
  void jt9_jt65_submode_follows_the_waterfall()
  {
    auto s = make("[Common]\nMode=JT9+JT65\n[WideGraph]\nFmin=2400\n");
    WideGraph *graph = nullptr;
    for (auto *widget : QApplication::topLevelWidgets())
      if (auto *found = qobject_cast<WideGraph *>(widget))
        graph = found;
    QVERIFY(graph);
    auto *button = child<QPushButton>(s, "pbTxMode");
    auto *tx = child<QSpinBox>(s, "TxFreqSpinBox");
    auto *rx = child<QSpinBox>(s, "RxFreqSpinBox");
    QCOMPARE(button->text(), QStringLiteral("Tx JT65  #"));

    tx->setValue(2699);
    emit graph->setXIT2(2699);
    QCOMPARE(button->text(), QStringLiteral("Tx JT65  #"));
    tx->setValue(2700);
    emit graph->setXIT2(2700);
    QCOMPARE(button->text(), QStringLiteral("Tx JT9  @"));
    QCOMPARE(rx->value(), 2700);

    rx->setValue(2401);
    emit graph->setRxFreq3(2401);
    QCOMPARE(button->text(), QStringLiteral("Tx JT9  @"));
    rx->setValue(2400);
    emit graph->setRxFreq3(2400);
    QCOMPARE(button->text(), QStringLiteral("Tx JT65  #"));
    QCOMPARE(tx->value(), 2400);

    // A click on the button flips it both ways.
    button->click();
    QCOMPARE(button->text(), QStringLiteral("Tx JT9  @"));
    button->click();
    QCOMPARE(button->text(), QStringLiteral("Tx JT65  #"));

    auto locked = make("[Common]\nMode=JT9+JT65\nLockTxFreq=true\n[WideGraph]\nFmin=2400\n");
    auto *lockedButton = child<QPushButton>(locked, "pbTxMode");
    QCOMPARE(lockedButton->text(), QStringLiteral("Tx JT65  #"));
    WideGraph *lockedGraph = nullptr;
    for (auto *widget : QApplication::topLevelWidgets())
      if (auto *found = qobject_cast<WideGraph *>(widget); found && found != graph)
        lockedGraph = found;
    QVERIFY(lockedGraph);
    emit lockedGraph->setRxFreq3(2800);
    QCOMPARE(lockedButton->text(), QStringLiteral("Tx JT65  #"));
  }
};

QTEST_MAIN(TestMainWindowStation)
#include "tst_mainwindow_station.moc"
