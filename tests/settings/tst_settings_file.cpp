// SPDX-License-Identifier: GPL-3.0-or-later
#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "core/frequencylist.h"
#include "core/iaruregions.h"
#include "core/stationlist.h"
#include "settings/metatypes.h"
#include "settings/settings_file.h"
#include "settings/store/settings_store.h"
#include "settings/store/stored_value.h"
#include "tests/settings/stand_ins.h"
#include "tests/support/damaged_settings.h"
#include "widgets/wfpalette.h"

// The settings file as the program opens it: every damaged stored value,
// however it is spelled, is left out or read in part and named, with the rest
// of the file in use; the file as it was is kept once.
class TestSettingsFile : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;
  int m_files {0};

  QString write(QByteArray const &bytes)
  {
    auto const path = m_dir.filePath(QStringLiteral("f%1.ini").arg(++m_files));
    QFile file {path};
    if (file.open(QIODevice::WriteOnly))
      file.write(bytes);
    return path;
  }

  static QString text_of(QVariant const &value)
  {
    if (value.userType() == QMetaType::QColor)
      return value.value<QColor>().name();
    if (value.userType() == QMetaType::QStringList)
      return value.toStringList().join(QLatin1Char(','));
    return value.toString();
  }

private slots:
  void initTestCase()
  {
    register_types();
    register_widget_types();
  }

  // Each of the program's own types is known by the names the file may
  // give it, and only those are.
  void own_types_are_the_stored_ones()
  {
    for (auto const &name : damaged_settings::own_type_names())
      QVERIFY2(stored_value::is_stored_type(QMetaType::type(name.toLatin1().constData())),
               qPrintable(name));
    for (auto const *name : {"QStringList", "QVariantList", "QPolygon", "QRegion", "Frequencies",
                             "FrequencyList_v2::Item", "StationList::Station"})
      QVERIFY2(!stored_value::is_stored_type(QMetaType::type(name)), name);
  }

  // Every value type number, every type name, overclaiming counts, nesting
  // past the limit, in every spelling and with every line end, with and
  // without the byte order mark: the file opens, each damaged entry is
  // named, and the whole entries around them read as written.
  void every_damaged_value_is_named_data()
  {
    QTest::addColumn<int>("spelling");
    QTest::addColumn<QByteArray>("line_end");
    QTest::addColumn<bool>("mark");
    for (int spelling = 0; spelling < damaged_settings::spelling_count(); ++spelling)
      for (auto const &end :
           {std::pair {"LF", "\n"}, std::pair {"CRLF", "\r\n"}, std::pair {"CR", "\r"}})
        for (auto const mark : {false, true})
          QTest::addRow("%s, %s%s", qPrintable(damaged_settings::spelling_name(spelling)),
                        end.first, mark ? ", byte order mark" : "")
              << spelling << QByteArray {end.second} << mark;
  }
  void every_damaged_value_is_named()
  {
    QFETCH(int, spelling);
    QFETCH(QByteArray, line_end);
    QFETCH(bool, mark);
    static auto const values = damaged_settings::values();
    auto const file = damaged_settings::file(values, {spelling}, line_end, mark);
    auto const path = write(file.bytes);
    QElapsedTimer clock;
    clock.start();
    QSettings settings {path, settings_store::format()};
    QVERIFY2(clock.elapsed() < 20000, "reading took too long");
    QCOMPARE(settings.status(), QSettings::NoError);
    auto const found = settings_file::found(settings);
    QCOMPARE(found.faults, QStringList {});
    QStringList named;
    for (auto const &damage : found.damaged) {
      QVERIFY2(!damage.why.isEmpty(), qPrintable(damage.key));
      named << damage.key;
    }
    auto const missed = QSet<QString> {file.damaged.begin(), file.damaged.end()} -
                        QSet<QString> {named.begin(), named.end()};
    QVERIFY2(missed.isEmpty(), qPrintable(QStringList {missed.values()}.mid(0, 5).join(", ")));
    QCOMPARE(named.size(), file.damaged.size());
    for (auto it = file.good.cbegin(); it != file.good.cend(); ++it)
      QCOMPARE(text_of(settings.value(it.key())), it.value());
  }

  // Overclaiming values as they were met in the field, each alone in its
  // file: named, with why.
  void field_cases_are_named_data()
  {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("why");
    QTest::newRow("string list")
        << QByteArray {"[Configuration]\nMyCall=@Variant(\\0\\0\\0\\v\\x10\\0\\0\\0)\n"}
        << "Configuration/MyCall"
        << "a text list of 268435456 entries in 0 bytes";
    QTest::newRow("CR line ends") << QByteArray {"[Configuration]\rMyCall=@Variant("
                                                 "\\0\\0\\0\\v\\x10\\0\\0\\0)\rMyGrid=JO62QM\r"}
                                  << "Configuration/MyCall"
                                  << "a text list of 268435456 entries in 0 bytes";
    QTest::newRow("point list")
        << QByteArray {"[Configuration]\nMyGrid=@Variant(\\0\\0\\0G\\x10\\0\\0\\0)\n"}
        << "Configuration/MyGrid"
        << "a value of type 71 (QPolygon), which the program does not store";
    QTest::newRow("region") << QByteArray {"[Configuration]\nMyGrid=@Variant("
                                           "\\0\\0\\0H\\0\\0\\0\\x2\\x7f\\xff\\xff\\xff)\n"}
                            << "Configuration/MyGrid"
                            << "a value of type 72 (QRegion), which the program does not store";
    QTest::newRow("user record naming a built-in list")
        << QByteArray {"[WideGraph]\nColours=@Variant("
                       "\\0\\0\\0\\x7f\\0\\0\\0\\xcQStringList\\0\\x10\\0\\0\\0)\n"}
        << "WideGraph/Colours"
        << "a value of the type \"QStringList\", which the program does not store";
    QTest::newRow("date and time form")
        << QByteArray {"[Configuration]\nMyCall=@DateTime(\\0\\0\\0\\v\\0\\x10\\0\\0\\0)\n"}
        << "Configuration/MyCall"
        << "a text list of 268435456 entries in 0 bytes";
    QTest::newRow("date and time in a named zone")
        << QByteArray {"[A]\nB=@DateTime(\\0\\0\\0\\x10\\0\\0\\0\\0\\0\\0%\\x80\\0\\0\\0\\0\\0\\x3"
                       "\\0\\0\\0\\x18\\0.\\0.\\0/\\0.\\0.\\0/\\0.\\0.\\0/\\0\\x64\\0\\x65\\0v)\n"}
        << "A/B"
        << "a date and time in a named time zone";
    QTest::newRow("whole value with bytes after it")
        << QByteArray {"[A]\nB=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5\\x1)\n"} << "A/B"
        << "bytes after its end (1)";
  }
  void field_cases_are_named()
  {
    QFETCH(QByteArray, text);
    QFETCH(QString, key);
    QFETCH(QString, why);
    QSettings settings {write(text), settings_store::format()};
    auto const found = settings_file::found(settings);
    QCOMPARE(found.damaged.size(), 1);
    QCOMPARE(found.damaged.first().key, key);
    QCOMPARE(found.damaged.first().why, why);
  }

  // Values the program writes read back whole, and so do lists and maps of
  // them, and a list cut short reads in part, the rows before the damage.
  void written_values_are_whole()
  {
    auto const path = m_dir.filePath(QStringLiteral("written.ini"));
    {
      QSettings settings {path, settings_store::format()};
      settings.setValue("Configuration/MyCall", "K1ABC");
      settings.setValue("Configuration/Calls", QStringList {"K1ABC", "a,b", "\"q\"", ""});
      settings.setValue("Configuration/Empty", QStringList {});
      settings.setValue("Configuration/Bytes", QByteArray {"\0\x10,\"\\", 5});
      settings.setValue("Configuration/Mixed",
                        QVariantList {1, 2.5, true, QStringList {"x"}, QByteArray {"\xff"}});
      QVariantMap map;
      map["a"] = QVariantList {QVariantMap {{"b", QStringList {"c", "d"}}}};
      map["e"] = QVariantHash {{"f", 7LL}};
      settings.setValue("Sub/Map", map);
      settings.setValue("Sub/Colour", QColor {Qt::red});
      settings.setValue("Sub/Day", QDate {2026, 12, 10});
      settings.setValue("Sub/Moment", QDateTime {QDate {2026, 12, 10}, QTime {19, 5}, Qt::UTC});
      settings.setValue("Sub/Region", QVariant::fromValue(IARURegions::R2));
      settings.setValue("Sub/Stations",
                        QVariant::fromValue(StationList::Stations {{"6m", 1, "yagi"}}));
      settings.sync();
      QCOMPARE(settings.status(), QSettings::NoError);
    }
    QSettings settings {path, settings_store::format()};
    QCOMPARE(settings_file::found(settings).damaged.size(), 0);
    QCOMPARE(settings.value("Sub/Map").toMap().value("e").toHash().value("f").toLongLong(), 7LL);
    QCOMPARE(settings.value("Sub/Colour").value<QColor>(), QColor {Qt::red});
    QCOMPARE(settings.value("Sub/Day").toDate(), (QDate {2026, 12, 10}));
    QCOMPARE(settings.value("Sub/Region").value<IARURegions::Region>(), IARURegions::R2);

    // Two station rows claimed, one there: the row is kept, the entry named.
    QFile file {path};
    QVERIFY(file.open(QIODevice::ReadOnly));
    auto text = file.readAll();
    QByteArray const one_row {"StationList::Stations\\0\\0\\0\\0\\x1\\0"};
    QVERIFY(text.contains(one_row));
    text.replace(one_row, "StationList::Stations\\0\\0\\0\\0\\x2\\0");
    QSettings cut {write(text), settings_store::format()};
    auto const found = settings_file::found(cut);
    QCOMPARE(found.damaged.size(), 1);
    QCOMPARE(found.damaged.first().key, QStringLiteral("Sub/Stations"));
    QCOMPARE(cut.value("Sub/Stations").value<StationList::Stations>().size(), 1);
    QVERIFY(stored_lists::was_damaged(cut.value("Sub/Stations")));
  }

  // A file larger than any settings file is not read at all: nothing of it
  // is in use, and it is named for what it is.
  void file_too_large_is_not_read()
  {
    QByteArray text {"[Configuration]\nMyCall=QA1ABC\n"};
    text += "List=" + QByteArray {"a,"}.repeated(settings_store::max_file_size / 2) + '\n';
    QSettings settings {write(text), settings_store::format()};
    QCOMPARE(settings.status(), QSettings::FormatError);
    QVERIFY(!settings.contains(QStringLiteral("Configuration/MyCall")));
    auto const found = settings_file::found(settings);
    QCOMPARE(found.faults.size(), 1);
    QVERIFY2(
        found.faults.first().startsWith(QStringLiteral("the file holds %1 bytes").arg(text.size())),
        qPrintable(found.faults.first()));
  }

  // A list key holding no list is damage too: the defaults would replace it.
  void list_keys_holding_no_list_are_named()
  {
    QSettings settings {write("[Configuration]\nstations=hello\nFrequenciesForModes=@Invalid()\n"
                              "ContestFrequencies6=1\nMyCall=QA1ABC\n"),
                        settings_store::format()};
    QStringList keys;
    for (auto const &damage : settings_file::found(settings).damaged)
      keys << damage.key;
    keys.sort();
    QCOMPARE(keys, (QStringList {"Configuration/ContestFrequencies6",
                                 "Configuration/FrequenciesForModes", "Configuration/stations"}));
  }

  // The file as it was is kept once for what one reading found: not again
  // when the same file is read again, but when it changed.
  void damaged_file_is_kept_once()
  {
    QDateTime const now {QDate {2026, 12, 10}, QTime {19, 5, 7}};
    QByteArray const text {"[Configuration]\nMyCall=@Variant(\\0\\0\\0\\v\\x10\\0\\0\\0)\n"
                           "MyGrid=JO62QM\n"};
    auto const path = write(text);
    auto const copies = [&] {
      return QDir {m_dir.path()}.entryList({QFileInfo {path}.completeBaseName() + "_damaged_*"});
    };
    {
      QSettings settings {path, settings_store::format()};
      auto const kept = settings_file::keep_damaged_copy(settings, now);
      QVERIFY(kept.needed);
      QCOMPARE(kept.error, QString {});
      QCOMPARE(kept.found.damaged.size(), 1);
      QFile copy {kept.path};
      QVERIFY(copy.open(QIODevice::ReadOnly));
      QCOMPARE(copy.readAll(), text);
      QVERIFY(!settings_file::keep_damaged_copy(settings, now).needed);
    }
    {
      QSettings again {path, settings_store::format()};
      QVERIFY(!settings_file::keep_damaged_copy(again, now).needed);
      // The first write leaves the damaged entry out, keeps the rest.
      again.setValue("Configuration/MyCall", "QA1ABC");
      again.sync();
    }
    QCOMPARE(copies().size(), 1);
    QFile written {path};
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray {"[Configuration]\nMyCall=QA1ABC\nMyGrid=JO62QM\n"});
  }

  // The settings object built straight on a damaged file comes up, keeps
  // the file as it was, and uses what could be read.
  void configuration_on_a_damaged_file_data()
  {
    QTest::addColumn<QByteArray>("entry");
    QTest::newRow("string list as the call")
        << QByteArray {"[Configuration]\nMyCall=@Variant(\\0\\0\\0\\v\\x10\\0\\0\\0)\n"};
    QTest::newRow("point list as the own colour switch") << QByteArray {
        "[Configuration]\nZOVI_vozazed\\UseDarkStyle=@Variant(\\0\\0\\0G\\x10\\0\\0\\0)\n"};
    QTest::newRow("region as the stations") << QByteArray {
        "[Configuration]\nstations=@Variant(\\0\\0\\0H\\0\\0\\0\\x2\\x7f\\xff\\xff\\xff)\n"};
    QTest::newRow("built-in list named as the working frequencies")
        << QByteArray {"[Configuration]\nFrequenciesForModes=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\xc"
                       "QStringList\\0\\x10\\0\\0\\0)\n"};
    QTest::newRow("nested 40 deep as the legacy contest switch")
        << QByteArray {"[Common]\nWWDigiContest=@Variant("} +
               QByteArray {"\\0\\0\\0\\t\\0\\0\\0\\x1"}.repeated(40) +
               "\\0\\0\\0\\v\\x10\\0\\0\\0)\n";
  }
  void configuration_on_a_damaged_file()
  {
    QFETCH(QByteArray, entry);
    StandInStation station;
    {
      QFile file {station.ini()};
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("[Configuration]\nMyGrid=JO62QM\n" + entry);
    }
    station.run([](Configuration &configuration) {
      QCOMPARE(configuration.my_grid(), QStringLiteral("JO62QM"));
      QVERIFY(!configuration.frequencies()->frequency_list().isEmpty());
    });
    auto const copies = QDir {station.dir.path()}.entryList({QStringLiteral("kova_damaged_*")});
    QCOMPARE(copies.size(), 1);
    QFile copy {station.dir.filePath(copies.first())};
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), "[Configuration]\nMyGrid=JO62QM\n" + entry);
  }
};

QTEST_MAIN(TestSettingsFile)
#include "tst_settings_file.moc"
