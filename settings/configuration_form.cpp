// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog's form and the live settings: what the form shows.
#include <utility>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>

#include "settings/configuration_impl.h"
#include "settings/logging.h"
#include "settings/setting_table.h"
#include "ui_configuration.h"

namespace
{
  // The control a row of the settings table names; rows without one, and
  // controls the form does not (yet) hold, show nothing.
  template <typename W>
  W *named(QObject *form, char const *name)
  {
    return *name ? form->findChild<W *>(QLatin1String {name}) : nullptr;
  }

  void show_value(QObject *form, char const *name, bool on)
  {
    if (auto *box = named<QAbstractButton>(form, name))
      box->setChecked(on);
  }

  void show_value(QObject *form, char const *name, int value)
  {
    if (auto *spin = named<QSpinBox>(form, name))
      spin->setValue(value);
  }

  void show_value(QObject *form, char const *name, quint16 port)
  {
    show_value(form, name, static_cast<int>(port));
  }

  void show_value(QObject *form, char const *name, QString const &text)
  {
    if (auto *edit = named<QLineEdit>(form, name))
      edit->setText(text);
    else if (auto *combo = named<QComboBox>(form, name))
      combo->setCurrentText(text);
  }

  bool read_value(QObject *form, char const *name, bool &on)
  {
    auto *box = named<QAbstractButton>(form, name);
    if (box)
      on = box->isChecked();
    return box;
  }

  bool read_value(QObject *form, char const *name, int &value)
  {
    auto *spin = named<QSpinBox>(form, name);
    if (spin)
      value = spin->value();
    return spin;
  }

  bool read_value(QObject *form, char const *name, quint16 &port)
  {
    int value {};
    if (!read_value(form, name, value) || value < 0 || value > 65535)
      return false;
    port = static_cast<quint16>(value);
    return true;
  }

  bool read_value(QObject *form, char const *name, QString &text)
  {
    if (auto *edit = named<QLineEdit>(form, name)) {
      text = edit->text();
      return true;
    }
    if (auto *combo = named<QComboBox>(form, name)) {
      text = combo->currentText();
      return true;
    }
    return false;
  }

  // The sequencer's four counters: the switch and the count of each.
  char const *const counter_switches[] = {"answerCQCount_checkBox", "answerInCallCount_checkBox",
                                          "sentRReportCount_checkBox", "sentRR7373Count_checkBox"};
  char const *const counter_limits[] = {"sbAnswerCQCounter", "sbAnswerInCallCounter",
                                        "sbSentRReportCounter", "sbSentRR7373Counter"};
  // In the order of the phantom-decode switches.
  char const *const phantom_boxes[] = {
      "phantomDecodeGridMark_check_box",     "phantomDecodeGridNoAnswer_check_box",
      "phantomDecodeRoverMark_check_box",    "phantomDecodeRoverNoAnswer_check_box",
      "phantomDecodePortableMark_check_box", "phantomDecodeWhereMark_check_box"};

  // What the form showed of each setting when it was filled: OK takes a
  // control's value only when the operator changed it, so a stored value
  // the control cannot show (outside its range, say) is kept as it is.
  template <typename T>
  void remember_shown(QObject *form, char const *name, QHash<QString, QVariant> &shown)
  {
    T value {};
    if (read_value(form, name, value))
      shown.insert(QLatin1String {name}, QVariant::fromValue(value));
  }

  template <typename T>
  void commit_value(QObject *form, char const *name, QHash<QString, QVariant> const &shown,
                    T &member)
  {
    T now {};
    if (!read_value(form, name, now))
      return;
    auto const was = shown.find(QLatin1String {name});
    if (was != shown.end() && was->value<T>() == now)
      return;
    member = now;
  }
}

void Configuration::impl::wire_form()
{
  // What may be typed into the free-text fields; anything else is refused
  // at the key press.
  static QString const grid_pattern =
      QStringLiteral("[A-Ra-r]{1,1}|[A-Ra-r]{2,2}|[A-Ra-r]{2,2}[0-9]{1,1}|[A-Ra-r]{2,2}[0-9]{2,2}|"
                     "[A-Ra-r]{2,2}[0-9]{2,2}[A-Xa-x]{1,1}|[A-Ra-r]{2,2}[0-9]{2,2}[A-Xa-x]{2,2}|"
                     "[A-Ra-r]{2,2}[0-9]{2,2}[A-Xa-x]{2,2}[0-9]{1,1}|[A-Ra-r]{2,2}[0-9]{2,2}[A-Xa-"
                     "x]{2,2}[0-9]{2,2}|"
                     "[A-Ra-r]{2,2}[0-9]{2,2}[A-Xa-x]{2,2}[0-9]{2,2}[A-Xa-x]{1,1}|"
                     "[A-Ra-r]{2,2}[0-9]{2,2}[A-Xa-x]{2,2}[0-9]{2,2}[A-Xa-x]{2,2}");
  std::pair<QLineEdit *, QString> const fields[] = {
      {ui->callsign_line_edit, QStringLiteral("[A-Za-z0-9/-]+")},
      {ui->grid_line_edit, grid_pattern},
      {ui->logTime_line_edit, QStringLiteral("[0-9]+")},
      {ui->content_line_edit, QStringLiteral("[A-Za-z0-9,]+")},
      {ui->countries_line_edit, QStringLiteral("[A-Za-z0-9,/*]+")},
      {ui->callsigns_line_edit, QStringLiteral("[A-Za-z0-9,]+")},
  };
  for (auto const &[edit, pattern] : fields)
    edit->setValidator(new QRegularExpressionValidator {QRegularExpression {pattern}, this});

  // Each radio button stands for the number of the value it chooses.
  std::pair<QAbstractButton *, int> const ids[] = {
      {ui->CAT_default_bit_radio_button, 9},
      {ui->CAT_7_bit_radio_button, 7},
      {ui->CAT_8_bit_radio_button, 8},
      {ui->CAT_default_stop_bit_radio_button, 3},
      {ui->CAT_one_stop_bit_radio_button, 1},
      {ui->CAT_two_stop_bit_radio_button, 2},
      {ui->CAT_handshake_default_radio_button, 0},
      {ui->CAT_handshake_none_radio_button, 1},
      {ui->CAT_handshake_xon_radio_button, 2},
      {ui->CAT_handshake_hardware_radio_button, 3},
      {ui->PTT_VOX_radio_button, 0},
      {ui->PTT_CAT_radio_button, 1},
      {ui->PTT_DTR_radio_button, 2},
      {ui->PTT_RTS_radio_button, 3},
      {ui->TX_source_mic_radio_button, 0},
      {ui->TX_source_data_radio_button, 1},
      {ui->mode_none_radio_button, 0},
      {ui->mode_USB_radio_button, 1},
      {ui->mode_data_radio_button, 2},
      {ui->split_none_radio_button, 0},
      {ui->split_rig_radio_button, 1},
      {ui->split_emulate_radio_button, 2},
  };
  for (auto const &[button, id] : ids)
    if (auto *group = button->group())
      group->setId(button, id);

  // A filter with an empty list filters nothing: its switch waits for a list.
  std::pair<QAbstractButton *, QString const *> const filters[] = {
      {ui->enableContent_check_box, &m_content},
      {ui->enableCountryFilter_check_box, &m_countries},
      {ui->enableCallsignFilter_check_box, &m_callsigns},
  };
  for (auto const &[box, list] : filters)
    if (list->isEmpty()) {
      box->setChecked(false);
      box->setEnabled(false);
    }
}

void Configuration::impl::initialize_models()
{
  // Each piece reads what the earlier ones set: the rig list before the
  // rig's parameters, the staged lists before the schedule's bands, the
  // staged flags before the samples and the tier boxes, the activity's
  // lock after the options it locks.
  m_shownValues.clear();
  fill_port_list();
#define KOVA_SHOW_SETTING(kind, access, accessor, member, key, default_value, low, high, fallback, \
                          control, reader)                                                         \
  show_value(this, control, member);                                                               \
  remember_shown<decltype(member)>(this, control, m_shownValues);
  KOVA_CONFIGURATION_SETTINGS(KOVA_SHOW_SETTING)
#undef KOVA_SHOW_SETTING
  show_value(this, "grid_line_edit", m_myGrid);
  remember_shown<QString>(this, "grid_line_edit", m_shownValues);
  fill_station();
  // The samples show and hide by the staged tier options.
  stage_tiers();
  fill_colours();
  ui->useDarkStyle_check_box->setChecked(m_useDarkStyle);
  for (int i = 0; i < 4; ++i) {
    show_value(this, counter_switches[i], m_counterSwitch[i]);
    remember_shown<bool>(this, counter_switches[i], m_shownValues);
    show_value(this, counter_limits[i], m_counterLimit[i]);
    remember_shown<int>(this, counter_limits[i], m_shownValues);
  }
  fill_lists();
  fill_schedule();
  fill_general();
  // The grid and blue markers mean something only with the call and red
  // markers on; what they show then is what OK compares with.
  show_dependent(ui->gridNotif_check_box, m_gridNotif, m_callNotif);
  show_dependent(ui->blueMarker_check_box, m_blueMarker, m_redMarker);
  for (auto const *name : {"gridNotif_check_box", "blueMarker_check_box"})
    remember_shown<bool>(this, name, m_shownValues);
  fill_tiers();
  ui->type_2_msg_gen_combo_box->setCurrentIndex(static_cast<int>(m_type2MsgGen));
  m_shownValues.insert(QStringLiteral("type_2_msg_gen_combo_box"),
                       ui->type_2_msg_gen_combo_box->currentIndex());
  fill_rig();
  if (auto *mode = ui->TX_mode_button_group->button(static_cast<int>(m_dataMode)))
    mode->setChecked(true);
  m_shownValues.insert(QStringLiteral("TX_mode_button_group"),
                       ui->TX_mode_button_group->checkedId());
  for (int i = 0; i < 6; ++i) {
    show_value(this, phantom_boxes[i], m_phantom[i]);
    remember_shown<bool>(this, phantom_boxes[i], m_shownValues);
  }
  on_phantomDecodeGridMark_check_box_toggled(m_phantom[0]);
  on_phantomDecodeRoverMark_check_box_toggled(m_phantom[2]);
  stage_macros();
  bind_form();
  // The password only ever reaches the masked field and the keychain.
  ui->eqslpasswd_edit->setText(m_eqslPasswd);
  remember_shown<QString>(this, "eqslpasswd_edit", m_shownValues);
  show_eqsl_box();
  // Last: the rig's enabling reads every control set above.
  fill_rig_invariants();
}

void Configuration::impl::show_dependent(QAbstractButton *box, bool on, bool master)
{
  box->setChecked(on && master);
  box->setEnabled(master);
}

void Configuration::impl::on_callNotif_check_box_clicked(bool on)
{
  show_dependent(ui->gridNotif_check_box, m_gridNotif, on);
}

void Configuration::impl::on_redMarker_check_box_clicked(bool on)
{
  show_dependent(ui->blueMarker_check_box, m_blueMarker, on);
}

void Configuration::impl::show_eqsl_box()
{
  // Sending to eQSL is offered once the user, the password and the
  // nickname are all there; it then shows the setting in force.
  auto const complete = !ui->eqsluser_edit->text().isEmpty() &&
                        !ui->eqslpasswd_edit->text().isEmpty() &&
                        !ui->eqslnick_edit->text().isEmpty();
  ui->eqsl_check_box->setEnabled(complete);
  ui->eqsl_check_box->setChecked(complete && m_sendToEqsl);
}

void Configuration::impl::on_eqsluser_edit_textEdited(QString const &)
{
  show_eqsl_box();
}

void Configuration::impl::on_eqslpasswd_edit_textEdited(QString const &)
{
  show_eqsl_box();
}

void Configuration::impl::on_eqslnick_edit_textEdited(QString const &)
{
  show_eqsl_box();
}

void Configuration::impl::commit_form()
{
#define KOVA_COMMIT_SETTING(kind, access, accessor, member, key, default_value, low, high,         \
                            fallback, control, reader)                                             \
  commit_value(this, control, m_shownValues, member);
  KOVA_CONFIGURATION_SETTINGS(KOVA_COMMIT_SETTING)
#undef KOVA_COMMIT_SETTING
  commit_value(this, "grid_line_edit", m_shownValues, m_myGrid);
  for (int i = 0; i < 4; ++i) {
    commit_value(this, counter_switches[i], m_shownValues, m_counterSwitch[i]);
    commit_value(this, counter_limits[i], m_shownValues, m_counterLimit[i]);
  }
  for (int i = 0; i < 6; ++i)
    commit_value(this, phantom_boxes[i], m_shownValues, m_phantom[i]);
  // Choices by number: taken when the operator changed them.
  auto const changed = [this](char const *name, int now) {
    return now >= 0 && m_shownValues.value(QLatin1String {name}).toInt() != now;
  };
  if (auto const index = ui->type_2_msg_gen_combo_box->currentIndex();
      changed("type_2_msg_gen_combo_box", index))
    m_type2MsgGen = static_cast<Configuration::Type2MsgGen>(index);
  if (auto const id = ui->TX_mode_button_group->checkedId(); changed("TX_mode_button_group", id))
    m_dataMode = static_cast<Configuration::DataMode>(id);
  m_sendToEqsl = ui->eqsl_check_box->isChecked() && !ui->eqsluser_edit->text().isEmpty() &&
                 !ui->eqslpasswd_edit->text().isEmpty() && !ui->eqslnick_edit->text().isEmpty();
  commit_value(this, "eqslpasswd_edit", m_shownValues, m_eqslPasswd);
}

// A "do not answer" switch means something only while its mark is on.
void Configuration::impl::on_phantomDecodeGridMark_check_box_toggled(bool on)
{
  ui->phantomDecodeGridNoAnswer_check_box->setEnabled(on);
}

void Configuration::impl::on_phantomDecodeRoverMark_check_box_toggled(bool on)
{
  ui->phantomDecodeRoverNoAnswer_check_box->setEnabled(on);
}

void Configuration::impl::bind_form()
{
  if (!ui)
    return;
  if (!m_formState.cq_color_button_text.isEmpty())
    ui->pbCQmsg->setText(m_formState.cq_color_button_text);
}

namespace
{
  // Sets the field's text without moving the operator's cursor.
  void normalise(QLineEdit *edit, QString const &wanted)
  {
    if (!edit || edit->text() == wanted)
      return;
    auto const cursor = edit->cursorPosition();
    edit->setText(wanted);
    edit->setCursorPosition(cursor);
  }
}

void Configuration::impl::on_callsign_line_edit_textChanged(QString const &text)
{
  normalise(ui->callsign_line_edit, text.toUpper());
}

void Configuration::impl::on_grid_line_edit_textChanged(QString const &text)
{
  normalise(ui->grid_line_edit, text.left(4).toUpper() + text.mid(4).toLower());
}
