// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_LOOK_STYLE_WINDOW_STYLE_H
#define KOVA_MAINWINDOW_LOOK_STYLE_WINDOW_STYLE_H

#include <optional>

#include <QString>

// The style sheets that the main window puts on its buttons, labels and
// entry fields to show the station's state. Every colour is written in its
// light form and converted for the dark style at the moment of use, so one
// set of rules serves both styles. Pure functions of their arguments: the
// window gathers the state and sets the returned sheet on the control.
namespace window_style
{
  // The band combo while it shows "OOB": yellow on red. On the combo itself,
  // not its line edit: a styled combo paints its line edit's field.
  QString band_combo_oob_sheet(bool dark);

  // The AutoSeq button; the text turns blue while Single shot is on.
  QString auto_seq_sheet(bool on, bool single_shot, QString const &mode, bool dark);

  // The AutoSeq caption's number: the call priority (0 none, 1 first, 2 mid,
  // 3 end) plus 4 when mid or end also search CQ messages and the active
  // contest does not exclude that search.
  int auto_seq_label_number(int call_priority, bool search_cq, bool contest_excludes_search);

  // The Enable Tx button. wait_call_state: 0 idle, 1 armed, 2 calling,
  // 3 listening.
  QString enable_tx_sheet(bool enable_tx, bool wait_reply_armed, int wait_call_state, bool dark);
  // The Enable Tx button while a transmission waits for the audio streams
  // of new settings.
  QString settings_pause_sheet(bool dark);

  // The spot button, by the first state that applies.
  QString spot_sheet(bool dx_call_hidden, bool dx_call_spotted, bool spotting_configured,
                     bool dark);

  // The send-message button of the message being sent.
  QString send_message_sheet(bool dark);

  // The rig lamp keeps the designed head of its sheet and gets a new tail
  // with the lamp colour. The head is everything before the last
  // "background" of the present sheet, so the tail of an earlier call is
  // replaced whatever other code did to the head meanwhile.
  QString rig_lamp_sheet(QString const &present, QString const &colour, bool dark);

  // "QLabel{background: ...}" for the band caption, the mode label, the
  // last-logged label and the Tx status label (empty colour: no sheet).
  QString label_background_sheet(QString const &colour, bool dark);
  // The colour of the mode label for a mode name (light form).
  QString mode_label_colour(QString const &mode);
  // The band caption is light blue while Station sync holds a call.
  QString band_label_colour(QString const &colour, bool station_sync_holds_call);
  // The last-logged label: its text (from the translated "Logd ") and its
  // background (light form).
  QString last_logged_colour(QString const &last_logged_call);

  // The period progress bar, red while transmitting.
  QString progress_sheet(bool transmitting, bool dark);

  // WSPR's Tx% box while a share of periods waits for Enable Tx: yellow
  // over the style's own field (the dark sheet paints every spin box's
  // field, whatever its palette says).
  QString tx_percent_sheet(bool waiting, bool dark);

  // The SWR label, from hundredths of the ratio (150 is 1.5:1).
  QString swr_text(unsigned swr);
  QString swr_sheet(unsigned swr, bool dark);

  QString dx_call_sheet(QString const &colour, bool dark);

  // The dial label: red when the dial lies 10 kHz or more from the nearest
  // working frequency (distance in Hz).
  QString dial_sheet(quint64 distance, bool dark);

  // A timing lamp: 0 green (in time), 1 yellow, 2 red; any other level a
  // neutral frame.
  QString timing_lamp_style(int level, bool dark);

  // The CQ word fields and the caption of the CQ button.
  struct CqWordView
  {
    QString sheet;
    std::optional<QString> caption;  // unset: leave the caption as it is
  };
  CqWordView cq_word_view(QString const &field_text, QString const &cq_word, bool typing,
                          bool messages_77bit, bool dark);
}

#endif
