// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/logqso.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTextStream>
#include <QTimer>

#include "core/kovamessagebox.h"
#include "core/tooltips.h"
#include "lib/contract.h"
#include "logbook/externallogger.h"
#include "logbook/resources.h"
#include "logbook/sat_log.h"
#include "settings/configuration.h"
#include "ui_logqso.h"

namespace
{
  // One row of the propagation list: code is the value stored as the combo item's data and written
  // to the log, while description is the text shown after tr() translates it under the "LogQSO"
  // context.
  struct PropMode
  {
    const char *code;
    const char *description;
  };
  // The order here is the order in the combo box; the empty first row is index 0, which
  // selectByData falls back to when a code is not found.
  const PropMode prop_modes[] = {
      {"", ""},
      {"AS", QT_TRANSLATE_NOOP("LogQSO", "Aircraft scatter")},
      {"AUE", QT_TRANSLATE_NOOP("LogQSO", "Aurora-E")},
      {"AUR", QT_TRANSLATE_NOOP("LogQSO", "Aurora")},
      {"BS", QT_TRANSLATE_NOOP("LogQSO", "Back scatter")},
      {"ECH", QT_TRANSLATE_NOOP("LogQSO", "Echolink")},
      {"EME", QT_TRANSLATE_NOOP("LogQSO", "Earth-moon-earth")},
      {"ES", QT_TRANSLATE_NOOP("LogQSO", "Sporadic E")},
      {"F2", QT_TRANSLATE_NOOP("LogQSO", "F2 Reflection")},
      {"FAI", QT_TRANSLATE_NOOP("LogQSO", "Field aligned irregularities")},
      {"INTERNET", QT_TRANSLATE_NOOP("LogQSO", "Internet-assisted")},
      {"ION", QT_TRANSLATE_NOOP("LogQSO", "Ionoscatter")},
      {"IRL", QT_TRANSLATE_NOOP("LogQSO", "IRLP")},
      {"MS", QT_TRANSLATE_NOOP("LogQSO", "Meteor scatter")},
      {"RPT", QT_TRANSLATE_NOOP("LogQSO", "Non-satellite repeater or transponder")},
      {"RS", QT_TRANSLATE_NOOP("LogQSO", "Rain scatter")},
      {"SAT", QT_TRANSLATE_NOOP("LogQSO", "Satellite")},
      {"TEP", QT_TRANSLATE_NOOP("LogQSO", "Trans-equatorial")},
      {"TR", QT_TRANSLATE_NOOP("LogQSO", "Tropospheric ducting")},
  };
  // Each entry is both the shown text and the item data; the leading empty entry is index 0, where
  // satRowsEnabled puts the combo whenever the propagation mode is not SAT.
  const char *const sat_modes[] = {"",   "A",  "B",  "BS", "JA", "JD", "K",  "KA", "KT", "L",
                                   "LS", "LU", "LX", "S",  "SX", "T",  "US", "UV", "VS", "VU"};

  // The options of the group "LogQSO", read and written row by row (the
  // group is open).
  bool read_flag(const QSettings &settings, const QString &key, bool byDefault)
  {
    return settings.value(key, byDefault).toBool();
  }
  QString read_text(const QSettings &settings, const QString &key, const QString &byDefault)
  {
    return settings.value(key, byDefault).toString();
  }

  // The settings table expands once per row: its kind column picks read_flag or read_text by token
  // pasting, and default_value is returned when the key is absent; the caller must already have
  // opened the "LogQSO" group, as loadSettings does.
  logqso_settings::Values readKept(const QSettings &settings)
  {
    logqso_settings::Values values;
#define KOVA_LOGQSO_READ(kind, access, name, member, key, default_value, low, high, fallback,      \
                         shown, reader)                                                            \
  values.member = read_##kind(settings, QStringLiteral(key), default_value);
    KOVA_LOGQSO_SETTINGS(KOVA_LOGQSO_READ)
#undef KOVA_LOGQSO_READ
    return values;
  }

  // Writes every member of the record under its row's key; storeSettings calls it inside the open
  // "LogQSO" group after collecting the check boxes into the copy.
  void writeKept(QSettings &settings, const logqso_settings::Values &values)
  {
#define KOVA_LOGQSO_WRITE(kind, access, name, member, key, default_value, low, high, fallback,     \
                          shown, reader)                                                           \
  settings.setValue(QStringLiteral(key), values.member);
    KOVA_LOGQSO_SETTINGS(KOVA_LOGQSO_WRITE)
#undef KOVA_LOGQSO_WRITE
  }

  // A retained flag lives in its check box while the dialog lives; a value
  // lives in the dialog's record alone.
  QCheckBox *checkBox(const QObject *dialog, const QString &name)
  {
    // findChild searches all descendants by object name, so the table's shown column must match an
    // object name from the .ui form; a missing box is reported through contract_broken.
    auto *box = dialog->findChild<QCheckBox *>(name);
    if (!box) {
      contract_broken("LogQSO", "a retained flag without its check box");
    }
    return box;
  }
  // The table's access column selects this for a flag shown in a check box, or show_field below,
  // which does nothing, for a value kept only in m_kept.
  void show_check(const QObject *dialog, const QString &shown, bool value)
  {
    checkBox(dialog, shown)->setChecked(value);
  }
  void show_field(const QObject *, const QString &, const QString &) {}
  // Copies the box's current state into the record; collect_field leaves the value as m_kept
  // already holds it.
  void collect_check(const QObject *dialog, const QString &shown, bool &value)
  {
    value = checkBox(dialog, shown)->isChecked();
  }
  void collect_field(const QObject *, const QString &, const QString &) {}

  // findData gives -1 when no item carries the data, and then the empty first entry is chosen; for
  // example, a retained propagation code missing from prop_modes selects index 0 and so logs no
  // mode.
  void selectByData(QComboBox *box, const QString &data)
  {
    const int index = box->findData(data);
    box->setCurrentIndex(index < 0 ? 0 : index);
  }

  // Keeps the closed combo narrow, at least 8 characters wide, while the drop-down list is widened
  // to its longest item text plus the list frame on both sides and a scroll-bar width. Only the
  // items present at the call are measured, so the constructor runs this after fillCombos; a
  // satellite added later by initLogQSO is not counted.
  void widenPopup(QComboBox *box)
  {
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
    int widest = 0;
    const QFontMetrics metrics {box->view()->font()};
    for (int i = 0; i < box->count(); ++i) {
      widest = qMax(widest, metrics.horizontalAdvance(box->itemText(i)));
    }
    box->view()->setMinimumWidth(widest + 2 * box->view()->frameWidth() +
                                 box->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  }
}

// Examples: " ft4 " becomes "FT4" and gives 7500; "MSK144" with 0 given gives 15000; "WSPR"
// (without "-2") and "JT65" fall through to 60000.
qint64 log_period_ms(const QString &mode, qint64 mskPeriodMs)
{
  const QString m = mode.trimmed().toUpper();
  if (m == QLatin1String("MSK144")) {
    return mskPeriodMs > 0 ? mskPeriodMs : 15000;
  }
  if (m == QLatin1String("FT8")) {
    return 15000;
  }
  if (m == QLatin1String("FT4")) {
    return 7500;
  }
  if (m == QLatin1String("FT2")) {
    return 3750;
  }
  if (m == QLatin1String("WSPR-2")) {
    return 120000;
  }
  return 60000;
}

// Format 'g' with 6 significant digits drops trailing zeros, so 120000 ms gives "+120 s" and 60000
// gives "+60 s".
QString log_period_text(qint64 periodMs)
{
  return QStringLiteral("+%1 s").arg(QString::number(periodMs / 1000.0, 'g', 6));
}

// Example: current 500x300, minimum 520x340, savedMinimum 480x320 gives growth 40 and 20; width
// max(500, min(540, 520)) = 520 and height max(300, min(320, 340)) = 320. A minimum that shrank
// gives growth 0, so the current size is kept.
QSize log_grown_size(QSize current, QSize minimum, QSize savedMinimum)
{
  const int growW = qMax(minimum.width() - savedMinimum.width(), 0);
  const int growH = qMax(minimum.height() - savedMinimum.height(), 0);
  const int w = current.width();
  const int h = current.height();
  return {qMax(w, qMin(w + growW, minimum.width())), qMax(h, qMin(h + growH, minimum.height()))};
}

// Takes each value as the configuration holds it at the call; initLogQSO calls this for every QSO,
// so a settings change made between QSOs applies to the next one.
LogQsoStation LogQsoStation::from(const Configuration &config)
{
  LogQsoStation s;
  s.myCall = config.my_callsign();
  s.myGrid = config.my_grid();
  s.sendToEqsl = config.send_to_eqsl();
  s.tcpServerName = config.tcp_server_name();
  s.tcpServerPort = config.tcp_server_port();
  s.tcpEnabled = config.enable_tcp_connection();
  s.tcpTrace = config.write_decoded_debug();
  s.reportInComments = config.report_in_comments();
  s.distanceInComments = config.distance_in_comments();
  s.logAsRtty = config.log_as_RTTY();
  s.specialOpName = config.special_op_name();
  s.contest = config.contest();
  return s;
}

// Order matters: fillCombos fills the lists before widenPopup measures them, and loadSettings sets
// the retain check boxes before satRowsEnabled enables the satellite rows for the current
// propagation mode.
LogQSO::LogQSO(QSettings *settings, const Configuration *config, KOVADateTime *clockIn,
               QWidget *parent)
  : QDialog {parent}
  , ui {std::make_unique<Ui::LogQSO>()}
  , m_settings {settings}
  , m_config {config}
  , clock {clockIn}
{
  logbook_resources();
  // The signal's record, for queued receivers and the tests' spies.
  qRegisterMetaType<LoggedContact>();
  ui->setupUi(this);
  ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("&OK"));
  ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("&Cancel"));
  setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" v") +
                 QCoreApplication::applicationVersion() + QStringLiteral(" - Log QSO"));
  wrap_tooltips<LogQSO>(this, 64);
  fillCombos();
  // The validator is parented to the line edit, which then owns and deletes it.
  ui->freqRx->setValidator(new QRegularExpressionValidator {
      QRegularExpression {QString::fromLatin1(sat_log::rx_typed)}, ui->freqRx});
  widenPopup(ui->comboBoxPropMode);
  widenPopup(ui->comboBoxSatellite);

  connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &LogQSO::accept);
  connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &LogQSO::reject);
  // currentIndexChanged also fires for programmatic changes such as selectByData, so the satellite
  // rows follow every selection.
  connect(ui->comboBoxPropMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          [this](int) { satRowsEnabled(); });
  // activated fires only on the operator's own choice, so a prefill from initLogQSO never
  // overwrites the retained value; the same holds for the two combos below.
  connect(ui->comboBoxPropMode, QOverload<int>::of(&QComboBox::activated), this,
          [this](int) { m_kept.lastPropMode = ui->comboBoxPropMode->currentData().toString(); });
  connect(ui->comboBoxSatellite, QOverload<int>::of(&QComboBox::activated), this,
          [this](int) { m_kept.lastSatellite = ui->comboBoxSatellite->currentData().toString(); });
  connect(ui->comboBoxSatMode, QOverload<int>::of(&QComboBox::activated), this,
          [this](int) { m_kept.lastSatMode = ui->comboBoxSatMode->currentData().toString(); });
  // textEdited, unlike textChanged, ignores setText, so only typed text becomes the retained
  // receive frequency.
  connect(ui->freqRx, &QLineEdit::textEdited, this,
          [this](const QString &text) { m_kept.lastFreqRx = text; });
  // Each click adds one whole period to the end time; two clicks add two.
  connect(ui->addPeriodButton, &QToolButton::clicked, this, [this]() {
    ui->end_date_time->setDateTime(ui->end_date_time->dateTime().addMSecs(periodMs));
  });
  // A mode typed by hand changes the period at once, using the MSK144 period last set through
  // setMskPeriodMs.
  connect(ui->mode, &QLineEdit::textEdited, this, [this](const QString &text) {
    periodMs = log_period_ms(text, m_mskPeriodMs);
    showPeriod();
  });

  // Shows the default of 15000 ms until a QSO or a typed mode sets the period.
  showPeriod();
  loadSettings();
  satRowsEnabled();
}

LogQSO::~LogQSO() = default;

// The satellite list comes from sat.dat in the data directory when that file exists, and from the
// built-in resource copy otherwise. Each line is "code|name": the code becomes item data and the
// name the shown text. A line without exactly one '|' or with an empty code is skipped. If the
// file cannot be opened, the list holds only the empty entry.
void LogQSO::fillCombos()
{
  for (const auto &mode : prop_modes) {
    ui->comboBoxPropMode->addItem(tr(mode.description), QString::fromLatin1(mode.code));
  }
  for (const char *mode : sat_modes) {
    ui->comboBoxSatMode->addItem(QString::fromLatin1(mode), QString::fromLatin1(mode));
  }
  ui->comboBoxSatellite->addItem(QString {}, QString {});
  // A local file takes precedence, so a user's copy replaces the built-in list rather than adding
  // to it.
  const QString local = dataPath(QStringLiteral("sat.dat"));
  QFile file {QFile::exists(local) ? local : QStringLiteral(":/sat.dat")};
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    return;
  }
  QTextStream in {&file};
  in.setCodec("UTF-8");
  QString line;
  while (in.readLineInto(&line)) {
    const QStringList parts = line.trimmed().split(QLatin1Char('|'), Qt::KeepEmptyParts);
    if (parts.size() == 2 && !parts[0].trimmed().isEmpty()) {
      ui->comboBoxSatellite->addItem(parts[1].trimmed(), parts[0].trimmed());
    }
  }
}

// setDataDirectory's override replaces the per-user application data location.
// QDir::absoluteFilePath returns an absolute fileName unchanged.
QString LogQSO::dataPath(const QString &fileName) const
{
  const QString dir = m_dataDirOverride.isEmpty()
                          ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                          : m_dataDirOverride;
  return QDir {dir}.absoluteFilePath(fileName);
}

void LogQSO::setNotifier(std::function<void(const LogNotice &)> notifier)
{
  m_notifier = std::move(notifier);
}

// A notifier set through setNotifier takes every notice, and no box is shown; without one, a box
// with no parent and an empty title matches the notice's kind.
void LogQSO::notify(const LogNotice &notice)
{
  if (m_notifier) {
    m_notifier(notice);
    return;
  }
  switch (notice.kind) {
  case LogNotice::Kind::information:
    KOVAMessageBox::information_message(nullptr, QString {}, notice.text, notice.informative);
    break;
  case LogNotice::Kind::warning:
    KOVAMessageBox::warning_message(nullptr, QString {}, notice.text, notice.informative);
    break;
  case LogNotice::Kind::critical:
    KOVAMessageBox::critical_message(nullptr, QString {}, notice.text, notice.informative);
    break;
  }
}

// Created on first use and parented to the dialog, so it lives as long as the dialog does; its
// trace file path is fixed at creation, so a later setDataDirectory does not move it.
ExternalLogger *LogQSO::externalLogger()
{
  if (!m_externalLogger) {
    m_externalLogger = new ExternalLogger {clock, dataPath(QStringLiteral("tcptrace.txt")), this};
    // The logger speaks from socket handlers: boxes wait for the event loop.
    connect(m_externalLogger, &ExternalLogger::notice, this, [this](const LogNotice &notice) {
      // The notice is captured by value because the deferred call runs after the signal's argument
      // is gone.
      QTimer::singleShot(0, this, [this, notice]() { notify(notice); });
    });
  }
  return m_externalLogger;
}

// Station values come from setStation's fixed copy when one is set, else from the configuration,
// else contract_broken is reported. Typed fields are cleared first and refilled from m_kept only
// where their Retain box is ticked. The satellite fields come from sat_log::prefill when it is
// active, otherwise from the retained values.
void LogQSO::initLogQSO(const QString &call, const QString &grid, QString mode,
                        const QString &rptSent, const QString &rptRcvd, const QString &distance,
                        const QString &name, const QDateTime &start, const QDateTime &end,
                        Radio::Frequency txFrequency, Radio::Frequency rxFrequency, bool logAtOnce,
                        int points)
{
  if (m_fixedStation) {
    m_station = *m_fixedStation;
  } else if (m_config) {
    m_station = LogQsoStation::from(*m_config);
  } else {
    contract_broken("LogQSO::initLogQSO", "neither settings nor station values");
  }
  const auto &s = m_station;
  ui->call->setText(call);
  ui->grid->setText(grid);
  ui->name->setText(name);
  ui->txPower->clear();
  ui->comments->clear();
  ui->eqslcomments->clear();
  ui->lab11->setVisible(s.sendToEqsl);
  ui->eqslcomments->setVisible(s.sendToEqsl);
  ui->cbEqslComments->setVisible(s.sendToEqsl);
  // Both retained comments are overwritten below when the station puts reports or distance into
  // the comments.
  if (ui->cbTxPower->isChecked()) {
    ui->txPower->setText(m_kept.lastTxPower);
  }
  if (ui->cbComments->isChecked()) {
    ui->comments->setText(m_kept.lastComments);
  }
  if (ui->cbEqslComments->isChecked()) {
    ui->eqslcomments->setText(m_kept.lastEqslComments);
  }

  QString t;
  // Example: mode "FT8", sent "-10", received "-12" gives "FT8  Sent: -10  Rcvd: -12".
  if (s.reportInComments) {
    t = mode;
    if (!rptSent.isEmpty()) {
      t += QStringLiteral("  Sent: ") + rptSent;
    }
    if (!rptRcvd.isEmpty()) {
      t += QStringLiteral("  Rcvd: ") + rptRcvd;
    }
    ui->comments->setText(t);
  }
  // Appended to the report text with two spaces, or alone when there is none. Example with a
  // special operation name "ABC", distance "850" and 1 point: "ABC <year of start> - 850 - 1
  // point". Without such a name, "Distance: " is followed by the distance, even an empty one.
  if (s.distanceInComments) {
    QString z;
    if (!s.specialOpName.isEmpty()) {
      z = s.specialOpName + QLatin1Char(' ') + QString::number(start.date().year());
      if (!distance.isEmpty()) {
        z += QStringLiteral(" - ") + distance;
      }
      if (points > 0) {
        z += QStringLiteral(" - ") + QString::number(points) +
             (points == 1 ? QStringLiteral(" point") : QStringLiteral(" points"));
      }
    } else {
      z = QStringLiteral("Distance: ") + distance;
    }
    t = t.isEmpty() ? z : t + QStringLiteral("  ") + z;
    ui->comments->setText(t);
  }

  // The period is taken from the mode as given, before it may be renamed to RTTY below, so a JT9
  // QSO keeps JT9's period.
  periodMs = log_period_ms(mode, m_mskPeriodMs);
  showPeriod();
  // Any mode whose name starts with "JT9" is shown and then logged as RTTY.
  if (s.logAsRtty && mode.startsWith(QLatin1String("JT9"))) {
    mode = QStringLiteral("RTTY");
  }
  ui->mode->setText(mode);
  ui->sent->setText(rptSent);
  ui->rcvd->setText(rptRcvd);
  ui->start_date_time->setDateTime(start);
  ui->end_date_time->setDateTime(end);
  // accept uses this transmit frequency for FREQ and the signal; the band is looked up once, now,
  // from the same value.
  qsoFrequency = txFrequency;
  ui->band->setText(m_bands.find(txFrequency));

  const sat_log::Prefill proposal = sat_log::prefill(txFrequency, rxFrequency);
  QString propMode, satellite, satMode, freqRx;
  if (proposal.active) {
    propMode = proposal.propMode;
    satellite = proposal.satName;
    satMode = proposal.satMode;
    freqRx = proposal.rxFrequency;
  } else {
    propMode = ui->cbPropMode->isChecked() ? m_kept.lastPropMode : QString {};
    satellite = ui->cbSatellite->isChecked() ? m_kept.lastSatellite : QString {};
    satMode = ui->cbSatMode->isChecked() ? m_kept.lastSatMode : QString {};
    freqRx = ui->cbFreqRx->isChecked() ? m_kept.lastFreqRx : QString {};
  }
  selectByData(ui->comboBoxPropMode, propMode);
  // A satellite missing from sat.dat, such as a retained code since dropped from the file, is
  // added with its code as the text, so that selectByData can select it instead of falling back to
  // the empty entry.
  if (!satellite.isEmpty() && ui->comboBoxSatellite->findData(satellite) < 0) {
    ui->comboBoxSatellite->addItem(satellite, satellite);
  }
  selectByData(ui->comboBoxSatellite, satellite);
  selectByData(ui->comboBoxSatMode, satMode);
  ui->freqRx->setText(freqRx);
  // Called again because currentIndexChanged does not fire when the propagation index is
  // unchanged; without this call, a satellite set after the mode would stay selected under a
  // non-SAT mode.
  satRowsEnabled();

  // When logging at once the dialog is never shown unless the main log fails, in which case accept
  // shows it.
  if (logAtOnce) {
    accept();
  } else {
    // Clears only the minimized flag and keeps other window states, so a minimized dialog comes
    // back into view.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
  }
}

void LogQSO::showPeriod()
{
  ui->addPeriodButton->setText(log_period_text(periodMs));
  ui->addPeriodButton->setToolTip(
      wrap_tooltip(tr("Adds one period of the mode, %1 s, to the end of the QSO - for a closing "
                      "73 that came after this window opened.")
                       .arg(QString::number(periodMs / 1000.0, 'g', 6)),
                   64));
}

// Resetting the satellite and mode to their empty entries does not change the retained
// lastSatellite and lastSatMode, which follow activated only. The receive-frequency field stays
// enabled for every mode.
void LogQSO::satRowsEnabled()
{
  const bool satellite = ui->comboBoxPropMode->currentData().toString() == QLatin1String("SAT");
  if (!satellite) {
    ui->comboBoxSatellite->setCurrentIndex(0);
    ui->comboBoxSatMode->setCurrentIndex(0);
  }
  for (QWidget *w :
       {static_cast<QWidget *>(ui->comboBoxSatellite), static_cast<QWidget *>(ui->cbSatellite),
        static_cast<QWidget *>(ui->comboBoxSatMode), static_cast<QWidget *>(ui->cbSatMode)}) {
    w->setEnabled(satellite);
  }
}

void LogQSO::loadSettings()
{
  if (!m_settings) {
    return;
  }
  m_settings->beginGroup(QStringLiteral("LogQSO"));
  savedGeometry = m_settings->value(QStringLiteral("geometry")).toByteArray();
  savedMinimumSizeHint =
      m_settings->value(QStringLiteral("geometryMinHint"), QSize {-1, -1}).toSize();
  // QSize::isValid needs both sides >= 0; a missing or malformed hint becomes (-1, -1), and
  // restoreSavedGeometry treats that as no hint.
  if (!savedMinimumSizeHint.isValid()) {
    savedMinimumSizeHint = QSize {-1, -1};
  }
  // restoreGeometry returns false for unusable data; in that case, and when nothing is stored, the
  // dialog is grown to at least its size hint.
  geometryValid = !savedGeometry.isEmpty() && restoreGeometry(savedGeometry);
  if (!geometryValid) {
    resize(size().expandedTo(sizeHint()));
  }
  // Must follow setupUi, because show_check looks the retain boxes up by object name.
  m_kept = readKept(*m_settings);
#define KOVA_LOGQSO_SHOW(kind, access, name, member, key, default_value, low, high, fallback,      \
                         shown, reader)                                                            \
  show_##access(this, QStringLiteral(shown), m_kept.member);
  KOVA_LOGQSO_SETTINGS(KOVA_LOGQSO_SHOW)
#undef KOVA_LOGQSO_SHOW
  m_settings->endGroup();
}

// The retain flags reach storage only here: they are collected from their check boxes into a copy
// of m_kept, so the const method leaves the dialog's own record unchanged.
void LogQSO::storeSettings() const
{
  if (!m_settings) {
    return;
  }
  m_settings->beginGroup(QStringLiteral("LogQSO"));
  // A dialog never shown has no geometry of its own to keep.
  if (geometryRestored) {
    m_settings->setValue(QStringLiteral("geometry"), saveGeometry());
    m_settings->setValue(QStringLiteral("geometryMinHint"), minimumSizeHint());
  }
  logqso_settings::Values values = m_kept;
#define KOVA_LOGQSO_COLLECT(kind, access, name, member, key, default_value, low, high, fallback,   \
                            shown, reader)                                                         \
  collect_##access(this, QStringLiteral(shown), values.member);
  KOVA_LOGQSO_SETTINGS(KOVA_LOGQSO_COLLECT)
#undef KOVA_LOGQSO_COLLECT
  writeKept(*m_settings, values);
  m_settings->endGroup();
}

// Only the first show restores geometry; later shows keep the size the operator left.
void LogQSO::showEvent(QShowEvent *event)
{
  QDialog::showEvent(event);
  if (!showHandled) {
    showHandled = true;
    // After the layout has settled, so the size hints are the real ones.
    QTimer::singleShot(0, this, &LogQSO::restoreSavedGeometry);
  }
}

void LogQSO::hideEvent(QHideEvent *event)
{
  // Runs on every hide, including the hide done by accept or reject, so the retained values and
  // flags are written after each QSO.
  storeSettings();
  QDialog::hideEvent(event);
}

void LogQSO::restoreSavedGeometry()
{
  // Set first, so that storeSettings saves geometry from now on even when a return below skips the
  // adjustment.
  geometryRestored = true;
  if (geometryValid) {
    // The geometry is restored again because the window is now shown and laid out. Without a saved
    // minimum hint, the restored geometry is kept as it is.
    if (savedGeometry.isEmpty() || !restoreGeometry(savedGeometry) ||
        savedMinimumSizeHint.width() < 0 || savedMinimumSizeHint.height() < 0) {
      return;
    }
    resize(log_grown_size(size(), minimumSizeHint(), savedMinimumSizeHint));
  } else {
    // With no usable saved geometry, the width grown in loadSettings is kept and the height is cut
    // back to the size hint's height.
    resize(width(), qMin(height(), sizeHint().height()));
  }
}
