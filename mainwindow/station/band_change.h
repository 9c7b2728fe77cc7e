// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_BAND_CHANGE_H
#define KOVA_MAINWINDOW_STATION_BAND_CHANGE_H

#include <functional>
#include <optional>

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTime>

// The decisions of a change of dial: the line ALL.TXT gets when the rig's
// dial moves, the second within the period at which the band changed, when
// the QSO history starts again, how the dial label tells the window's own
// band changes from the rig's, the steps of the dial's wheel and clicks,
// and the band scheduler's entries.
namespace band_change
{
  // "yyyyMMdd_hhmmss  <MHz> MHz  <mode> KOVA v<version>": the dial change
  // header of ALL.TXT, the MHz in their shortest form.
  QString dial_header_line(QDateTime const &utc, quint64 dialHz, QString const &mode,
                           QString const &version);

  // The second within the T/R period of the mode at which a band changed,
  // from the whole seconds of the UTC day.
  int period_phase(qint64 secondsOfDay, QString const &mode, int msk144Period);

  // A dial move of more than 1 MHz starts the QSO history again.
  bool resets_history(quint64 newDialHz, quint64 lastDialHz);

  // The dial (in kHz) is on one of the standard FT8 frequencies: from one
  // below to two above.
  bool on_standard_ft8(quint64 dialHz);

  // How the dial label sees the band of the frequency it shows.
  enum class Seen
  {
    same,      // the band shown already (or the combo's)
    unknown,   // no band before or now
    settling,  // the window's own change, still under way
    rig        // the rig moved to another band by itself
  };
  Seen classify(QString const &band, QString const &lastBand, QString const &comboText,
                bool ownChangeRecent);

  // A report of the rig in split: whether the transmit offset (XIT) is set
  // again. Always with PTT off; with PTT on only when the rig may be moved
  // now (transmitting: QSY allowed; else no PTT asked and none being
  // released) and the report is no band the rig went to by itself.
  struct XitReport
  {
    bool split {false};
    bool ptt {false};
    bool transmitting {false};
    bool qsyAllowed {false};
    bool pttBusy {false};
    Seen seen {Seen::same};
  };
  bool reapplies_xit(XitReport const &report);

  // The operator took the rig to another band while it sends in split that
  // the program emulates: the radio's one VFO, shown as the transmit
  // frequency, is on `band`, while the receive frequency the emulation
  // returns to after the transmission is still on `rxBand`. Whether the
  // receive frequency follows to the transmit VFO, so that the end of the
  // transmission leaves the radio where the operator took it. Only for a
  // band the rig went to by itself (never the window's own change still
  // settling, nor a dial the wheel holds) and only inside the band plan.
  struct SplitView
  {
    bool emulated {false};
    bool ptt {false};
    bool split {false};
    bool wheelHeld {false};
    Seen seen {Seen::same};
    QString band;
    QString rxBand;
  };
  bool emulated_split_follows(SplitView const &view);

  // The frequency the dial label shows. The rig's last report gives it:
  // its transmit frequency while it sends in split with a known one, else
  // its receive frequency. The window's dial stands in for a rig that has
  // reported none (0) and for the rig "None" while the receiver is off;
  // the dial the wheel holds, while it holds one, for both. Keyed in split
  // with that frequency still on the band shown last while the receive
  // frequency is on another band, the receive frequency is shown: the rig
  // went there (with the wheel held the shown dial stays).
  struct DialShown
  {
    // The rig's last report.
    bool ptt {false};
    bool split {false};
    quint64 rx {0};           // Hz, 0 none
    quint64 tx {0};           // Hz, 0 none
    quint64 dial {0};         // the window's dial
    bool windowDial {false};  // the rig "None" with the receiver off
    bool wheelHeld {false};
    quint64 pendingDial {0};  // the dial the wheel steps to, 0 none
    QString lastBand;
  };
  quint64 shown_dial(DialShown const &view, std::function<QString(quint64)> const &bandOf);

  // The step in Hz of a click or wheel notch over the dial label at x: the
  // 100 kHz and 10 kHz digits of the text (the seventh and sixth
  // characters from its end) step by those, every other place by 1 kHz.
  // advance(n) is the width of the first n characters; x0 where the text
  // starts.
  int step_at(QString const &text, std::function<int(int)> const &advance, int x0, int x);

  // Wheel notches from an angle collected so far plus a new delta (eighths
  // of a degree, 120 a notch): the notches to step and the angle kept.
  struct Wheel
  {
    int steps {0};
    int remainder {0};
  };
  Wheel wheel(int collected, int delta);

  // The dial a step lands on, or none when the step would leave the band
  // of base (bandOf gives the band of a frequency, empty outside all), go
  // to 0 or below, or start from no dial at all.
  std::optional<quint64> step_target(quint64 base, qint64 delta,
                                     std::function<QString(quint64)> const &bandOf);

  // One entry of the band scheduler: the frequency in MHz, a blank and the
  // mode ("14.074000 FT8"); a "*" in the frequency is ignored and a decimal
  // comma reads as a point. None when the frequency is not a positive
  // number of MHz: the dial never moves to 0 Hz on a bad entry.
  struct Qsy
  {
    QString mode;
    quint64 hz {0};
  };
  std::optional<Qsy> scheduler_entry(QString const &entry, bool mixed);

  // One of the band scheduler's five slots: the time of day as the
  // settings page stores it ("hh", "mm") and the entry to go to.
  struct Slot
  {
    QString hh;
    QString mm;
    QString band;
    bool mixed {false};
  };
  // The slot due at this moment, or -1: only in the second "01" of a
  // minute that is a multiple of five, with the scheduler on and Enable Tx
  // off; the slots count up to the first without an entry, and the first
  // whose time is the moment's hour and minute is taken.
  int due_slot(QList<Slot> const &entries, QTime const &utc, bool on, bool txEnabled);

  // The band buttons: a working frequency of the filtered list, the
  // frequencies that get a button (the preferred ones, or all when none is),
  // distinct and rising, the button's label and the MHz text of its tool
  // tip and its menu.
  struct BandRow
  {
    quint64 frequency {0};
    bool preferred {false};
  };
  QList<quint64> button_frequencies(QList<BandRow> const &rows);
  // The band name without its final "m" ("20m" 20, "70cm" stays), or the
  // MHz without trailing zeros when the band has more than one button or
  // none.
  QString button_label(quint64 f, QString const &band, bool ambiguous);
  // The MHz with at most `keep` trailing zeros left after the point, then
  // " MHz".
  QString button_mhz(quint64 f, int keep, QLocale const &locale);
}

#endif
