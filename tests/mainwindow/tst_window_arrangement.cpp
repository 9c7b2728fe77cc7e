// SPDX-License-Identifier: GPL-3.0-or-later
// The window's size, its split between the panes and the narrow-controls
// switch survive a restart: two runs of the station window, one settings
// file.

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
  // Checks that the window's size, its pane split, the chosen arrangement and the narrow-controls
  // switch carry over between runs. Each Sandbox run starts the look driver as its own process
  // against one settings file in a temporary directory, with the steps to apply and --report.
  // Report holds the values parsed from the driver's SIZE, SPLIT, MINW and ALT output lines. Runs
  // in one sandbox depend on their order, since each reads what the earlier runs stored.
  struct Report
  {
    // Each holds the text after its key, or is empty when the run failed or the key was missing.
    QString size, split, minimum_width, alt;
  };

  class Sandbox
  {
  public:
    Sandbox()
    {
      // Created before any run, so the environment below points at directories that exist.
      for (auto const *sub : {"tmp", "config", "data"})
        QDir {m_dir.path()}.mkpath(QLatin1String(sub));
    }

    // One run of the window with the shared settings file.
    Report run(QStringList const &steps)
    {
      QProcess process;
      auto env = QProcessEnvironment::systemEnvironment();
      // The temporary, configuration and data paths all lie in the sandbox, so no run reads or
      // writes the user's own files.
      env.insert(QStringLiteral("TMPDIR"), m_dir.filePath(QStringLiteral("tmp")));
      env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
      env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("data")));
      // The offscreen platform lets the driver run without a display.
      env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
      process.setProcessEnvironment(env);
      process.start(QStringLiteral(KOVA_LOOK_DRIVER),
                    QStringList {"--ini", m_dir.filePath(QStringLiteral("station.ini"))} + steps +
                        QStringList {"--report"});
      // After 30 seconds without an end, or on a non-zero exit, the driver's errors are logged and
      // an empty Report comes back, so the comparisons that follow fail.
      if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        qWarning("%s", process.readAllStandardError().constData());
        return {};
      }
      Report report;
      auto const out = QString::fromLocal8Bit(process.readAllStandardOutput());
      auto value = [&out](char const *key) {
        // The first match of the key, a space and the rest of its line; captured(1) is empty when
        // nothing matches.
        auto const m =
            QRegularExpression {QLatin1String(key) + QStringLiteral(" ([^\n]*)")}.match(out);
        return m.captured(1);
      };
      report.size = value("SIZE");
      report.split = value("SPLIT");
      report.minimum_width = value("MINW");
      report.alt = value("ALT");
      return report;
    }

    QString ini() const { return m_dir.filePath(QStringLiteral("station.ini")); }

  private:
    QTemporaryDir m_dir;
  };
}

class TestWindowArrangement : public QObject
{
  Q_OBJECT

private slots:
  void size_and_split_survive_a_restart_data()
  {
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("split");
    QTest::newRow("wide, left pane narrow") << "1000,720"
                                            << "250,700";
    QTest::newRow("narrower, left pane wide") << "900,650"
                                              << "500,350";
  }

  void size_and_split_survive_a_restart()
  {
    QFETCH(QString, size);
    QFETCH(QString, split);
    Sandbox sandbox;
    auto const first = sandbox.run({"--size", size, "--split", split});
    // The size is given as "1000,720" but reported as "1000 720".
    QCOMPARE(first.size, QString {size}.replace(',', ' '));
    QVERIFY(!first.split.isEmpty());
    // No steps: whatever the driver reports comes from the settings file alone.
    auto const second = sandbox.run({});
    QCOMPARE(second.size, first.size);
    QCOMPARE(second.split, first.split);
    // A third run without changes keeps it too: nothing drifts.
    QCOMPARE(sandbox.run({}).split, first.split);
  }

  void each_arrangement_keeps_its_own_size()
  {
    Sandbox sandbox;
    // The designed arrangement stores 1000 by 700, which the last two runs expect back.
    auto const designed = sandbox.run({"--size", "1000,700"});
    QCOMPARE(designed.alt, QStringLiteral("0"));
    auto const alternative =
        sandbox.run({"--trigger", "actionAlternative_layout", "--size", "1100,740"});
    QCOMPARE(alternative.alt, QStringLiteral("1"));
    QCOMPARE(alternative.size, QStringLiteral("1100 740"));
    // The next start shows the alternative again, in its own size.
    auto const again = sandbox.run({});
    QCOMPARE(again.alt, QStringLiteral("1"));
    QCOMPARE(again.size, QStringLiteral("1100 740"));
    // Back to the designed arrangement: its own size returns.
    auto const back = sandbox.run({"--trigger", "actionAlternative_layout"});
    QCOMPARE(back.alt, QStringLiteral("0"));
    QCOMPARE(back.size, QStringLiteral("1000 700"));
    QCOMPARE(sandbox.run({}).size, QStringLiteral("1000 700"));
  }

  void narrow_controls_survive_a_restart()
  {
    Sandbox sandbox;
    auto const designed = sandbox.run({});
    QVERIFY(designed.minimum_width.toInt() > 0);
    auto const narrowed = sandbox.run({"--trigger", "actionNarrow_controls"});
    // The narrowed minimum width is 88 percent of the designed one, by integer division: 500
    // becomes 440.
    QCOMPARE(narrowed.minimum_width.toInt(), designed.minimum_width.toInt() * 88 / 100);
    QCOMPARE(sandbox.run({}).minimum_width, narrowed.minimum_width);
    // Triggering the switch a second time restores the designed minimum width.
    QCOMPARE(sandbox.run({"--trigger", "actionNarrow_controls"}).minimum_width,
             designed.minimum_width);
    QCOMPARE(sandbox.run({}).minimum_width, designed.minimum_width);
  }
};

QTEST_GUILESS_MAIN(TestWindowArrangement)
#include "tst_window_arrangement.moc"
