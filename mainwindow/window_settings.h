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

  struct Common
  {
    // Decoder options, block 1.
    int ft8Threads {0};

    // Operating keys, block 1.
    int acceptUdpReply {3};
    bool msk144Enabled {false};
    QString mode {QStringLiteral("FT8")};
    QString modeAsSaved {QStringLiteral("FT8")};  // before the contest correction
    QString modeTx {QStringLiteral("FT8")};
    int saveWav {0};
    bool removeAudioFiles {false};
    QString language {QStringLiteral("en_US")};
    int callMode {3};
    bool callPriorityCQ {false};
    bool maxDistance {false};
    bool answerWorkedB4 {true};
    bool parkedAnswerWorkedB4 {true};
    bool callWorkedB4 {true};
    bool callHigherNewCall {false};
    bool singleShot {false};
    bool contestParked {false};
    bool parkedAutoTx {true};
    bool parkedSkipTx1 {true};
    bool parkedRrr {false};
    bool parkedMaxDistance {false};
    bool parkedRprtPriority {false};
    QString parkedMode;
    bool autoFilter {false};
    int superFoxTol {50};
    int superFoxFreq {750};
    bool superFoxMode {false};
    bool foxVerify {true};
    bool showOtp {false};
    bool updateCheck {true};
    QStringList otpUrls {default_otp_urls()};
    bool enableHoundMode {false};
    bool showHarmonics {false};
    bool hideFTContest {false};
    bool parkedHideFTContest {false};
    bool hideTelemetry {false};
    bool hideFT8Dupes {true};
    bool hideClearPhantoms {true};
    bool showMyCallRx {true};
    bool showWantedCallRx {true};

    // Decoder options, block 2.
    int ft8Sensitivity {1};
    bool ft8DeepOsd {false};
    int decodeBandwidth {2};
    bool ft8TwoSlicings {false};
    bool ft8AltPass {false};
    bool ft4AltPass {false};
    bool ft4DeepOsd {false};
    int ft4BgEnsemble {0};
    int ft4BgDepth {3};
    bool ft4BgDeepOsd {false};
    bool ft4BgAltPass {false};
    bool ft4BgTwoSlicings {true};
    bool ft4BgResidual {false};
    int ft4Sensitivity {0};
    int ft4BgSensitivity {0};
    bool ft4BgEnabled {false};
    int ft4QsoRxfSensitivity {2};
    int ft4BgQsoRxfSensitivity {2};
    int ft4EnsembleEffort {0};
    int ft4RxBudget {13};
    int msk144TrPeriod {30};
    int msk144TrPeriod2m {30};
    int msk144TrPeriod6m {15};
    int msk144FTol {50};
    int msk144Depth {3};
    bool msk144ShMsgs {false};
    int ft2Depth {3};
    bool ft2AltPass {false};
    int ft2Ensemble {0};
    bool ft2DeepOsd {false};
    int ft2BgEnsemble {3};
    int ft2BgDepth {3};
    bool ft2BgDeepOsd {true};
    bool ft2BgAltPass {true};
    bool ft2BgTwoSlicings {true};
    int ft2Sensitivity {0};
    bool ft2BgResidual {true};
    int ft2BgSensitivity {0};
    bool ft2TwoSlicings {true};
    bool ft2BgEnabled {true};
    int ft2RxfSens {2};
    int ft2BgRxfSens {2};
    int ft2RxBudget {5};
    int ft2BgMargin {5};
    int ft4BgMargin {10};
    bool ft4TwoSlicings {true};
    int ft8EnsembleEffort {0};
    bool ft8BgEnabled {false};
    bool ft8BgSwlMode {true};
    int nft8BgCycles {3};
    int nft8BgSwlCycles {5};
    int ft8BgSensitivity {1};
    int nft8BgQsoRxfSensitivity {2};
    bool ft8BgDeepOsd {false};
    bool ft8BgTwoSlicings {false};
    bool ft8BgAltPass {true};
    int ft8BgClassicCycles {6};
    int ft8BgEnsembleEffort {-1};
    int ft8BgMargin {10};
    int ft8RxBudget {27};
    bool ft8EarlyStart {true};
    bool ft8WideDxCallSearch {true};

    // Operating keys, block 2.
    bool bypassRxfTextFilters {true};
    bool bypassAllTextFilters {true};
    bool enableMainWindowPopup {false};
    bool autoErase {false};
    bool eraseAtBandChange {true};
    bool reportMessagePriority {false};

    // Decoder options, block 3.
    int ndepth {3};
    int candidateThinning {100};
    double dtCenter {0.0};  // seconds, as the spin box shows it
    int nft8Cycles {3};
    int nft8SwlCycles {3};
    int nft8QsoRxfSensitivity {2};
    int nft4Depth {3};

    // Operating keys, block 3.
    int switchFilterOff {0};
    int rxFreq {1500};
    int wsprFreq {1500};
    int txFreq {1500};
    quint64 dialFreq {14076000};
    int outAttenuation {225};
    int guiTab {0};
    bool lockTxFreq {false};
    bool skipTx1 {true};
    int txPercent {20};
    int dBm {37};
    bool uploadSpots {false};
    bool bandHopping {false};
    QVariantHash pwrBandTxMemory;
    QVariantHash pwrBandTuneMemory;
    bool swlMode {false};
    bool filter {false};
    bool agcCompensation {false};
    bool hint {true};
    bool disableTx73 {false};
    bool showTooltips {true};
    bool colorTxMessageButtons {true};
    bool bandButtons {false};
    QStringList hopTicked;
    int hopIntervalMinutes {2};  // 1 or 2
    bool hopTabShown {false};
    bool narrowControls {false};
    bool callsignToClipboard {true};
    bool crossband160mHL {true};
    bool quickCall {true};
    bool autoSequence {true};
    QString spotText;
    bool clearWCallAtLog {true};
    bool clearWGridAtLog {true};
    bool noOwnCallWspr {false};
    bool sMeterUnits {true};

    // Written beside the group's own keys (read at the top level).
    bool modeButtons {false};
    bool bandModeButtons {false};
    bool alternativeLayout {false};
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
