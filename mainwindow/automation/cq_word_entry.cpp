// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/automation/cq_word_entry.h"

#include <QLineEdit>

namespace
{
  // The pause after the last keystroke before a typed word is taken.
  constexpr int cq_word_typing_ms = 1000;
}

CqWordEntry::CqWordEntry(View const &view)
  : m_view {view}
{
  m_typingTimer.setSingleShot(true);
  m_typingTimer.setInterval(cq_word_typing_ms);
  connect(&m_typingTimer, &QTimer::timeout, this, [this] { take(true); });
  for (auto *field : {m_view.direction1, m_view.direction}) {
    connect(field, &QLineEdit::textChanged, this,
            [this, field](QString const &text) { changed(field, text); });
    connect(field, &QLineEdit::editingFinished, this, &CqWordEntry::editingFinished);
  }
}

void CqWordEntry::changed(QLineEdit *field, QString const &text)
{
  // setText on either field below emits textChanged again; the flag drops those echoes so the
  // mirroring cannot loop.
  if (m_syncing)
    return;
  // Read before setText, which resets the modified flag, so only the operator's own edits count as
  // typed.
  bool const typed = field->isModified();
  m_syncing = true;
  auto const upper = text.toUpper();
  auto const cursor = field->cursorPosition();
  field->setText(upper);
  field->setCursorPosition(cursor);
  auto *other = field == m_view.direction ? m_view.direction1 : m_view.direction;
  other->setText(upper);
  m_syncing = false;
  m_lastEdit = field;
  if (typed) {
    // Every keystroke restarts the wait: the word is taken once typing pauses.
    m_typingTimer.start();
    emit typingStarted();
  } else {
    // Text set by the program, as enter() sets it, is taken at once with no wait.
    take(false);
  }
}

void CqWordEntry::editingFinished()
{
  // Enter or leaving the field takes a typed word at once; with no wait running, the word was
  // already taken.
  if (m_typingTimer.isActive())
    take(true);
}

void CqWordEntry::take(bool typed)
{
  m_typingTimer.stop();
  // Both fields hold the same text by now, so direction's is read whichever one was edited.
  emit taken(m_view.direction->text(), typed);
}

void CqWordEntry::enter(int tab, QString const &word)
{
  auto *field = tab == 0 ? m_view.direction1 : m_view.direction;
  if (field->text() != word)
    field->setText(word);
}
