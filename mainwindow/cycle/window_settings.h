// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_CYCLE_WINDOW_SETTINGS_H
#define KOVA_MAINWINDOW_CYCLE_WINDOW_SETTINGS_H

#include <QString>
#include <QStringList>
#include <QVariantHash>

#include <vector>

#include "settings/setting_table.h"

class QSettings;

// The main window's own choices in the group "Common" of the settings file:
// what they are, how a stored value is checked (an out-of-range value takes
// the key's fallback), which legacy keys still supply defaults, and which
// keys are removed while they hold their default. The window fills its
// menus and members from a read record, and builds one from them to write.
namespace window_settings
{
  // A stored mode the window can select: the name itself when the mode
  // table offers it (MSK144 only while enabled), "WSPR-2" for any WSPR name,
  // else "FT8".
  QString saved_mode_name(QString const &saved, QStringList const &modes, bool msk144_enabled);

  // A directed-CQ word: two to four ASCII letters.
  bool cq_word_valid(QString const &word);

  // What the contest rules say at reading time.
  struct Contest
  {
    bool in_force {false};
    bool ft8_only {false};
    bool tx1_required {false};
  };

  // The built-in address list of the DXpedition verification service.
  QStringList default_otp_urls();

  // The keys of the group that are one value each, one row per key, in the
  // row format of the option tables (settings/setting_table.h):
  // X(kind, access, name, member, key, default, low, high, fallback, shown,
  //   reader), where `name` and `member` are both the record's field. The
  // access:
  //   bound  the menu action `shown` shows the value and writes it, through
  //          one binding over the rows (MainWindow::bindOptions): its check
  //          follows the record when the settings are applied, and every
  //          change of its check is written to the record at once
  //   field  the record's field, written by its own handler; a row shown by
  //          a family of choices names the family's first member
  // The kinds:
  //   flag         bool, as the settings library reads it
  //   strict_flag  bool; a stored text other than "true" or "false" gives
  //                the default
  //   sparse_flag  bool, removed from the file while it holds its default
  //   ranged       int; a stored value outside [low, high] gives the fallback
  //   msk_period   int, one of 5, 10, 15 and 30 s; else the default
  //   text         QString
  //   derived_flag bool; a missing key takes `fallback`, an expression over
  //                the file being read (`s`) and the rows read before it
  //                (`c`), so the row comes after the rows it names
  //   seeded_flag  bool, stored with its default at reading when missing
  //   cq_word      QString; a stored text that is no directed-CQ word
  //                (cq_word_valid) gives `fallback`
  // Members with any other rule of their own (a legacy key, a unit or a
  // clamp) are declared and read by hand, under the keys of the ruled rows
  // (KOVA_WINDOW_COMMON_RULED_SETTINGS below).
#define KOVA_WINDOW_COMMON_SETTINGS(X)                                                             \
  X(ranged, field, ft8Threads, ft8Threads, "FT8threads", 0, 0, 24, 0, "actionMTAuto",              \
    decoder_session)                                                                               \
  X(ranged, field, acceptUdpReply, acceptUdpReply, "AcceptUDPReplyMessages", 3, 1, 3, 3,           \
    "actionAcceptUDPCQ", reply_control)                                                            \
  X(sparse_flag, field, msk144Enabled, msk144Enabled, "MSK144Enabled", false, 0, 0, false, "",     \
    mode_control)                                                                                  \
  X(ranged, field, saveWav, saveWav, "SaveWav", 0, 0, 2, 0, "actionNone", receive_control)         \
  X(flag, bound, removeAudioFiles, removeAudioFiles, "RemoveAudioFiles", false, 0, 0, false,       \
    "actionRemove_after_30days", receive_control)                                                  \
  X(text, field, language, language, "Language", QStringLiteral("en_US"), 0, 0, QString {},        \
    "actionEnglish", window_look)                                                                  \
  X(ranged, field, callMode, callMode, "CallMode", 3, 0, 3, 2, "actionCallFirst", decoder_session) \
  X(strict_flag, bound, callPriorityCQ, callPriorityCQ, "CallPriorityCQ", false, 0, 0, false,      \
    "actionCallPriorityAndSearchCQ", window_look)                                                  \
  X(flag, bound, maxDistance, maxDistance, "MaxDistance", false, 0, 0, false, "actionMaxDistance", \
    mainwindow)                                                                                    \
  X(flag, bound, answerWorkedB4, answerWorkedB4, "AnswerWorkedB4", true, 0, 0, true,               \
    "actionAnswerWorkedB4", mode_control)                                                          \
  X(flag, bound, callWorkedB4, callWorkedB4, "CallWorkedB4", true, 0, 0, true,                     \
    "actionCallWorkedB4", sequencer)                                                               \
  X(flag, bound, callHigherNewCall, callHigherNewCall, "CallHigherNewCall", false, 0, 0, false,    \
    "actionCallHigherNewCall", sequencer)                                                          \
  X(flag, bound, singleShot, singleShot, "SingleShotQSO", false, 0, 0, false, "actionSingleShot",  \
    transmit_control)                                                                              \
  X(flag, field, contestParked, contestParked, "ContestUiParked", false, 0, 0, false, "",          \
    mode_control)                                                                                  \
  X(flag, field, parkedAutoTx, parkedAutoTx, "ContestUiAutoTx", true, 0, 0, true, "",              \
    mode_control)                                                                                  \
  X(flag, field, parkedSkipTx1, parkedSkipTx1, "ContestUiSkipTx1", true, 0, 0, true, "",           \
    tx_messages)                                                                                   \
  X(flag, field, parkedRrr, parkedRrr, "ContestUiRRR", false, 0, 0, false, "", mode_control)       \
  X(flag, field, parkedMaxDistance, parkedMaxDistance, "ContestUiMaxDistance", false, 0, 0, false, \
    "", mode_control)                                                                              \
  X(flag, field, parkedRprtPriority, parkedRprtPriority, "ContestUiRprtPriority", false, 0, 0,     \
    false, "", mode_control)                                                                       \
  X(flag, bound, autoFilter, autoFilter, "AutoFilter", false, 0, 0, false, "actionAutoFilter",     \
    reply_control)                                                                                 \
  X(flag, bound, superFoxMode, superFoxMode, "SuperFoxMode", false, 0, 0, false,                   \
    "actionSuperFox_mode", mainwindow)                                                             \
  X(flag, bound, foxVerify, foxVerify, "FoxVerify", true, 0, 0, true, "actionVerify_Fox_online",   \
    decoder_session)                                                                               \
  X(sparse_flag, field, showOtp, showOtp, "ShowOTP", false, 0, 0, false, "", decoder_session)      \
  X(sparse_flag, field, updateCheck, updateCheck, "UpdateCheck", true, 0, 0, true, "",             \
    window_look)                                                                                   \
  X(flag, bound, enableHoundMode, enableHoundMode, "EnableHoundMode", false, 0, 0, false,          \
    "actionEnable_hound_mode", transmit_control)                                                   \
  X(flag, bound, showHarmonics, showHarmonics, "ShowHarmonics", false, 0, 0, false,                \
    "actionShow_messages_decoded_from_harmonics", mainwindow)                                      \
  X(strict_flag, bound, hideFTContest, hideFTContest, "HideFTContestMessages", false, 0, 0, false, \
    "actionHide_FT_contest_messages", decoder_session)                                             \
  X(strict_flag, bound, hideTelemetry, hideTelemetry, "HideTelemetryMessages", false, 0, 0, false, \
    "actionHide_telemetry_messages", decoder_session)                                              \
  X(flag, bound, hideFT8Dupes, hideFT8Dupes, "HideFT8Dupes", true, 0, 0, true,                     \
    "actionHide_FT8_dupe_messages", decoder_session)                                               \
  X(flag, bound, hideClearPhantoms, hideClearPhantoms, "HideClearPhantoms", true, 0, 0, true,      \
    "actionHide_clear_phantom_messages", mainwindow)                                               \
  X(flag, bound, showMyCallRx, showMyCallRx, "ShowMyCallMessagesRxWindow", true, 0, 0, true,       \
    "actionMyCallRXFwindow", decoder_session)                                                      \
  X(flag, bound, showWantedCallRx, showWantedCallRx, "ShowWantedCallMessagesRxWindow", true, 0, 0, \
    true, "actionWantedCallRXFwindow", decoder_session)                                            \
  /* Decoder options */                                                                            \
  X(ranged, field, ft8Sensitivity, ft8Sensitivity, "FT8Sensitivity", 1, 0, 2, 0,                   \
    "actionFT8SensMin", decoder_session)                                                           \
  X(flag, bound, ft8DeepOsd, ft8DeepOsd, "FT8DeepOSD", false, 0, 0, false, "actionFT8DeepOSD",     \
    decoder_session)                                                                               \
  X(flag, bound, ft8TwoSlicings, ft8TwoSlicings, "FT8TwoSlicings", false, 0, 0, false,             \
    "actionFT8TwoSlicings", decoder_session)                                                       \
  X(flag, bound, ft8AltPass, ft8AltPass, "FT8AltPass", false, 0, 0, false, "actionFT8AltPass",     \
    decoder_session)                                                                               \
  X(flag, bound, ft4AltPass, ft4AltPass, "FT4AltPass", false, 0, 0, false, "actionFT4AltPass",     \
    decoder_session)                                                                               \
  X(flag, bound, ft4DeepOsd, ft4DeepOsd, "FT4DeepOSD", false, 0, 0, false, "actionFT4DeepOSD",     \
    decoder_session)                                                                               \
  X(ranged, field, ft4BgEnsemble, ft4BgEnsemble, "FT4BgEnsemble", 0, -1, 6, 0, "",                 \
    decoder_session)                                                                               \
  X(ranged, field, ft4BgDepth, ft4BgDepth, "FT4BgDepth", 3, 0, 3, 3, "actionFT4BgFast",            \
    decoder_session)                                                                               \
  X(flag, bound, ft4BgDeepOsd, ft4BgDeepOsd, "FT4BgDeepOSD", false, 0, 0, false,                   \
    "actionFT4BgDeepOSD", decoder_session)                                                         \
  X(flag, bound, ft4BgAltPass, ft4BgAltPass, "FT4BgAltPass", false, 0, 0, false,                   \
    "actionFT4BgAltPass", decoder_session)                                                         \
  X(flag, bound, ft4BgTwoSlicings, ft4BgTwoSlicings, "FT4BgTwoSlicings", true, 0, 0, true,         \
    "actionFT4BgTwoSlicings", decoder_session)                                                     \
  X(flag, bound, ft4BgResidual, ft4BgResidual, "FT4BgResidual", false, 0, 0, false,                \
    "actionFT4BgResidual", decoder_session)                                                        \
  X(ranged, field, ft4Sensitivity, ft4Sensitivity, "FT4Sensitivity", 0, 0, 1, 0,                   \
    "actionFT4SensStd", decoder_session)                                                           \
  X(ranged, field, ft4BgSensitivity, ft4BgSensitivity, "FT4BgSensitivity", 0, 0, 1, 0,             \
    "actionFT4BgSensStd", decoder_session)                                                         \
  X(ranged, field, ft4QsoRxfSensitivity, ft4QsoRxfSensitivity, "FT4QSORXfreqSensitivity", 2, 0, 3, \
    2, "actionFT4RXfLow", decoder_session)                                                         \
  X(ranged, field, ft4BgQsoRxfSensitivity, ft4BgQsoRxfSensitivity, "FT4BgQSORXfreqSensitivity", 2, \
    0, 3, 2, "actionFT4BgRXfLow", decoder_session)                                                 \
  X(ranged, field, ft4RxBudget, ft4RxBudget, "FT4RXBudget", 13, 5, 600, 13, "", decoder_session)   \
  X(msk_period, field, msk144TrPeriod, msk144TrPeriod, "MSK144TRperiod", 30, 0, 0, 30,             \
    "menuMSK144_TR", mainwindow)                                                                   \
  X(msk_period, field, msk144TrPeriod2m, msk144TrPeriod2m, "MSK144TRperiod2m", 30, 0, 0, 30,       \
    "menuMSK144_TR", mainwindow)                                                                   \
  X(msk_period, field, msk144TrPeriod6m, msk144TrPeriod6m, "MSK144TRperiod6m", 15, 0, 0, 15,       \
    "menuMSK144_TR", mainwindow)                                                                   \
  X(ranged, field, msk144FTol, msk144FTol, "MSK144FTol", 50, 20, 500, 50, "menuMSK144_FTol",       \
    msk144_control)                                                                                \
  X(ranged, field, msk144Depth, msk144Depth, "MSK144Depth", 3, 1, 3, 3, "actionMSK144_Fast",       \
    msk144_control)                                                                                \
  X(flag, field, msk144ShMsgs, msk144ShMsgs, "MSK144ShMsgs", false, 0, 0, false,                   \
    "actionMSK144_Sh", msk144_control)                                                             \
  X(ranged, field, ft2Depth, ft2Depth, "FT2Depth", 3, 0, 3, 3, "", decoder_session)                \
  X(flag, field, ft2AltPass, ft2AltPass, "FT2AltPass", false, 0, 0, false, "", decoder_session)    \
  X(ranged, field, ft2Ensemble, ft2Ensemble, "FT2Ensemble", 0, -2, 6, 0, "", decoder_session)      \
  X(flag, field, ft2DeepOsd, ft2DeepOsd, "FT2DeepOSD", false, 0, 0, false, "", decoder_session)    \
  X(ranged, field, ft2BgEnsemble, ft2BgEnsemble, "FT2BgEnsemble", 3, -1, 6, 3, "",                 \
    decoder_session)                                                                               \
  X(ranged, field, ft2BgDepth, ft2BgDepth, "FT2BgDepth", 3, 0, 3, 3, "", decoder_session)          \
  X(flag, field, ft2BgDeepOsd, ft2BgDeepOsd, "FT2BgDeepOSD", true, 0, 0, true, "",                 \
    decoder_session)                                                                               \
  X(flag, field, ft2BgAltPass, ft2BgAltPass, "FT2BgAltPass", true, 0, 0, true, "",                 \
    decoder_session)                                                                               \
  X(flag, field, ft2BgTwoSlicings, ft2BgTwoSlicings, "FT2BgTwoSlicings", true, 0, 0, true, "",     \
    decoder_session)                                                                               \
  X(ranged, field, ft2Sensitivity, ft2Sensitivity, "FT2Sensitivity", 0, 0, 1, 0, "",               \
    decoder_session)                                                                               \
  X(flag, field, ft2BgResidual, ft2BgResidual, "FT2BgResidual", true, 0, 0, true, "",              \
    decoder_session)                                                                               \
  X(ranged, field, ft2BgSensitivity, ft2BgSensitivity, "FT2BgSensitivity", 0, 0, 1, 0, "",         \
    decoder_session)                                                                               \
  X(flag, field, ft2TwoSlicings, ft2TwoSlicings, "FT2TwoSlicings", true, 0, 0, true, "",           \
    decoder_session)                                                                               \
  X(flag, bound, ft2BgEnabled, ft2BgEnabled, "FT2BgEnabled", true, 0, 0, true,                     \
    "actionFT2BgEnabled", decoder_session)                                                         \
  X(ranged, field, ft2RxfSens, ft2RxfSens, "FT2RXfSens", 2, 0, 3, 2, "", decoder_session)          \
  X(ranged, field, ft2BgRxfSens, ft2BgRxfSens, "FT2BgRXfSens", 2, 0, 3, 2, "", decoder_session)    \
  X(ranged, field, ft2RxBudget, ft2RxBudget, "FT2RXBudget", 5, 3, 600, 5, "", decoder_session)     \
  X(ranged, field, ft2BgMargin, ft2BgMargin, "FT2BgMargin", 5, 0, 99, 5, "", decoder_session)      \
  X(ranged, field, ft4BgMargin, ft4BgMargin, "FT4BgMargin", 10, 0, 100, 10, "", decoder_session)   \
  X(flag, bound, ft4TwoSlicings, ft4TwoSlicings, "FT4TwoSlicings", true, 0, 0, true,               \
    "actionFT4TwoSlicings", decoder_session)                                                       \
  X(flag, bound, ft8BgSwlMode, ft8BgSwlMode, "FT8BgSWLMode", true, 0, 0, true, "actionFT8BgSWL",   \
    decoder_session)                                                                               \
  X(ranged, field, nft8BgCycles, nft8BgCycles, "NFT8BgCycles", 3, 3, 9, 3, "", decoder_session)    \
  X(ranged, field, nft8BgSwlCycles, nft8BgSwlCycles, "NFT8BgSWLCycles", 5, 3, 9, 5, "",            \
    decoder_session)                                                                               \
  X(ranged, field, ft8BgSensitivity, ft8BgSensitivity, "FT8BgSensitivity", 1, 0, 2, 1, "",         \
    decoder_session)                                                                               \
  X(ranged, field, nft8BgQsoRxfSensitivity, nft8BgQsoRxfSensitivity, "NFT8BgQSORXfreqSensitivity", \
    2, 0, 2, 2, "", decoder_session)                                                               \
  X(flag, bound, ft8BgDeepOsd, ft8BgDeepOsd, "FT8BgDeepOSD", false, 0, 0, false,                   \
    "actionFT8BgDeepOSD", decoder_session)                                                         \
  X(flag, bound, ft8BgTwoSlicings, ft8BgTwoSlicings, "FT8BgTwoSlicings", false, 0, 0, false,       \
    "actionFT8BgTwoSlicings", decoder_session)                                                     \
  X(flag, bound, ft8BgAltPass, ft8BgAltPass, "FT8BgAltPass", true, 0, 0, true,                     \
    "actionFT8BgAltPass", decoder_session)                                                         \
  X(ranged, field, ft8BgEnsembleEffort, ft8BgEnsembleEffort, "FT8BgEnsembleEffort", -1, -1, 6, -1, \
    "", decoder_session)                                                                           \
  X(ranged, field, ft8BgMargin, ft8BgMargin, "FT8BackgroundMargin", 10, 0, 100, 10, "",            \
    decoder_session)                                                                               \
  X(ranged, field, ft8RxBudget, ft8RxBudget, "FT8RXBudget", 27, 5, 600, 27, "", decoder_session)   \
  X(strict_flag, bound, ft8EarlyStart, ft8EarlyStart, "FT8DecoderEarlyStart", true, 0, 0, true,    \
    "actionFT8EarlyStart", decoder_session)                                                        \
  X(flag, bound, ft8WideDxCallSearch, ft8WideDxCallSearch, "FT8WideDXCallSearch", true, 0, 0,      \
    true, "actionFT8WidebandDXCallSearch", decoder_session)                                        \
  X(ranged, field, ndepth, ndepth, "NDepth", 3, 1, 3, 3, "actionQuickDecode", decoder_session)     \
  X(ranged, field, candidateThinning, candidateThinning, "NCandidateListThinning", 100, 5, 100,    \
    100, "candListSpinBox", decoder_session)                                                       \
  X(ranged, field, nft8Cycles, nft8Cycles, "NFT8Cycles", 3, 3, 9, 3, "", decoder_session)          \
  X(ranged, field, nft8SwlCycles, nft8SwlCycles, "NFT8SWLCycles", 3, 3, 9, 3, "", decoder_session) \
  X(ranged, field, nft8QsoRxfSensitivity, nft8QsoRxfSensitivity, "NFT8QSORXfreqSensitivity", 2, 1, \
    3, 1, "actionRXfLow", decoder_session)                                                         \
  X(ranged, field, nft4Depth, nft4Depth, "NFT4Depth", 3, 1, 3, 3, "actionFT4fast",                 \
    decoder_session)                                                                               \
  /* Operating */                                                                                  \
  X(flag, bound, bypassRxfTextFilters, bypassRxfTextFilters, "BypassRXFreqTextFilters", true, 0,   \
    0, true, "actionBypass_text_filters_on_RX_frequency", decoder_session)                         \
  X(flag, bound, bypassAllTextFilters, bypassAllTextFilters, "BypassAllTextFilters", true, 0, 0,   \
    true, "actionBypass_all_text_filters", mainwindow)                                             \
  X(flag, bound, enableMainWindowPopup, enableMainWindowPopup, "EnableMainwindowPopup", false, 0,  \
    0, false, "actionEnable_main_window_popup", decoder_session)                                   \
  X(flag, bound, autoErase, autoErase, "AutoErase", false, 0, 0, false, "actionAutoErase",         \
    decoder_session)                                                                               \
  X(flag, bound, eraseAtBandChange, eraseAtBandChange, "EraseWindowsAtBandChange", true, 0, 0,     \
    true, "actionEraseWindowsAtBandChange", dial_control)                                          \
  X(flag, bound, reportMessagePriority, reportMessagePriority, "ReportMessagePriority", false, 0,  \
    0, false, "actionReport_message_priority", mainwindow)                                         \
  X(ranged, field, switchFilterOff, switchFilterOff, "SwitchFilterOff", 0, 0, 2, 0,                \
    "actionSwitch_Filter_OFF_at_sending_73", transmit_control)                                     \
  X(ranged, field, rxFreq, rxFreq, "RxFreq", 1500, 0, 5000, 1500, "RxFreqSpinBox",                 \
    audio_frequency_control)                                                                       \
  X(ranged, field, wsprFreq, wsprFreq, "WSPRfreq", 1500, 1400, 1600, 1500, "WSPRfreqSpinBox",      \
    mode_control)                                                                                  \
  X(ranged, field, txFreq, txFreq, "TxFreq", 1500, 100, 5000, 1500, "TxFreqSpinBox",               \
    transmit_control)                                                                              \
  X(ranged, field, outAttenuation, outAttenuation, "OutAttenuation", 225, 0, 450, 225, "",         \
    transmit_control)                                                                              \
  X(ranged, field, guiTab, guiTab, "GUItab", 0, 0, 1, 0, "tabWidget", mainwindow)                  \
  X(flag, field, lockTxFreq, lockTxFreq, "LockTxFreq", false, 0, 0, false, "actionLockTxFreq",     \
    hound_control)                                                                                 \
  X(flag, field, skipTx1, skipTx1, "SkipTx1", true, 0, 0, true, "skipTx1", transmit_control)       \
  X(ranged, field, txPercent, txPercent, "PctTx", 20, 0, 100, 20, "", mainwindow)                  \
  X(ranged, field, dBm, dBm, "dBm", 37, -30, 60, 37, "", mainwindow)                               \
  X(flag, field, uploadSpots, uploadSpots, "UploadSpots", false, 0, 0, false, "", mainwindow)      \
  X(flag, field, bandHopping, bandHopping, "BandHopping", false, 0, 0, false,                      \
    "band_hopping_group_box", companions)                                                          \
  X(flag, field, swlMode, swlMode, "SWLMode", false, 0, 0, false, "swlButton", decoder_session)    \
  X(flag, field, filter, filter, "Filter", false, 0, 0, false, "filterButton", transmit_control)   \
  X(flag, field, agcCompensation, agcCompensation, "AGCcompensation", false, 0, 0, false,          \
    "AGCcButton", decoder_session)                                                                 \
  X(flag, field, hint, hint, "Hint", true, 0, 0, true, "hintButton", decoder_session)              \
  X(flag, bound, disableTx73, disableTx73, "73TxDisable", false, 0, 0, false, "actionDisableTx73", \
    transmit_control)                                                                              \
  X(flag, bound, colorTxMessageButtons, colorTxMessageButtons, "ColorTxMessageButtons", true, 0,   \
    0, true, "actionColor_Tx_message_buttons", transmit_control)                                   \
  X(flag, bound, bandButtons, bandButtons, "BandButtons", false, 0, 0, false,                      \
    "actionBand_buttons", dial_control)                                                            \
  X(flag, field, hopTabShown, hopTabShown, "ZOVI_vozazed/BandHoppingTabShown", false, 0, 0, false, \
    "", band_hopping)                                                                              \
  X(flag, bound, narrowControls, narrowControls, "NarrowControls", false, 0, 0, false,             \
    "actionNarrow_controls", mainwindow)                                                           \
  X(flag, bound, callsignToClipboard, callsignToClipboard, "CallsignToClipboard", true, 0, 0,      \
    true, "actionCallsign_to_clipboard", reply_control)                                            \
  X(flag, bound, crossband160mHL, crossband160mHL, "Crossband160mHL", true, 0, 0, true,            \
    "actionCrossband_160m_HL", transmit_control)                                                   \
  X(flag, field, quickCall, quickCall, "QuickCall", true, 0, 0, true, "AutoTxButton",              \
    transmit_control)                                                                              \
  X(flag, field, autoSequence, autoSequence, "AutoSequence", true, 0, 0, true, "AutoSeqButton",    \
    transmit_control)                                                                              \
  X(text, field, spotText, spotText, "SpotText", QString {}, 0, 0, QString {}, "spotLineEdit",     \
    mainwindow)                                                                                    \
  X(flag, field, clearWCallAtLog, clearWCallAtLog, "ClearWCallAtLog", true, 0, 0, true,            \
    "cbClearCallsign", wanted_control)                                                             \
  X(flag, field, clearWGridAtLog, clearWGridAtLog, "ClearWGridAtLog", true, 0, 0, true,            \
    "cbClearGrid", wanted_control)                                                                 \
  X(flag, field, noOwnCallWspr, noOwnCallWspr, "NoOwnCallWSPR", false, 0, 0, false, "cbNoOwnCall", \
    companions)                                                                                    \
  X(flag, field, sMeterUnits, sMeterUnits, "SMeterUnits", true, 0, 0, true, "S_meter_button",      \
    dial_control)                                                                                  \
  /* The window's layout switches */                                                               \
  X(flag, bound, modeButtons, modeButtons, "ModeButtons", false, 0, 0, false,                      \
    "actionMode_buttons", window_layout)                                                           \
  X(flag, bound, bandModeButtons, bandModeButtons, "BandModeButtons", false, 0, 0, false,          \
    "actionBand_mode_buttons", dial_control)                                                       \
  X(flag, field, alternativeLayout, alternativeLayout, "ZOVI_vozazed/AlternativeLayout", false, 0, \
    0, false, "actionAlternative_layout", mainwindow)                                              \
  /* Read and ticked last: the background switches' defaults come from what is read first */       \
  X(derived_flag, bound, ft8BgEnabled, ft8BgEnabled, "FT8BackgroundEnabled", false, 0, 0,          \
    stored_int(s, "FT8BackgroundEffort") != 0, "actionFT8BgEnabled", decoder_session)              \
  X(derived_flag, bound, ft4BgEnabled, ft4BgEnabled, "FT4BgEnabled", false, 0, 0,                  \
    c.ft4BgEnsemble != 0, "actionFT4BgEnabled", decoder_session)                                   \
  X(seeded_flag, bound, showTooltips, showTooltips, "ShowMainWindowTooltips", true, 0, 0, true,    \
    "actionShow_tooltips_main_window", mainwindow)

#define KOVA_WINDOW_TYPE_flag bool
#define KOVA_WINDOW_TYPE_strict_flag bool
#define KOVA_WINDOW_TYPE_sparse_flag bool
#define KOVA_WINDOW_TYPE_ranged int
#define KOVA_WINDOW_TYPE_msk_period int
#define KOVA_WINDOW_TYPE_text QString
#define KOVA_WINDOW_TYPE_derived_flag bool
#define KOVA_WINDOW_TYPE_seeded_flag bool
#define KOVA_WINDOW_TYPE_cq_word QString
#define KOVA_WINDOW_MEMBER(kind, access, name, member, key, default_value, low, high, fallback,    \
                           shown, reader)                                                          \
  KOVA_WINDOW_TYPE_##kind member {default_value};

  struct Common
  {
    KOVA_WINDOW_COMMON_SETTINGS(KOVA_WINDOW_MEMBER)

    // The mode as the window selects it, as saved (before the contest
    // correction) and the transmit mode.
    QString mode {QStringLiteral("FT8")};
    QString modeAsSaved {QStringLiteral("FT8")};
    QString modeTx {QStringLiteral("FT8")};
    bool parkedAnswerWorkedB4 {true};  // defaults to answerWorkedB4
    QString parkedMode;
    int superFoxTol {50};    // clamped to 1..100
    int superFoxFreq {750};  // clamped to 200..3000
    QStringList otpUrls {default_otp_urls()};
    bool parkedHideFTContest {false};  // defaults to hideFTContest
    int decodeBandwidth {2};
    int ft4EnsembleEffort {0};
    int ft8EnsembleEffort {0};
    int ft8BgClassicCycles {6};  // 0 or 3..9
    double dtCenter {0.0};       // seconds, as the spin box shows it
    quint64 dialFreq {14076000};
    QVariantHash pwrBandTxMemory;
    QVariantHash pwrBandTuneMemory;
    QStringList hopTicked;
    int hopIntervalMinutes {2};  // 1 or 2
  };

  // The group's values with a rule of their own (a legacy key, a unit, a
  // clamp, a list, a default taken from another row), one row each, in the
  // row format of the settings side's ruled table (settings/setting_table.h):
  // X(name, key, control, read, reader), where `name` is the record's field,
  // `control` the widget or action of the window's form that shows it ("" if
  // none; a family of choices names its first member), `read` what the
  // reader reads it by (the record's field when it is `name`, or the station
  // state's value the window hands it to; a live member m_...; or what it is
  // handed on as: an accessor, a view's widget) and `reader` as in the table
  // above. read_common and write_common take the key from the row and apply
  // the rule by hand.
#define KOVA_WINDOW_COMMON_RULED_SETTINGS(X)                                                       \
  X(mode, "Mode", "actionFT8", mode, mode_control)                                                 \
  X(modeTx, "ModeTx", "pbTxMode", modeTx, transmit_control)                                        \
  X(parkedAnswerWorkedB4, "ContestUiAnswerWorkedB4", "", parkedAnswerWorkedB4, mode_control)       \
  X(parkedMode, "ContestUiMode", "", parkedMode, mode_control)                                     \
  X(superFoxTol, "SuperFoxTol", "", superFoxTol, decoder_session)                                  \
  X(superFoxFreq, "SuperFoxFreq", "", superFoxFreq, hound_control)                                 \
  X(otpUrls, "OTPUrl", "", otpUrls, mainwindow)                                                    \
  X(parkedHideFTContest, "ContestUiHideFTContest", "", parkedHideFTContest, mode_control)          \
  X(decodeBandwidth, "FT8DecodeBandwidth", "actionBW0", decodeBandwidth, decode_menus)             \
  X(ft4EnsembleEffort, "FT4EnsembleEffort", "actionFT4EnsembleOff", ft4EnsembleEffort,             \
    decoder_session)                                                                               \
  X(ft8EnsembleEffort, "FT8EnsembleEffort", "actionFT8EnsembleOff", ft8EnsembleEffort,             \
    decoder_session)                                                                               \
  X(ft8BgClassicCycles, "FT8BgClassicCycles", "actionFT8BgClassic", ft8BgClassicCycles,            \
    decoder_session)                                                                               \
  X(dtCenter, "DTCenterInt", "DTCenterSpinBox", DTCenterSpinBox, decoder_session)                  \
  X(dialFreq, "DialFreq", "labDialFreq", m_monitoredDial, dial_control)                            \
  X(pwrBandTxMemory, "pwrBandTxMemory", "", pwrBandTxMemory, transmit_control)                     \
  X(pwrBandTuneMemory, "pwrBandTuneMemory", "", pwrBandTuneMemory, transmit_control)               \
  /* Band hopping keeps the list and the interval itself (BandHopping::readSettings) */            \
  X(hopTicked, "ZOVI_vozazed/BandHoppingTicked", "", m_ticked, band_hopping)                       \
  X(hopIntervalMinutes, "ZOVI_vozazed/BandHoppingInterval", "", m_interval, band_hopping)

  // The key and control of a ruled value, by the record's field:
  // common_keys::superFoxTol.key.
  namespace common_keys
  {
#define KOVA_WINDOW_RULED_KEY(name, key, control, read, reader)                                    \
  inline constexpr setting_keys::Key name {key, control};
    KOVA_WINDOW_COMMON_RULED_SETTINGS(KOVA_WINDOW_RULED_KEY)
#undef KOVA_WINDOW_RULED_KEY
  }

  // A value of the record that a checkable menu action shows and writes:
  // the rows of access `bound`, in the table's order.
  struct BoundOption
  {
    char const *shown;
    bool Common::*field;
  };
  std::vector<BoundOption> const &bound_options();

  // The operator's choices the window keeps in the group "MainWindow", in
  // the row format and kinds of the table above. Each is `field`: the window
  // shows it in its widget or hands it to the station state, and collects it
  // from there to write. The group's other keys (geometry, state, splitter,
  // the file menu's folders, the DX call and grid, the free text) are what
  // the window remembers of its last run, not options.
#define KOVA_WINDOW_MAIN_SETTINGS(X)                                                               \
  X(flag, field, txFirst, txFirst, "TxFirst", true, 0, 0, true, "TxMinuteButton", sequencer)       \
  X(flag, field, rrr, rrr, "RRR/RR73", false, 0, 0, false, "rrrCheckBox", tx_messages)             \
  X(cq_word, field, cqWord, cqWord, "CQdirection", QString {}, 0, 0, QString {},                   \
    "directionLineEdit", tx_messages)                                                              \
  X(text, field, wantedCallList, wantedCallList, "WantedCallCommaList", QString {}, 0, 0,          \
    QString {}, "wantedCall", mainwindow)                                                          \
  X(text, field, wantedCountryList, wantedCountryList, "WantedCountryCommaList", QString {}, 0, 0, \
    QString {}, "wantedCountry", mainwindow)                                                       \
  X(text, field, wantedPrefixList, wantedPrefixList, "WantedPrefixCommaList", QString {}, 0, 0,    \
    QString {}, "wantedPrefix", mainwindow)                                                        \
  X(text, field, wantedGridList, wantedGridList, "WantedGridCommaList", QString {}, 0, 0,          \
    QString {}, "wantedGrid", mainwindow)                                                          \
  X(flag, field, showMenus, showMenus, "ShowMenus", true, 0, 0, true, "cbMenus", window_layout)    \
  X(flag, field, showWanted, showWanted, "ShowWanted", false, 0, 0, false, "cbShowWanted",         \
    window_layout)

  struct Main
  {
    KOVA_WINDOW_MAIN_SETTINGS(KOVA_WINDOW_MEMBER)
  };

  // Reads the group "Common" (the settings object with no group open). The
  // obsolete keys are removed and "ShowMainWindowTooltips" is stored as true
  // when absent. `modes` are the mode names that have a menu action.
  Common read_common(QSettings &settings, QStringList const &modes, Contest const &contest,
                     bool has_fox_verifier);

  // Writes the group "Common". Six keys are removed while they hold their
  // default; the legacy keys are never written.
  void write_common(QSettings &settings, Common const &values);

  // Reads and writes the group "MainWindow"'s choices (the settings object
  // with no group open).
  Main read_main(QSettings &settings);
  void write_main(QSettings &settings, Main const &values);

  // Removes `key` when `value` equals `default_value`, else writes it.
  void write_unless_default(QSettings &settings, QString const &key, QVariant const &value,
                            QVariant const &default_value);

  // The DT centre as stored: hundredths of a second, truncated toward zero.
  int dt_center_stored(double seconds);
}

#endif
