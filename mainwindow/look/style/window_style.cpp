// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/look/style/window_style.h"

#include "core/radio.h"
#include "decodes/qsohistory.h"

namespace window_style
{
  namespace
  {
    // This passes a light-form colour literal, with the style flag, to Radio::convert_dark.
    QString c(char const *light, bool dark)
    {
      return Radio::convert_dark(QLatin1String(light), dark);
    }

    // The template's %1, %2 and %3 take the text, background and border colours, in that order,
    // each converted for the style.
    QString three(char const *templ, char const *text, char const *background, char const *border,
                  bool dark)
    {
      // One pass, so that a colour text can never be taken for a marker.
      return QString::fromLatin1(templ).arg(c(text, dark), c(background, dark), c(border, dark));
    }

    // The on and off forms of each button differ only in the 5px border-radius of the on form.
    char const auto_seq_on[] =
        "QPushButton {color: %1;background: %2;border-style: solid;border-width: 1px;"
        "border-radius: 5px;border-color: %3;min-width: 5em;padding: 3px}";
    char const auto_seq_off[] =
        "QPushButton {color: %1;background: %2;border-style: solid;border-width: 1px;"
        "border-color: %3;min-width: 5em;padding: 3px}";
    char const enable_tx_on[] =
        "QPushButton {color: %1;background: %2;border-style: solid;border-width: 1px;"
        "border-radius: 5px;border-color: %3;min-width: 63px;padding: 0px}";
    char const enable_tx_off[] =
        "QPushButton {color: %1;background: %2;border-style: solid;border-width: 1px;"
        "border-color: %3;min-width: 63px;padding: 0px}";
    char const spot[] =
        "QPushButton {color: %1;background: %2;border-style: outset;border-width: 1px;"
        "border-color: %3;padding: 3px}";
    // Here %1 is the border, %2 the background and %3 the chunk colour.
    char const progress[] =
        "QProgressBar { border: 2px solid %1; border-radius: 5px; background: %2; text-align: "
        "center; } QProgressBar::chunk { background: %3; width: 1px; }";

    // This returns true for an empty string. usable_cq_word checks the size first, so it never
    // asks about one.
    bool ascii_letters(QString const &text)
    {
      for (auto const ch : text) {
        auto const u = ch.unicode();
        if (!((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')))
          return false;
      }
      return true;
    }

    bool usable_cq_word(QString const &word, bool is77)
    {
      // Any two-character word passes, whatever its characters. Words of three or four characters
      // pass only in 77-bit mode and only as ASCII letters. For example, "DX" always passes,
      // "POTA" passes only with is77, and "AB1" never passes.
      return word.size() == 2 ||
             (word.size() >= 3 && word.size() <= 4 && is77 && ascii_letters(word));
    }
  }

  QString auto_seq_sheet(bool on, bool single_shot, QString const &mode, bool dark)
  {
    // The text colour depends only on single_shot. The off background also depends on
    // messages_77bit(mode).
    auto const text = single_shot ? "#0000ff" : "#000000";
    if (on)
      return three(auto_seq_on, text, "#00ff00", "#000000", dark);
    return three(auto_seq_off, text, messages_77bit(mode) ? "#ffbbbb" : "#e0e0e0", "#808080", dark);
  }

  QString settings_pause_sheet(bool dark)
  {
    return three(enable_tx_on, "#000000", "#ffff76", "#000000", dark);
  }

  int auto_seq_label_number(int call_priority, bool search_cq, bool contest_excludes_search)
  {
    // For example, priority 3 with CQ search and no contest exclusion gives 7. Priorities 0 and 1
    // never get the 4 added.
    return call_priority + (call_priority >= 2 && search_cq && !contest_excludes_search ? 4 : 0);
  }

  QString enable_tx_sheet(bool enable_tx, bool wait_reply_armed, int wait_call_state, bool dark)
  {
    // The checks run in order: an enabled transmitter wins, then wait-call states 1 and 3, then
    // the wait-reply flag.
    if (enable_tx)
      return three(enable_tx_on, "#000000", "#ff3c3c", "#000000", dark);
    if (wait_call_state == 1 || wait_call_state == 3)
      return three(enable_tx_off, "#000000", "#ffa500", "#adadad", dark);
    return three(enable_tx_off, "#000000", wait_reply_armed ? "#ffff00" : "#dcdcdc", "#adadad",
                 dark);
  }

  QString spot_sheet(bool dx_call_hidden, bool dx_call_spotted, bool spotting_configured, bool dark)
  {
    // The first true flag picks the background. When none holds, the last colour is used.
    auto const background = dx_call_hidden        ? "#00ff00"
                            : dx_call_spotted     ? "#c4ffc4"
                            : spotting_configured ? "#c4c4ff"
                                                  : "#aabec8";
    return three(spot, "#000000", background, "#808080", dark);
  }

  QString send_message_sheet(bool dark)
  {
    return QStringLiteral("QPushButton{background: %1}").arg(c("#88ff88", dark));
  }

  QString rig_lamp_sheet(QString const &present, QString const &colour, bool dark)
  {
    // lastIndexOf finds the final "background", so only that rule and what follows it are
    // replaced. A sheet without one gets a fresh "QPushButton {" head.
    auto const cut = present.lastIndexOf(QLatin1String("background"));
    auto const head = cut >= 0 ? present.left(cut) : QStringLiteral("QPushButton {\n ");
    // The tail closes the brace that the head left open.
    return head + QStringLiteral("background: %1;\n color: %2;\n}")
                      .arg(Radio::convert_dark(colour, dark), c("#000000", dark));
  }

  QString dial_sheet(quint64 distance, bool dark)
  {
    // For example, 9999 Hz keeps the normal pair, while 10000 switches to the other pair.
    bool const off = distance >= 10000;
    return QStringLiteral("QLabel {font-family: MS Shell Dlg 2;font-size: 18pt;background: "
                          "%1;color: %2;}")
        .arg(
            Radio::convert_dark(off ? QStringLiteral("#ff0000") : QStringLiteral("#e1e1e1"), dark),
            Radio::convert_dark(off ? QStringLiteral("#000000") : QStringLiteral("#0000ff"), dark));
  }

  QString band_combo_oob_sheet(bool dark)
  {
    return QStringLiteral("QComboBox {color: %1; background-color : %2}")
        .arg(Radio::convert_dark(QStringLiteral("#ffff00"), dark),
             Radio::convert_dark(QStringLiteral("#ff0000"), dark));
  }

  QString label_background_sheet(QString const &colour, bool dark)
  {
    // An empty colour gives an empty sheet, rather than a rule with an empty background value.
    if (colour.isEmpty())
      return {};
    return QStringLiteral("QLabel{background: %1}").arg(Radio::convert_dark(colour, dark));
  }

  QString mode_label_colour(QString const &mode)
  {
    struct Row
    {
      char const *mode;
      char const *colour;
    };
    // These are exact, case-sensitive matches. Any mode not in this table gets the default colour.
    static Row const rows[] = {
        {"JT9", "#ff99cc"},    {"T10", "#aaffff"},  {"FT4", "#a99ee2"},      {"FT2", "#ffacda"},
        {"MSK144", "#ff6666"}, {"JT65", "#66ff66"}, {"JT9+JT65", "#ffff66"}, {"WSPR-2", "#ff66ff"},
    };
    for (auto const &row : rows)
      if (mode == QLatin1String(row.mode))
        return QLatin1String(row.colour);
    return QStringLiteral("#6699ff");
  }

  QString band_label_colour(QString const &colour, bool station_sync_holds_call)
  {
    return station_sync_holds_call ? QStringLiteral("#66ccff") : colour;
  }

  QString last_logged_colour(QString const &last_logged_call)
  {
    // Only whether a call was logged matters, not which call it was.
    return last_logged_call.isEmpty() ? QStringLiteral("#ffffff") : QStringLiteral("#7fff7f");
  }

  QString progress_sheet(bool transmitting, bool dark)
  {
    // The chunk colour is the only part that depends on transmitting.
    return three(progress, "#808080", "#ffffff", transmitting ? "#ff0000" : "#00ff00", dark);
  }

  QString tx_percent_sheet(bool waiting, bool dark)
  {
    // When nothing is waiting, the sheet is empty.
    return waiting ? QStringLiteral("QSpinBox{background: %1}").arg(c("#ffff00", dark))
                   : QString {};
  }

  QString swr_text(unsigned swr)
  {
    // Hundredths become two decimals: 153 gives "swr\n1.53" and 1234 gives "swr\n12.34". Zero
    // gives an empty text.
    return swr ? QStringLiteral("swr\n%1").arg(swr / 100.0, 0, 'f', 2) : QString {};
  }

  QString swr_sheet(unsigned swr, bool dark)
  {
    // Values up to 150 (1.5:1) get no sheet. Values from 151 to 200 get one background, and values
    // above 200 get another.
    if (swr <= 150)
      return {};
    return QStringLiteral("QLabel{color: %1; background-color: %2}")
        .arg(c("#000000", dark), c(swr <= 200 ? "#ffff00" : "#ff0000", dark));
  }

  QString dx_call_sheet(QString const &colour, bool dark)
  {
    return QStringLiteral("QLineEdit {color: %1; background: %2}")
        .arg(c("#000000", dark), Radio::convert_dark(colour, dark));
  }

  QString timing_lamp_style(int level, bool dark)
  {
    // Fixed pairs by style, not the dark conversion: the lamps must read
    // the same as the decode-status label beside them.
    static char const *const backgrounds[3][2] = {
        {"#c4f0c4", "#1e6a1e"}, {"#fff0b0", "#7a6a1e"}, {"#ffc4bc", "#8a2a1e"}};
    // Out-of-range levels return before the table is indexed, so backgrounds[level] stays in
    // bounds.
    if (level < 0 || level > 2)
      return QStringLiteral(
          "QLabel{border: 1px solid #808080; border-radius: 3px; padding: 1px 4px}");
    // dark picks the second column of the table, because a bool converts to 0 or 1.
    return QStringLiteral("QLabel{color: %1; background: %2; border: 1px solid %3; border-radius: "
                          "3px; padding: 1px 4px}")
        .arg(QLatin1String(dark ? "#ffffff" : "#000000"), QLatin1String(backgrounds[level][dark]),
             QLatin1String(dark ? "#000000" : "#808080"));
  }

  CqWordView cq_word_view(QString const &field_text, QString const &cq_word, bool typing,
                          bool messages_77bit, bool dark)
  {
    // The checks run in order: empty field, then typing, then validity. A word still being typed
    // is not judged.
    auto const background = field_text.isEmpty()                         ? "#ffffff"
                            : typing                                     ? "#fffa82"
                            : usable_cq_word(field_text, messages_77bit) ? "#82ff8c"
                                                                         : "#fffa82";
    CqWordView view;
    view.sheet = QStringLiteral("QLineEdit {background: %1}").arg(c(background, dark));
    // A one-character word leaves the caption unset. A longer word that is not usable falls back
    // to plain "CQ".
    if (cq_word.isEmpty())
      view.caption = QStringLiteral("CQ");
    else if (cq_word.size() == 1)
      view.caption.reset();
    else if (usable_cq_word(cq_word, messages_77bit))
      view.caption = QStringLiteral("CQ ") + cq_word;
    else
      view.caption = QStringLiteral("CQ");
    return view;
  }
}
