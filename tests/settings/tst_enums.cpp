// SPDX-License-Identifier: GPL-3.0-or-later
#include <QBuffer>
#include <QDataStream>
#include <QRegExpValidator>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "settings/configuration.h"
#include "settings/contest_profile.h"
#include "settings/enums.h"
#include "settings/metatypes.h"
#include "settings/store/settings_store.h"
#include "tests/support/files.h"

namespace
{
  // Returns the bytes a QDataStream writes for one DataMode, so a case can compare the stream
  // format byte for byte.
  QByteArray stream_of(Configuration::DataMode mode)
  {
    QByteArray bytes;
    QDataStream os {&bytes, QIODevice::WriteOnly};
    os << mode;
    return bytes;
  }

  // A data-stream byte string: 32-bit length counting the NUL, bytes, NUL.
  QByteArray name_bytes(QByteArray const &name)
  {
    // Writing through the const char* operator puts a 32-bit length that counts the NUL ahead of
    // the text. For example, "data" gives a length of 5 followed by five bytes, nine bytes in all.
    QByteArray bytes;
    QDataStream os {&bytes, QIODevice::WriteOnly};
    os << name.constData();
    return bytes;
  }

  // Reads a single E back from the bytes, starting from a value-initialised E. The cases below
  // expect 0 whenever the bytes hold no name of E.
  template <typename E>
  E read_back(QByteArray const &bytes)
  {
    QDataStream is {bytes};
    E value {};
    is >> value;
    return value;
  }
}

class TestSettingsEnums : public QObject
{
  Q_OBJECT

private Q_SLOTS:
  // register_types runs once before any case. The settings round trip below depends on the stream
  // operators registered for these enums.
  void initTestCase() { register_types(); }

  void written_by_name()
  {
    auto const bytes = stream_of(Configuration::data_mode_USB);
    // "data_mode_USB" has 13 characters plus a NUL, so the length field is 14 (0x0e). The four
    // length bytes and 13 characters make up the 17-byte literal, and the NUL is appended
    // separately, 18 bytes in all.
    QCOMPARE(bytes, QByteArray("\x00\x00\x00\x0e"
                               "data_mode_USB",
                               17) +
                        QByteArray(1, '\0'));
    // Reading those bytes back gives the same enumerator, because the stream carries the name and
    // not the number.
    QCOMPARE(read_back<Configuration::DataMode>(bytes), Configuration::data_mode_USB);
    // A value that is no enumerator has no name: length 0.
    // 3 is the one unnamed value the enumeration can hold (its values need 2
    // bits); a wider one would be undefined behaviour in the test itself.
    QCOMPARE(stream_of(static_cast<Configuration::DataMode>(3)), QByteArray(4, '\0'));
  }

  // Each byte string is read as both a Type2MsgGen and a DataMode. A name belongs to at most one
  // of them, so the other read gives 0. Matching is case sensitive. A zero length reads 0, and so
  // does a length of 0x20 with only four text bytes present.
  void read_names_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("type2");
    QTest::addColumn<int>("data_mode");

    // "type_2_msg_5_only" is the Type2MsgGen whose value is 2.
    QTest::newRow("known type2") << name_bytes("type_2_msg_5_only") << 2 << 0;
    QTest::newRow("unknown") << name_bytes("type_2_msg_9_full") << 0 << 0;
    QTest::newRow("empty string") << QByteArray(4, '\0') << 0 << 0;
    QTest::newRow("other case") << name_bytes("DATA_MODE_USB") << 0 << 0;
    QTest::newRow("known data mode") << name_bytes("data_mode_data") << 0 << 2;
    QTest::newRow("truncated") << QByteArray("\x00\x00\x00\x20"
                                             "data",
                                             8)
                               << 0 << 0;
  }

  void read_names()
  {
    QFETCH(QByteArray, bytes);
    QFETCH(int, type2);
    QFETCH(int, data_mode);
    // Both reads are compared as int so that rows can list 0 for a name the enum does not know.
    QCOMPARE(static_cast<int>(read_back<Configuration::Type2MsgGen>(bytes)), type2);
    QCOMPARE(static_cast<int>(read_back<Configuration::DataMode>(bytes)), data_mode);
  }

  void text_and_debug_forms()
  {
    // enum_to_qstring gives the enumerator's name, and an empty string for a value without one.
    QCOMPARE(enum_to_qstring(Configuration::type_2_msg_3_full),
             QStringLiteral("type_2_msg_3_full"));
    QCOMPARE(enum_to_qstring(static_cast<Configuration::Type2MsgGen>(3)), QString {});  // unnamed
    QString text;
    QDebug {&text} << Configuration::data_mode_data;
    // QDebug prints the bare name; trimmed() removes the space QDebug adds after each item.
    QCOMPARE(text.trimmed(), QStringLiteral("data_mode_data"));
  }

  // Through the settings file: the registered stream operators carry the name.
  void settings_file_round_trip()
  {
    QTemporaryDir dir;
    auto const ini = dir.filePath(QStringLiteral("e.ini"));
    {
      QSettings s {ini, settings_store::format()};
      s.setValue(QStringLiteral("mode"), QVariant::fromValue(Configuration::data_mode_data));
    }
    QSettings s {ini, settings_store::format()};
    QCOMPARE(s.value(QStringLiteral("mode")).value<Configuration::DataMode>(),
             Configuration::data_mode_data);
  }

  // The message alphabet accepts letters of either case, digits, spaces, and / < > @ # & ^ ?. It
  // rejects commas, colons and double quotes.
  void message_alphabet_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("cq") << "CQ DX QA1ABC FN42" << true;
    QTest::newRow("compound") << "<PJ4/QA1ABC> 73" << true;
    QTest::newRow("lower case") << "cq dx qa1abc fn42" << true;
    QTest::newRow("macro marks") << "@ R# & ^ ?" << true;
    QTest::newRow("comma") << "TNX, 73" << false;
    QTest::newRow("colon") << "RR73:" << false;
    QTest::newRow("quote") << "\"73\"" << false;
  }

  void message_alphabet()
  {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    // Only Acceptable counts as accepted; an Intermediate result counts as rejected. validate
    // needs a position argument even though it is not used here.
    QRegExpValidator validator {::message_alphabet};
    int pos {0};
    QCOMPARE(validator.validate(text, pos) == QValidator::Acceptable, accepted);
    QCOMPARE(cabrillo::MISSING_REPORT, QStringLiteral("+99"));
  }

  // contest_profile::origin reads a settings file and returns 0, 1 or 2. It returns 0 when the
  // file has a key under the ZOVI_vozazed prefix, even next to SpecialOpActivity. It returns 1 for
  // any of the contest keys listed, including WWDigiContest in the Common group. It returns 2 for
  // an empty file, for other groups only, or for a plain UseDarkStyle key.
  void generations_data()
  {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("generation");
    QTest::newRow("empty") << QByteArray() << 2;
    QTest::newRow("other groups only") << QByteArray("[MainWindow]\nMRUdir=x\n") << 2;
    QTest::newRow("own")
        << QByteArray("[Configuration]\nZOVI_vozazed\\UseDarkStyle=false\nSpecialOpActivity=5\n")
        << 0;
    QTest::newRow("contest list") << QByteArray("[Configuration]\nContestFrequencies=1\n") << 1;
    QTest::newRow("colours offered")
        << QByteArray("[Configuration]\nRecommendedColorsOffered=true\n") << 1;
    QTest::newRow("activity") << QByteArray("[Configuration]\nSpecialOpActivity=0\n") << 1;
    QTest::newRow("legacy root key") << QByteArray("[Common]\nWWDigiContest=false\n") << 1;
    QTest::newRow("plain dark style") << QByteArray("[Configuration]\nUseDarkStyle=true\n") << 2;
  }

  void generations()
  {
    QFETCH(QByteArray, ini);
    QFETCH(int, generation);
    QTemporaryDir dir;
    auto const path = dir.filePath(QStringLiteral("g.ini"));
    QVERIFY(test_support::write_file(path, ini));
    QSettings s {path, settings_store::format()};
    QCOMPARE(contest_profile::origin(s), generation);
  }

  // backup_first_run copies the settings file once. The copy is named after the file's stem plus
  // "_original_" and the given time, as yyyyMMdd_hhmmss. A later call still returns true but makes
  // no copy and leaves the path empty.
  void first_run_copy()
  {
    QTemporaryDir dir;
    auto const path = dir.filePath(QStringLiteral("kova.ini"));
    QVERIFY(test_support::write_file(path, "[MainWindow]\ngeometry=1\n"));
    QSettings s {path, settings_store::format()};
    QString copy;
    QString error;
    auto const now = QDateTime {QDate {2026, 1, 2}, QTime {3, 4, 5}};
    QVERIFY(contest_profile::backup_first_run(s, path, now, &copy, &error));
    QCOMPARE(QFileInfo {copy}.fileName(), QStringLiteral("kova_original_20260102_030405.ini"));
    QVERIFY(QFile::exists(copy));
    QString again;
    QVERIFY(contest_profile::backup_first_run(s, path, now.addSecs(60), &again, &error));
    QVERIFY(again.isEmpty());
  }

  // Copies of the settings file outlive the move of a clear password to the
  // keychain, so they never carry one, and only the owner may read them.
  void copies_carry_no_password()
  {
    QTemporaryDir dir;
    auto const path = dir.filePath(QStringLiteral("kova.ini"));
    // The expected copy drops the password line in both of its forms: under Configuration, and as
    // a Configuration\EQSLPasswd key in General ending in CRLF. Every other line is kept, the
    // blank line included.
    QByteArray const kept {"[Configuration]\nEQSLUser=me\nMyCall=QA1ABC\n\n[General]\nx=1\n"};
    {
      QFile file {path};
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("[Configuration]\nEQSLUser=me\nEQSLPasswd=s3cret\nMyCall=QA1ABC\n\n[General]\n"
                 "Configuration\\EQSLPasswd=s3cret\r\nx=1\n");
    }
    auto const copy = dir.filePath(QStringLiteral("copy.ini"));
    QString error;
    QVERIFY2(contest_profile::copy_settings_file(path, copy, &error), qPrintable(error));
    QFile file {copy};
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), kept);
    // Neither group nor others may read the copy.
    QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions {});

    // Whatever holds the name already stays as it is, a link included.
    auto const planted = dir.filePath(QStringLiteral("planted.ini"));
    auto const target = dir.filePath(QStringLiteral("target"));
    // planted is a symbolic link to a target that does not exist yet. The copy must fail with an
    // error, and it must not create the target through the link.
    QVERIFY(QFile::link(target, planted));
    QVERIFY(!contest_profile::copy_settings_file(path, planted, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(target));
  }
};

QTEST_MAIN(TestSettingsEnums)
#include "tst_enums.moc"
