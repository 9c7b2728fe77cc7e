// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_SETTINGS_FORM_PAGES_SEQUENCING_TAB_H
#define KOVA_TESTS_SETTINGS_FORM_PAGES_SEQUENCING_TAB_H

#include "form_row.h"

// clang-format off
inline FormRows const sequencing_tab_rows {
  {"groupBox_9", "QGroupBox", "title", "Message sequencing short scenarios"},
  {"groupBox_11", "QGroupBox", "title", "Counters. Search through decoded messages, call CQ or Halt Tx if:"},
  {"groupBox_11", "QGroupBox", "toolTip", "<html><head/><body><p>AutoSeq 1..3: call CQ when counter is reached. AutoSeq 6/7: search through decoded messages for any valid 'CQ' or '73' message, call CQ if there no such messages found. Halt Tx if Single Shot QSO option is enabled in AutoSeq tab.</p></body></html>"},
  {"answerCQCount_checkBox", "QCheckBox", "text", "answered to someone's CQ with no response"},
  {"answerInCallCount_checkBox", "QCheckBox", "text", "called CQ,  received a call and answered"},
  {"sentRReportCount_checkBox", "QCheckBox", "text", "sent report answering to incoming report"},
  {"sentRR7373Count_checkBox", "QCheckBox", "text", "sent RR73(73) answering to incoming RRR(RR73)"},
  {"sbAnswerCQCounter", "QSpinBox", "minimum", "1"},
  {"sbAnswerCQCounter", "QSpinBox", "maximum", "21"},
  {"sbAnswerCQCounter", "QSpinBox", "value", "2"},
  {"sbAnswerInCallCounter", "QSpinBox", "value", "2"},
  {"sbSentRReportCounter", "QSpinBox", "value", "4"},
  {"sbSentRR7373Counter", "QSpinBox", "maximum", "21"},
  {"sbSentRR7373Counter", "QSpinBox", "value", "3"},
  {"label_23", "QLabel", "text", "times"},
  {"label_26", "QLabel", "text", "times"},
  {"label_27", "QLabel", "text", "times"},
  {"label_28", "QLabel", "text", "times"},
  {"haltTxReplyOther_checkBox", "QCheckBox", "text", "Halt TX if operator I called answered to other operator"},
  {"strictDirCQ_checkBox", "QCheckBox", "text", "Strict directional CQ operation"},
  {"waitAndReply_check_box", "QCheckBox", "text", "Wait and Reply: resume the QSO when DX Call calls me"},
  {"waitAndReply_check_box", "QCheckBox", "toolTip", "<html><head/><body><p>While Enable Tx is off, a message to you from the station in DX Call switches Enable Tx on, and the QSO goes on. Enable Tx is switched off again after 8 periods (transmit and receive).</p><p>Enable Tx is yellow while this can happen: AutoSeq on and a callsign in DX Call. Halt Tx or Stop holds it until DX Call changes or Enable Tx is switched on.</p></body></html>"},
};
// clang-format on

#endif
