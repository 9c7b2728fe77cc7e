// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog's form and the live settings: what the form shows.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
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
}

void Configuration::impl::initialize_models()
{
#define KOVA_SHOW_SETTING(kind, access, accessor, member, key, default_value, low, high, control)  \
  show_value(this, control, member);
  KOVA_CONFIGURATION_SETTINGS(KOVA_SHOW_SETTING)
#undef KOVA_SHOW_SETTING
  bind_form();
}

void Configuration::impl::bind_form()
{
  if (auto *eqsl = named<QAbstractButton>(this, "eqsl_check_box"))
    eqsl->setEnabled(m_formState.eqsl_send_enabled);
  for (int slot = 0; slot < 5; ++slot) {
    auto const suffix = QString::number(slot + 1);
    auto const enable = [&](char const *stem, bool on) {
      if (auto *w = findChild<QWidget *>(QLatin1String {stem} + suffix))
        w->setEnabled(on);
    };
    enable("hhComboBox_", m_formState.sched_hour_enabled[slot]);
    enable("mmComboBox_", m_formState.sched_minute_enabled[slot]);
    enable("bandComboBox_", m_formState.sched_band_enabled[slot]);
    enable("band_mix_check_box_", m_formState.sched_mix_enabled[slot]);
    if (auto *mix = findChild<QAbstractButton *>(QStringLiteral("band_mix_check_box_") + suffix))
      mix->setChecked(m_formState.sched_mix_checked[slot]);
  }
  if (!m_formState.cq_color_button_text.isEmpty())
    if (auto *cq = named<QPushButton>(this, "pbCQmsg"))
      cq->setText(m_formState.cq_color_button_text);
}
