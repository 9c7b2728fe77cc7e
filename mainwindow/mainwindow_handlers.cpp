// Handlers that the constructor connects in place: splitter moves, the
// decoded-text font, right clicks on buttons, the message edits, and the
// window's own show and change events.

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>

#include "core/fontstyle.h"
#include "decodes/displaytext.h"
#include "mainwindow/altlayout.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/window_geometry.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

void MainWindow::setupHandlers()
{
  connect(ui->splitter, &QSplitter::splitterMoved, this, [this] {
    if (!m_settingSplit)
      QTimer::singleShot(0, this, [this] { rememberSplitRatio(); });
  });
  if (m_config) {
    connect(m_config.get(), &Configuration::decoded_text_font_changed, this,
            &MainWindow::setDecodedTextFont);
    setDecodedTextFont(m_config->decoded_text_font());
  }
  ui->HoundButton->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ui->HoundButton, &QWidget::customContextMenuRequested, this, [this] {
    if (ui->actionSuperFox_mode->isEnabled())
      ui->actionSuperFox_mode->toggle();
  });
  ui->enableTxButton->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ui->enableTxButton, &QWidget::customContextMenuRequested, this,
          [this] { ui->actionWait_and_Call->toggle(); });
  if (auto *edit = ui->tx5->lineEdit())
    connect(edit, &QLineEdit::editingFinished, this,
            [this, edit] { on_tx5_currentTextChanged(edit->text()); });
  if (auto *edit = ui->freeTextMsg->lineEdit())
    connect(edit, &QLineEdit::editingFinished, this,
            [this, edit] { on_freeTextMsg_currentTextChanged(edit->text()); });
  setupBandwidthActions();
  setupCompanion();
}

void MainWindow::setDecodedTextFont(QFont const &font)
{
  ui->decodedTextBrowser->setContentFont(font);
  ui->decodedTextBrowser2->setContentFont(font);
  // Each change appends a rule; the last one wins.
  auto const rule = QStringLiteral("QLabel {") + font_as_stylesheet(font) + QStringLiteral("}");
  auto const height = QFontMetrics {font}.height();
  for (auto *label : {ui->decodedTextLabel, ui->decodedTextLabel2}) {
    label->setStyleSheet(label->styleSheet() + rule);
    label->setMinimumHeight(height);
    label->setMaximumHeight(height);
  }
  fitDecodeLabels();
  updateGeometry();
}

void MainWindow::fitDecodeLabels()
{
  // Each header exactly as high as its text in the decoded-text font.
  auto const font = m_config ? m_config->decoded_text_font() : ui->decodedTextLabel->font();
  auto const minimum = QFontMetrics {font}.height();
  for (auto *label : {ui->decodedTextLabel, ui->decodedTextLabel2}) {
    auto const height = window_geometry::text_height(label->text(), font, minimum);
    if (height != label->maximumHeight()) {
      label->setMinimumHeight(height);
      label->setMaximumHeight(height);
    }
  }
}

void MainWindow::showEvent(QShowEvent *event)
{
  QMainWindow::showEvent(event);
  if (!m_firstShowDone) {
    m_firstShowDone = true;
    QTimer::singleShot(0, this, [this] { rememberSplitRatio(); });
  }
}

void MainWindow::changeEvent(QEvent *event)
{
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
    QTimer::singleShot(0, this, [this] {
      applyPaneFloor();
      if (m_altLayout)
        m_altLayout->fitRows();
    });
}
