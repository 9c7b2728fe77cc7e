// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_CYCLE_DISPLAY_TEXT_PANE_H
#define KOVA_MAINWINDOW_CYCLE_DISPLAY_TEXT_PANE_H

#include "mainwindow/station/decode_pane.h"

class DisplayText;

// One of the window's decoded-text panes as the decoder road writes into
// it. Holds the pane, does not own it; GUI thread only.
class DisplayTextPane final : public DecodePane
{
public:
  explicit DisplayTextPane(DisplayText *pane)
    : m_pane {pane}
  {}

  void gatherLines() override;
  void flushLines() override;
  void insertLineSpacer(QString const &text) override;
  int displayDecodedText(DecodedText &decoded, Line const &line, WorkedBefore const &worked,
                         QsoHistory &history, QsoHistory &status) override;
  void displayContestNotice(QString const &text) override;
  void displayFoxVerification(QString const &text, int result) override;

private:
  DisplayText *m_pane;
};

#endif
