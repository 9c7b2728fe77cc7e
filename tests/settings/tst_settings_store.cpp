// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <limits>

#include <QBitArray>
#include <QColor>
#include <QDataStream>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QPoint>
#include <QRandomGenerator>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>
#include <QtTest>

#include "core/frequencylist.h"
#include "core/iaruregions.h"
#include "core/stationlist.h"
#include "settings/configuration.h"
#include "settings/metatypes.h"
#include "settings/store/settings_store.h"
#include "widgets/wfpalette.h"

// The program's reader and writer of the settings file against the
// settings library's own INI format: every file the library reads without
// danger reads the same, key for key and value for value, and every set of
// values is written byte for byte as the library writes it, so that a file
// written before reads back as it was and is written back unchanged.
namespace
{
  // Values compared with their types and every byte of them (a number is
  // not its text, a list not a text).
  QByteArray exact(QVariant const &value)
  {
    QByteArray bytes;
    QDataStream stream {&bytes, QIODevice::WriteOnly};
    stream << value;
    return bytes;
  }

  QByteArray read_file(QString const &path)
  {
    QFile file {path};
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray {};
  }

  void write_file(QString const &path, QByteArray const &bytes)
  {
    QFile file {path};
    if (file.open(QIODevice::WriteOnly))
      file.write(bytes);
  }

  // Values as the library writes them, to stand whole in generated text.
  QList<QVariant> sample_values()
  {
    FrequencyList_v2::FrequencyItems const items {{14074000, Modes::FT8, IARURegions::ALL, true},
                                                  {50313000, Modes::FT8, IARURegions::R2, false}};
    return {QColor {0x12, 0x34, 0x56},
            QColor::fromHsv(200, 100, 50),
            QColor {},
            QDate {2026, 12, 10},
            QDate {},
            QDateTime {QDate {2026, 12, 10}, QTime {19, 5, 7}, Qt::UTC},
            QDateTime {QDate {2026, 1, 2}, QTime {3, 4}, Qt::OffsetFromUTC, 3600},
            QVariantHash {{QStringLiteral("20m"), 50}, {QStringLiteral("40m"), 20}},
            QVariantMap {{QStringLiteral("a"), QVariantList {1, QStringLiteral("b")}}},
            QVariantList {QStringLiteral("only")},
            QBitArray {11, true},
            QVariant {2.5f},
            QVariant::fromValue(items),
            QVariant::fromValue(StationList::Stations {{"6m", 116000000, "yagi, 5 el"}}),
            QVariant::fromValue(IARURegions::R3),
            QVariant::fromValue(Configuration::data_mode_USB),
            QVariant::fromValue(WFPalette::Colours {Qt::black, Qt::white})};
  }

  // Random settings text from the grammar's pieces, never a stored
  // variant but whole ones the library wrote: the library's reader may be
  // given it without danger.
  class TextMaker
  {
  public:
    TextMaker(quint32 seed, QList<QByteArray> whole)
      : m_random {seed}
      , m_whole {std::move(whole)}
    {}

    QByteArray file()
    {
      QByteArray text;
      int const lines = 1 + bounded(14);
      for (int i = 0; i < lines; ++i) {
        if (chance(10))
          text += QByteArray(bounded(3), ' ') + QByteArray(bounded(2), '\t');
        int const kind = bounded(100);
        if (kind < 18)
          text += header();
        else if (kind < 22)
          text += "; a comment, with = and \"quotes\"";
        else if (kind < 23)
          text += "[unclosed";
        else if (kind < 24)
          text += "no equals sign here";
        else if (kind < 26)
          text += "";
        else
          text += key() + QByteArray(bounded(2), ' ') + '=' + QByteArray(bounded(2), ' ') + value();
        text += line_end();
      }
      return text;
    }

  private:
    int bounded(int n) { return static_cast<int>(m_random.bounded(n)); }
    bool chance(int percent) { return bounded(100) < percent; }
    template <typename T>
    T const &pick(QList<T> const &list)
    {
      return list.at(bounded(list.size()));
    }

    QByteArray line_end() { return pick(QList<QByteArray> {"\n", "\r\n", "\r", "\n\n"}); }

    QByteArray header()
    {
      return '[' +
             pick(QList<QByteArray> {"Configuration", "General", "general", "%General", "%general",
                                     "A b", "x%41y", "Sub\\Deep", "%U0416z", "Common", " spaced ",
                                     "Q\xe9", "MainWindow"}) +
             ']' + (chance(10) ? QByteArray {" trailing"} : QByteArray {});
    }

    QByteArray key()
    {
      QByteArray key;
      if (chance(5))
        return "\"q=" + QByteArray::number(bounded(9)) + '"';
      int const parts = 1 + bounded(3);
      for (int i = 0; i < parts; ++i) {
        if (i)
          key += chance(30) ? "\\" : "";
        // Some keys no setting can have: a slash at an end or two together.
        key += pick(QList<QByteArray> {"MyCall", "a", "Z9", "%41", "%U00e9", "%zz", "%4", "in ner",
                                       "\xc3\xa9", "x.y-z_", "Key%20", "%2F", "a\\ "});
      }
      return key;
    }

    QByteArray escape()
    {
      switch (bounded(8)) {
      case 0:
        return '\\' + pick(QList<QByteArray> {"a", "b", "f", "n", "r", "t", "v", "\"", "?", "'",
                                              "\\", "q", "z", " "});
      case 1:
        return "\\x" + pick(QList<QByteArray> {"41", "4", "e9", "0416", "7a7a", "", "g"});
      case 2:
        return '\\' + pick(QList<QByteArray> {"0", "101", "7", "12", "377"});
      case 3:
        return '\\' + line_end();
      default:
        return pick(QList<QByteArray> {"\\\\", "\\\"", "\\n", "\\t"});
      }
    }

    QByteArray word()
    {
      switch (bounded(12)) {
      case 0:
        return escape();
      case 1:
        return "\"" + inside_quotes() + "\"";
      case 2:
        return QByteArray(1 + bounded(3), ' ');
      case 3:
        return "\t";
      case 4:
        return "\xff\xc3\xa9\x80";
      case 5:
        return QByteArray("\0\x01\x1f", 3);
      case 6:
        return " ; a comment " + escape();
      case 7:
        return "=";
      default:
        return pick(QList<QByteArray> {"QA1ABC", "7074000", "true", "a b", "x", "-1.5e3", "JO62",
                                       "#ffffff", ")", "(", "@"});
      }
    }

    QByteArray inside_quotes()
    {
      QByteArray text;
      int const n = bounded(4);
      for (int i = 0; i < n; ++i)
        text += pick(QList<QByteArray> {"a,b", ";", "=", " ", "\n", "\r\n", "\\\"", "\\n", "x"});
      return text;
    }

    QByteArray item()
    {
      if (chance(15))
        return pick(m_whole);
      if (chance(15))
        return pick(QList<QByteArray> {"@@x", "@ByteArray(\\0\\xff, \\\"b)", "@String(a\\0b)",
                                       "@Rect(1 2 3 4)", "@Size(5 6)", "@Point(-1 2)", "@Invalid()",
                                       "@Rect(1 2)", "@Size(1 2 3)", "@Point()", "@Other(1)",
                                       "@Variant(", "@", "@@Variant(x)"});
      QByteArray text;
      int const n = bounded(5);
      for (int i = 0; i < n; ++i)
        text += word();
      // A text must not turn into a variant the library would decode.
      if (text.startsWith('@'))
        text.prepend('x');
      return text;
    }

    QByteArray value()
    {
      QByteArray text = item();
      int const more = chance(30) ? 1 + bounded(3) : 0;
      for (int i = 0; i < more; ++i)
        text += pick(QList<QByteArray> {",", ", ", " ,"}) + item();
      return text;
    }

    QRandomGenerator m_random;
    QList<QByteArray> m_whole;
  };

  // Random values of every kind the program or a hand may store.
  class ValueMaker
  {
  public:
    explicit ValueMaker(quint32 seed)
      : m_random {seed}
    {}

    QString text()
    {
      static QString const pieces[] = {QStringLiteral("a"),
                                       QStringLiteral(" "),
                                       QStringLiteral("\t"),
                                       QStringLiteral("\n\r"),
                                       QString {QChar {0}},
                                       QStringLiteral("\""),
                                       QStringLiteral("\\"),
                                       QStringLiteral(","),
                                       QStringLiteral(";"),
                                       QStringLiteral("="),
                                       QStringLiteral("@"),
                                       QStringLiteral("@String(x)"),
                                       QStringLiteral("1f"),
                                       QStringLiteral("\x7f"),
                                       QString::fromUtf8("\xc3\xa9\xe2\x82\xac"),
                                       QString::fromUtf8("\xf0\x9f\x93\xbb"),
                                       QString {QChar {0xd800}},
                                       QStringLiteral("QA1ABC"),
                                       QStringLiteral("[x]"),
                                       QStringLiteral("%20")};
      QString text;
      int const n = bounded(7);
      for (int i = 0; i < n; ++i)
        text += pieces[bounded(std::size(pieces))];
      return text;
    }

    QString key()
    {
      // Not "general": the library writes it as "[%General]" and reads it
      // back as "General", in its format as in ours.
      static QString const pieces[] = {QStringLiteral("Configuration"),
                                       QStringLiteral("General"),
                                       QStringLiteral("%General"),
                                       QStringLiteral("a b"),
                                       QStringLiteral("x=y"),
                                       QStringLiteral("q\"q"),
                                       QStringLiteral("\\"),
                                       QString::fromUtf8("\xc3\xa9"),
                                       QString::fromUtf8("\xe2\x82\xac"),
                                       QStringLiteral("K1"),
                                       QStringLiteral("_.-"),
                                       QStringLiteral("%")};
      QString key;
      int const n = 1 + bounded(3);
      for (int i = 0; i < n; ++i)
        key += (i ? QStringLiteral("/") : QString {}) + pieces[bounded(std::size(pieces))] +
               (bounded(2) ? QString::number(bounded(100)) : QString {});
      return key;
    }

    QVariant value(int depth = 0)
    {
      switch (bounded(depth < 2 ? 24 : 18)) {
      case 0:
        return text();
      case 1:
        return QStringList {QStringList {text(), text()}.mid(0, bounded(3))};
      case 2: {
        QByteArray bytes;
        for (int i = bounded(8); i > 0; --i)
          bytes += static_cast<char>(bounded(256));
        return bytes;
      }
      case 3:
        return static_cast<int>(m_random.generate());
      case 4:
        return static_cast<uint>(m_random.generate());
      case 5:
        return static_cast<qlonglong>(m_random.generate64());
      case 6:
        return static_cast<qulonglong>(m_random.generate64());
      case 7: {
        double const special[] = {0.1,
                                  -0.0,
                                  1e300,
                                  std::numeric_limits<double>::infinity(),
                                  std::nan(""),
                                  7074000.0,
                                  m_random.generateDouble()};
        return special[bounded(std::size(special))];
      }
      case 8:
        return bounded(2) == 1;
      case 9:
        return QRect {bounded(100) - 50, bounded(100), bounded(500), bounded(500)};
      case 10:
        return QSize {bounded(2000) - 1, bounded(2000) - 1};
      case 11:
        return QPoint {bounded(100) - 50, bounded(100)};
      case 12:
        return QColor::fromRgb(m_random.generate());
      case 13:
        return QDate::fromJulianDay(2400000 + bounded(100000));
      case 14:
        return QDateTime {QDate::fromJulianDay(2450000 + bounded(30000)),
                          QTime::fromMSecsSinceStartOfDay(bounded(86400000)), Qt::UTC};
      case 15:
        return QVariant {};
      case 16:
        return QVariant {static_cast<float>(m_random.generateDouble())};
      case 17:
        return sample_values().at(bounded(sample_values().size()));
      case 18:
        return QVariantList {QVariantList {value(depth + 1), value(depth + 1)}.mid(0, bounded(3))};
      case 19:
        return QVariantHash {{text(), value(depth + 1)}};
      case 20:
        return QVariantMap {{text(), value(depth + 1)}, {text(), value(depth + 1)}};
      case 21:
        return QBitArray {bounded(20), bounded(2) == 1};
      case 22:
        return QTime {bounded(24), bounded(60)};
      default:
        return QStringList {text()};
      }
    }

  private:
    int bounded(int n) { return static_cast<int>(m_random.bounded(n)); }
    QRandomGenerator m_random;
  };
}

class TestSettingsStore : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;
  int m_files {0};
  QString fresh_path() { return m_dir.filePath(QStringLiteral("s%1.ini").arg(++m_files)); }

  // The value texts of the library's own writing of the sample values.
  QList<QByteArray> whole_texts()
  {
    auto const path = fresh_path();
    {
      QSettings settings {path, QSettings::IniFormat};
      auto const samples = sample_values();
      for (int i = 0; i < samples.size(); ++i)
        settings.setValue(QStringLiteral("V%1").arg(i, 2, 10, QLatin1Char('0')), samples.at(i));
    }
    QList<QByteArray> texts;
    for (auto const &line : read_file(path).split('\n'))
      if (line.startsWith('V'))
        texts << line.mid(line.indexOf('=') + 1);
    return texts;
  }

  // The library's reading and the program's of one text, compared.
  void compare_readings(QByteArray const &text)
  {
    auto const library_path = fresh_path();
    write_file(library_path, text);
    QSettings library {library_path, QSettings::IniFormat};
    auto const keys = library.allKeys();
    auto const malformed = library.status() == QSettings::FormatError;

    // The library looks a key up as it would write it: no slash at either
    // end, none twice. Under another key an entry cannot be asked for, and
    // the program names it damaged.
    auto const looked_up = [](QString key) {
      while (key.contains(QLatin1String("//")))
        key.replace(QLatin1String("//"), QLatin1String("/"));
      while (key.startsWith(QLatin1Char('/')))
        key.remove(0, 1);
      while (key.endsWith(QLatin1Char('/')))
        key.chop(1);
      return key;
    };
    QStringList sorted;
    QStringList unaskable;
    for (auto const &key : keys)
      (!key.isEmpty() && looked_up(key) == key ? sorted : unaskable) << key;
    sorted.sort();
    unaskable.sort();

    auto const own = settings_store::read(text);
    QCOMPARE(!own.faults.isEmpty(), malformed);
    QStringList damaged;
    for (auto const &damage : own.damaged)
      damaged << damage.key;
    damaged.removeDuplicates();
    damaged.sort();
    QCOMPARE(damaged, unaskable);
    auto own_keys = own.values.keys();
    own_keys.sort();
    QCOMPARE(own_keys, sorted);
    for (auto const &key : keys) {
      if (looked_up(key).isEmpty())
        continue;  // no key to ask for
      QVERIFY2(exact(own.values.value(looked_up(key))) == exact(library.value(key)),
               qPrintable(QStringLiteral("%1: %2 / %3")
                              .arg(key, own.values.value(looked_up(key)).toString(),
                                   library.value(key).toString())));
    }

    // Through the settings library's object, as the program asks.
    if (!malformed) {
      auto const own_path = fresh_path();
      write_file(own_path, text);
      QSettings settings {own_path, settings_store::format()};
      QCOMPARE(settings.status(), QSettings::NoError);
      auto got = settings.allKeys();
      got.sort();
      QCOMPARE(got, sorted);
      for (auto const &key : keys)
        if (!looked_up(key).isEmpty())
          QCOMPARE(exact(settings.value(key)), exact(library.value(key)));
    }
  }

private slots:
  void initTestCase()
  {
    register_types();
    register_widget_types();
  }

  // Random text from every piece of the grammar.
  void reads_what_the_library_reads()
  {
    TextMaker maker {20261210, whole_texts()};
    for (int i = 0; i < 3000; ++i) {
      auto const text = maker.file();
      compare_readings(text);
      if (QTest::currentTestFailed()) {
        qWarning() << "text:" << text;
        return;
      }
    }
  }

  // The library's own files, the program's among them.
  void reads_the_files_the_library_wrote_data()
  {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("written");  // by the library, not by hand
    for (auto const *name :
         {"settings/golden/configuration_defaults.ini", "settings/golden/configuration_changed.ini",
          "app/golden/window_defaults.ini", "app/golden/window_changed.ini"})
      QTest::newRow(name) << QFINDTESTDATA(QStringLiteral("../") + QLatin1String {name}) << true;
    QTest::newRow("by hand") << QFINDTESTDATA("../app/golden/window_changed_input.ini") << false;
  }
  void reads_the_files_the_library_wrote()
  {
    QFETCH(QString, path);
    QFETCH(bool, written);
    auto text = read_file(path);
    QVERIFY(!text.isEmpty());
    // The files stand for a machine's own folders and fonts by names.
    text.replace("=@FONT@", "=\"DejaVu Sans,10,-1,5,50,0,0,0,0,0\"");
    text.replace("=@DATA@", "=/home/op/.local/share/KOVA");
    text.replace("=@DIR@", "=/home/op/kova");
    compare_readings(text);
    if (!written)
      return;
    // Read and written again: the same bytes.
    QCOMPARE(settings_store::write(settings_store::read(text).values), text);
    // Every value set again as it was read, through the settings object:
    // the file does not change.
    auto const copy = fresh_path();
    write_file(copy, text);
    {
      QSettings settings {copy, settings_store::format()};
      for (auto const &key : settings.allKeys())
        settings.setValue(key, settings.value(key));
      settings.sync();
      QCOMPARE(settings.status(), QSettings::NoError);
    }
    QCOMPARE(read_file(copy), text);
  }

  // Random values and keys set through both formats: the same file, byte
  // for byte; read back and set again, the same file as the library's.
  void writes_what_the_library_writes()
  {
    ValueMaker maker {20261211};
    for (int round = 0; round < 400; ++round) {
      QList<QPair<QString, QVariant>> values;
      for (int i = maker.value().toInt() % 7 + 8; i > 0; --i)
        values << qMakePair(maker.key(), maker.value());
      auto const library_path = fresh_path();
      auto const own_path = fresh_path();
      for (auto const &[path, format] : {std::pair {library_path, QSettings::IniFormat},
                                         std::pair {own_path, settings_store::format()}}) {
        QSettings settings {path, format};
        for (auto const &[key, value] : values)
          settings.setValue(key, value);
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
      }
      auto const written = read_file(own_path);
      if (written != read_file(library_path)) {
        qWarning() << "own:" << written << "\nlibrary:" << read_file(library_path);
        QFAIL("the written files differ");
      }
      auto const again = settings_store::read(written);
      QCOMPARE(again.faults, QStringList {});
      QCOMPARE(again.damaged.size(), 0);
      // Every value read and set again: the file as the library leaves it.
      auto const library_again = fresh_path();
      auto const own_again = fresh_path();
      for (auto const &[path, format] : {std::pair {library_again, QSettings::IniFormat},
                                         std::pair {own_again, settings_store::format()}}) {
        write_file(path, written);
        QSettings settings {path, format};
        for (auto const &key : settings.allKeys())
          settings.setValue(key, settings.value(key));
      }
      QCOMPARE(read_file(own_again), read_file(library_again));
    }
  }

  // A file that starts with the UTF-8 byte order mark, as some editors save
  // it: read as the same file without the mark, its texts in UTF-8.
  void byte_order_mark()
  {
    auto const own = settings_store::read("\xef\xbb\xbfMyRoot=1\n[Configuration]\nMyCall=QA1ABC\n"
                                          "Name=Ren\xc3\xa9\n");
    QCOMPARE(own.faults, QStringList {});
    QCOMPARE(own.values.keys(),
             (QStringList {"Configuration/MyCall", "Configuration/Name", "MyRoot"}));
    QCOMPARE(own.values.value("Configuration/Name").toString(), QString::fromUtf8("Ren\xc3\xa9"));
  }

  // A text of no kind, or a section left open: the text cannot be read, and
  // the lines are named.
  void faults_are_named()
  {
    auto const own = settings_store::read("[Configuration]\r\nMyCall=QA1ABC\r\njunk\r\n\r\n"
                                          "[Open\r\nKey=1\r\n");
    QCOMPARE(own.faults, (QStringList {"line 3: neither a section, a key nor a comment",
                                       "line 5: a section header without ']'"}));
  }
};

QTEST_MAIN(TestSettingsStore)
#include "tst_settings_store.moc"
