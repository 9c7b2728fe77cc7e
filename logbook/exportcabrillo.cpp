// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/exportcabrillo.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include "contest/contest_rules.h"
#include "contest/contest_score.h"
#include "contest/contest_session.h"
#include "core/version.h"
#include "logbook/licensestates.h"
#include "settings/configuration.h"
#include "ui_exportcabrillo.h"

namespace
{
  // Prefix of every QSettings key this dialog reads or writes; contestKey adds one more level,
  // named after the shown log's contest slug, below it.
  QString const group = QStringLiteral("CabrilloExport/");

  // Clears the box, puts the entries in and makes current the entry equal
  // to value in any letter case, else the first.
  void fill(QComboBox *box, QStringList const &entries, QString const &value)
  {
    box->clear();
    box->addItems(entries);
    // When value matches no entry, index 0 stays, so the first entry wins. For example, entries
    // {"SINGLE-OP", "MULTI-OP"} with value "multi-op" select index 1, and with value "" they
    // select index 0. Clearing and adding items can emit currentIndexChanged, so callers hold a
    // Filling while this runs and the connected slots return early.
    int index = 0;
    for (int i = 0; i < entries.size(); ++i)
      if (entries[i].compare(value, Qt::CaseInsensitive) == 0) {
        index = i;
        break;
      }
    // An empty list leaves no current entry, so currentText() is empty.
    box->setCurrentIndex(entries.isEmpty() ? -1 : index);
  }

  // Sets a flag for the lifetime of the scope.
  class Filling
  {
  public:
    // The guard does not count nesting: leaving any Filling sets the flag back to false, so two
    // Fillings on one flag must not overlap.
    explicit Filling(bool &flag)
      : m_flag {flag}
    {
      m_flag = true;
    }
    ~Filling() { m_flag = false; }

  private:
    bool &m_flag;
  };
}

ExportCabrillo::ExportCabrillo(QSettings *settings, Configuration const *configuration,
                               CountryDat const *countries, QString const &running_log,
                               QWidget *parent)
  : QDialog {parent}
  , ui {new Ui::ExportCabrillo}
  , m_settings {settings}
  , m_configuration {configuration}
  , m_dataDir {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)}
  , m_runningLog {running_log}
{
  // Without country data m_countries keeps its default state; updateSelection then tests isEmpty()
  // and may leave the claimed score blank.
  if (countries)
    m_countries = *countries;
  ui->setupUi(this);
  setWindowTitle(QApplication::applicationName() + QStringLiteral(" - ") +
                 tr("Export Cabrillo log"));
  // The fields answer to their Cabrillo tags.
  ui->logBox->setObjectName(QStringLiteral("log"));
  ui->contestEdit->setObjectName(QStringLiteral("CONTEST"));
  ui->callsignBox->setObjectName(QStringLiteral("CALLSIGN"));
  ui->locationEdit->setObjectName(QStringLiteral("LOCATION"));
  ui->operatorBox->setObjectName(QStringLiteral("CATEGORY-OPERATOR"));
  ui->assistedBox->setObjectName(QStringLiteral("CATEGORY-ASSISTED"));
  ui->bandBox->setObjectName(QStringLiteral("CATEGORY-BAND"));
  ui->powerBox->setObjectName(QStringLiteral("CATEGORY-POWER"));
  ui->transmitterBox->setObjectName(QStringLiteral("CATEGORY-TRANSMITTER"));
  ui->stationBox->setObjectName(QStringLiteral("CATEGORY-STATION"));
  ui->overlayBox->setObjectName(QStringLiteral("CATEGORY-OVERLAY"));
  ui->claimedScoreEdit->setObjectName(QStringLiteral("CLAIMED-SCORE"));
  ui->operatorsEdit->setObjectName(QStringLiteral("OPERATORS"));
  ui->nameEdit->setObjectName(QStringLiteral("NAME"));
  ui->address1Edit->setObjectName(QStringLiteral("ADDRESS1"));
  ui->address2Edit->setObjectName(QStringLiteral("ADDRESS2"));
  ui->emailEdit->setObjectName(QStringLiteral("EMAIL"));
  ui->clubEdit->setObjectName(QStringLiteral("CLUB"));
  ui->soapboxEdit->setObjectName(QStringLiteral("SOAPBOX"));
  ui->summaryLabel->setObjectName(QStringLiteral("summary"));
  ui->previewText->setObjectName(QStringLiteral("preview"));
  ui->buttonBox->setObjectName(QStringLiteral("buttons"));
  // The pattern allows an empty text, so the claimed score can also be left blank.
  ui->claimedScoreEdit->setValidator(
      new QRegularExpressionValidator {QRegularExpression {QStringLiteral("[0-9]*")}, this});
  // The preview shows the Cabrillo text, whose columns line up only in a fixed-width font.
  ui->previewText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

  QList<QLineEdit *> const edits {
      ui->contestEdit,  ui->locationEdit, ui->claimedScoreEdit, ui->operatorsEdit, ui->nameEdit,
      ui->address1Edit, ui->address2Edit, ui->emailEdit,        ui->clubEdit,      ui->soapboxEdit};
  for (auto *edit : edits) {
    // Each edit is made wide enough for 28 zero digits in its own font.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(28, QLatin1Char('0'))));
    // Every text edit and each category box leads to edited, which rebuilds the summary and
    // preview unless m_filling is set.
    connect(edit, &QLineEdit::textChanged, this, &ExportCabrillo::edited);
  }
  for (auto *box : {ui->operatorBox, ui->assistedBox, ui->bandBox, ui->powerBox, ui->transmitterBox,
                    ui->stationBox, ui->overlayBox})
    connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ExportCabrillo::edited);
  // Save only opens the file dialog; the write itself happens in saveTo once a file is chosen.
  connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &ExportCabrillo::save);
  connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

  {
    // The person fields are loaded under Filling, so their textChanged signals reach edited and
    // return there at once.
    Filling filling {m_filling};
    ui->nameEdit->setText(key(QStringLiteral("Name")));
    ui->address1Edit->setText(key(QStringLiteral("Address1")));
    ui->address2Edit->setText(key(QStringLiteral("Address2")));
    ui->emailEdit->setText(key(QStringLiteral("Email")));
    ui->clubEdit->setText(key(QStringLiteral("Club")));
    ui->operatorsEdit->setText(key(QStringLiteral("Operators")));
  }
  // The logs are listed before logBox is connected to showLog, so adding the items shows nothing
  // yet; showLog(0) below then shows the first log, which is the running log when it is among
  // them.
  m_logs = findLogs();
  for (auto const &log : m_logs)
    ui->logBox->addItem(logLabel(log));
  connect(ui->logBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &ExportCabrillo::showLog);
  connect(ui->callsignBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &ExportCabrillo::ownCallChanged);
  // With no log, only the summary naming the data folder is shown and Save stays off; m_shownOnce
  // stays false, so the destructor stores neither the person fields nor the geometry.
  if (m_logs.isEmpty()) {
    ui->summaryLabel->setText(summary());
    ui->buttonBox->button(QDialogButtonBox::Save)->setEnabled(false);
  } else {
    if (m_settings)
      restoreGeometry(m_settings->value(group + QStringLiteral("geometry")).toByteArray());
    showLog(0);
  }
}

ExportCabrillo::~ExportCabrillo()
{
  // Does nothing when no log is shown or there are no settings.
  storeContestFields();
  // The person fields and geometry are saved only after some log was shown, so a window that never
  // had a log does not overwrite them.
  if (m_shownOnce && m_settings) {
    storePersonFields();
    m_settings->setValue(group + QStringLiteral("geometry"), saveGeometry());
  }
}

QString ExportCabrillo::key(QString const &name) const
{
  // With no settings every key reads as empty.
  return m_settings ? m_settings->value(group + name).toString() : QString {};
}

QString ExportCabrillo::contestKey(QString const &name) const
{
  auto const *log = shown();
  // For example, slug "abc" and name "Band" give "CabrilloExport/abc/Band". With no shown log the
  // key is empty, so the store and show methods check shown() first.
  return log ? group + log->slug + QLatin1Char('/') + name : QString {};
}

ExportCabrillo::LogFile const *ExportCabrillo::shown() const
{
  // Null while m_current is -1, which relist sets while it rebuilds the list.
  return m_current >= 0 && m_current < m_logs.size() ? &m_logs[m_current] : nullptr;
}

void ExportCabrillo::setRunningLog(QString const &name)
{
  // Only a change of name reorders the list, since the running log is sorted first.
  if (name == m_runningLog)
    return;
  m_runningLog = name;
  relist();
}

QList<ExportCabrillo::LogFile> ExportCabrillo::listed() const
{
  QList<LogFile> logs;
  // Only folder entries are scanned here: for each offered contest, the files named prefix*suffix
  // for its slug, skipping those whose period cannot be taken from the name. event uses this cheap
  // list to see whether files came or went.
  for (int contest : contest_rules::contests_offered()) {
    QString const slug = contest_rules::contest_log_slug(contest);
    QDir dir {m_dataDir};
    dir.setNameFilters(
        {contest_session::prefix(slug) + QLatin1Char('*') + contest_session::suffix()});
    dir.setFilter(QDir::Files);
    // Left unsorted because findLogs sorts the read logs.
    dir.setSorting(QDir::Unsorted);
    for (auto const &name : dir.entryList()) {
      QString const period = contest_session::period_of(name, slug);
      if (period.isEmpty())
        continue;
      LogFile log;
      log.contest = contest;
      log.slug = slug;
      log.path = dir.absoluteFilePath(name);
      log.period = period;
      logs << log;
    }
  }
  return logs;
}

QList<ExportCabrillo::LogFile> ExportCabrillo::findLogs() const
{
  QList<LogFile> logs = listed();
  for (auto &log : logs)
    readLog(log);
  // Stable sort with the running log first, then the most recently modified first. For example,
  // running log B, A older and C newer give B, C, A.
  std::stable_sort(logs.begin(), logs.end(), [this](LogFile const &a, LogFile const &b) {
    bool const aRunning = QFileInfo {a.path}.fileName() == m_runningLog;
    bool const bRunning = QFileInfo {b.path}.fileName() == m_runningLog;
    if (aRunning != bRunning)
      return aRunning;
    return QFileInfo {a.path}.lastModified() > QFileInfo {b.path}.lastModified();
  });
  return logs;
}

void ExportCabrillo::readLog(LogFile &log)
{
  QFile file {log.path};
  // On failure the error is kept and the content cleared, so summary reports it and reload sees
  // the change.
  if (!file.open(QIODevice::ReadOnly)) {
    log.error = file.errorString();
    log.bytes.clear();
    log.log = {};
    return;
  }
  log.error.clear();
  log.bytes = file.readAll();
  // The text read stops at the first zero byte, but bytes keeps the whole file, and reload
  // compares it to detect changes.
  int const zero = log.bytes.indexOf('\0');
  log.log = cabrillo::read(QString::fromUtf8(zero < 0 ? log.bytes : log.bytes.left(zero)));
}

QString ExportCabrillo::logLabel(LogFile const &log)
{
  QDateTime first;
  QDateTime last;
  for (auto const &record : log.log.records) {
    if (!record.time_on.isValid())
      continue;
    // Records without a valid time_on are skipped for the range, though count below still includes
    // them.
    if (!first.isValid() || record.time_on < first)
      first = record.time_on;
    if (!last.isValid() || record.time_on > last)
      last = record.time_on;
  }
  QString const range = first.isValid()
                            ? QStringLiteral(", %1 - %2")
                                  .arg(first.toUTC().toString(QStringLiteral("MM-dd HH:mm")),
                                       last.toUTC().toString(QStringLiteral("MM-dd HH:mm")))
                            : QString {};
  int const count = log.log.records.size();
  // For example, 12 QSOs from 03-04 12:00 to 03-05 11:59 UTC give "<contest name> <period> (12
  // QSO, 03-04 12:00 - 03-05 11:59)"; with no valid time the range part is left out.
  return QStringLiteral("%1 %2 (%3 QSO%4)")
      .arg(contest_cabrillo(log.contest).name, log.period, QString::number(count), range);
}

void ExportCabrillo::showLog(int index)
{
  // Ignores the -1 a cleared box emits.
  if (index < 0 || index >= m_logs.size())
    return;
  // The previous log's fields must be stored before m_current changes, because contestKey follows
  // the shown log.
  storeContestFields();
  m_current = index;
  m_shownOnce = true;
  QString const operators = ui->operatorsEdit->text();
  // Operators follow the own call only while they are empty or still equal to the last own call;
  // text the user typed in is kept. For example, with the last call W1AW and operators "W1AW", a
  // new log with K2XY sets operators to K2XY.
  bool const operatorsFollow = operators.isEmpty() || operators == m_lastOwnCall;
  {
    Filling filling {m_filling};
    // The box lists the log's own calls with the first selected; the configured call then wins
    // when it is among them, matched without regard to letter case.
    fill(ui->callsignBox, cabrillo::own_calls(m_logs[index].log.records), QString {});
    QString const configured =
        m_configuration ? m_configuration->my_callsign().toUpper() : QString {};
    int const mine = ui->callsignBox->findText(configured, Qt::MatchFixedString);
    if (!configured.isEmpty() && mine >= 0)
      ui->callsignBox->setCurrentIndex(mine);
    // Runs after the own call is chosen, because defaultLocation reads callsignBox.
    showContestFields();
    m_lastOwnCall = ui->callsignBox->currentText();
    if (operatorsFollow)
      ui->operatorsEdit->setText(m_lastOwnCall);
  }
  m_notice.clear();
  // Runs after the Filling has ended, since updateSelection does nothing while m_filling is set.
  updateSelection();
}

void ExportCabrillo::ownCallChanged()
{
  // showLog and refillCallsigns set m_lastOwnCall themselves while filling.
  if (m_filling)
    return;
  QString const operators = ui->operatorsEdit->text();
  QString const call = ui->callsignBox->currentText();
  if (operators.isEmpty() || operators == m_lastOwnCall) {
    Filling filling {m_filling};
    ui->operatorsEdit->setText(call);
  }
  m_lastOwnCall = call;
  m_notice.clear();
  updateSelection();
}

void ExportCabrillo::showContestFields()
{
  auto const *log = shown();
  if (!log || !m_settings)
    return;
  auto const contest = contest_cabrillo(log->contest);
  QString const fileName = QFileInfo {log->path}.fileName();
  QString contestDefault = contest.name;
  if (!contest_session::parse(fileName, log->slug, nullptr, nullptr))
    contestDefault =
        m_settings->value(contestKey(QStringLiteral("Contest")), contest.name).toString();
  ui->contestEdit->setText(
      m_settings->value(contestKey(QStringLiteral("ContestOf/")) + fileName, contestDefault)
          .toString());
  ui->locationEdit->setText(
      m_settings->value(contestKey(QStringLiteral("Location")), defaultLocation()).toString());
  auto const value = [this](char const *name, QString const &fallback = {}) {
    return m_settings->value(contestKey(QLatin1String(name)), fallback).toString();
  };
  fill(ui->operatorBox,
       {QStringLiteral("SINGLE-OP"), QStringLiteral("MULTI-OP"), QStringLiteral("CHECKLOG")},
       value("Operator"));
  // The first entry is empty, so assisted can be left out; the contest's default applies when
  // nothing was saved.
  fill(ui->assistedBox, {QString {}, QStringLiteral("ASSISTED"), QStringLiteral("NON-ASSISTED")},
       value("Assisted", contest.assisted));
  fill(ui->bandBox, contest.bands, value("Band"));
  fill(ui->powerBox, contest.powers, value("Power"));
  fill(ui->transmitterBox, contest.transmitters, value("Transmitter"));
  fill(ui->stationBox,
       {QStringLiteral("FIXED"), QStringLiteral("MOBILE"), QStringLiteral("PORTABLE"),
        QStringLiteral("EXPEDITION")},
       value("Station"));
  // Without overlays, a single empty entry keeps currentText empty, and the box is disabled.
  fill(ui->overlayBox, contest.overlays.isEmpty() ? QStringList {QString {}} : contest.overlays,
       value("Overlay"));
  ui->overlayBox->setEnabled(!contest.overlays.isEmpty());
  ui->soapboxEdit->setText(value("Soapbox"));
}

QString ExportCabrillo::defaultLocation() const
{
  auto const *log = shown();
  if (!log)
    return {};
  if (contest_cabrillo(log->contest).grid_location)
    return cabrillo::own_grid(log->log.records);
  QString const prefix =
      m_countries.find(ui->callsignBox->currentText()).section(QLatin1Char(','), 1, 1).trimmed();
  // North American stations give their ARRL or RAC section by hand.
  if (us_states::usEntity(prefix) || prefix == QLatin1String("VE"))
    return {};
  // Any other station gives DX; a US entity or VE gives an empty LOCATION, which keeps Save
  // disabled until the user types one.
  return QStringLiteral("DX");
}

void ExportCabrillo::storeContestFields()
{
  auto const *log = shown();
  if (!log || !m_settings)
    return;
  QString const fileName = QFileInfo {log->path}.fileName();
  // The contest name is kept per file; the other fields are kept per slug, so they carry over to
  // other logs of the same contest.
  m_settings->setValue(contestKey(QStringLiteral("ContestOf/")) + fileName,
                       ui->contestEdit->text());
  m_settings->setValue(contestKey(QStringLiteral("Location")), ui->locationEdit->text());
  m_settings->setValue(contestKey(QStringLiteral("Operator")), ui->operatorBox->currentText());
  m_settings->setValue(contestKey(QStringLiteral("Assisted")), ui->assistedBox->currentText());
  m_settings->setValue(contestKey(QStringLiteral("Band")), ui->bandBox->currentText());
  m_settings->setValue(contestKey(QStringLiteral("Power")), ui->powerBox->currentText());
  m_settings->setValue(contestKey(QStringLiteral("Transmitter")),
                       ui->transmitterBox->currentText());
  m_settings->setValue(contestKey(QStringLiteral("Station")), ui->stationBox->currentText());
  m_settings->setValue(contestKey(QStringLiteral("Overlay")), ui->overlayBox->currentText());
  m_settings->setValue(contestKey(QStringLiteral("Soapbox")), ui->soapboxEdit->text());
}

void ExportCabrillo::storePersonFields()
{
  QString const operators = ui->operatorsEdit->text();
  // Operators equal to the own call are stored empty, so the next time they follow the own call
  // again.
  m_settings->setValue(group + QStringLiteral("Operators"),
                       operators == ui->callsignBox->currentText() ? QString {} : operators);
  m_settings->setValue(group + QStringLiteral("Name"), ui->nameEdit->text());
  m_settings->setValue(group + QStringLiteral("Address1"), ui->address1Edit->text());
  m_settings->setValue(group + QStringLiteral("Address2"), ui->address2Edit->text());
  m_settings->setValue(group + QStringLiteral("Email"), ui->emailEdit->text());
  m_settings->setValue(group + QStringLiteral("Club"), ui->clubEdit->text());
}

void ExportCabrillo::updateSelection()
{
  auto const *log = shown();
  // Skipped while filling; showLog and reload call it again afterwards.
  if (m_filling || !log)
    return;
  QString const call = ui->callsignBox->currentText();
  // Only the records for this own call are selected; what is left out is listed by summary.
  m_selection = cabrillo::select(log->log.records, call);
  auto const rules = contest_rules::contest_rules_of(log->contest);
  // A contest scored with member-country points cannot be scored without country data.
  m_noScore = rules.member_country_points && m_countries.isEmpty();
  auto const score =
      contest_log_score(rules, log->contest, cabrillo::score_qsos(m_selection.records), m_countries,
                        call, cabrillo::own_grid(m_selection.records));
  {
    Filling filling {m_filling};
    if (m_selection.records.isEmpty() || m_noScore)
      ui->claimedScoreEdit->clear();
    else
      ui->claimedScoreEdit->setText(QString::number(
          score.multiplied ? qint64 {score.points} * score.multipliers : qint64 {score.points}));
  }
  updateFile();
}

void ExportCabrillo::updateFile()
{
  if (m_filling || !shown())
    return;
  ui->summaryLabel->setText(summary());
  ui->previewText->setPlainText(fileText());
  ui->buttonBox->button(QDialogButtonBox::Save)
      ->setEnabled(!m_selection.records.isEmpty() && !ui->locationEdit->text().trimmed().isEmpty());
}

void ExportCabrillo::edited()
{
  if (m_filling)
    return;
  // Any edit clears the notice of the last save.
  m_notice.clear();
  updateFile();
}

QString ExportCabrillo::summary() const
{
  auto const *log = shown();
  if (!log)
    return tr("No contest log in %1.").arg(m_dataDir.absolutePath());
  if (!log->error.isEmpty())
    return tr("Cannot read \"%1\": %2").arg(log->path, log->error);
  QStringList lines;
  if (!m_notice.isEmpty())
    lines << m_notice;
  lines << tr("%1 QSOs to save.").arg(m_selection.records.size());
  if (ui->locationEdit->text().trimmed().isEmpty())
    lines << tr("LOCATION: give your ARRL or RAC section.");
  if (m_noScore)
    lines << tr("No claimed score: the country data is not loaded.");
  // Adds a line only for a non-empty list: %1 is the count and %2 the list of log lines.
  auto const list = [&lines](QString const &text, QList<int> const &numbers) {
    if (!numbers.isEmpty())
      lines << text.arg(numbers.size()).arg(cabrillo::line_list(numbers));
  };
  list(tr("No grid, saved with ZZ00: %1 (log line %2)."), m_selection.no_grid);
  // The missing-report line is shown only for contests with a report exchange.
  if (contest_cabrillo(log->contest).report_exchange)
    list(tr("No report, saved with +99: %1 (log line %2)."), m_selection.no_report);
  list(tr("Left out, damaged: %1 (log line %2)."), log->log.damaged);
  list(tr("Left out, another own call: %1 (log line %2)."), m_selection.other_call);
  list(tr("Left out, the same QSO logged twice: %1 (log line %2)."), m_selection.duplicates);
  return lines.join(QLatin1Char('\n'));
}

QString ExportCabrillo::fileText() const
{
  auto const *log = shown();
  if (!log)
    return {};
  cabrillo::Header header;
  header.contest = ui->contestEdit->text();
  header.callsign = ui->callsignBox->currentText();
  header.location = ui->locationEdit->text();
  header.category_operator = ui->operatorBox->currentText();
  header.category_assisted = ui->assistedBox->currentText();
  header.category_band = ui->bandBox->currentText();
  header.category_power = ui->powerBox->currentText();
  header.category_transmitter = ui->transmitterBox->currentText();
  header.category_station = ui->stationBox->currentText();
  header.category_overlay = ui->overlayBox->currentText();
  header.claimed_score = ui->claimedScoreEdit->text();
  // The grid comes from the selected records, not from a field.
  header.grid_locator = cabrillo::own_grid(m_selection.records);
  header.operators = ui->operatorsEdit->text();
  header.name = ui->nameEdit->text();
  header.address1 = ui->address1Edit->text();
  header.address2 = ui->address2Edit->text();
  header.email = ui->emailEdit->text();
  header.club = ui->clubEdit->text();
  header.soapbox = ui->soapboxEdit->text();
  header.created_by = QStringLiteral("ZOVI_vozazed v") + version();
  return cabrillo::document(header, m_selection.records, contest_cabrillo(log->contest));
}

QString ExportCabrillo::suggestedName() const
{
  auto const *log = shown();
  // The name is derived from the log's file name; empty with no shown log.
  return log ? cabrillo::file_name(QFileInfo {log->path}.fileName()) : QString {};
}

void ExportCabrillo::save()
{
  auto *dialog = new QFileDialog {this, tr("Save the Cabrillo log")};
  // The dialog deletes itself on close and is modal only to this window; open() returns at once,
  // and saveTo runs when a file is chosen.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setWindowModality(Qt::WindowModal);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setNameFilter(tr("Cabrillo log (*.cbr *.log)"));
  QString const name = suggestedName();
  dialog->setDefaultSuffix(QFileInfo {name}.suffix());
  // The last save folder, else the data folder.
  QString const directory =
      m_settings ? m_settings->value(group + QStringLiteral("Directory"), m_dataDir.absolutePath())
                       .toString()
                 : m_dataDir.absolutePath();
  dialog->setDirectory(directory);
  dialog->selectFile(QDir {directory}.filePath(name));
  connect(dialog, &QFileDialog::fileSelected, this, [this](QString const &path) { saveTo(path); });
  dialog->open();
}

bool ExportCabrillo::saveTo(QString const &path)
{
  // Reads the log again first, so the file matches the log as it stands now; this may also change
  // the selection and claimed score.
  reload();
  QSaveFile file {path};
  QByteArray const bytes = fileText().toUtf8();
  // QSaveFile replaces the target only on commit; a short write or a failed open fails the save.
  bool const ok =
      file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
  if (ok) {
    m_notice = tr("Cabrillo log saved: %1").arg(path);
    // The folder is remembered only after a successful write.
    if (m_settings)
      m_settings->setValue(group + QStringLiteral("Directory"),
                           QFileInfo {path}.absoluteDir().absolutePath());
  } else {
    m_notice = tr("Cannot write \"%1\": %2").arg(path, file.errorString());
    // Drops the partly written data, so the target is left as it was.
    file.cancelWriting();
  }
  ui->summaryLabel->setText(summary());
  return ok;
}

bool ExportCabrillo::event(QEvent *event)
{
  // On each activation the sorted path lists are compared: the same files cause a re-read of the
  // shown log only, while any file that came or went rebuilds the whole list.
  if (event->type() == QEvent::WindowActivate) {
    QStringList now;
    for (auto const &log : listed())
      now << log.path;
    QStringList before;
    for (auto const &log : m_logs)
      before << log.path;
    now.sort(Qt::CaseSensitive);
    before.sort(Qt::CaseSensitive);
    if (now == before)
      reload();
    else
      relist();
  }
  return QDialog::event(event);
}

void ExportCabrillo::relist()
{
  // The shown path is remembered so the same log is selected again; index 0 is used if it is gone.
  QString const path = shown() ? shown()->path : QString {};
  storeContestFields();
  // m_current is reset before m_logs is replaced, so shown() never points into the old list, and
  // showLog's store below then does nothing, as the fields were already stored.
  m_current = -1;
  m_logs = findLogs();
  int index = 0;
  {
    // Blocking signals keeps the box changes from calling showLog; it is called once explicitly
    // below.
    QSignalBlocker blocker {ui->logBox};
    ui->logBox->clear();
    for (int i = 0; i < m_logs.size(); ++i) {
      ui->logBox->addItem(logLabel(m_logs[i]));
      if (m_logs[i].path == path)
        index = i;
    }
    ui->logBox->setCurrentIndex(m_logs.isEmpty() ? -1 : index);
  }
  if (m_logs.isEmpty()) {
    ui->summaryLabel->setText(summary());
    ui->previewText->clear();
    ui->buttonBox->button(QDialogButtonBox::Save)->setEnabled(false);
    return;
  }
  showLog(index);
}

void ExportCabrillo::refillCallsigns(QString const &keep)
{
  Filling filling {m_filling};
  // Keeps the given call selected when the log still has it, else the first call.
  fill(ui->callsignBox, cabrillo::own_calls(m_logs[m_current].log.records), keep);
}

void ExportCabrillo::reload()
{
  if (!shown())
    return;
  LogFile &log = m_logs[m_current];
  QByteArray const before = log.bytes;
  QString const errorBefore = log.error;
  readLog(log);
  // An unchanged file and error leave everything as it is.
  if (log.bytes == before && log.error == errorBefore)
    return;
  // The label, own calls, selection and claimed score are rebuilt from the new content.
  ui->logBox->setItemText(m_current, logLabel(log));
  refillCallsigns(ui->callsignBox->currentText());
  m_lastOwnCall = ui->callsignBox->currentText();
  updateSelection();
}
