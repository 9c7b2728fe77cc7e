// The update indication: a pulsing button in the menu bar's corner while a
// newer version is known, and the answers to an open check.

#include <QAction>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/kovamessagebox.h"
#include "core/version.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/update_indication.h"
#include "network/updatechecker.h"
#include "ui_mainwindow.h"

// Outside any namespace, as the resource's own initialiser is.
static void init_window_resources()
{
  Q_INIT_RESOURCE(mainwindow);
}

namespace
{
  // Where the support button takes the operator.
  constexpr char const donation_url[] = "https://kova-radio.org/support";
}

void MainWindow::setupUpdates(QNetworkAccessManager *network)
{
  init_window_resources();
  // The menu bar's corner holds the update and the support button side by
  // side, on the menu bar's own background.
  auto *corner = new QWidget {menuBar()};
  corner->setObjectName(QStringLiteral("menuCorner"));
  corner->setStyleSheet(QStringLiteral("#menuCorner {background: transparent;}"));
  auto *cornerLayout = new QHBoxLayout {corner};
  cornerLayout->setContentsMargins(0, 0, 0, 0);
  cornerLayout->setSpacing(0);
  m_updateButton = new QToolButton {corner};
  m_updateButton->setObjectName(QStringLiteral("updateButton"));
  m_updateButton->setAutoRaise(true);
  m_updateButton->setCursor(Qt::PointingHandCursor);
  m_updateButton->setFixedWidth(28);
  m_updateButton->setIconSize(QSize {28, 28});
  auto policy = m_updateButton->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  m_updateButton->setSizePolicy(policy);
  m_updateButton->setToolTip(tr("New update available"));
  cornerLayout->addWidget(m_updateButton);
  auto *support = new QToolButton {corner};
  support->setObjectName(QStringLiteral("supportButton"));
  support->setAutoRaise(true);
  support->setCursor(Qt::PointingHandCursor);
  support->setToolTip(tr("Support ZOVI_vozazed: the donation page of its makers"));
  support->setIcon(QIcon {m_darkStyle ? QStringLiteral(":/support_cup_dark.png")
                                      : QStringLiteral(":/support_cup_light.png")});
  cornerLayout->addWidget(support);
  connect(support, &QToolButton::clicked, this,
          [] { QDesktopServices::openUrl(QUrl {QString::fromLatin1(donation_url)}); });
  menuBar()->setCornerWidget(corner, Qt::TopRightCorner);
  connect(m_updateButton, &QToolButton::clicked, ui->actionCheck_for_updates, &QAction::trigger);
  paintUpdateIcon(0);
  m_updateButton->hide();

  m_updatePulseTimer.setInterval(80);
  connect(&m_updatePulseTimer, &QTimer::timeout, this,
          [this] { paintUpdateIcon(updatePulsePhase()); });

  if (!network)
    return;
  m_updateChecker = new UpdateChecker {network, QStringLiteral("ZOVI_vozazed/") + version(), this};
  connect(m_updateChecker, &UpdateChecker::newer, this,
          [this](UpdateChecker::Latest const &latest, bool silent) {
            m_updateButton->show();
            if (!m_updatePulseTimer.isActive()) {
              m_updatePulseClock.restart();
              m_updatePulseTimer.start();
            }
            if (!silent)
              showUpdateNewer(latest.version, latest.changes, latest.url);
          });
  connect(m_updateChecker, &UpdateChecker::current, this,
          [this](UpdateChecker::Latest const &latest, bool silent) {
            m_updatePulseTimer.stop();
            m_updateButton->hide();
            if (silent)
              return;
            auto const running = version(true);
            KOVAMessageBox::information_message(
                this, tr("Check for updates"),
                tr("You are running the latest version of ZOVI_vozazed (%1).").arg(running),
                latest.version == running ? QString {} : tr("Published: %1").arg(latest.version));
          });
  connect(m_updateChecker, &UpdateChecker::failed, this,
          [this](UpdateChecker::Trouble trouble, QString const &detail, bool silent) {
            if (silent)
              return;
            auto const hide_detail =
                trouble == UpdateChecker::HttpStatus || trouble == UpdateChecker::Unreadable;
            KOVAMessageBox::warning_message(
                this, tr("Check for updates"),
                tr("Could not check for updates: %1.")
                    .arg(update_indication::trouble_reason(trouble, detail)),
                UpdateChecker::url(), hide_detail ? QString {} : detail);
          });

  // Silent checks: once shortly after start, then twice a day, while the
  // operator wants them.
  m_updateCheckTimer.setInterval(12 * 3600 * 1000);
  connect(&m_updateCheckTimer, &QTimer::timeout, this, [this] {
    if (m_common.updateCheck)
      m_updateChecker->check(true);
  });
  m_updateCheckTimer.start();
  QTimer::singleShot(15000, this, [this] {
    if (m_common.updateCheck)
      m_updateChecker->check(true);
  });
}

double MainWindow::updatePulsePhase() const
{
  return update_indication::pulse_phase(m_updatePulseClock.isValid() ? m_updatePulseClock.elapsed()
                                                                     : 0);
}

void MainWindow::paintUpdateIcon(double intensity)
{
  if (!m_updateButton)
    return;
  m_updateButton->setIcon(update_indication::icon(intensity, m_darkStyle, devicePixelRatioF()));
}

void MainWindow::showUpdateNewer(QString const &latest, QString const &changes, QString const &url)
{
  QDialog dialog {this};
  dialog.setWindowTitle(tr("Check for updates"));
  auto *layout = new QVBoxLayout {&dialog};
  // The texts come from the server: shown as plain text, never as markup.
  auto *headline = new QLabel {tr("A new version of ZOVI_vozazed is available: %1").arg(latest)};
  headline->setTextFormat(Qt::PlainText);
  auto font = headline->font();
  font.setWeight(75);
  headline->setFont(font);
  layout->addWidget(headline);
  auto *running = new QLabel {tr("You are running %1.").arg(version(true))};
  running->setTextFormat(Qt::PlainText);
  layout->addWidget(running);
  if (!changes.isEmpty()) {
    auto *what = new QLabel {tr("What is new:")};
    what->setObjectName(QStringLiteral("whatIsNew"));
    layout->addWidget(what);
    auto *list = new QPlainTextEdit {changes};
    list->setReadOnly(true);
    list->setMinimumSize(480, 220);
    layout->addWidget(list);
  }
  auto *buttons = new QDialogButtonBox {QDialogButtonBox::Close};
  auto *open = buttons->addButton(tr("Open download page"), QDialogButtonBox::AcceptRole);
  open->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted)
    return;
  // Only a secure download page is opened.
  QUrl const page {url};
  if (page.isValid() && page.scheme() == QLatin1String("https"))
    QDesktopServices::openUrl(page);
}

void MainWindow::on_actionCheck_for_updates_triggered()
{
  if (m_updateChecker)
    m_updateChecker->check(false);
}
