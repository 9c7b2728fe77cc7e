// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "core/version.h"
#include "mainwindow/station/decoder_identity.h"

using decoder_identity::Verdict;

namespace
{
  // A decoder made of a shell script.
  QString script(QTemporaryDir const &dir, QByteArray const &body)
  {
    // Every row writes its script under the decoder's own file name inside a fresh temporary
    // directory, so run() launches it in place of the decoder.
    auto const path = dir.filePath("zaruvu9");
    QFile f {path};
    f.open(QIODevice::WriteOnly);
    // The body follows a shebang line and gets a final newline, so a one-line shell command is a
    // complete script.
    f.write("#!/bin/sh\n" + body + "\n");
    // Owner-only read, write and execute bits are enough for the test process to launch it.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }
}

class TestDecoderIdentity : public QObject
{
  Q_OBJECT

private slots:
  void expected_line()
  {
    // The expected identity ends in version(true), so it changes with the build's version. The
    // rest of the line is fixed text.
    QCOMPARE(decoder_identity::expected_line(),
             QStringLiteral("ZOVI_vozazed zaruvu9 %1 iface=6b03e1c4a97d dec_data=13692348")
                 .arg(version(true)));
  }

  void stand_in_answers_as_this_builds_decoder()
  {
    // Clearing the variable makes the decoder in KOVA_STANDIN_DIR answer with its built-in
    // identity. wrong_decoder_report sets this variable to a different line.
    qunsetenv("KOVA_STANDIN_IDENTITY");
    auto const check = decoder_identity::run(QStringLiteral(KOVA_STANDIN_DIR "/zaruvu9"));
    QCOMPARE(int(check.verdict), int(Verdict::accepted));
  }

  void answers_data()
  {
    // The rows show the following behaviour. Leading blanks, a carriage return and later lines are
    // ignored. An answer on standard error is accepted. A line with the right leading words but
    // other values gets a different reason from a foreign line. Non-zero exits, kills and silence
    // all give failed_to_run, each with its own reason.
    QTest::addColumn<QByteArray>("body");  // %E is the expected line
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QString>("reason");
    QTest::newRow("blanks and carriage return around it")
        << QByteArray {"printf '   %E\\r\\nmore\\n'"} << int(Verdict::accepted) << QString {};
    QTest::newRow("on standard error only")
        << QByteArray {"echo '%E' >&2"} << int(Verdict::accepted) << QString {};
    QTest::newRow("same edition, other build")
        << QByteArray {"echo 'ZOVI_vozazed zaruvu9 0.0 iface=000000000000 dec_data=1'"}
        << int(Verdict::wrong_decoder) << "It is a ZOVI_vozazed decoder, but not this build's.";
    QTest::newRow("foreign program")
        << QByteArray {"echo 'some decoder 2.7'"} << int(Verdict::wrong_decoder)
        << "It does not identify itself as this program's decoder, so it is another program - a "
           "stock KOVA or TARN-X decoder, or one older than this check.";
    QTest::newRow("exits with code 3")
        << QByteArray {"echo nonsense; exit 3"} << int(Verdict::failed_to_run)
        << "It failed to run; it ended with code 3.";
    QTest::newRow("killed") << QByteArray {"kill -9 $$"} << int(Verdict::failed_to_run)
                            << "It was killed before it could answer.";
    QTest::newRow("hangs") << QByteArray {"exec sleep 30"} << int(Verdict::failed_to_run)
                           << "It did not answer.";
  }
  void answers()
  {
    QFETCH(QByteArray, body);
    QFETCH(int, verdict);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // Substituting at run time keeps every row valid whatever version the build reports.
    body.replace("%E", decoder_identity::expected_line().toUtf8());
    auto const path = script(dir, body);
    // The hanging row relies on these limits: its script sleeps 30 seconds, yet it must come back
    // as "It did not answer."
    auto const check = decoder_identity::run(path, {5000, 500, 1000});
    QCOMPARE(int(check.verdict), verdict);
    QCOMPARE(check.reason, reason);
  }

  void missing_decoder_report()
  {
    QTemporaryDir dir;
    // The fresh directory is empty, so this path names no file and the process cannot start.
    auto const path = dir.filePath("zaruvu9");
    auto const check = decoder_identity::run(path);
    QCOMPARE(int(check.verdict), int(Verdict::failed_to_run));
    QCOMPARE(check.reason, QStringLiteral("It could not be started at all."));
    auto const report = decoder_identity::report(check, path);
    QCOMPARE(report.title, QStringLiteral("Wrong decoder"));
    QVERIFY(report.text.startsWith(
        QLatin1String("The decoder beside this program could not be run, so this program cannot "
                      "decode anything.\n\nIt could not be started at all.")));
    // informative opens with Expected, Found and Decoder lines. When nothing answered, Found holds
    // the process's error_string.
    QVERIFY(report.informative.startsWith(
        QStringLiteral("Expected: %1\nFound:    %2\n\nDecoder: %3\n\n")
            .arg(decoder_identity::expected_line(), check.error_string, path)));
    // exception_text packs the same three values into one line in brackets.
    QCOMPARE(report.exception_text,
             QStringLiteral("wrong decoder: expected [%1] found [%2] at %3")
                 .arg(decoder_identity::expected_line(), check.error_string, path));
  }

  void wrong_decoder_report()
  {
    // The chosen identity keeps the right leading words but changes the version and values. The
    // check should therefore say wrong_decoder, not accepted.
    qputenv("KOVA_STANDIN_IDENTITY", "ZOVI_vozazed zaruvu9 9.9 iface=ffffffffffff dec_data=1");
    auto const path = QStringLiteral(KOVA_STANDIN_DIR "/zaruvu9");
    auto const check = decoder_identity::run(path);
    // The variable is unset right after run() so that later tests see the default identity again.
    qunsetenv("KOVA_STANDIN_IDENTITY");
    QCOMPARE(int(check.verdict), int(Verdict::wrong_decoder));
    auto const report = decoder_identity::report(check, path);
    QCOMPARE(report.text,
             QStringLiteral("The decoder beside this program is not the one it was built with, so "
                            "decoding would be wrong or silent.\n\nIt is a ZOVI_vozazed decoder, "
                            "but not this build's."));
    QVERIFY(report.informative.contains(
        QLatin1String("Found:    ZOVI_vozazed zaruvu9 9.9 iface=ffffffffffff dec_data=1\n")));
    // The advice comes last in informative, after the Found line.
    QVERIFY(report.informative.endsWith(QLatin1String("Deploy kova and zaruvu9 from the same "
                                                      "build, and make sure no other KOVA or "
                                                      "TARN-X decoder is in that directory.")));
  }
};

QTEST_GUILESS_MAIN(TestDecoderIdentity)
#include "tst_decoder_identity.moc"
