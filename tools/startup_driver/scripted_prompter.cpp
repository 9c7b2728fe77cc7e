// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/startup_driver/scripted_prompter.h"

#include <cstdio>

// Maps the four named icons to the names used in the echoed BOX line; NoIcon and any other value
// give "None".
QString ScriptedPrompter::icon_name(QMessageBox::Icon icon)
{
  switch (icon) {
  case QMessageBox::Information:
    return QStringLiteral("Information");
  case QMessageBox::Question:
    return QStringLiteral("Question");
  case QMessageBox::Warning:
    return QStringLiteral("Warning");
  case QMessageBox::Critical:
    return QStringLiteral("Critical");
  default:
    return QStringLiteral("None");
  }
}

QMessageBox::StandardButton ScriptedPrompter::ask(QMessageBox::Icon icon, QString const &title,
                                                  QString const &text, QString const &informative,
                                                  QString const &detailed,
                                                  QMessageBox::StandardButtons buttons,
                                                  QMessageBox::StandardButton default_button)
{
  // Every box is recorded before it is answered, so a test can still inspect boxes after the
  // answers run out.
  boxes.append({icon, title, text, informative, detailed, buttons, default_button});
  if (m_echo) {
    // Only newlines are escaped, so each box stays on one line; a '|' inside a field is written as
    // is.
    auto escape = [](QString s) { return s.replace(QLatin1Char('\n'), QStringLiteral("\\n")); };
    auto const line = QStringList {QStringLiteral("BOX"), icon_name(icon),     escape(title),
                                   escape(text),          escape(informative), escape(detailed)}
                          .join(QLatin1Char('|'));
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    // Flushed at once so a reading test sees the line even if the program then blocks or exits.
    std::fflush(stderr);
  }
  if (!m_answers.isEmpty()) {
    // Each box consumes one answer from the front of the list, in order.
    auto const name = m_answers.takeFirst();
    static QList<QPair<QString, QMessageBox::StandardButton>> const names {
        {"Ok", QMessageBox::Ok},       {"Yes", QMessageBox::Yes},
        {"No", QMessageBox::No},       {"Retry", QMessageBox::Retry},
        {"Close", QMessageBox::Close}, {"Cancel", QMessageBox::Cancel},
        {"Abort", QMessageBox::Abort}};
    // Names must match exactly, so "yes" is consumed but falls through to the default below.
    for (auto const &pair : names)
      if (pair.first == name)
        return pair.second;
  }
  // With no answer left or an unknown name: default_button, or Ok when that is NoButton.
  return default_button != QMessageBox::NoButton ? default_button : QMessageBox::Ok;
}
