// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_WINDOW_SETTINGS_H
#define KOVA_MAINWINDOW_WINDOW_SETTINGS_H

#include <QString>
#include <QStringList>
#include <QVariantHash>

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

  // The keys of the group that are one value each, one row per key:
  // X(kind, member, key, default, low, high, fallback). The kinds:
  //   flag         bool, as the settings library reads it
  //   strict_flag  bool; a stored text other than "true" or "false" gives
  //                the default
  //   sparse_flag  bool, removed from the file while it holds its default
  //   ranged       int; a stored value outside [low, high] gives the fallback
  //   msk_period   int, one of 5, 10, 15 and 30 s; else the default
  //   text         QString
  // Members with a rule of their own (a default taken from another key, a
  // legacy key, a unit or a clamp) are declared and read by hand.
#define KOVA_WINDOW_COMMON_SETTINGS(X)                                                             \
  X(ranged, ft8Threads, "FT8threads", 0, 0, 24, 0)                                                 \
  X(ranged, acceptUdpReply, "AcceptUDPReplyMessages", 3, 1, 3, 3)                                  \
  X(sparse_flag, msk144Enabled, "MSK144Enabled", false, 0, 0, false)                               \
  X(ranged, saveWav, "SaveWav", 0, 0, 2, 0)                                                        \
  X(flag, removeAudioFiles, "RemoveAudioFiles", false, 0, 0, false)                                \
  X(text, language, "Language", QStringLiteral("en_US"), 0, 0, QString {})                         \
  X(ranged, callMode, "CallMode", 3, 0, 3, 2)                                                      \
  X(strict_flag, callPriorityCQ, "CallPriorityCQ", false, 0, 0, false)                             \
  X(flag, maxDistance, "MaxDistance", false, 0, 0, false)                                          \
  X(flag, answerWorkedB4, "AnswerWorkedB4", true, 0, 0, true)                                      \
  X(flag, callWorkedB4, "CallWorkedB4", true, 0, 0, true)                                          \
  X(flag, callHigherNewCall, "CallHigherNewCall", false, 0, 0, false)                              \
  X(flag, singleShot, "SingleShotQSO", false, 0, 0, false)                                         \
  X(flag, contestParked, "ContestUiParked", false, 0, 0, false)                                    \
  X(flag, parkedAutoTx, "ContestUiAutoTx", true, 0, 0, true)                                       \
  X(flag, parkedSkipTx1, "ContestUiSkipTx1", true, 0, 0, true)                                     \
  X(flag, parkedRrr, "ContestUiRRR", false, 0, 0, false)                                           \
  X(flag, parkedMaxDistance, "ContestUiMaxDistance", false, 0, 0, false)                           \
  X(flag, parkedRprtPriority, "ContestUiRprtPriority", false, 0, 0, false)                         \
  X(flag, autoFilter, "AutoFilter", false, 0, 0, false)                                            \
  X(flag, superFoxMode, "SuperFoxMode", false, 0, 0, false)                                        \
  X(flag, foxVerify, "FoxVerify", true, 0, 0, true)                                                \
  X(sparse_flag, showOtp, "ShowOTP", false, 0, 0, false)                                           \
  X(sparse_flag, updateCheck, "UpdateCheck", true, 0, 0, true)                                     \
  X(flag, enableHoundMode, "EnableHoundMode", false, 0, 0, false)                                  \
  X(flag, showHarmonics, "ShowHarmonics", false, 0, 0, false)                                      \
  X(strict_flag, hideFTContest, "HideFTContestMessages", false, 0, 0, false)                       \
  X(strict_flag, hideTelemetry, "HideTelemetryMessages", false, 0, 0, false)                       \
  X(flag, hideFT8Dupes, "HideFT8Dupes", true, 0, 0, true)                                          \
  X(flag, hideClearPhantoms, "HideClearPhantoms", true, 0, 0, true)                                \
  X(flag, showMyCallRx, "ShowMyCallMessagesRxWindow", true, 0, 0, true)                            \
  X(flag, showWantedCallRx, "ShowWantedCallMessagesRxWindow", true, 0, 0, true)                    \
  /* Decoder options */                                                                            \
  X(ranged, ft8Sensitivity, "FT8Sensitivity", 1, 0, 2, 0)                                          \
  X(flag, ft8DeepOsd, "FT8DeepOSD", false, 0, 0, false)                                            \
  X(flag, ft8TwoSlicings, "FT8TwoSlicings", false, 0, 0, false)                                    \
  X(flag, ft8AltPass, "FT8AltPass", false, 0, 0, false)                                            \
  X(flag, ft4AltPass, "FT4AltPass", false, 0, 0, false)                                            \
  X(flag, ft4DeepOsd, "FT4DeepOSD", false, 0, 0, false)                                            \
  X(ranged, ft4BgEnsemble, "FT4BgEnsemble", 0, -1, 6, 0)                                           \
  X(ranged, ft4BgDepth, "FT4BgDepth", 3, 0, 3, 3)                                                  \
  X(flag, ft4BgDeepOsd, "FT4BgDeepOSD", false, 0, 0, false)                                        \
  X(flag, ft4BgAltPass, "FT4BgAltPass", false, 0, 0, false)                                        \
  X(flag, ft4BgTwoSlicings, "FT4BgTwoSlicings", true, 0, 0, true)                                  \
  X(flag, ft4BgResidual, "FT4BgResidual", false, 0, 0, false)                                      \
  X(ranged, ft4Sensitivity, "FT4Sensitivity", 0, 0, 1, 0)                                          \
  X(ranged, ft4BgSensitivity, "FT4BgSensitivity", 0, 0, 1, 0)                                      \
  X(ranged, ft4QsoRxfSensitivity, "FT4QSORXfreqSensitivity", 2, 0, 3, 2)                           \
  X(ranged, ft4BgQsoRxfSensitivity, "FT4BgQSORXfreqSensitivity", 2, 0, 3, 2)                       \
  X(ranged, ft4RxBudget, "FT4RXBudget", 13, 5, 600, 13)                                            \
  X(msk_period, msk144TrPeriod, "MSK144TRperiod", 30, 0, 0, 30)                                    \
  X(msk_period, msk144TrPeriod2m, "MSK144TRperiod2m", 30, 0, 0, 30)                                \
  X(msk_period, msk144TrPeriod6m, "MSK144TRperiod6m", 15, 0, 0, 15)                                \
  X(ranged, msk144FTol, "MSK144FTol", 50, 20, 500, 50)                                             \
  X(ranged, msk144Depth, "MSK144Depth", 3, 1, 3, 3)                                                \
  X(flag, msk144ShMsgs, "MSK144ShMsgs", false, 0, 0, false)                                        \
  X(ranged, ft2Depth, "FT2Depth", 3, 0, 3, 3)                                                      \
  X(flag, ft2AltPass, "FT2AltPass", false, 0, 0, false)                                            \
  X(ranged, ft2Ensemble, "FT2Ensemble", 0, -2, 6, 0)                                               \
  X(flag, ft2DeepOsd, "FT2DeepOSD", false, 0, 0, false)                                            \
  X(ranged, ft2BgEnsemble, "FT2BgEnsemble", 3, -1, 6, 3)                                           \
  X(ranged, ft2BgDepth, "FT2BgDepth", 3, 0, 3, 3)                                                  \
  X(flag, ft2BgDeepOsd, "FT2BgDeepOSD", true, 0, 0, true)                                          \
  X(flag, ft2BgAltPass, "FT2BgAltPass", true, 0, 0, true)                                          \
  X(flag, ft2BgTwoSlicings, "FT2BgTwoSlicings", true, 0, 0, true)                                  \
  X(ranged, ft2Sensitivity, "FT2Sensitivity", 0, 0, 1, 0)                                          \
  X(flag, ft2BgResidual, "FT2BgResidual", true, 0, 0, true)                                        \
  X(ranged, ft2BgSensitivity, "FT2BgSensitivity", 0, 0, 1, 0)                                      \
  X(flag, ft2TwoSlicings, "FT2TwoSlicings", true, 0, 0, true)                                      \
  X(flag, ft2BgEnabled, "FT2BgEnabled", true, 0, 0, true)                                          \
  X(ranged, ft2RxfSens, "FT2RXfSens", 2, 0, 3, 2)                                                  \
  X(ranged, ft2BgRxfSens, "FT2BgRXfSens", 2, 0, 3, 2)                                              \
  X(ranged, ft2RxBudget, "FT2RXBudget", 5, 3, 600, 5)                                              \
  X(ranged, ft2BgMargin, "FT2BgMargin", 5, 0, 99, 5)                                               \
  X(ranged, ft4BgMargin, "FT4BgMargin", 10, 0, 100, 10)                                            \
  X(flag, ft4TwoSlicings, "FT4TwoSlicings", true, 0, 0, true)                                      \
  X(flag, ft8BgSwlMode, "FT8BgSWLMode", true, 0, 0, true)                                          \
  X(ranged, nft8BgCycles, "NFT8BgCycles", 3, 3, 9, 3)                                              \
  X(ranged, nft8BgSwlCycles, "NFT8BgSWLCycles", 5, 3, 9, 5)                                        \
  X(ranged, ft8BgSensitivity, "FT8BgSensitivity", 1, 0, 2, 1)                                      \
  X(ranged, nft8BgQsoRxfSensitivity, "NFT8BgQSORXfreqSensitivity", 2, 0, 2, 2)                     \
  X(flag, ft8BgDeepOsd, "FT8BgDeepOSD", false, 0, 0, false)                                        \
  X(flag, ft8BgTwoSlicings, "FT8BgTwoSlicings", false, 0, 0, false)                                \
  X(flag, ft8BgAltPass, "FT8BgAltPass", true, 0, 0, true)                                          \
  X(ranged, ft8BgEnsembleEffort, "FT8BgEnsembleEffort", -1, -1, 6, -1)                             \
  X(ranged, ft8BgMargin, "FT8BackgroundMargin", 10, 0, 100, 10)                                    \
  X(ranged, ft8RxBudget, "FT8RXBudget", 27, 5, 600, 27)                                            \
  X(strict_flag, ft8EarlyStart, "FT8DecoderEarlyStart", true, 0, 0, true)                          \
  X(flag, ft8WideDxCallSearch, "FT8WideDXCallSearch", true, 0, 0, true)                            \
  X(ranged, ndepth, "NDepth", 3, 1, 3, 3)                                                          \
  X(ranged, candidateThinning, "NCandidateListThinning", 100, 5, 100, 100)                         \
  X(ranged, nft8Cycles, "NFT8Cycles", 3, 3, 9, 3)                                                  \
  X(ranged, nft8SwlCycles, "NFT8SWLCycles", 3, 3, 9, 3)                                            \
  X(ranged, nft8QsoRxfSensitivity, "NFT8QSORXfreqSensitivity", 2, 1, 3, 1)                         \
  X(ranged, nft4Depth, "NFT4Depth", 3, 1, 3, 3)                                                    \
  /* Operating */                                                                                  \
  X(flag, bypassRxfTextFilters, "BypassRXFreqTextFilters", true, 0, 0, true)                       \
  X(flag, bypassAllTextFilters, "BypassAllTextFilters", true, 0, 0, true)                          \
  X(flag, enableMainWindowPopup, "EnableMainwindowPopup", false, 0, 0, false)                      \
  X(flag, autoErase, "AutoErase", false, 0, 0, false)                                              \
  X(flag, eraseAtBandChange, "EraseWindowsAtBandChange", true, 0, 0, true)                         \
  X(flag, reportMessagePriority, "ReportMessagePriority", false, 0, 0, false)                      \
  X(ranged, switchFilterOff, "SwitchFilterOff", 0, 0, 2, 0)                                        \
  X(ranged, rxFreq, "RxFreq", 1500, 0, 5000, 1500)                                                 \
  X(ranged, wsprFreq, "WSPRfreq", 1500, 1400, 1600, 1500)                                          \
  X(ranged, txFreq, "TxFreq", 1500, 100, 5000, 1500)                                               \
  X(ranged, outAttenuation, "OutAttenuation", 225, 0, 450, 225)                                    \
  X(ranged, guiTab, "GUItab", 0, 0, 1, 0)                                                          \
  X(flag, lockTxFreq, "LockTxFreq", false, 0, 0, false)                                            \
  X(flag, skipTx1, "SkipTx1", true, 0, 0, true)                                                    \
  X(ranged, txPercent, "PctTx", 20, 0, 100, 20)                                                    \
  X(ranged, dBm, "dBm", 37, -30, 60, 37)                                                           \
  X(flag, uploadSpots, "UploadSpots", false, 0, 0, false)                                          \
  X(flag, bandHopping, "BandHopping", false, 0, 0, false)                                          \
  X(flag, swlMode, "SWLMode", false, 0, 0, false)                                                  \
  X(flag, filter, "Filter", false, 0, 0, false)                                                    \
  X(flag, agcCompensation, "AGCcompensation", false, 0, 0, false)                                  \
  X(flag, hint, "Hint", true, 0, 0, true)                                                          \
  X(flag, disableTx73, "73TxDisable", false, 0, 0, false)                                          \
  X(flag, colorTxMessageButtons, "ColorTxMessageButtons", true, 0, 0, true)                        \
  X(flag, bandButtons, "BandButtons", false, 0, 0, false)                                          \
  X(flag, hopTabShown, "ZOVI_vozazed/BandHoppingTabShown", false, 0, 0, false)                     \
  X(flag, narrowControls, "NarrowControls", false, 0, 0, false)                                    \
  X(flag, callsignToClipboard, "CallsignToClipboard", true, 0, 0, true)                            \
  X(flag, crossband160mHL, "Crossband160mHL", true, 0, 0, true)                                    \
  X(flag, quickCall, "QuickCall", true, 0, 0, true)                                                \
  X(flag, autoSequence, "AutoSequence", true, 0, 0, true)                                          \
  X(text, spotText, "SpotText", QString {}, 0, 0, QString {})                                      \
  X(flag, clearWCallAtLog, "ClearWCallAtLog", true, 0, 0, true)                                    \
  X(flag, clearWGridAtLog, "ClearWGridAtLog", true, 0, 0, true)                                    \
  X(flag, noOwnCallWspr, "NoOwnCallWSPR", false, 0, 0, false)                                      \
  X(flag, sMeterUnits, "SMeterUnits", true, 0, 0, true)                                            \
  /* The window's layout switches */                                                               \
  X(flag, modeButtons, "ModeButtons", false, 0, 0, false)                                          \
  X(flag, bandModeButtons, "BandModeButtons", false, 0, 0, false)                                  \
  X(flag, alternativeLayout, "ZOVI_vozazed/AlternativeLayout", false, 0, 0, false)

#define KOVA_WINDOW_TYPE_flag bool
#define KOVA_WINDOW_TYPE_strict_flag bool
#define KOVA_WINDOW_TYPE_sparse_flag bool
#define KOVA_WINDOW_TYPE_ranged int
#define KOVA_WINDOW_TYPE_msk_period int
#define KOVA_WINDOW_TYPE_text QString
#define KOVA_WINDOW_MEMBER(kind, member, key, default_value, low, high, fallback)                  \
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
    bool ft4BgEnabled {false};
    int ft4EnsembleEffort {0};
    int ft8EnsembleEffort {0};
    bool ft8BgEnabled {false};
    int ft8BgClassicCycles {6};  // 0 or 3..9
    double dtCenter {0.0};       // seconds, as the spin box shows it
    quint64 dialFreq {14076000};
    QVariantHash pwrBandTxMemory;
    QVariantHash pwrBandTuneMemory;
    bool showTooltips {true};
    QStringList hopTicked;
    int hopIntervalMinutes {2};  // 1 or 2
  };

  // Reads the group "Common" (the settings object with no group open). The
  // obsolete keys are removed and "ShowMainWindowTooltips" is stored as true
  // when absent. `modes` are the mode names that have a menu action.
  Common read_common(QSettings &settings, QStringList const &modes, Contest const &contest,
                     bool has_fox_verifier);

  // Writes the group "Common". Six keys are removed while they hold their
  // default; the legacy keys are never written.
  void write_common(QSettings &settings, Common const &values);

  // Removes `key` when `value` equals `default_value`, else writes it.
  void write_unless_default(QSettings &settings, QString const &key, QVariant const &value,
                            QVariant const &default_value);

  // The DT centre as stored: hundredths of a second, truncated toward zero.
  int dt_center_stored(double seconds);
}

#endif
