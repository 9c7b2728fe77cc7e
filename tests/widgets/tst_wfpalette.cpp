// SPDX-License-Identifier: GPL-3.0-or-later
#include <stdexcept>

#include <QDataStream>
#include <QFile>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "settings/metatypes.h"
#include "settings/store/settings_store.h"
#include "widgets/wfpalette.h"
#include "widgets/wfpalette_designer.h"

namespace
{
  // Writes the fixture text to a file in the temporary directory and returns its path. A failed
  // open or a short write ends the run through qFatal, so no test goes on to read a partial file.
  QString write_file(QTemporaryDir const &dir, QString const &name, QByteArray const &text)
  {
    auto const path = dir.filePath(name);
    QFile file {path};
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
      qFatal("cannot write the fixture");
    return path;
  }

  // Runs the action and returns the text of any std::runtime_error it throws, or an empty string
  // when it returns normally. This lets tests compare error messages as plain strings; other
  // exception types pass through.
  QString error_of(std::function<void()> const &action)
  {
    try {
      action();
    } catch (std::runtime_error const &e) {
      return QString::fromLocal8Bit(e.what());
    }
    return {};
  }
}

// Palette files, interpolation, the settings type and the designer.
class TestWFPalette : public QObject
{
  Q_OBJECT

private slots:
  // Registers the widget types once before any test; the QSettings and QDataStream tests below
  // read and write WFPalette::Colours through them.
  void initTestCase() { register_widget_types(); }

  void reads_files_data()
  {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<QColor>>("colours");
    QTest::newRow("plain") << QByteArray {"0;6;136\n255;255;0\n"}
                           << QList<QColor> {{0, 6, 136}, {255, 255, 0}};
    // The fields are right-aligned with spaces, the line ends are CR LF and the last line has no
    // line end; the file must still give the same triplets as the plain row.
    QTest::newRow("right-aligned, CR LF, no final line end")
        << QByteArray {"  0;  6;136\r\n 10; 20; 30"} << QList<QColor> {{0, 6, 136}, {10, 20, 30}};
    // An empty file gives an empty colour list, not an error.
    QTest::newRow("empty file") << QByteArray {} << QList<QColor> {};
  }

  void reads_files()
  {
    QFETCH(QByteArray, text);
    QFETCH(QList<QColor>, colours);
    QTemporaryDir dir;
    QCOMPARE(QList<QColor> {WFPalette {write_file(dir, "p.pal", text)}.colours()}, colours);
  }

  void file_errors_data()
  {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");
    // Each expected error ends with the file name, the 1-based line number and the reason. The
    // test checks only the common prefix and this suffix, so the temporary directory in the path
    // is not pinned.
    QTest::newRow("two parts") << QByteArray {"1;2;3\n0;6\n"} << "p.pal:2\" invalid triplet.";
    // A trailing semicolon makes a fourth, empty part, which counts as a bad triplet rather than
    // being ignored.
    QTest::newRow("fourth empty part") << QByteArray {"0;6;136;\n"} << "p.pal:1\" invalid triplet.";
    // An empty line between valid lines is an error, unlike a wholly empty file.
    QTest::newRow("empty line") << QByteArray {"1;2;3\n\n4;5;6\n"} << "p.pal:2\" invalid triplet.";
    // 256 is one past the 0–255 channel range.
    QTest::newRow("256") << QByteArray {"0;6;256\n"} << "p.pal:1\" invalid color.";
    QTest::newRow("negative") << QByteArray {"0;-1;0\n"} << "p.pal:1\" invalid color.";
    QTest::newRow("not a number") << QByteArray {"0;x;0\n"} << "p.pal:1\" invalid color.";
    QByteArray many;
    for (int i = 0; i < 256; ++i)
      many += "1;2;3\n";
    QTest::newRow("256 lines") << many << "p.pal:256\" too many colors.";
  }

  void file_errors()
  {
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    QTemporaryDir dir;
    auto const path = write_file(dir, "p.pal", text);
    // Constructing the temporary palette is the whole action; it is discarded at once.
    auto const message = error_of([&] { WFPalette {path}; });
    QVERIFY2(message.startsWith("Error reading waterfall palette file \""), qPrintable(message));
    QVERIFY2(message.endsWith(error), qPrintable(message));
  }

  void missing_file_is_reported()
  {
    auto const message = error_of([] { WFPalette {"/nonexistent/x.pal"}; });
    // Only the prefix is checked, because the system's reason after the colon is not fixed.
    QVERIFY(message.startsWith("Error opening waterfall palette file \"/nonexistent/x.pal\": "));
  }

  void accepts_255_lines()
  {
    QByteArray many;
    for (int i = 0; i < 255; ++i)
      many += QByteArray::number(i) + ";0;0\n";
    QTemporaryDir dir;
    QCOMPARE(WFPalette {write_file(dir, "p.pal", many)}.colours().size(), 255);
  }

  void round_trip()
  {
    QTemporaryDir dir;
    QList<QColor> const colours {{0, 0, 0}, {1, 2, 3}, {255, 128, 7}};
    auto const path = dir.filePath("mine.pal");
    save_palette(path, colours);
    QFile file {path};
    QVERIFY(file.open(QIODevice::ReadOnly));
    // save_palette writes one unpadded "r;g;b" line per colour with LF endings, and reading that
    // file back must give the same list.
    QCOMPARE(file.readAll(), QByteArray {"0;0;0\n1;2;3\n255;128;7\n"});
    QCOMPARE(QList<QColor> {WFPalette {path}.colours()}, colours);
  }

  void write_failure_is_reported()
  {
    // The directory does not exist, so the file cannot be opened and save_palette throws.
    auto const message = error_of([] { save_palette("/nonexistent/dir/x.pal", {Qt::red}); });
    QVERIFY2(
        message.startsWith("Error writing waterfall palette file \"/nonexistent/dir/x.pal\": "),
        qPrintable(message));
  }

  void nine_colours_hit_every_32nd_entry()
  {
    QList<QColor> colours;
    // Each channel varies with i so the anchor entries can be told apart; blue wraps through %
    // 256.
    for (int i = 0; i < 9; ++i)
      colours << QColor {i * 30, 255 - i * 30, (i * 77) % 256};
    auto const table = WFPalette {colours}.interpolate();
    // Nine colours leave eight gaps of 32 entries, 8 × 32 = 256, so colour i lands on entry 32 × i
    // for i from 0 to 7 and colour 8 is never reached exactly.
    QCOMPARE(table.size(), 256);
    for (int i = 0; i < 8; ++i)
      QCOMPARE(table[32 * i], colours[i]);
    // Entry 255 lies 31/32 of the way from colour 7 to colour 8.
    QCOMPARE(table[255].red(), qRound(210 + 30 * 31 / 32.0));
    for (auto const &c : table)
      QCOMPARE(c.alpha(), 255);
  }

  void short_lists_data()
  {
    QTest::addColumn<QList<QColor>>("colours");
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("last");
    // With no colours the table runs from black towards white; entry 255 is 255/256 of the way,
    // 255 × 255/256 = 254.004, so 254 in each channel.
    QTest::newRow("none: black to white")
        << QList<QColor> {} << QColor {0, 0, 0} << QColor {254, 254, 254};
    // One colour is reached from black: 200 × 255/256 = 199.2 gives 199 and 100 × 255/256 = 99.6
    // gives 100.
    QTest::newRow("one: black to it")
        << QList<QColor> {{200, 100, 0}} << QColor {0, 0, 0} << QColor {199, 100, 0};
    // Two colours form one 256-entry gradient: red 255 × 255/256 gives 254 and blue falls from 255
    // to 1.
    QTest::newRow("two: plain gradient")
        << QList<QColor> {{0, 0, 255}, {255, 0, 0}} << QColor {0, 0, 255} << QColor {254, 0, 1};
  }

  void short_lists()
  {
    QFETCH(QList<QColor>, colours);
    QFETCH(QColor, first);
    QFETCH(QColor, last);
    auto const table = WFPalette {colours}.interpolate();
    QCOMPARE(table.first().rgb(), first.rgb());
    QCOMPARE(table.last().rgb(), last.rgb());
  }

  void too_many_colours()
  {
    QList<QColor> colours;
    for (int i = 0; i < 257; ++i)
      colours << Qt::red;
    // 257 colours make interpolate() throw; the constructor itself accepts them. Removing one
    // leaves 256, which interpolates normally.
    QCOMPARE(error_of([&] { WFPalette {colours}.interpolate(); }),
             QString {"Too many colours in palette."});
    colours.removeLast();
    QCOMPARE(WFPalette {colours}.interpolate().size(), 256);
  }

  void built_ins_load()
  {
    auto const dir = ::built_in_palettes();
    auto const names = dir.entryList(QDir::Files, QDir::Name);
    // The test expects exactly 29 built-in palette files, each with at least nine colours and each
    // interpolating to 256 entries.
    QCOMPARE(names.size(), 29);
    for (auto const &name : names) {
      WFPalette const palette {dir.absoluteFilePath(name)};
      QVERIFY2(palette.colours().size() >= 9, qPrintable(name));
      QCOMPARE(palette.interpolate().size(), 256);
    }
    auto const fallback = WFPalette {dir.absoluteFilePath("Default.pal")}.colours();
    // Spot checks on the second colour of two files tie the bundled data to known values.
    QCOMPARE(fallback[1], QColor(0, 6, 136));
    QCOMPARE(WFPalette {dir.absoluteFilePath("Linrad.pal")}.colours()[1], QColor(0, 0, 87));
  }

  // The settings file names the type "WFPalette::Colours"; a value stored
  // under the alias "Colours" reads back too.
  void settings_carry_the_user_palette()
  {
    QTemporaryDir dir;
    auto const path = dir.filePath("kova.ini");
    WFPalette::Colours const colours {QColor {1, 2, 3}, QColor {250, 0, 9}};
    {
      QSettings settings {path, settings_store::format()};
      // Stored as a QVariant, so the settings_store format writes it with its type name, which the
      // file text must then contain.
      settings.setValue("WideGraph/UserPalette", QVariant::fromValue(colours));
    }
    QFile file {path};
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("WFPalette::Colours"));
    QSettings settings {path, settings_store::format()};
    QCOMPARE(QList<QColor> {settings.value("WideGraph/UserPalette").value<WFPalette::Colours>()},
             QList<QColor> {colours});

    // The alias "Colours" must resolve to the same metatype id as WFPalette::Colours.
    QCOMPARE(QMetaType::type("Colours"), qMetaTypeId<WFPalette::Colours>());
    QByteArray bytes;
    {
      QDataStream out {&bytes, QIODevice::WriteOnly};
      // Writes a QVariant stream by hand: the user-type marker, a null flag of 0 and the type name
      // "Colours", then the list itself, so reading it back exercises the lookup by alias.
      out << quint32 {QMetaType::User} << qint8 {0} << QByteArray {"Colours"} << colours;
    }
    QDataStream in {bytes};
    QVariant variant;
    in >> variant;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(QList<QColor> {variant.value<WFPalette::Colours>()}, QList<QColor> {colours});
  }

  // A damaged value reads as the default (empty) user palette and is noted,
  // so that the file as it was is kept before it is written again. Qt's own
  // list reader would first reserve whatever count the value claims.
  void damaged_user_palette_data()
  {
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("268 million colours claimed, none there")
        << QByteArray {"@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x13WFPalette::Colours\\0\\x10\\0\\0\\0)"};
    // A palette of one colour whose count claims three.
    QTemporaryDir dir;
    auto const path = dir.filePath("one.ini");
    // A one-colour palette is written through QSettings and its text taken from the file, so the
    // damage below starts from what the writer really produces.
    QSettings {path, settings_store::format()}.setValue(
        "WideGraph/UserPalette", QVariant::fromValue(WFPalette::Colours {QColor {1, 2, 3}}));
    QFile file {path};
    QVERIFY(file.open(QIODevice::ReadOnly));
    auto value = file.readAll();
    // Keeps only the text from "@Variant" on, without the line end.
    value = value.mid(value.indexOf("@Variant")).trimmed();
    // The search starts after the type name so the match lies in the list data; count > 0 confirms
    // that it was found.
    auto const count = value.indexOf("\\0\\0\\0\\x1", value.indexOf("Colours"));
    QVERIFY(count > 0);
    // Writes '3' over the character just after the nine-character match; this is the only edit to
    // the stored text.
    value[count + 9] = '3';
    QTest::newRow("three colours claimed, one there") << value;
  }
  void damaged_user_palette()
  {
    QFETCH(QByteArray, value);
    QTemporaryDir dir;
    auto const path = dir.filePath("kova.ini");
    {
      QFile file {path};
      QVERIFY(file.open(QIODevice::WriteOnly));
      // The value goes under [WideGraph] with WaterfallPalette naming the user palette, the same
      // layout the settings file uses.
      file.write("[WideGraph]\nWaterfallPalette=User Defined\nUserPalette=" + value + "\n");
    }
    // damaged_count is a running total, so it is compared with its value before the read.
    auto const noted = stored_lists::damaged_count();
    QSettings settings {path, settings_store::format()};
    auto const read = settings.value("WideGraph/UserPalette");
    // Even a damaged value keeps its type, so callers get an empty Colours rather than an invalid
    // QVariant.
    QCOMPARE(read.userType(), qMetaTypeId<WFPalette::Colours>());
    QVERIFY(read.value<WFPalette::Colours>().isEmpty());
    QCOMPARE(stored_lists::damaged_count(), noted + 1);
  }

  // A stored colour's kind byte outside QColor::Spec is damage, not a colour:
  // Qt's reader would take it as it comes.
  void colour_kinds_data()
  {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("taken");
    QTest::newRow("invalid") << int {QColor::Invalid} << true;
    QTest::newRow("rgb") << int {QColor::Rgb} << true;
    QTest::newRow("extended rgb") << int {QColor::ExtendedRgb} << true;
    QTest::newRow("one past the last") << int {QColor::ExtendedRgb} + 1 << false;
    QTest::newRow("'x'") << int {'x'} << false;
    QTest::newRow("negative") << -1 << false;
  }
  void colour_kinds()
  {
    QFETCH(int, kind);
    QFETCH(bool, taken);
    QByteArray bytes;
    {
      QDataStream out {&bytes, QIODevice::WriteOnly};
      // Qt_4_0 fixes the QColor layout as a qint8 spec, then alpha and three quint16 components,
      // then a quint16 pad; the hand-written second colour follows that layout with the kind under
      // test as its spec.
      out.setVersion(QDataStream::Qt_4_0);
      // The count says two colours; the first is a valid one written by QColor's own operator.
      out << quint32 {2};
      out << QColor {10, 20, 30};
      out << static_cast<qint8>(kind) << quint16 {0xffff} << quint16 {0x1111} << quint16 {0x2222}
          << quint16 {0x3333} << quint16 {0};
    }
    QDataStream in {bytes};
    in.setVersion(QDataStream::Qt_4_0);
    WFPalette::Colours colours;
    in >> colours;
    // When the kind is rejected, the stream status is not Ok and the whole list reads as empty,
    // not just the bad entry.
    QCOMPARE(in.status() == QDataStream::Ok, taken);
    QCOMPARE(colours.size(), taken ? 2 : 0);
    if (taken)
      QCOMPARE(colours.at(0), QColor(10, 20, 30));
  }

  void export_names_data()
  {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("used");
    // The rows expect ".pal" to be added only to "mine". A name with another extension, or with a
    // dot only in a folder name, is used as chosen.
    QTest::newRow("new name without a dot") << "mine"
                                            << "mine.pal";
    QTest::newRow("other extension") << "mine.txt"
                                     << "mine.txt";
    QTest::newRow("dot in a folder") << "/tmp/a.b/mine"
                                     << "/tmp/a.b/mine";
  }

  void export_names()
  {
    QFETCH(QString, chosen);
    QFETCH(QString, used);
    QCOMPARE(PaletteDesigner::exportFileName(chosen), used);
  }

  void export_keeps_an_existing_name()
  {
    QTemporaryDir dir;
    auto const existing = write_file(dir, "mine", "1;2;3\n");
    // A file that already exists keeps its name even without a dot, so the export overwrites it
    // and creates no "mine.pal".
    QCOMPARE(PaletteDesigner::exportFileName(existing), existing);
  }

  // Import and export failures reach the operator as a message and leave the
  // working copy alone; nothing is thrown out of the dialog.
  void designer_reports_import_and_export_failures()
  {
    QTemporaryDir dir;
    QList<QColor> const colours {Qt::black, Qt::red};
    PaletteDesigner designer {colours};
    QStringList errors;
    QString import_name = write_file(dir, "bad.pal", "1;2\n");
    QString export_name = "/nonexistent/folder/out.pal";
    // The four prompts, in order: a colour picker (here returning its argument), the import file
    // name, the export file name, and an error sink that collects messages.
    designer.setPrompts({[](QColor const &c) { return c; }, [&] { return import_name; },
                         [&] { return export_name; },
                         [&](QString const &message) { errors << message; }});
    designer.importPalette();
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors[0].endsWith("bad.pal:1\" invalid triplet."));
    QCOMPARE(designer.colours(), colours);
    designer.exportPalette();
    QCOMPARE(errors.size(), 2);
    QVERIFY(errors[1].startsWith("Error writing waterfall palette file"));

    // A good import replaces the whole list, and the table is rebuilt to its single row.
    import_name = write_file(dir, "good.pal", "9;9;9\n");
    designer.importPalette();
    QCOMPARE(designer.colours(), (QList<QColor> {{9, 9, 9}}));
    QCOMPARE(designer.table()->rowCount(), 1);
    // The chosen name has no dot, so the file is written as "out.pal", and no further error is
    // collected.
    export_name = dir.filePath("out");
    designer.exportPalette();
    QCOMPARE(QList<QColor> {WFPalette {dir.filePath("out.pal")}.colours()},
             (QList<QColor> {{9, 9, 9}}));
    QCOMPARE(errors.size(), 2);
  }

  void designer_insert_proposals()
  {
    QList<QColor> const colours {Qt::red, Qt::green, Qt::blue};
    PaletteDesigner designer {colours};
    QList<QColor> proposed;
    QColor answer;
    // The picker records every colour it is offered and returns whatever answer holds at that
    // moment; the other three prompts are not needed here.
    designer.setPrompts({[&](QColor const &c) {
                           proposed << c;
                           return answer;
                         },
                         {},
                         {},
                         {}});
    answer = QColor {};  // cancelled: nothing changes
    designer.insertColour(0, Qt::black);
    QCOMPARE(designer.colours(), colours);
    answer = QColor {1, 1, 1};
    designer.insertColour(2, Qt::black);
    // The first call was offered black, and the call for row 2 was offered green, the colour at
    // row 1.
    QCOMPARE(proposed, (QList<QColor> {Qt::black, Qt::green}));
    QCOMPARE(designer.colours()[2], QColor(1, 1, 1));
    // The accepted colour is inserted at row 2, giving four rows, and its table cell shows it as
    // the background.
    QCOMPARE(designer.table()->rowCount(), 4);
    QCOMPARE(designer.table()->item(2, 0)->background().color(), QColor(1, 1, 1));
  }
};

QTEST_MAIN(TestWFPalette)
#include "tst_wfpalette.moc"
