// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/cycle/display_text_pane.h"

#include "decodes/displaytext.h"

// The road reads the pane's result bits by the interface's names.
static_assert(int(DecodePane::beeped) == int(DisplayText::beeped));
static_assert(int(DecodePane::shown) == int(DisplayText::shown));
static_assert(int(DecodePane::wantedCall) == int(DisplayText::wantedCall));

// Each method here forwards unchanged to the held pane, so m_pane must be non-null for any call;
// it is never checked.
void DisplayTextPane::gatherLines()
{
  m_pane->gatherLines();
}

void DisplayTextPane::flushLines()
{
  m_pane->flushLines();
}

void DisplayTextPane::insertLineSpacer(QString const &text)
{
  m_pane->insertLineSpacer(text);
}

// Unpacks the Line into the pane's own argument list and returns the pane's result bits, which the
// asserts above tie to DecodePane's names. The popup's parent is the pane's window only while
// popups are enabled; otherwise null is passed.
int DisplayTextPane::displayDecodedText(DecodedText &decoded, Line const &line,
                                        WorkedBefore const &worked, QsoHistory &history,
                                        QsoHistory &status)
{
  return m_pane->displayDecodedText(
      &decoded, line.myBaseCall, line.hisBaseCall, line.hisGrid, line.beepGiven, worked, history,
      status, line.dialFrequency, line.mode, line.bypassRxFilters, line.bypassAllFilters,
      line.rxFrequency, line.wantedCalls, line.wantedPrefixes, line.wantedGrids,
      line.wantedCountries, line.popupEnabled, line.popupEnabled ? m_pane->window() : nullptr);
}

void DisplayTextPane::displayContestNotice(QString const &text)
{
  m_pane->displayContestNotice(text);
}

void DisplayTextPane::displayFoxVerification(QString const &text, int result)
{
  m_pane->displayFoxVerification(text, result);
}
