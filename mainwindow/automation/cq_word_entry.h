// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_AUTOMATION_CQ_WORD_ENTRY_H
#define KOVA_MAINWINDOW_AUTOMATION_CQ_WORD_ENTRY_H

#include <QObject>
#include <QString>
#include <QTimer>

class QLineEdit;

// The CQ word's two entries, one on each message tab: what is typed in
// either shows upper-cased in both, and becomes the CQ word once typing
// pauses (a program's own change at once).
//
// Owns: the typing pause timer, the flag set while one entry copies the
// other, and the entry edited last.
//
// Touches: its View's entries. Tells (typingStarted) that the entries show a
// word not taken yet, and (taken) the word to take; the window hands it to
// whoever takes it. Asks nothing of the rest of the window.
//
// Made with the form in both windows, before anything else connects to its
// entries.
class CqWordEntry : public QObject
{
  Q_OBJECT

public:
  struct View
  {
    QLineEdit *direction {nullptr};   // the second tab's
    QLineEdit *direction1 {nullptr};  // the first tab's
  };

  explicit CqWordEntry(View const &view);

  // The operator is typing: the word is not taken yet.
  bool typing() const { return m_typingTimer.isActive(); }
  // The entry changed last is the first tab's.
  bool lastEditIsDirection1() const { return m_lastEdit == m_view.direction1; }
  // A word the program enters in the entry of a message tab (0 the first,
  // 1 the second) as the operator would; a word the entry shows already is
  // not taken again.
  void enter(int tab, QString const &word);

signals:
  // A keystroke: the word waits for the pause.
  void typingStarted();
  // The word to take, typed by the operator or set by the program.
  void taken(QString const &word, bool typed);

private:
  void changed(QLineEdit *field, QString const &text);
  void editingFinished();
  void take(bool typed);

  View const m_view;
  QTimer m_typingTimer;
  bool m_syncing {false};
  QLineEdit *m_lastEdit {nullptr};
};

#endif
