// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/frequencydialog.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/frequencylineedit.h"

FrequencyDialog::FrequencyDialog(IARURegions *regions, QAbstractItemModel *modes, QWidget *parent)
  : QDialog {parent}
  , m_region {new QComboBox {this}}
  , m_mode {new QComboBox {this}}
  , m_frequency {new FrequencyLineEdit {this}}
{
  setWindowTitle(QApplication::applicationName() + QStringLiteral(" - ") + tr("Add Frequency"));
  m_region->setObjectName(QStringLiteral("region_combo_box"));
  m_mode->setObjectName(QStringLiteral("mode_combo_box"));
  m_frequency->setObjectName(QStringLiteral("frequency_line_edit"));
  m_region->setModel(regions);
  m_mode->setModel(modes);

  auto *form = new QFormLayout;
  form->addRow(tr("IARU &Region:"), m_region);
  form->addRow(tr("&Mode:"), m_mode);
  form->addRow(tr("&Frequency (MHz):"), m_frequency);

  auto *buttons = new QDialogButtonBox {QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this};
  m_ok = buttons->button(QDialogButtonBox::Ok);
  // The ampersands give the buttons keyboard accelerators, like the form labels above.
  m_ok->setText(tr("&OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(tr("&Cancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // A row without a frequency would be a row at 0 Hz.
  m_ok->setEnabled(false);
  // Re-checked on every edit: hasAcceptableInput follows the edit's validator or input mask, so OK
  // is enabled only while the text passes them.
  connect(m_frequency, &QLineEdit::textChanged, this,
          [this] { m_ok->setEnabled(m_frequency->hasAcceptableInput()); });

  // Giving the layout the dialog installs it there; the form's widgets and the buttons end up laid
  // out through it.
  auto *layout = new QVBoxLayout {this};
  layout->addLayout(form);
  layout->addWidget(buttons);
}

FrequencyList_v2::Item FrequencyDialog::item() const
{
  // Mode and region are resolved from the combos' current text through Modes::value and
  // IARURegions::value; the final false is the preferred flag.
  return {m_frequency->frequency(), Modes::value(m_mode->currentText()),
          IARURegions::value(m_region->currentText()), false};
}
