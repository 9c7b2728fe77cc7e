// SPDX-License-Identifier: GPL-3.0-or-later
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include "core/bands.h"
#include "core/candidatekeyfilter.h"
#include "core/foreignkeydelegate.h"
#include "core/frequencydelegate.h"
#include "core/frequencydeltalineedit.h"
#include "core/frequencylineedit.h"
#include "core/frequencylist.h"
#include "core/livefrequencyvalidator.h"
#include "core/metatypes.h"
#include "core/stationlist.h"

namespace
{
  // Tests the frequency editing widgets and their validators: the plain and offset line edits, the
  // delegate that edits a frequency cell, the filter and delegate that offer unused band keys, and
  // the live validator behind an editable band combo box. Each test slot builds its own objects.
  // The C locale is set before every slot so that decimal parsing is predictable, and comma_locale
  // switches to a German locale to cover the decimal comma. The LiveEntry fixture connects a combo
  // box to a frequency list model and a validator; the validator rewrites typed text in fixup and
  // reports the chosen frequency through its valid signal.
  QStringList keys_offered(const QAbstractItemModel &model)
  {
    QStringList keys;
    // Only column 0 of the top-level rows is read, so keys held in other columns or under a parent
    // row are not collected.
    for (int row = 0; row < model.rowCount(); ++row)
      keys << model.data(model.index(row, 0)).toString();
    return keys;
  }

  // The main window's band combo box with its validator.
  struct LiveEntry
  {
    Bands bands;
    FrequencyList_v2 frequencies {&bands};
    // The nominal 7,074,000 Hz is what the "76k" row relies on: 76 kHz inside the nominal MHz
    // gives 7,076,000 Hz, shown as 40m.
    Radio::Frequency nominal {7074000};
    QComboBox combo;
    // Members are built in declaration order, so the bands, the list, the nominal frequency and
    // the combo all exist before the validator is given their addresses.
    LiveFrequencyValidator validator {&combo, &bands, &frequencies, &nominal};

    LiveEntry()
    {
      combo.setEditable(true);
      combo.setModel(&frequencies);
      // The combo lists the model's MHz column, so its items and current text are frequencies or
      // band texts rather than other columns.
      combo.setModelColumn(FrequencyList_v2::frequency_mhz_column);
      combo.lineEdit()->setValidator(&validator);
      // Two 20m rows (FT8, then FT4) and one 160m FT2 row; the live tests expect "20m" to resolve
      // to the FT8 row, 14,074,000 Hz.
      frequencies.frequency_list({{14074000, Modes::FT8, IARURegions::ALL, true},
                                  {14080000, Modes::FT4, IARURegions::ALL, true},
                                  {1843000, Modes::FT2, IARURegions::ALL, true}});
    }
  };
}

class TestFrequencyEditors : public QObject
{
  Q_OBJECT

private Q_SLOTS:
  void initTestCase() { register_core_types(); }

  // Runs before every test function, which undoes the German locale that comma_locale sets.
  void init() { QLocale::setDefault(QLocale::c()); }

  // Both edits read MHz text. The delta edit takes a sign, so "-116" becomes -116,000,000 Hz, and
  // -2,500 Hz is written as "-0.002500" with six decimals.
  void line_edits()
  {
    FrequencyLineEdit edit;
    edit.setText("14.074");
    QCOMPARE(edit.frequency(), Radio::Frequency {14074000});
    edit.frequency(14074000);
    QCOMPARE(edit.text(), QStringLiteral("14.074000"));
    // The same value is also exposed as a Qt property that holds a Radio::Frequency.
    QCOMPARE(edit.property("frequency").value<Radio::Frequency>(), Radio::Frequency {14074000});

    FrequencyDeltaLineEdit delta;
    delta.setText("-116");
    QCOMPARE(delta.frequency_delta(), Radio::FrequencyDelta {-116000000});
    delta.frequency_delta(-2500);
    QCOMPARE(delta.text(), QStringLiteral("-0.002500"));
  }

  // Six MHz decimals are whole hertz, so a seventh decimal is rejected. Only the delta edit
  // accepts a sign, and empty text is Intermediate so that the field can be cleared while typing.
  void line_edit_validation_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("delta");
    QTest::addColumn<int>("state");
    QTest::newRow("MHz") << "14.074" << false << int {QValidator::Acceptable};
    QTest::newRow("seven decimals") << "14.0740001" << false << int {QValidator::Invalid};
    QTest::newRow("negative frequency") << "-1" << false << int {QValidator::Invalid};
    QTest::newRow("letters") << "abc" << false << int {QValidator::Invalid};
    QTest::newRow("negative offset") << "-116" << true << int {QValidator::Acceptable};
    QTest::newRow("empty") << "" << true << int {QValidator::Intermediate};
  }

  void line_edit_validation()
  {
    QFETCH(QString, text);
    QFETCH(bool, delta);
    QFETCH(int, state);
    FrequencyLineEdit frequency;
    FrequencyDeltaLineEdit offset;
    // The validators come from the edits themselves, so the test covers the ones the widgets
    // install.
    const QValidator *validator = delta ? offset.validator() : frequency.validator();
    // The cursor is placed at the end of the text, as it is after typing.
    int position = text.size();
    QCOMPARE(static_cast<int>(validator->validate(text, position)), state);
  }

  // Round trip through the delegate: a stored 7,074,000 Hz is shown as "7.074000", and "10.136" is
  // written back as 10,136,000 Hz.
  void frequency_delegate()
  {
    QStandardItemModel model {1, 1};
    model.setData(model.index(0, 0), QVariant::fromValue<Radio::Frequency>(7074000));
    FrequencyDelegate delegate;
    QWidget parent;
    // The unique_ptr is declared after parent, so it deletes the editor first, and the editor
    // leaves its parent before the parent is destroyed.
    std::unique_ptr<QWidget> editor {delegate.createEditor(&parent, {}, model.index(0, 0))};
    auto *line_edit = qobject_cast<FrequencyLineEdit *>(editor.get());
    QVERIFY(line_edit);
    QVERIFY(!line_edit->hasFrame());
    delegate.setEditorData(line_edit, model.index(0, 0));
    QCOMPARE(line_edit->text(), QStringLiteral("7.074000"));
    line_edit->setText("10.136");
    delegate.setModelData(line_edit, &model, model.index(0, 0));
    const auto stored = model.data(model.index(0, 0));
    // The stored type is checked as well as the value, so the model must hold an unsigned 64-bit
    // number and not a string.
    QCOMPARE(stored.userType(), int {QMetaType::ULongLong});
    QCOMPARE(stored.value<Radio::Frequency>(), Radio::Frequency {10136000});
  }

  // With no station list the filter offers all 31 band names. With a station list it hides keys
  // that other rows use: the "6m" row sees 30 keys, including its own "6m" but not "2m", and the
  // empty new row sees 29.
  void candidate_keys()
  {
    Bands bands;
    StationList stations {&bands, {{"2m", 0, ""}, {"6m", 0, ""}, {"", 0, ""}}};
    CandidateKeyFilter all {&bands, 0};
    QCOMPARE(all.rowCount(), 31);

    CandidateKeyFilter filter {&bands, &stations, 0, 0};
    filter.set_active_key(stations.index(1, 0));  // editing the "6m" row
    auto offered = keys_offered(filter);
    QCOMPARE(offered.size(), 30);
    QVERIFY(offered.contains("6m"));
    QVERIFY(!offered.contains("2m"));

    filter.set_active_key(QModelIndex {});  // keeps the last active key
    QCOMPARE(keys_offered(filter).size(), 30);
    filter.set_active_key(stations.index(2, 0));  // the new, empty row
    offered = keys_offered(filter);
    QCOMPARE(offered.size(), 29);
    QVERIFY(!offered.contains("6m") && !offered.contains("2m"));

    // The delegate's combo for the "2m" row offers the same 30 keys: its own "2m", but not the
    // "6m" of another row.
    ForeignKeyDelegate delegate {&bands, &stations, 0, 0};
    QWidget parent;
    std::unique_ptr<QWidget> editor {delegate.createEditor(&parent, {}, stations.index(0, 0))};
    auto *combo = qobject_cast<QComboBox *>(editor.get());
    QVERIFY(combo);
    QCOMPARE(combo->count(), 30);
    QVERIFY(combo->findText("2m") >= 0 && combo->findText("6m") < 0);
  }

  // "O", "OO" and "OOB" are prefixes of the out-of-band marker and are left as typed. "3cm" names
  // a band with no row in the list, so its text is cleared and nothing is emitted. "11.000" lies
  // outside every band, so it is emitted but shown as the marker with the red warning.
  void live_entries_data()
  {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<quint64>("emitted");  // 0: nothing emitted
    QTest::addColumn<bool>("warning");
    QTest::newRow("MHz") << "14.074"
                         << "20m" << 14074000ull << false;
    QTest::newRow("band name, capital M") << "20M"
                                          << "20m" << 14074000ull << false;
    QTest::newRow("kHz in the nominal MHz") << "76k"
                                            << "40m" << 7076000ull << false;
    QTest::newRow("out of every band") << "11.000"
                                       << "OOB" << 11000000ull << true;
    QTest::newRow("band without working frequency") << "3cm"
                                                    << "" << 0ull << false;
    QTest::newRow("empty") << ""
                           << "" << 0ull << false;
    QTest::newRow("O") << "O"
                       << "O" << 0ull << false;
    QTest::newRow("OO") << "OO"
                        << "OO" << 0ull << false;
    QTest::newRow("marker") << "OOB"
                            << "OOB" << 0ull << false;
    QTest::newRow("160m by name") << "160m"
                                  << "160m" << 1843000ull << false;
  }

  void live_entries()
  {
    QFETCH(QString, entry);
    QFETCH(QString, shown);
    QFETCH(quint64, emitted);
    QFETCH(bool, warning);
    LiveEntry live;
    // A known starting text lets the test tell whether fixup pushed new text into the combo.
    live.combo.setCurrentText(QStringLiteral("unchanged"));
    // The spy must be attached before fixup, because fixup both rewrites the input and may emit
    // valid.
    QSignalSpy spy {&live.validator, &LiveFrequencyValidator::valid};
    QString input = entry;
    live.validator.fixup(input);
    QCOMPARE(input, shown);
    if (emitted) {
      QCOMPARE(spy.count(), 1);
      QCOMPARE(spy.at(0).at(0).value<Radio::Frequency>(), emitted);
    } else
      QCOMPARE(spy.count(), 0);
    // Empty text is also a prefix of the marker, so like "O" and "OOB" it must leave the combo
    // unchanged. Every other entry must reach the combo's text.
    if (!Bands::oob().startsWith(entry))
      QCOMPARE(live.combo.currentText(), shown);
    else
      QCOMPARE(live.combo.currentText(), QStringLiteral("unchanged"));
    // The warning is detected through the line edit's style sheet text.
    QCOMPARE(live.combo.lineEdit()->styleSheet().contains("background-color : red"), warning);
  }

  // Everything that could still become a valid entry, even a complete frequency, is Intermediate,
  // so QLineEdit hands it to fixup. Seven integer MHz digits, letters and a comma under the C
  // locale are Invalid.
  void live_validation_data()
  {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("state");
    QTest::newRow("complete MHz") << "14.074" << int {QValidator::Intermediate};
    QTest::newRow("band") << "1.25cm" << int {QValidator::Intermediate};
    QTest::newRow("kHz") << "76.5k" << int {QValidator::Intermediate};
    QTest::newRow("marker") << "OOB" << int {QValidator::Intermediate};
    QTest::newRow("seven MHz digits") << "1234567" << int {QValidator::Invalid};
    QTest::newRow("letters") << "abc" << int {QValidator::Invalid};
    QTest::newRow("comma in C locale") << "14,074" << int {QValidator::Invalid};
  }

  void live_validation()
  {
    QFETCH(QString, entry);
    QFETCH(int, state);
    LiveEntry live;
    int position = entry.size();
    QCOMPARE(static_cast<int>(live.validator.validate(entry, position)), state);
  }

  // Band names are written with a full stop; with a decimal comma only
  // "1,25m" can be typed, and it must still reach the 1.25 m band.
  void comma_locale()
  {
    QLocale::setDefault(QLocale {QLocale::German, QLocale::Germany});
    LiveEntry live;
    // Replaces the fixture rows with a single 1.25m JT65 row in Region 2, so that band resolves to
    // 222,065,000 Hz.
    live.frequencies.frequency_list({{222065000, Modes::JT65, IARURegions::R2, true}});
    QSignalSpy spy {&live.validator, &LiveFrequencyValidator::valid};

    QString entry = QStringLiteral("1,25m");
    int position = entry.size();
    QCOMPARE(live.validator.validate(entry, position), QValidator::Intermediate);
    live.validator.fixup(entry);
    QCOMPARE(entry, QStringLiteral("1.25m"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<Radio::Frequency>(), Radio::Frequency {222065000});

    // A plain MHz entry with a decimal comma is read too: it emits 222,100,000 Hz and displays the
    // band name.
    entry = QStringLiteral("222,1");
    live.validator.fixup(entry);
    QCOMPARE(entry, QStringLiteral("1.25m"));
    QCOMPARE(spy.at(1).at(0).value<Radio::Frequency>(), Radio::Frequency {222100000});

    // The plain line edit also follows the default locale's decimal comma.
    FrequencyLineEdit edit;
    edit.setText("14,074");
    QCOMPARE(edit.frequency(), Radio::Frequency {14074000});
  }
};

QTEST_MAIN(TestFrequencyEditors)
#include "tst_frequencyeditors.moc"
