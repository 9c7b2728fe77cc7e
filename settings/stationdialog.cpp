// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/stationdialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QModelIndex>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/bands.h"
#include "core/candidatekeyfilter.h"
#include "core/frequencydeltalineedit.h"

// The dialog is the parent of every widget and of the filter, so it owns them all; the filter is
// given both the bands and the station table, and the combo box shows its rows.
StationDialog::StationDialog(StationList const *stations, Bands *bands, QWidget *parent)
  : QDialog {parent}
  , m_freeBands {new CandidateKeyFilter {bands, stations, 0, 0, this}}
  , m_band {new QComboBox {this}}
  , m_offset {new FrequencyDeltaLineEdit {this}}
  , m_antenna {new QLineEdit {this}}
{
  setWindowTitle(QApplication::applicationName() + QStringLiteral(" - ") + tr("Add Station"));
  m_band->setObjectName(QStringLiteral("band_combo_box"));
  m_offset->setObjectName(QStringLiteral("offset_line_edit"));
  m_antenna->setObjectName(QStringLiteral("antenna_line_edit"));
  // The combo box lists the filter's rows rather than every band, and its current index is -1 when
  // the filter passes none.
  m_band->setModel(m_freeBands);

  auto *form = new QFormLayout;
  form->addRow(tr("&Band:"), m_band);
  form->addRow(tr("&Offset (MHz):"), m_offset);
  form->addRow(tr("&Antenna:"), m_antenna);

  auto *buttons = new QDialogButtonBox {this};
  m_ok = buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // With every band taken there is no row to add.
  auto const follow = [this] { m_ok->setEnabled(m_band->currentIndex() >= 0); };
  // Run on each change of selection and once now, so OK starts disabled when no band is offered.
  connect(m_band, QOverload<int>::of(&QComboBox::currentIndexChanged), this, follow);
  follow();

  auto *layout = new QVBoxLayout {this};
  layout->addLayout(form);
  layout->addWidget(buttons);

  // The usual station has no converter; later openings show the last offset.
  if (m_offset->text().isEmpty())
    m_offset->setText(QStringLiteral("0"));
}

int StationDialog::exec()
{
  // The table may have changed since the last opening.
  m_freeBands->set_active_key(QModelIndex {});
  // Checked here too, because currentIndexChanged is emitted only when the index changes, and the
  // refresh may leave it where it was.
  m_ok->setEnabled(m_band->currentIndex() >= 0);
  return QDialog::exec();
}

StationList::Station StationDialog::station() const
{
  // Meant to be read after exec() returns Accepted; OK cannot be pressed without a selected band,
  // so a band is then chosen.
  return {m_band->currentText(), m_offset->frequency_delta(), m_antenna->text()};
}
