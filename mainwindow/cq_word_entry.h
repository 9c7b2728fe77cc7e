// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_CQ_WORD_ENTRY_H
#define KOVA_MAINWINDOW_CQ_WORD_ENTRY_H

#include <QObject>
#include <QString>
#include <QTimer>

class QLineEdit;
class StationState;
struct WindowConcerns;

// The CQ word's two entries, one on each message tab: what is typed in
// either shows upper-cased in both, and becomes the CQ word once typing
// pauses (a program's own change at once).
//
// Owns: the typing pause timer, the flag set while one entry copies the
// other, and the entry edited last.
//
// Touches: its View's entries; StationState's CQ word (written where the
// transmit messages are missing); the transmit messages, which take the
// word, and the look, which colours the entries (through WindowConcerns).
//
// Made with the form in both windows, before anything else connects to its
// entries.
class CqWordEntry : public QObject
{
public:
  struct View
  {
    QLineEdit *direction {nullptr};   // the second tab's
    QLineEdit *direction1 {nullptr};  // the first tab's
  };

  CqWordEntry(View const &view, StationState &state, WindowConcerns const &concerns);

  // The operator is typing: the word is not taken yet.
  bool typing() const { return m_typingTimer.isActive(); }
  // The entry changed last is the first tab's.
  bool lastEditIsDirection1() const { return m_lastEdit == m_view.direction1; }

private:
  void changed(QLineEdit *field, QString const &text);
  void editingFinished();
  void take(bool typed);

  View const m_view;
  StationState &m_state;
  WindowConcerns const &m_concerns;
  QTimer m_typingTimer;
  bool m_syncing {false};
  QLineEdit *m_lastEdit {nullptr};
};

#endif
