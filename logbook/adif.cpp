#include "logbook/adif.h"

#include <QFile>

#include "core/radio.h"
#include "logbook/adif_reader.h"

namespace
{
  QString normalised_mode(QString mode)
  {
    mode = mode.toUpper();
    if (mode.startsWith(QLatin1String("JT9"))) {
      return QStringLiteral("JT9");
    }
    if (mode.startsWith(QLatin1String("JT65"))) {
      return QStringLiteral("JT65");
    }
    return mode;
  }

  QString prefix_key(const QString &call)
  {
    return Radio::striped_prefix(Radio::effective_prefix(call));
  }

}

// Everything indexing needs to know about a call, worked out once per
// distinct call while a log loads.
struct ADIF::CallFacts
{
  QString call;  // shared by every QSO of the call
  int callKey {0};
  int prefixKey {0};
  bool known {false};  // the country record is not empty
  int countryKey {0};
  int cqKey {0};
  int ituKey {0};
  QString masterPrefix;
  QString licenceState;
};

ADIF::CallFacts ADIF::factsOf(const QString &call)
{
  CallFacts facts;
  facts.call = call;
  facts.callKey = m_worked.keyId(WorkedTables::call, call);
  facts.prefixKey = m_worked.keyId(WorkedTables::prefix, prefix_key(call));
  QString record = m_countries.find(call);
  facts.known = !record.isEmpty();
  if (facts.known) {
    auto fields = country_record::split(record);
    facts.countryKey = m_worked.keyId(WorkedTables::country, fields.countryKey());
    facts.cqKey = m_worked.keyId(WorkedTables::cqZone, fields.cqZone);
    facts.ituKey = m_worked.keyId(WorkedTables::ituZone, fields.ituZone);
    facts.masterPrefix = fields.prefix;
    facts.licenceState = m_countries.licenseStates().state(call);
  }
  return facts;
}

void ADIF::index(QSO qso, const CallFacts &facts)
{
  // The QSO table shares the texts of the call, band and mode with the
  // tables, so a long log does not hold a copy of each per QSO.
  qso.call = facts.call;
  int band = m_worked.bandId(qso.band);
  int mode = m_worked.modeId(qso.mode);
  qso.band = m_worked.bandText(band);
  qso.mode = m_worked.modeText(mode);
  m_qsos.insert(qso.call, qso);
  m_worked.count(WorkedTables::call, facts.callKey, band, mode);
  m_worked.count(WorkedTables::prefix, facts.prefixKey, band, mode);
  ++m_modeCount[qso.mode];
  if (facts.known) {
    m_worked.count(WorkedTables::country, facts.countryKey, band, mode);
    m_worked.count(WorkedTables::cqZone, facts.cqKey, band, mode);
    m_worked.count(WorkedTables::ituZone, facts.ituKey, band, mode);
    QString us_state = us_states::clearState(facts.masterPrefix, qso.grid, facts.licenceState);
    if (!us_state.isEmpty()) {
      m_worked.count(WorkedTables::state, m_worked.keyId(WorkedTables::state, us_state), band,
                     mode);
    }
  }
  if (qso.grid.size() >= 4) {
    m_worked.count(WorkedTables::grid,
                   m_worked.keyId(WorkedTables::grid, qso.grid.left(4).toUpper()), band, mode);
    m_worked.count(WorkedTables::field,
                   m_worked.keyId(WorkedTables::field, qso.grid.left(2).toUpper()), band, mode);
  }
}

QString adif_field(const QString &record, const QString &tag)
{
  QByteArray name = tag.toLatin1().toLower();
  if (name.endsWith(':')) {
    name.chop(1);
  }
  // The fields point into the bytes, which must outlive them.
  const QByteArray bytes = record.toUtf8();
  const auto fields = adif_reader::readFields(bytes);
  return fields.text(name.constData());
}

QString ADIF::_extractField(const QString &record, const QString &tag) const
{
  return adif_field(record, tag);
}

void ADIF::init(const QString &logPath)
{
  m_logPath = logPath;
  m_qsos.clear();
  m_countries.init(QString {}, QString {}, false);
}

void ADIF::init(const QString &logPath, const CountryDat *countries)
{
  m_logPath = logPath;
  m_qsos.clear();
  m_countries = *countries;
}

void ADIF::clearTables()
{
  m_worked.clear();
}

void ADIF::load(const QString &ownCall, const QString &ownGrid, const QString &since)
{
  m_modeCount.clear();
  m_qsos.clear();
  clearTables();
  m_report = LoadReport {};

  QFile file {m_logPath};
  if (m_logPath.isEmpty() || !file.open(QIODevice::ReadOnly)) {
    return;
  }
  const QByteArray data = file.readAll();
  file.close();
  m_report.opened = true;
  loadText(data, ownCall, ownGrid, since);
}

void ADIF::loadText(const QByteArray &data, const QString &ownCall, const QString &ownGrid,
                    const QString &since)
{

  const QString own_grid = ownGrid.left(4);
  bool since_ok = false;
  const qint64 since_key = since.toLongLong(&since_ok);
  QHash<QString, CallFacts> facts;
  // Logs run at roughly 250 bytes a record; reserving spares the rehashes.
  m_qsos.reserve(int(qMin<qint64>(data.size() / 250, 4000000)));

  auto report =
      adif_reader::readRecords(data.constData(), data.size(), [&](const adif_reader::Record &r) {
        // One pass over the fields; the first field of each name counts.
        const adif_reader::Field *f_call = nullptr, *f_band = nullptr, *f_mode = nullptr,
                                 *f_submode = nullptr, *f_date = nullptr, *f_time = nullptr,
                                 *f_grid = nullptr, *f_name = nullptr, *f_station = nullptr,
                                 *f_my_grid = nullptr;
        for (const auto &field : r.fields) {
          auto take = [&field](const adif_reader::Field *&slot, const char *name) {
            if (!slot && field.is(name)) {
              slot = &field;
              return true;
            }
            return false;
          };
          take(f_call, "call") || take(f_band, "band") || take(f_mode, "mode") ||
              take(f_submode, "submode") || take(f_date, "qso_date") || take(f_time, "time_on") ||
              take(f_grid, "gridsquare") || take(f_name, "name") ||
              take(f_station, "station_callsign") || take(f_my_grid, "my_gridsquare");
        }
        auto text = [](const adif_reader::Field *field) {
          return field ? field->text() : QString {};
        };

        if (!ownCall.isEmpty() && text(f_station) != ownCall) {
          ++m_report.filtered;
          return;
        }
        if (!ownGrid.isEmpty() && own_grid != text(f_my_grid).left(4).toUpper()) {
          ++m_report.filtered;
          return;
        }
        QSO qso;
        qso.date = text(f_date);
        if (!since.isEmpty()) {
          QString key = qso.date + text(f_time);
          while (key.size() < 14) {
            key += QLatin1Char('0');
          }
          bool ok = false;
          qint64 when = key.toLongLong(&ok);
          if ((ok ? when : 0) < (since_ok ? since_key : 0)) {
            ++m_report.filtered;
            return;
          }
        }
        qso.call = text(f_call);
        if (qso.call.isEmpty()) {
          ++m_report.withoutCall;
          return;
        }
        qso.band = text(f_band).toLower();
        QString mode = text(f_mode).toUpper();
        if (mode == QLatin1String("MFSK")) {
          mode = text(f_submode);
        }
        qso.mode = normalised_mode(mode);
        qso.grid = text(f_grid);
        if (qso.grid.startsWith(QLatin1String("ZZ"), Qt::CaseInsensitive)) {
          qso.grid.clear();
        }
        qso.name = text(f_name);

        auto known = facts.constFind(qso.call);
        if (known == facts.constEnd()) {
          known = facts.insert(qso.call, factsOf(qso.call));
        }
        index(qso, *known);
        ++m_report.indexed;
      });
  m_report.badFields = report.badFields;
  m_report.diagnostics = report.diagnostics;
}

void ADIF::add(const QString &call, const QString &band, const QString &mode, const QString &date,
               const QString &grid, const QString &name)
{
  index(QSO {call, band, normalised_mode(mode), date, grid, name}, factsOf(call));
}

void ADIF::addState(const QString &masterPrefix, const QString &call, const QString &grid,
                    const QString &band, const QString &mode)
{
  QString licence = m_countries.licenseStates().state(call);
  QString us_state = us_states::clearState(masterPrefix, grid, licence);
  if (!us_state.isEmpty()) {
    m_worked.count(WorkedTables::state, m_worked.keyId(WorkedTables::state, us_state),
                   m_worked.bandId(band), m_worked.modeId(mode));
  }
}

bool ADIF::getData(const QString &call, QString &grid, QString &name) const
{
  static const char *const portable[] = {"/MM", "/M", "/AM", "/P", "/A"};
  bool is_portable = false;
  for (const char *suffix : portable) {
    is_portable = is_portable || call.endsWith(QLatin1String(suffix));
  }
  auto it = m_qsos.constFind(call);
  if (it == m_qsos.constEnd()) {
    return false;
  }
  for (; it != m_qsos.constEnd() && it.key() == call; ++it) {
    const QSO &q = *it;
    bool take = (grid.isEmpty() && !q.grid.isEmpty()) ||
                (grid.left(4) == q.grid.left(4) && q.grid.size() > grid.size());
    if (take) {
      if (!is_portable) {
        grid = q.grid;
      }
      name = q.name;
    }
    if (name.isEmpty() || name.compare(q.name, Qt::CaseInsensitive) == 0) {
      name = q.name;
    }
  }
  return true;
}

QStringList ADIF::getCallList() const
{
  return m_qsos.keys();
}

int ADIF::getCount(const QString &mode) const
{
  return mode.isEmpty() ? m_qsos.size() : m_modeCount.value(mode);
}

bool ADIF::workedIn(WorkedTables::Kind kind, const QString &key, const QString &band,
                    const QString &mode) const
{
  return m_worked.worked(kind, key, band, mode);
}

bool ADIF::match(QString call_text, QString band_text, QString mode_text) const
{
  return workedIn(WorkedTables::call, call_text, band_text, mode_text);
}

bool ADIF::matchPx(QString call_text, QString band_text, QString mode_text) const
{
  return workedIn(WorkedTables::prefix, prefix_key(call_text), band_text, mode_text);
}

bool ADIF::matchCqz(QString cqz, QString band_text, QString mode_text) const
{
  return workedIn(WorkedTables::cqZone, cqz, band_text, mode_text);
}

bool ADIF::matchItuz(QString ituz, QString band_text, QString mode_text) const
{
  return workedIn(WorkedTables::ituZone, ituz, band_text, mode_text);
}

bool ADIF::matchCountry(QString country_text, QString band_text, QString mode_text) const
{
  return workedIn(WorkedTables::country, country_text, band_text, mode_text);
}

bool ADIF::matchGrid(QString grid_text, QString band_text, QString mode_text) const
{
  return workedIn(WorkedTables::grid, grid_text, band_text, mode_text);
}

bool ADIF::matchField(QString field_text, QString band_text, QString mode_text) const
{
  return workedIn(WorkedTables::field, field_text, band_text, mode_text);
}

bool ADIF::matchState(const QString &state_text, const QString &band_text,
                      const QString &mode_text) const
{
  return workedIn(WorkedTables::state, state_text, band_text, mode_text);
}

QList<contest_score::Qso> ADIF::contestQsos() const
{
  QList<contest_score::Qso> result;
  result.reserve(m_qsos.size());
  const auto calls = m_qsos.uniqueKeys();
  for (const auto &call_text : calls) {
    const auto qsos = m_qsos.values(call_text);
    for (auto it = qsos.crbegin(); it != qsos.crend(); ++it) {
      result.append(contest_score::Qso {it->call, it->band, it->grid});
    }
  }
  return result;
}

QString ADIF::bandFromFrequency(double mhz)
{
  // The 136 kHz band carries the ADIF name "2190m", the name under which the
  // band table logs it, so that questions asked by frequency find its QSOs.
  static const struct
  {
    double lower;
    double upper;
    const char *name;
  } bands[] = {
      {0.135, 0.139, "2190m"}, {0.45, 0.55, "630m"},  {1.8, 2, "160m"},
      {3.5, 4, "80m"},         {5.1, 5.45, "60m"},    {7, 7.3, "40m"},
      {10, 10.15, "30m"},      {14, 14.35, "20m"},    {18.068, 18.168, "17m"},
      {21, 21.45, "15m"},      {24.89, 24.99, "12m"}, {28, 29.7, "10m"},
      {50, 54, "6m"},          {70, 71, "4m"},        {144, 148, "2m"},
      {222, 225, "1.25m"},     {420, 450, "70cm"},    {902, 928, "33cm"},
      {1240, 1300, "23cm"},    {2300, 2450, "13cm"},  {3300, 3500, "9cm"},
      {5650, 5925, "6cm"},     {10000, 10500, "3cm"}, {24000, 24250, "1.25cm"},
      {47000, 47200, "6mm"},   {75500, 81000, "4mm"},
  };
  for (const auto &row : bands) {
    if (mhz > row.lower && mhz < row.upper) {
      return QString::fromLatin1(row.name);
    }
  }
  return {};
}
