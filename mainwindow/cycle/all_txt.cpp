// SPDX-License-Identifier: GPL-3.0-or-later
// ALL.TXT's one writer.

#include "mainwindow/cycle/all_txt.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QTimer>
#include <QWidget>

#include "core/kovadatetime.h"
#include "core/kovamessagebox.h"

// The clock may be null; in that case nothing is written.
AllTxt::AllTxt(QWidget &window, KOVADateTime *clock)
  : m_window {window}
  , m_clock {clock}
{}

AllTxt::~AllTxt() = default;

void AllTxt::open(QDir const &dataDir)
{
  // Any earlier writer is replaced, so the last folder opened is the one written to.
  m_writer = std::make_unique<alltxt::Writer>(dataDir);
}

void AllTxt::writeToALLTXT(QString const &text)
{
  // Before open() or without a clock, the event is dropped silently.
  if (!m_writer || !m_clock)
    return;
  QDateTime const now = m_clock->currentDateTimeUtc2();
  // One timestamp serves both the event line and the writer's choice of file, so the two agree.
  QStringList lines {alltxt::event_line(now, m_clock->offset_seconds, text)};
  // The counters line is added only when counters_line returns text for this event and the current
  // automation counters.
  QString const counters = alltxt::counters_line(text, m_automationCounters);
  if (!counters.isEmpty())
    lines << counters;
  showFailure(m_writer->append(now, lines));
}

void AllTxt::appendToAllTxt(QStringList const &lines)
{
  if (!m_writer || !m_clock || lines.isEmpty())
    return;
  // The lines are written exactly as given, stamped with the current time.
  showFailure(m_writer->append(m_clock->currentDateTimeUtc2(), lines));
}

void AllTxt::showFailure(alltxt::Writer::Result const &result)
{
  // Success, or a failure the writer marks as not to report, shows nothing.
  if (result.ok || !result.report)
    return;
  // Shown after the tick or the reader has finished, and once per run of
  // failures: a full disk must not stack one box per decode.
  QTimer::singleShot(0, this, [this, result] {
    // The result is captured by value, so it is still valid when the deferred lambda runs. opened
    // tells a failed write apart from a failed open.
    if (result.opened)
      KOVAMessageBox::warning_message(
          &m_window, QString {}, QCoreApplication::translate("MainWindow", "File Write Error"),
          QCoreApplication::translate("MainWindow", "Cannot write to \"%1\": %2")
              .arg(result.fileName, result.error));
    else
      KOVAMessageBox::warning_message(
          &m_window, QString {}, QCoreApplication::translate("MainWindow", "File Open Error"),
          QCoreApplication::translate("MainWindow", "Cannot open \"%1\" for append: %2")
              .arg(result.fileName, result.error));
  });
}
