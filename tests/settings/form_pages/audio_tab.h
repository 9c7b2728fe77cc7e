// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_SETTINGS_FORM_PAGES_AUDIO_TAB_H
#define KOVA_TESTS_SETTINGS_FORM_PAGES_AUDIO_TAB_H

#include "form_row.h"

// clang-format off
inline FormRows const audio_tab_rows {
  {"soundcard_group_box", "QGroupBox", "title", "Soundcard"},
  {"refresh_push_button", "QPushButton", "text", "Refresh"},
  {"refresh_push_button", "QPushButton", "toolTip", "refresh audio device list"},
  {"tci_audio_check_box", "QCheckBox", "text", "Use TCI Audio"},
  {"tci_audio_check_box", "QCheckBox", "toolTip", "<html><head/><body><p>Use TCI Audio when available.</p></body></html>"},
  {"sound_input_label", "QLabel", "text", "&Input:"},
  {"sound_input_combo_box", "QComboBox", "toolTip", "Select the audio CODEC to use for receiving."},
  {"sound_input_combo_box", "QComboBox", "editable", "false"},
  {"sound_input_channel_combo_box", "QComboBox", "items", "Mono\nLeft\nRight\nBoth"},
  {"sound_input_channel_combo_box", "QComboBox", "toolTip", "Select the channel to use for receiving."},
  {"sound_output_label", "QLabel", "text", "Ou&tput:"},
  {"sound_output_combo_box", "QComboBox", "editable", "false"},
  {"sound_output_combo_box", "QComboBox", "toolTip", "Select the audio CODEC to use for transmitting.\nIf this is your default device for system sounds then\nensure that all system sounds are disabled otherwise\nyou will broadcast any systems sounds generated during\ntransmitting periods."},
  {"sound_output_channel_combo_box", "QComboBox", "items", "Mono\nLeft\nRight\nBoth"},
  {"sound_output_channel_combo_box", "QComboBox", "toolTip", "Select the audio channel used for transmission.\nUnless you have multiple radios connected on different\nchannels; then you will usually want to select mono or\nboth here."},
  {"line_2", "QFrame", "frameShape", "4"}, // QFrame::HLine
  {"line_2", "QFrame", "frameShadow", "48"}, // QFrame::Sunken
  {"save_path_group_box", "QGroupBox", "title", "Audio files save directory"},
  {"save_path_label", "QLabel", "text", "Loc&ation:"},
  {"save_path_display_label", "QLabel", "text", "TextLabel"},
  {"save_path_display_label", "QLabel", "toolTip", "Path to which .WAV files are saved."},
  {"save_path_display_label", "QLabel", "autoFillBackground", "false"},
  {"save_path_display_label", "QLabel", "styleSheet", "background-color: rgb(255, 255, 255);"},
  {"save_path_select_push_button", "QPushButton", "text", "S&elect"},
  {"save_path_select_push_button", "QPushButton", "toolTip", "Click to select a different save directory for .WAV files."},
  {"azel_path_group_box_2", "QGroupBox", "title", "Remember power settings by band and mode"},
  {"azel_path_group_box_2", "QGroupBox", "minimumHeight", "56"},
  {"checkBoxPwrBandTxMemory", "QCheckBox", "text", "Transmit"},
  {"checkBoxPwrBandTxMemory", "QCheckBox", "toolTip", "Enable power memory during transmit"},
  {"checkBoxPwrBandTuneMemory", "QCheckBox", "text", "Tune"},
  {"checkBoxPwrBandTuneMemory", "QCheckBox", "toolTip", "Enable power memory during tuning"},
};
// clang-format on

#endif
