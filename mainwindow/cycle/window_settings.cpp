// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/cycle/window_settings.h"
#include "mainwindow/cycle/window_logging.h"
#include "network/foxverifier.h"
#include "settings/setting_values.h"

#include <algorithm>
#include <cmath>

#include <QSettings>

namespace window_settings
{
  namespace
  {
    // Both ends are inclusive: between(3, 3, 9) and between(9, 3, 9) are true, between(10, 3, 9)
    // is false.
    bool between(int value, int low, int high)
    {
      return value >= low && value <= high;
    }

    // A stored value the window cannot use is named, with what it uses
    // instead, so that an operator wondering why a choice came back
    // otherwise finds the reason.
    void replaced(QSettings const &s, char const *key, int used)
    {
      // The stored value is read again as text, so the warning shows what the file holds and not
      // the converted number. For example: "FT8threads=40 in [Common] is out of range, 0 used".
      qCWarning(lcMainWindow, "Settings: %s=%s in [%s] is out of range, %d used", key,
                qUtf8Printable(s.value(QLatin1String(key)).toString()), qUtf8Printable(s.group()),
                used);
    }

    // Reads an int and replaces a value outside [low, high] with fallback,
    // by the rule the settings library reads its numbers with.
    int ranged(QSettings &s, char const *key, int default_value, int low, int high, int fallback)
    {
      // This reads with no default, so an absent key stays invalid and never warns. Only a stored
      // value outside the range is reported. The returned value comes from
      // setting_values::ranged_int, which applies the default and the fallback.
      auto const stored = s.value(QLatin1String(key));
      if (stored.isValid() && !between(stored.toInt(), low, high))
        replaced(s, key, fallback);
      return setting_values::ranged_int(stored, default_value, low, high, fallback);
    }

    bool flag(QSettings &s, char const *key, bool default_value)
    {
      // A missing key gives default_value. A stored value goes through QVariant::toBool.
      return s.value(QLatin1String(key), default_value).toBool();
    }

    // A stored text other than exactly "true" or "false" gives `fixed`.
    bool strict_flag(QSettings &s, char const *key, bool fixed)
    {
      return setting_values::strict_bool(s.value(QLatin1String(key)), fixed);
    }

    bool msk_period_valid(int seconds)
    {
      // Only these four periods pass. Any other stored number, 0 included, fails.
      return seconds == 5 || seconds == 10 || seconds == 15 || seconds == 30;
    }
  }

  QString saved_mode_name(QString const &saved, QStringList const &modes, bool msk144_enabled)
  {
    // A name counts only if the mode table lists it. MSK144 also needs msk144_enabled, so a saved
    // "MSK144" falls through to "FT8" while it is disabled.
    auto const offered = [&](QString const &name) {
      return modes.contains(name) && (name != QLatin1String("MSK144") || msk144_enabled);
    };
    if (offered(saved))
      return saved;
    // For example, a saved "WSPR-15" that the table lacks becomes "WSPR-2", but only when "WSPR-2"
    // is itself offered.
    if (saved.startsWith(QLatin1String("WSPR")) && offered(QStringLiteral("WSPR-2")))
      return QStringLiteral("WSPR-2");
    // "FT8" is returned without checking `modes`.
    return QStringLiteral("FT8");
  }

  bool cq_word_valid(QString const &word)
  {
    // The length is counted in QChars: "DX" passes, "A" and "ASIA1" fail.
    if (word.size() < 2 || word.size() > 4)
      return false;
    // Only ASCII letters pass, so "N1" and any accented letter fail.
    return std::all_of(word.begin(), word.end(), [](QChar c) {
      return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
             (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    });
  }

  QStringList default_otp_urls()
  {
    // The list holds one entry, the verifier's built-in base address.
    return {QString::fromLatin1(FoxVerifier::default_base_url)};
  }

// A `bound` row expands to one BoundOption holding the member pointer. A `field` row expands to
// nothing, so the vector holds only the bound rows, in table order.
#define KOVA_BOUND_OPTION_bound(name, shown) BoundOption {shown, &Common::name},
#define KOVA_BOUND_OPTION_field(name, shown)
#define KOVA_BOUND_OPTION(kind, access, name, member, key, default_value, low, high, fallback,     \
                          shown, reader)                                                           \
  KOVA_BOUND_OPTION_##access(name, shown)

  std::vector<BoundOption> const &bound_options()
  {
    // The vector is built once, on the first call, and lives to program exit. Callers may keep the
    // reference.
    static std::vector<BoundOption> const options {KOVA_WINDOW_COMMON_SETTINGS(KOVA_BOUND_OPTION)};
    return options;
  }

#undef KOVA_BOUND_OPTION
#undef KOVA_BOUND_OPTION_field
#undef KOVA_BOUND_OPTION_bound

  int dt_center_stored(double seconds)
  {
    // For example, 1.239 s gives 123, and -0.015 s (-1.5 hundredths) gives -1.
    return static_cast<int>(std::trunc(seconds * 100.0));
  }

  void write_unless_default(QSettings &settings, QString const &key, QVariant const &value,
                            QVariant const &default_value)
  {
    // The comparison uses QVariant equality. A removed key makes the next read fall back to its
    // default again.
    if (value == default_value)
      settings.remove(key);
    else
      settings.setValue(key, value);
  }

  namespace
  {
    // Reading and writing one row of the table, by kind.
    bool read_flag(QSettings &s, char const *key, bool default_value, int, int, bool)
    {
      return flag(s, key, default_value);
    }
    bool read_strict_flag(QSettings &s, char const *key, bool default_value, int, int, bool)
    {
      return strict_flag(s, key, default_value);
    }
    bool read_sparse_flag(QSettings &s, char const *key, bool default_value, int, int, bool)
    {
      // This reads exactly like a flag; the sparseness applies only when writing.
      return flag(s, key, default_value);
    }
    int read_ranged(QSettings &s, char const *key, int default_value, int low, int high,
                    int fallback)
    {
      return ranged(s, key, default_value, low, high, fallback);
    }
    int read_msk_period(QSettings &s, char const *key, int default_value, int, int, int)
    {
      // An absent key gives the default, which passes. A stored 20 logs a warning and returns the
      // default, for example 30.
      auto const value = s.value(QLatin1String(key), default_value).toInt();
      if (msk_period_valid(value))
        return value;
      replaced(s, key, default_value);
      return default_value;
    }
    QString read_text(QSettings &s, char const *key, QString const &default_value, int, int,
                      QString const &)
    {
      return s.value(QLatin1String(key), default_value).toString();
    }
    bool read_derived_flag(QSettings &s, char const *key, bool, int, int, bool derived_default)
    {
      // The table's default is ignored. The fallback is an expression evaluated where the macro
      // expands, such as c.ft4BgEnsemble != 0, so the row must come after the rows it reads.
      return flag(s, key, derived_default);
    }
    bool read_seeded_flag(QSettings &s, char const *key, bool default_value, int, int, bool)
    {
      // The default is written into the file when the key is missing, so the key exists after the
      // first read.
      if (!s.contains(QLatin1String(key)))
        s.setValue(QLatin1String(key), default_value);
      return flag(s, key, default_value);
    }
    QString read_cq_word(QSettings &s, char const *key, QString const &default_value, int, int,
                         QString const &fallback)
    {
      auto const word = s.value(QLatin1String(key), default_value).toString();
      // An invalid word gives `fallback`, which is an empty QString in the table, not the default.
      return cq_word_valid(word) ? word : fallback;
    }

    // A number stored under a key no row reads (a legacy key), 0 when absent.
    int stored_int(QSettings &s, char const *key)
    {
      // The value is read only to derive a default; no write touches this key.
      return s.value(QLatin1String(key), 0).toInt();
    }

    // The default is ignored. It is kept in the signature so that every write_##kind has the same
    // shape.
    template <typename T>
    void write_plain(QSettings &s, char const *key, T const &value, T const &)
    {
      s.setValue(QLatin1String(key), value);
    }
    void write_flag(QSettings &s, char const *key, bool value, bool default_value)
    {
      write_plain(s, key, value, default_value);
    }
    void write_strict_flag(QSettings &s, char const *key, bool value, bool default_value)
    {
      write_plain(s, key, value, default_value);
    }
    void write_sparse_flag(QSettings &s, char const *key, bool value, bool default_value)
    {
      // Only the sparse_flag kind goes through write_unless_default. Every other kind always
      // writes.
      write_unless_default(s, QLatin1String(key), value, default_value);
    }
    void write_ranged(QSettings &s, char const *key, int value, int default_value)
    {
      write_plain(s, key, value, default_value);
    }
    void write_msk_period(QSettings &s, char const *key, int value, int default_value)
    {
      write_plain(s, key, value, default_value);
    }
    void write_text(QSettings &s, char const *key, QString const &value,
                    QString const &default_value)
    {
      write_plain(s, key, value, default_value);
    }
    void write_derived_flag(QSettings &s, char const *key, bool value, bool default_value)
    {
      write_plain(s, key, value, default_value);
    }
    void write_seeded_flag(QSettings &s, char const *key, bool value, bool default_value)
    {
      write_plain(s, key, value, default_value);
    }
    void write_cq_word(QSettings &s, char const *key, QString const &value,
                       QString const &default_value)
    {
      write_plain(s, key, value, default_value);
    }
  }

// The macro expands to an assignment per row and uses the names `c` and `s` from the calling
// function. Rows run in table order, so a derived_flag fallback sees the rows above it already
// filled.
#define KOVA_WINDOW_READ(kind, access, name, member, key, default_value, low, high, fallback,      \
                         shown, reader)                                                            \
  c.member = read_##kind(s, key, default_value, low, high, fallback);
// The default is built as the kind's own type, so the two arguments share one type. For example,
// int for ranged and QString for text.
#define KOVA_WINDOW_WRITE(kind, access, name, member, key, default_value, low, high, fallback,     \
                          shown, reader)                                                           \
  write_##kind(s, key, c.member, KOVA_WINDOW_TYPE_##kind {default_value});

  Common read_common(QSettings &s, QStringList const &modes, Contest const &contest,
                     bool has_fox_verifier)
  {
    Common c;
    // Every key below is relative to "Common". The caller must have no group open, or the keys
    // nest under it.
    s.beginGroup(QStringLiteral("Common"));
    KOVA_WINDOW_COMMON_SETTINGS(KOVA_WINDOW_READ)

    // The rules of their own; some take their default from a row above.
    namespace k = common_keys;
    // The mode is read once. modeAsSaved and mode start equal, and only `mode` takes the contest
    // correction.
    auto const stored_mode = s.value(QLatin1String(k::mode.key), QStringLiteral("FT8")).toString();
    c.modeAsSaved = saved_mode_name(stored_mode, modes, c.msk144Enabled);
    c.mode = saved_mode_name(stored_mode, modes, c.msk144Enabled);
    // While a contest is in force, any mode other than FT8 becomes FT8. FT4 is the exception and
    // stays FT4 when the contest is not ft8_only. For example, "MSK144" gives "FT8".
    if (contest.in_force && c.mode != QLatin1String("FT8") &&
        (contest.ft8_only || c.mode != QLatin1String("FT4")))
      c.mode = QStringLiteral("FT8");
    c.modeTx = c.mode == QLatin1String("JT9+JT65") ? QStringLiteral("JT65") : c.mode;
    // The default comes from answerWorkedB4, which the table rows above have already read.
    c.parkedAnswerWorkedB4 = flag(s, k::parkedAnswerWorkedB4.key, c.answerWorkedB4);
    // The obsolete keys are removed on every read. write_common never writes them, so they stay
    // gone.
    s.remove(QStringLiteral("ContestUiHound"));
    for (auto const *obsolete :
         {"ContestUiAutoSeq", "ContestUiCallMode", "ContestUiCallPrioCQ", "ContestUiSingleShot"})
      s.remove(QLatin1String(obsolete));
    c.parkedMode = s.value(QLatin1String(k::parkedMode.key), QString {}).toString();
    // An empty parked mode stays empty. Any other value is checked like `mode` and may become
    // "FT8".
    if (!c.parkedMode.isEmpty())
      c.parkedMode = saved_mode_name(c.parkedMode, modes, c.msk144Enabled);
    // Out-of-range values are clamped without a warning: a stored 0 gives 1, and 500 gives 100.
    c.superFoxTol = std::clamp(s.value(QLatin1String(k::superFoxTol.key), 50).toInt(), 1, 100);
    c.superFoxFreq =
        std::clamp(s.value(QLatin1String(k::superFoxFreq.key), 750).toInt(), 200, 3000);
    // Without a verifier, the member keeps default_otp_urls(). write_common then removes "OTPUrl",
    // because the list equals the default.
    if (has_fox_verifier)
      c.otpUrls = s.value(QLatin1String(k::otpUrls.key), default_otp_urls()).toStringList();
    c.parkedHideFTContest = flag(s, k::parkedHideFTContest.key, c.hideFTContest);

    // The legacy "FT8FullBandDecode" sets the default: true gives 10, false gives 0, absent gives
    // 2. A stored "FT8DecodeBandwidth" still wins, and outside 0..13 it gives 2.
    int bandwidth_default = 2;
    if (s.contains(QStringLiteral("FT8FullBandDecode")))
      bandwidth_default = flag(s, "FT8FullBandDecode", true) ? 10 : 0;
    c.decodeBandwidth = ranged(s, k::decodeBandwidth.key, bandwidth_default, 0, 13, 2);
    // -99 marks an absent key, which takes the legacy "FT4Dither" (1 or 0). A stored -1, -2 or
    // 0..6 is kept. Anything else, such as 7, becomes 0 without a warning.
    c.ft4EnsembleEffort = s.value(QLatin1String(k::ft4EnsembleEffort.key), -99).toInt();
    auto const dither = flag(s, "FT4Dither", false) ? 1 : 0;
    if (c.ft4EnsembleEffort == -99)
      c.ft4EnsembleEffort = dither;
    else if (c.ft4EnsembleEffort != -1 && c.ft4EnsembleEffort != -2 &&
             !between(c.ft4EnsembleEffort, 0, 6))
      c.ft4EnsembleEffort = 0;
    // The legacy "FT8Ensemble" sets the default: true gives -1, false gives 0. A stored value
    // outside -2..5 gives 0.
    c.ft8EnsembleEffort =
        ranged(s, k::ft8EnsembleEffort.key, flag(s, "FT8Ensemble", false) ? -1 : 0, -2, 5, 0);
    c.ft8BgClassicCycles = s.value(QLatin1String(k::ft8BgClassicCycles.key), 6).toInt();
    // 0 and 3..9 are kept; a 1 or a 12, for example, becomes 6.
    if (c.ft8BgClassicCycles != 0 && !between(c.ft8BgClassicCycles, 3, 9))
      c.ft8BgClassicCycles = 6;
    // The stored value is in hundredths, -200..250, so a stored 125 becomes 1.25 s. write_common
    // turns it back with dt_center_stored.
    c.dtCenter = ranged(s, k::dtCenter.key, 0, -200, 250, 0) / 100.0;

    c.dialFreq = s.value(QLatin1String(k::dialFreq.key), quint64 {14076000}).toULongLong();
    // An absent key gives an invalid QVariant, which converts to an empty hash. The same holds for
    // the list below.
    c.pwrBandTxMemory = s.value(QLatin1String(k::pwrBandTxMemory.key)).toHash();
    c.pwrBandTuneMemory = s.value(QLatin1String(k::pwrBandTuneMemory.key)).toHash();
    c.hopTicked = s.value(QLatin1String(k::hopTicked.key)).toStringList();
    // Any value other than 1, absence included, gives 2.
    c.hopIntervalMinutes =
        s.value(QLatin1String(k::hopIntervalMinutes.key), 2).toInt() == 1 ? 1 : 2;
    s.endGroup();
    return c;
  }

  void write_common(QSettings &s, Common const &c)
  {
    s.beginGroup(QStringLiteral("Common"));
    // The table rows are written first, each by its kind's writer. The ruled values follow by
    // hand.
    KOVA_WINDOW_COMMON_SETTINGS(KOVA_WINDOW_WRITE)

    namespace k = common_keys;
    auto put = [&s](setting_keys::Key const &row, QVariant const &value) {
      s.setValue(QLatin1String(row.key), value);
    };
    // This removes the key while it holds its default. superFoxTol, superFoxFreq and otpUrls use
    // it, and with the three sparse_flag rows that makes the six keys the header counts.
    auto sparse = [&s](setting_keys::Key const &row, QVariant const &value,
                       QVariant const &default_value) {
      write_unless_default(s, QLatin1String(row.key), value, default_value);
    };
    put(k::mode, c.mode);
    put(k::modeTx, c.modeTx);
    put(k::parkedAnswerWorkedB4, c.parkedAnswerWorkedB4);
    put(k::parkedMode, c.parkedMode);
    sparse(k::superFoxTol, c.superFoxTol, 50);
    sparse(k::superFoxFreq, c.superFoxFreq, 750);
    sparse(k::otpUrls, c.otpUrls, default_otp_urls());
    put(k::parkedHideFTContest, c.parkedHideFTContest);
    put(k::decodeBandwidth, c.decodeBandwidth);
    put(k::ft4EnsembleEffort, c.ft4EnsembleEffort);
    put(k::ft8EnsembleEffort, c.ft8EnsembleEffort);
    put(k::ft8BgClassicCycles, c.ft8BgClassicCycles);
    // Seconds go back to hundredths: 1.25 is written as 125.
    put(k::dtCenter, dt_center_stored(c.dtCenter));
    put(k::dialFreq, c.dialFreq);
    put(k::pwrBandTxMemory, c.pwrBandTxMemory);
    put(k::pwrBandTuneMemory, c.pwrBandTuneMemory);
    put(k::hopTicked, c.hopTicked);
    // The legacy keys read above ("FT8FullBandDecode", "FT4Dither", "FT8Ensemble",
    // "FT8BackgroundEffort") are never written here.
    put(k::hopIntervalMinutes, c.hopIntervalMinutes);
    s.endGroup();
  }

  Main read_main(QSettings &s)
  {
    Main c;
    s.beginGroup(QStringLiteral("MainWindow"));
    // This table has only flag, cq_word and text rows, so no row depends on another.
    KOVA_WINDOW_MAIN_SETTINGS(KOVA_WINDOW_READ)
    s.endGroup();
    return c;
  }

  void write_main(QSettings &s, Main const &c)
  {
    s.beginGroup(QStringLiteral("MainWindow"));
    // Every row is written with write_plain, so the group keeps all of its keys even at their
    // defaults.
    KOVA_WINDOW_MAIN_SETTINGS(KOVA_WINDOW_WRITE)
    s.endGroup();
  }
}
