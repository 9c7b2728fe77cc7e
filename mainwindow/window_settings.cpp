/*
 * Reads and writes the window's "Common" settings group. read_common fills a Common from
 * QSettings: it checks numbers against ranges and substitutes fallbacks, maps the stored mode to
 * one the caller offers, and deletes obsolete keys. write_common puts the fields back under the
 * same key names, mostly without checks. A few keys go through write_unless_default, which deletes
 * a key that holds its default; read_common uses the same defaults, so the next read yields the
 * same value. The small helpers (saved_mode_name, cq_word_valid, dt_center_stored) hold
 * conversions that both sides or other callers rely on.
 */
#include "mainwindow/window_settings.h"
#include "network/foxverifier.h"

#include <algorithm>
#include <cmath>

#include <QSettings>

namespace window_settings
{
  namespace
  {
    // Inclusive at both ends: between(3, 3, 9) and between(9, 3, 9) are both true.
    bool between(int value, int low, int high)
    {
      return value >= low && value <= high;
    }

    // Reads an int and replaces a value outside [low, high] with fallback.
    int ranged(QSettings &s, char const *key, int default_value, int low, int high, int fallback)
    {
      // A missing key yields default_value, which then passes the same range check; a stored value
      // outside [low, high] yields fallback instead, which need not equal the default.
      auto const value = s.value(QLatin1String(key), default_value).toInt();
      return between(value, low, high) ? value : fallback;
    }

    bool flag(QSettings &s, char const *key, bool default_value)
    {
      return s.value(QLatin1String(key), default_value).toBool();
    }

    // A stored text other than exactly "true" or "false" gives `fixed`.
    bool strict_flag(QSettings &s, char const *key, bool fixed)
    {
      // Read as text first, so a missing key gives an empty string and thus `fixed`, and a stored
      // "1" or "yes" also gives `fixed` rather than being converted.
      auto const text = s.value(QLatin1String(key), QString {}).toString();
      if (text != QLatin1String("true") && text != QLatin1String("false"))
        return fixed;
      // Only a stored "true" or "false" reaches here, so this second read converts it to the
      // matching bool.
      return s.value(QLatin1String(key), false).toBool();
    }

    bool msk_period_valid(int seconds)
    {
      // Only these four periods in seconds pass; read_common's msk_period swaps any other stored
      // value, such as 20, for that key's own default.
      return seconds == 5 || seconds == 10 || seconds == 15 || seconds == 30;
    }
  }

  QString saved_mode_name(QString const &saved, QStringList const &modes, bool msk144_enabled)
  {
    // MSK144 counts as offered only when it is in modes and enabled, so a saved MSK144 with MSK144
    // disabled falls through to FT8.
    auto const offered = [&](QString const &name) {
      return modes.contains(name) && (name != QLatin1String("MSK144") || msk144_enabled);
    };
    if (offered(saved))
      return saved;
    // A WSPR variant that is not offered, say "WSPR-15" missing from modes, maps to "WSPR-2" when
    // that one is offered.
    if (saved.startsWith(QLatin1String("WSPR")) && offered(QStringLiteral("WSPR-2")))
      return QStringLiteral("WSPR-2");
    // The last resort is FT8, returned without checking whether modes contains it.
    return QStringLiteral("FT8");
  }

  bool cq_word_valid(QString const &word)
  {
    // Accepts 2 to 4 characters, all ASCII letters of either case: "DX" and "POTA" pass, while
    // "A1", "X" and "ABCDE" fail, as does any letter outside A-Z such as an accented one.
    if (word.size() < 2 || word.size() > 4)
      return false;
    return std::all_of(word.begin(), word.end(), [](QChar c) {
      return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
             (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    });
  }

  QStringList default_otp_urls()
  {
    // A one-element list; write_common compares the whole OTP list to it, so only a list with
    // exactly that single entry is removed from the file.
    return {QString::fromLatin1(FoxVerifier::default_base_url)};
  }

  int dt_center_stored(double seconds)
  {
    // Seconds become integer hundredths, truncated toward zero: 1.5 gives 150 and -0.157 gives
    // -15; read_common divides DTCenterInt by 100.0 to turn it back into seconds.
    return static_cast<int>(std::trunc(seconds * 100.0));
  }

  void write_unless_default(QSettings &settings, QString const &key, QVariant const &value,
                            QVariant const &default_value)
  {
    // Deleting rather than storing the default keeps such keys out of the file; read_common reads
    // them with the same defaults (false, 50, 750, false, true, the OTP list), so the next read
    // yields the same value.
    if (value == default_value)
      settings.remove(key);
    else
      settings.setValue(key, value);
  }

  Common read_common(QSettings &s, QStringList const &modes, Contest const &contest,
                     bool has_fox_verifier)
  {
    // Several defaults depend on fields read earlier, so the order of the reads matters:
    // parkedAnswerWorkedB4 follows answerWorkedB4, parkedHideFTContest follows hideFTContest and
    // ft4BgEnabled follows ft4BgEnsemble.
    Common c;
    s.beginGroup(QStringLiteral("Common"));

    c.ft8Threads = ranged(s, "FT8threads", 0, 0, 24, 0);

    // Operating keys, block 1.
    c.acceptUdpReply = ranged(s, "AcceptUDPReplyMessages", 3, 1, 3, 3);
    c.msk144Enabled = flag(s, "MSK144Enabled", false);
    // An absent Mode key counts as FT8 before mapping.
    auto const stored_mode = s.value(QStringLiteral("Mode"), QStringLiteral("FT8")).toString();
    // modeAsSaved keeps the mapped stored mode before any contest forcing; mode starts from the
    // same value and may be forced below.
    c.modeAsSaved = saved_mode_name(stored_mode, modes, c.msk144Enabled);
    c.mode = saved_mode_name(stored_mode, modes, c.msk144Enabled);
    // With a contest in force, FT8 always stays and FT4 stays only when the contest is not
    // ft8_only: a saved MSK144 becomes FT8, and a saved FT4 becomes FT8 only if ft8_only is set.
    if (contest.in_force && c.mode != QLatin1String("FT8") &&
        (contest.ft8_only || c.mode != QLatin1String("FT4")))
      c.mode = QStringLiteral("FT8");
    // The combined JT9+JT65 mode transmits as JT65; every other mode transmits as itself.
    c.modeTx = c.mode == QLatin1String("JT9+JT65") ? QStringLiteral("JT65") : c.mode;
    c.saveWav = ranged(s, "SaveWav", 0, 0, 2, 0);
    c.removeAudioFiles = flag(s, "RemoveAudioFiles", false);
    c.language = s.value(QStringLiteral("Language"), QStringLiteral("en_US")).toString();
    // Default 3 but fallback 2: a missing key gives 3, while a stored value outside 0..3 gives 2.
    c.callMode = ranged(s, "CallMode", 3, 0, 3, 2);
    c.callPriorityCQ = strict_flag(s, "CallPriorityCQ", false);
    c.maxDistance = flag(s, "MaxDistance", false);
    c.answerWorkedB4 = flag(s, "AnswerWorkedB4", true);
    // The parked value defaults to the current answerWorkedB4, so when the key is absent both
    // agree.
    c.parkedAnswerWorkedB4 = flag(s, "ContestUiAnswerWorkedB4", c.answerWorkedB4);
    c.callWorkedB4 = flag(s, "CallWorkedB4", true);
    c.callHigherNewCall = flag(s, "CallHigherNewCall", false);
    c.singleShot = flag(s, "SingleShotQSO", false);
    c.contestParked = flag(s, "ContestUiParked", false);
    // Reading also edits the file: this key and the four in the loop below are deleted whenever
    // the settings are read.
    s.remove(QStringLiteral("ContestUiHound"));
    c.parkedAutoTx = flag(s, "ContestUiAutoTx", true);
    c.parkedSkipTx1 = flag(s, "ContestUiSkipTx1", true);
    c.parkedRrr = flag(s, "ContestUiRRR", false);
    c.parkedMaxDistance = flag(s, "ContestUiMaxDistance", false);
    c.parkedRprtPriority = flag(s, "ContestUiRprtPriority", false);
    for (auto const *obsolete :
         {"ContestUiAutoSeq", "ContestUiCallMode", "ContestUiCallPrioCQ", "ContestUiSingleShot"})
      s.remove(QLatin1String(obsolete));
    c.parkedMode = s.value(QStringLiteral("ContestUiMode"), QString {}).toString();
    // An empty ContestUiMode stays empty instead of being mapped, since saved_mode_name would turn
    // it into FT8.
    if (!c.parkedMode.isEmpty())
      c.parkedMode = saved_mode_name(c.parkedMode, modes, c.msk144Enabled);
    c.autoFilter = flag(s, "AutoFilter", false);
    // Unlike ranged, these two clamp to the nearest bound: a stored tolerance of 0 becomes 1 and a
    // stored frequency of 5000 becomes 3000.
    c.superFoxTol = std::clamp(s.value(QStringLiteral("SuperFoxTol"), 50).toInt(), 1, 100);
    c.superFoxFreq = std::clamp(s.value(QStringLiteral("SuperFoxFreq"), 750).toInt(), 200, 3000);
    c.superFoxMode = flag(s, "SuperFoxMode", false);
    c.foxVerify = flag(s, "FoxVerify", true);
    c.showOtp = flag(s, "ShowOTP", false);
    c.updateCheck = flag(s, "UpdateCheck", true);
    // Without the verifier the URL list is not read, and c.otpUrls keeps the value a fresh Common
    // holds.
    if (has_fox_verifier)
      c.otpUrls = s.value(QStringLiteral("OTPUrl"), default_otp_urls()).toStringList();
    c.enableHoundMode = flag(s, "EnableHoundMode", false);
    c.showHarmonics = flag(s, "ShowHarmonics", false);
    c.hideFTContest = strict_flag(s, "HideFTContestMessages", false);
    c.parkedHideFTContest = flag(s, "ContestUiHideFTContest", c.hideFTContest);
    c.hideTelemetry = strict_flag(s, "HideTelemetryMessages", false);
    c.hideFT8Dupes = flag(s, "HideFT8Dupes", true);
    c.hideClearPhantoms = flag(s, "HideClearPhantoms", true);
    c.showMyCallRx = flag(s, "ShowMyCallMessagesRxWindow", true);
    c.showWantedCallRx = flag(s, "ShowWantedCallMessagesRxWindow", true);

    // Decoder options, block 2.
    c.ft8Sensitivity = ranged(s, "FT8Sensitivity", 1, 0, 2, 0);
    c.ft8DeepOsd = flag(s, "FT8DeepOSD", false);
    // FT8FullBandDecode shapes the default only when that key exists: true gives 10, false gives
    // 0, and absent leaves 2. An explicit FT8DecodeBandwidth still wins, and a value outside 0..13
    // gives 2.
    int bandwidth_default = 2;
    if (s.contains(QStringLiteral("FT8FullBandDecode")))
      bandwidth_default = flag(s, "FT8FullBandDecode", true) ? 10 : 0;
    c.decodeBandwidth = ranged(s, "FT8DecodeBandwidth", bandwidth_default, 0, 13, 2);
    c.ft8TwoSlicings = flag(s, "FT8TwoSlicings", false);
    c.ft8AltPass = flag(s, "FT8AltPass", false);
    c.ft4AltPass = flag(s, "FT4AltPass", false);
    c.ft4DeepOsd = flag(s, "FT4DeepOSD", false);
    c.ft4BgEnsemble = ranged(s, "FT4BgEnsemble", 0, -1, 6, 0);
    c.ft4BgDepth = ranged(s, "FT4BgDepth", 3, 0, 3, 3);
    c.ft4BgDeepOsd = flag(s, "FT4BgDeepOSD", false);
    c.ft4BgAltPass = flag(s, "FT4BgAltPass", false);
    c.ft4BgTwoSlicings = flag(s, "FT4BgTwoSlicings", true);
    c.ft4BgResidual = flag(s, "FT4BgResidual", false);
    c.ft4Sensitivity = ranged(s, "FT4Sensitivity", 0, 0, 1, 0);
    c.ft4BgSensitivity = ranged(s, "FT4BgSensitivity", 0, 0, 1, 0);
    // Defaults to enabled when the ensemble value read just above is non-zero, for example -1.
    c.ft4BgEnabled = flag(s, "FT4BgEnabled", c.ft4BgEnsemble != 0);
    c.ft4QsoRxfSensitivity = ranged(s, "FT4QSORXfreqSensitivity", 2, 0, 3, 2);
    c.ft4BgQsoRxfSensitivity = ranged(s, "FT4BgQSORXfreqSensitivity", 2, 0, 3, 2);
    // -99 marks an absent key, in which case FT4Dither decides, giving 1 or 0. A stored value
    // other than -2, -1 or 0..6 becomes 0, so a stored 7 gives 0.
    c.ft4EnsembleEffort = s.value(QStringLiteral("FT4EnsembleEffort"), -99).toInt();
    auto const dither = flag(s, "FT4Dither", false) ? 1 : 0;
    if (c.ft4EnsembleEffort == -99)
      c.ft4EnsembleEffort = dither;
    else if (c.ft4EnsembleEffort != -1 && c.ft4EnsembleEffort != -2 &&
             !between(c.ft4EnsembleEffort, 0, 6))
      c.ft4EnsembleEffort = 0;
    c.ft4RxBudget = ranged(s, "FT4RXBudget", 13, 5, 600, 13);
    // Unlike ranged, a rejected period falls back to the key's own default: a stored 20 gives 30
    // for MSK144TRperiod and 15 for MSK144TRperiod6m.
    auto const msk_period = [&s](char const *key, int default_value) {
      auto const value = s.value(QLatin1String(key), default_value).toInt();
      return msk_period_valid(value) ? value : default_value;
    };
    c.msk144TrPeriod = msk_period("MSK144TRperiod", 30);
    c.msk144TrPeriod2m = msk_period("MSK144TRperiod2m", 30);
    c.msk144TrPeriod6m = msk_period("MSK144TRperiod6m", 15);
    c.msk144FTol = ranged(s, "MSK144FTol", 50, 20, 500, 50);
    c.msk144Depth = ranged(s, "MSK144Depth", 3, 0, 3, 3);
    c.msk144ShMsgs = flag(s, "MSK144ShMsgs", false);
    c.ft2Depth = ranged(s, "FT2Depth", 3, 0, 3, 3);
    c.ft2AltPass = flag(s, "FT2AltPass", false);
    c.ft2Ensemble = ranged(s, "FT2Ensemble", 0, -2, 6, 0);
    c.ft2DeepOsd = flag(s, "FT2DeepOSD", false);
    c.ft2BgEnsemble = ranged(s, "FT2BgEnsemble", 3, -1, 6, 3);
    c.ft2BgDepth = ranged(s, "FT2BgDepth", 3, 0, 3, 3);
    c.ft2BgDeepOsd = flag(s, "FT2BgDeepOSD", true);
    c.ft2BgAltPass = flag(s, "FT2BgAltPass", true);
    c.ft2BgTwoSlicings = flag(s, "FT2BgTwoSlicings", true);
    c.ft2Sensitivity = ranged(s, "FT2Sensitivity", 0, 0, 1, 0);
    c.ft2BgResidual = flag(s, "FT2BgResidual", true);
    c.ft2BgSensitivity = ranged(s, "FT2BgSensitivity", 0, 0, 1, 0);
    c.ft2TwoSlicings = flag(s, "FT2TwoSlicings", true);
    c.ft2BgEnabled = flag(s, "FT2BgEnabled", true);
    c.ft2RxfSens = ranged(s, "FT2RXfSens", 2, 0, 3, 2);
    c.ft2BgRxfSens = ranged(s, "FT2BgRXfSens", 2, 0, 3, 2);
    c.ft2RxBudget = ranged(s, "FT2RXBudget", 5, 3, 600, 5);
    c.ft2BgMargin = ranged(s, "FT2BgMargin", 5, 0, 99, 5);
    c.ft4BgMargin = ranged(s, "FT4BgMargin", 10, 0, 100, 10);
    c.ft4TwoSlicings = flag(s, "FT4TwoSlicings", true);
    // The default comes from the FT8Ensemble flag (true gives -1, false gives 0); a stored value
    // outside -2..5 gives 0.
    c.ft8EnsembleEffort =
        ranged(s, "FT8EnsembleEffort", flag(s, "FT8Ensemble", false) ? -1 : 0, -2, 5, 0);
    // When FT8BackgroundEnabled is absent, background decoding counts as enabled if
    // FT8BackgroundEffort holds a non-zero number.
    c.ft8BgEnabled = flag(s, "FT8BackgroundEnabled",
                          s.value(QStringLiteral("FT8BackgroundEffort"), 0).toInt() != 0);
    c.ft8BgSwlMode = flag(s, "FT8BgSWLMode", true);
    c.nft8BgCycles = ranged(s, "NFT8BgCycles", 3, 3, 9, 3);
    c.nft8BgSwlCycles = ranged(s, "NFT8BgSWLCycles", 5, 3, 9, 5);
    c.ft8BgSensitivity = ranged(s, "FT8BgSensitivity", 1, 0, 2, 1);
    c.nft8BgQsoRxfSensitivity = ranged(s, "NFT8BgQSORXfreqSensitivity", 2, 0, 2, 2);
    c.ft8BgDeepOsd = flag(s, "FT8BgDeepOSD", false);
    c.ft8BgTwoSlicings = flag(s, "FT8BgTwoSlicings", false);
    c.ft8BgAltPass = flag(s, "FT8BgAltPass", true);
    // A stored 0 is kept as is; any other value must lie in 3..9, so a stored 2 or 10 becomes 6.
    c.ft8BgClassicCycles = s.value(QStringLiteral("FT8BgClassicCycles"), 6).toInt();
    if (c.ft8BgClassicCycles != 0 && !between(c.ft8BgClassicCycles, 3, 9))
      c.ft8BgClassicCycles = 6;
    c.ft8BgEnsembleEffort = ranged(s, "FT8BgEnsembleEffort", -1, -1, 6, -1);
    c.ft8BgMargin = ranged(s, "FT8BackgroundMargin", 10, 0, 100, 10);
    c.ft8RxBudget = ranged(s, "FT8RXBudget", 27, 5, 600, 27);
    c.ft8EarlyStart = strict_flag(s, "FT8DecoderEarlyStart", true);
    c.ft8WideDxCallSearch = flag(s, "FT8WideDXCallSearch", true);

    // Operating keys, block 2.
    c.bypassRxfTextFilters = flag(s, "BypassRXFreqTextFilters", true);
    c.bypassAllTextFilters = flag(s, "BypassAllTextFilters", true);
    c.enableMainWindowPopup = flag(s, "EnableMainwindowPopup", false);
    c.autoErase = flag(s, "AutoErase", false);
    c.eraseAtBandChange = flag(s, "EraseWindowsAtBandChange", true);
    c.reportMessagePriority = flag(s, "ReportMessagePriority", false);

    // Decoder options, block 3.
    c.ndepth = ranged(s, "NDepth", 3, 1, 3, 3);
    c.candidateThinning = ranged(s, "NCandidateListThinning", 100, 5, 100, 100);
    // Stored as integer hundredths of a second, so -200..250 gives -2.0 to 2.5 seconds; a stored
    // 300 gives 0.0.
    c.dtCenter = ranged(s, "DTCenterInt", 0, -200, 250, 0) / 100.0;
    c.nft8Cycles = ranged(s, "NFT8Cycles", 3, 3, 9, 3);
    c.nft8SwlCycles = ranged(s, "NFT8SWLCycles", 3, 3, 9, 3);
    // Default 2 but fallback 1: a stored 0 or 4 gives 1.
    c.nft8QsoRxfSensitivity = ranged(s, "NFT8QSORXfreqSensitivity", 2, 1, 3, 1);
    c.nft4Depth = ranged(s, "NFT4Depth", 3, 1, 3, 3);

    // Operating keys, block 3.
    c.switchFilterOff = ranged(s, "SwitchFilterOff", 0, 0, 2, 0);
    c.rxFreq = ranged(s, "RxFreq", 1500, 0, 5000, 1500);
    c.wsprFreq = ranged(s, "WSPRfreq", 1500, 1400, 1600, 1500);
    c.txFreq = ranged(s, "TxFreq", 1500, 100, 5000, 1500);
    // Taken as stored, with no range check.
    c.dialFreq = s.value(QStringLiteral("DialFreq"), quint64 {14076000}).toULongLong();
    c.outAttenuation = ranged(s, "OutAttenuation", 225, 0, 450, 225);
    c.guiTab = ranged(s, "GUItab", 0, 0, 1, 0);
    c.lockTxFreq = flag(s, "LockTxFreq", false);
    c.skipTx1 = flag(s, "SkipTx1", true);
    c.txPercent = ranged(s, "PctTx", 20, 0, 100, 20);
    c.dBm = ranged(s, "dBm", 37, -30, 60, 37);
    c.uploadSpots = flag(s, "UploadSpots", false);
    c.bandHopping = flag(s, "BandHopping", false);
    // A missing key gives an empty hash.
    c.pwrBandTxMemory = s.value(QStringLiteral("pwrBandTxMemory")).toHash();
    c.pwrBandTuneMemory = s.value(QStringLiteral("pwrBandTuneMemory")).toHash();
    c.swlMode = flag(s, "SWLMode", false);
    c.filter = flag(s, "Filter", false);
    c.agcCompensation = flag(s, "AGCcompensation", false);
    c.hint = flag(s, "Hint", true);
    c.disableTx73 = flag(s, "73TxDisable", false);
    // Writes the key when it is absent, so the file records tooltips as on from the first read
    // onward.
    if (!s.contains(QStringLiteral("ShowMainWindowTooltips")))
      s.setValue(QStringLiteral("ShowMainWindowTooltips"), true);
    c.showTooltips = flag(s, "ShowMainWindowTooltips", true);
    c.colorTxMessageButtons = flag(s, "ColorTxMessageButtons", true);
    c.bandButtons = flag(s, "BandButtons", false);
    c.hopTicked = s.value(QStringLiteral("ZOVI_vozazed/BandHoppingTicked")).toStringList();
    // Only a stored 1 yields 1; anything else, including 0, 5 or an absent key, yields 2.
    c.hopIntervalMinutes =
        s.value(QStringLiteral("ZOVI_vozazed/BandHoppingInterval"), 2).toInt() == 1 ? 1 : 2;
    c.hopTabShown = flag(s, "ZOVI_vozazed/BandHoppingTabShown", false);
    c.narrowControls = flag(s, "NarrowControls", false);
    c.callsignToClipboard = flag(s, "CallsignToClipboard", true);
    c.crossband160mHL = flag(s, "Crossband160mHL", true);
    c.quickCall = flag(s, "QuickCall", true);
    c.autoSequence = flag(s, "AutoSequence", true);
    c.spotText = s.value(QStringLiteral("SpotText"), QString {}).toString();
    c.clearWCallAtLog = flag(s, "ClearWCallAtLog", true);
    c.clearWGridAtLog = flag(s, "ClearWGridAtLog", true);
    c.noOwnCallWspr = flag(s, "NoOwnCallWSPR", false);
    c.sMeterUnits = flag(s, "SMeterUnits", true);
    // The keys read after endGroup need the full "Common/" path; write_common writes the same
    // three inside the group, which gives identical keys.
    s.endGroup();

    c.modeButtons = s.value(QStringLiteral("Common/ModeButtons"), false).toBool();
    c.bandModeButtons = s.value(QStringLiteral("Common/BandModeButtons"), false).toBool();
    c.alternativeLayout =
        s.value(QStringLiteral("Common/ZOVI_vozazed/AlternativeLayout"), false).toBool();
    return c;
  }

  void write_common(QSettings &s, Common const &c)
  {
    // Writes the same keys read_common reads, inside the "Common" group, with no range checks:
    // values go out as the caller holds them.
    s.beginGroup(QStringLiteral("Common"));
    // put always stores the value; the five keys sent to write_unless_default are instead removed
    // while they hold their default.
    auto put = [&s](char const *key, QVariant const &value) {
      s.setValue(QLatin1String(key), value);
    };
    put("FT8threads", c.ft8Threads);
    put("AcceptUDPReplyMessages", c.acceptUdpReply);
    write_unless_default(s, QStringLiteral("MSK144Enabled"), c.msk144Enabled, false);
    // Mode comes from c.mode, not modeAsSaved, so a contest-forced mode held there is what gets
    // stored; ModeTx is written here as well.
    put("Mode", c.mode);
    put("ModeTx", c.modeTx);
    put("SaveWav", c.saveWav);
    put("RemoveAudioFiles", c.removeAudioFiles);
    put("Language", c.language);
    put("CallMode", c.callMode);
    put("CallPriorityCQ", c.callPriorityCQ);
    put("MaxDistance", c.maxDistance);
    put("AnswerWorkedB4", c.answerWorkedB4);
    put("ContestUiAnswerWorkedB4", c.parkedAnswerWorkedB4);
    put("CallWorkedB4", c.callWorkedB4);
    put("CallHigherNewCall", c.callHigherNewCall);
    put("SingleShotQSO", c.singleShot);
    put("ContestUiParked", c.contestParked);
    put("ContestUiAutoTx", c.parkedAutoTx);
    put("ContestUiSkipTx1", c.parkedSkipTx1);
    put("ContestUiRRR", c.parkedRrr);
    put("ContestUiMaxDistance", c.parkedMaxDistance);
    put("ContestUiRprtPriority", c.parkedRprtPriority);
    put("ContestUiMode", c.parkedMode);
    put("AutoFilter", c.autoFilter);
    write_unless_default(s, QStringLiteral("SuperFoxTol"), c.superFoxTol, 50);
    write_unless_default(s, QStringLiteral("SuperFoxFreq"), c.superFoxFreq, 750);
    put("SuperFoxMode", c.superFoxMode);
    put("FoxVerify", c.foxVerify);
    write_unless_default(s, QStringLiteral("ShowOTP"), c.showOtp, false);
    write_unless_default(s, QStringLiteral("UpdateCheck"), c.updateCheck, true);
    // Compared as a whole list against the single default entry and removed only on an exact
    // match.
    write_unless_default(s, QStringLiteral("OTPUrl"), c.otpUrls, default_otp_urls());
    put("EnableHoundMode", c.enableHoundMode);
    put("ShowHarmonics", c.showHarmonics);
    put("HideFTContestMessages", c.hideFTContest);
    put("ContestUiHideFTContest", c.parkedHideFTContest);
    put("HideTelemetryMessages", c.hideTelemetry);
    put("HideFT8Dupes", c.hideFT8Dupes);
    put("HideClearPhantoms", c.hideClearPhantoms);
    put("ShowMyCallMessagesRxWindow", c.showMyCallRx);
    put("ShowWantedCallMessagesRxWindow", c.showWantedCallRx);

    put("FT8Sensitivity", c.ft8Sensitivity);
    put("FT8DeepOSD", c.ft8DeepOsd);
    put("FT8DecodeBandwidth", c.decodeBandwidth);
    put("FT8TwoSlicings", c.ft8TwoSlicings);
    put("FT8AltPass", c.ft8AltPass);
    put("FT4AltPass", c.ft4AltPass);
    put("FT4DeepOSD", c.ft4DeepOsd);
    put("FT4BgEnsemble", c.ft4BgEnsemble);
    put("FT4BgDepth", c.ft4BgDepth);
    put("FT4BgDeepOSD", c.ft4BgDeepOsd);
    put("FT4BgAltPass", c.ft4BgAltPass);
    put("FT4BgTwoSlicings", c.ft4BgTwoSlicings);
    put("FT4BgResidual", c.ft4BgResidual);
    put("FT4Sensitivity", c.ft4Sensitivity);
    put("FT4BgSensitivity", c.ft4BgSensitivity);
    put("FT4BgEnabled", c.ft4BgEnabled);
    put("FT4QSORXfreqSensitivity", c.ft4QsoRxfSensitivity);
    put("FT4BgQSORXfreqSensitivity", c.ft4BgQsoRxfSensitivity);
    put("FT4EnsembleEffort", c.ft4EnsembleEffort);
    put("FT4RXBudget", c.ft4RxBudget);
    put("MSK144TRperiod", c.msk144TrPeriod);
    put("MSK144TRperiod2m", c.msk144TrPeriod2m);
    put("MSK144TRperiod6m", c.msk144TrPeriod6m);
    put("MSK144FTol", c.msk144FTol);
    put("MSK144Depth", c.msk144Depth);
    put("MSK144ShMsgs", c.msk144ShMsgs);
    put("FT2Depth", c.ft2Depth);
    put("FT2AltPass", c.ft2AltPass);
    put("FT2Ensemble", c.ft2Ensemble);
    put("FT2DeepOSD", c.ft2DeepOsd);
    put("FT2BgEnsemble", c.ft2BgEnsemble);
    put("FT2BgDepth", c.ft2BgDepth);
    put("FT2BgDeepOSD", c.ft2BgDeepOsd);
    put("FT2BgAltPass", c.ft2BgAltPass);
    put("FT2BgTwoSlicings", c.ft2BgTwoSlicings);
    put("FT2Sensitivity", c.ft2Sensitivity);
    put("FT2BgResidual", c.ft2BgResidual);
    put("FT2BgSensitivity", c.ft2BgSensitivity);
    put("FT2TwoSlicings", c.ft2TwoSlicings);
    put("FT2BgEnabled", c.ft2BgEnabled);
    put("FT2RXfSens", c.ft2RxfSens);
    put("FT2BgRXfSens", c.ft2BgRxfSens);
    put("FT2RXBudget", c.ft2RxBudget);
    put("FT2BgMargin", c.ft2BgMargin);
    put("FT4BgMargin", c.ft4BgMargin);
    put("FT4TwoSlicings", c.ft4TwoSlicings);
    put("FT8EnsembleEffort", c.ft8EnsembleEffort);
    put("FT8BackgroundEnabled", c.ft8BgEnabled);
    put("FT8BgSWLMode", c.ft8BgSwlMode);
    put("NFT8BgCycles", c.nft8BgCycles);
    put("NFT8BgSWLCycles", c.nft8BgSwlCycles);
    put("FT8BgSensitivity", c.ft8BgSensitivity);
    put("NFT8BgQSORXfreqSensitivity", c.nft8BgQsoRxfSensitivity);
    put("FT8BgDeepOSD", c.ft8BgDeepOsd);
    put("FT8BgTwoSlicings", c.ft8BgTwoSlicings);
    put("FT8BgAltPass", c.ft8BgAltPass);
    put("FT8BgClassicCycles", c.ft8BgClassicCycles);
    put("FT8BgEnsembleEffort", c.ft8BgEnsembleEffort);
    put("FT8BackgroundMargin", c.ft8BgMargin);
    put("FT8RXBudget", c.ft8RxBudget);
    put("FT8DecoderEarlyStart", c.ft8EarlyStart);
    put("FT8WideDXCallSearch", c.ft8WideDxCallSearch);

    put("BypassRXFreqTextFilters", c.bypassRxfTextFilters);
    put("BypassAllTextFilters", c.bypassAllTextFilters);
    put("EnableMainwindowPopup", c.enableMainWindowPopup);
    put("AutoErase", c.autoErase);
    put("EraseWindowsAtBandChange", c.eraseAtBandChange);
    put("ReportMessagePriority", c.reportMessagePriority);

    put("NDepth", c.ndepth);
    put("NCandidateListThinning", c.candidateThinning);
    // Converted back to integer hundredths so that read_common's division by 100.0 restores it;
    // 0.25 is stored as 25.
    put("DTCenterInt", dt_center_stored(c.dtCenter));
    put("NFT8Cycles", c.nft8Cycles);
    put("NFT8SWLCycles", c.nft8SwlCycles);
    put("NFT8QSORXfreqSensitivity", c.nft8QsoRxfSensitivity);
    put("NFT4Depth", c.nft4Depth);

    put("SwitchFilterOff", c.switchFilterOff);
    put("RxFreq", c.rxFreq);
    put("WSPRfreq", c.wsprFreq);
    put("TxFreq", c.txFreq);
    put("DialFreq", c.dialFreq);
    put("OutAttenuation", c.outAttenuation);
    put("GUItab", c.guiTab);
    put("LockTxFreq", c.lockTxFreq);
    put("SkipTx1", c.skipTx1);
    put("PctTx", c.txPercent);
    put("dBm", c.dBm);
    put("UploadSpots", c.uploadSpots);
    put("BandHopping", c.bandHopping);
    put("pwrBandTxMemory", c.pwrBandTxMemory);
    put("pwrBandTuneMemory", c.pwrBandTuneMemory);
    put("SWLMode", c.swlMode);
    put("Filter", c.filter);
    put("AGCcompensation", c.agcCompensation);
    put("Hint", c.hint);
    put("73TxDisable", c.disableTx73);
    put("ShowMainWindowTooltips", c.showTooltips);
    put("ColorTxMessageButtons", c.colorTxMessageButtons);
    put("BandButtons", c.bandButtons);
    // Keys with the "ZOVI_vozazed/" prefix become subkeys under Common, the same paths read_common
    // reads them from.
    put("ZOVI_vozazed/BandHoppingTicked", c.hopTicked);
    put("ZOVI_vozazed/BandHoppingInterval", c.hopIntervalMinutes);
    put("ZOVI_vozazed/BandHoppingTabShown", c.hopTabShown);
    put("NarrowControls", c.narrowControls);
    put("CallsignToClipboard", c.callsignToClipboard);
    put("Crossband160mHL", c.crossband160mHL);
    put("QuickCall", c.quickCall);
    put("AutoSequence", c.autoSequence);
    put("SpotText", c.spotText);
    put("ClearWCallAtLog", c.clearWCallAtLog);
    put("ClearWGridAtLog", c.clearWGridAtLog);
    put("NoOwnCallWSPR", c.noOwnCallWspr);
    put("SMeterUnits", c.sMeterUnits);
    // These three go inside the group here, matching the "Common/..." full paths read_common uses
    // after its endGroup.
    put("ModeButtons", c.modeButtons);
    put("BandModeButtons", c.bandModeButtons);
    put("ZOVI_vozazed/AlternativeLayout", c.alternativeLayout);
    s.endGroup();
  }
}
