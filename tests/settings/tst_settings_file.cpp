// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "settings/settings_file.h"

// Which stored values the start-up check takes out before the settings
// library reads them: those whose list counts claim more than their bytes
// hold, and only those.
class TestSettingsFile : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

private slots:
  // Values the settings library itself writes, lists and maps among them,
  // pass whole.
  void values_written_by_the_library_pass()
  {
    auto const path = m_dir.filePath("written.ini");
    {
      QSettings settings {path, QSettings::IniFormat};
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
      settings.setValue("Sub/Text", "plain, text with \\ and \"quotes\"");
      settings.sync();
      QCOMPARE(settings.status(), QSettings::NoError);
    }
    QCOMPARE(settings_file::overclaiming_values(path), QStringList {});
  }

  void overclaiming_values_are_named_data()
  {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("string list of 268 million")
        << QByteArray {"[Configuration]\nMyCall=@Variant(\\0\\0\\0\\xb\\x10\\0\\0\\0)\n"}
        << QStringList {"Configuration/MyCall"};
    QTest::newRow("in General, quoted")
        << QByteArray {"[General]\nKey=\"@Variant(\\0\\0\\0\\t\\0\\0\\0\\x2\\0\\0\\0\\x1)\"\n"}
        << QStringList {"Key"};
    QTest::newRow("second item of a list")
        << QByteArray {"[A]\nB=x, @Variant(\\0\\0\\0\\xb\\0\\0\\x1\\0)\n"} << QStringList {"A/B"};
    QTest::newRow("list inside a list, sub-key")
        << QByteArray {"[A]\nC\\D=@Variant(\\0\\0\\0\\t\\0\\0\\0\\x1\\0\\0\\0\\xb\\xff\\xff\\xff"
                       "\\xff)\nE=1\n"}
        << QStringList {"A/C/D"};
    QTest::newRow("count that fits")
        << QByteArray {"[A]\nB=@Variant(\\0\\0\\0\\xb\\0\\0\\0\\x1\\0\\0\\0\\x2\\0K)\n"}
        << QStringList {};
    // Cut short after its count: Qt reads what is there and stops.
    QTest::newRow("string cut short")
        << QByteArray {"[A]\nB=@Variant(\\0\\0\\0\\n\\x7f\\xff\\xff\\xff)\n"} << QStringList {};
    QTest::newRow("the program's own type")
        << QByteArray {"[A]\nB=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x2Q\\0\\x10\\0\\0\\0)\n"}
        << QStringList {};
    QTest::newRow("not a variant")
        << QByteArray {"[A]\nB=\\0\\0\\0\\xb\\x10\\0\\0\\0\n"} << QStringList {};
  }
  void overclaiming_values_are_named()
  {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, keys);
    auto const path = m_dir.filePath(QStringLiteral("%1.ini").arg(QTest::currentDataTag()));
    QFile file {path};
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    QCOMPARE(settings_file::overclaiming_values(path), keys);
  }
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settings_file.moc"
