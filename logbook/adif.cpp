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

  // Everything indexing needs to know about a call, worked out once per
  // distinct call while a log loads.
  struct CallFacts
  {
    QString prefix;
    bool known {false};  // the country record is not empty
    country_record::Fields country;
    QString countryKey;
    QString licenceState;
  };

  CallFacts facts_of(const QString &call, const CountryDat &countries)
  {
    CallFacts facts;
    facts.prefix = prefix_key(call);
    QString record = countries.find(call);
    facts.known = !record.isEmpty();
    if (facts.known) {
      facts.country = country_record::split(record);
      facts.countryKey = facts.country.countryKey();
      facts.licenceState = countries.licenseStates().state(call);
    }
    return facts;
  }
}

QString adif_field(const QString &record, const QString &tag)
{
  QByteArray name = tag.toLatin1().toLower();
  if (name.endsWith(':')) {
    name.chop(1);
  }
  const auto fields = adif_reader::readFields(record.toUtf8());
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
  for (auto &kind : m_worked) {
    for (auto &table : kind) {
      table.clear();
    }
  }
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

  const QString own_grid = ownGrid.left(4);
  bool since_ok = false;
  const qint64 since_key = since.toLongLong(&since_ok);
  QHash<QString, CallFacts> facts;
  QString scratch;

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
          known = facts.insert(qso.call, facts_of(qso.call, m_countries));
        }
        const CallFacts &call_facts = *known;
        m_qsos.insert(qso.call, qso);
        count(call, qso.call, qso, scratch);
        count(prefix, call_facts.prefix, qso, scratch);
        ++m_modeCount[qso.mode];
        if (call_facts.known) {
          count(country, call_facts.countryKey, qso, scratch);
          count(cqZone, call_facts.country.cqZone, qso, scratch);
          count(ituZone, call_facts.country.ituZone, qso, scratch);
          QString us_state =
              us_states::clearState(call_facts.country.prefix, qso.grid, call_facts.licenceState);
          if (!us_state.isEmpty()) {
            count(state, us_state, qso, scratch);
          }
        }
        if (qso.grid.size() >= 4) {
          count(grid, qso.grid.left(4).toUpper(), qso, scratch);
          count(field, qso.grid.left(2).toUpper(), qso, scratch);
        }
        ++m_report.indexed;
      });
  m_report.badFields = report.badFields;
  m_report.diagnostics = report.diagnostics;
}

void ADIF::count(Kind kind, const QString &key, const QSO &qso, QString &scratch)
{
  Table *tables = m_worked[kind];
  ++tables[any][key];
  // The scratch text keeps its buffer between keys; only a key that is new
  // to a table costs an allocation.
  scratch.resize(0);
  scratch += key;
  scratch += qso.band;
  ++tables[band][scratch];
  scratch.resize(key.size());
  scratch += qso.mode;
  ++tables[mode][scratch];
  scratch.resize(0);
  scratch += key;
  scratch += qso.band;
  scratch += qso.mode;
  ++tables[bandMode][scratch];
}

void ADIF::index(const QSO &qso, QString &scratch)
{
  m_qsos.insert(qso.call, qso);
  count(call, qso.call, qso, scratch);
  count(prefix, prefix_key(qso.call), qso, scratch);
  ++m_modeCount[qso.mode];
  QString record = m_countries.find(qso.call);
  if (!record.isEmpty()) {
    auto fields = country_record::split(record);
    count(country, fields.countryKey(), qso, scratch);
    count(cqZone, fields.cqZone, qso, scratch);
    count(ituZone, fields.ituZone, qso, scratch);
    addState(fields.prefix, qso.call, qso.grid, qso.band, qso.mode);
  }
  if (qso.grid.size() >= 4) {
    count(grid, qso.grid.left(4).toUpper(), qso, scratch);
    count(field, qso.grid.left(2).toUpper(), qso, scratch);
  }
}

void ADIF::add(const QString &call, const QString &band, const QString &mode, const QString &date,
               const QString &grid, const QString &name)
{
  QSO qso {call, band, normalised_mode(mode), date, grid, name};
  QString scratch;
  index(qso, scratch);
}

void ADIF::addState(const QString &masterPrefix, const QString &call, const QString &grid,
                    const QString &band, const QString &mode)
{
  QString licence = m_countries.licenseStates().state(call);
  QString us_state = us_states::clearState(masterPrefix, grid, licence);
  if (!us_state.isEmpty()) {
    QString scratch;
    count(state, us_state, QSO {call, band, mode, {}, grid, {}}, scratch);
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

bool ADIF::workedIn(Kind kind, const QString &key, const QString &band_text,
                    const QString &mode_text) const
{
  const Table *tables = m_worked[kind];
  if (!band_text.isEmpty() && !mode_text.isEmpty()) {
    return tables[bandMode].value(key + band_text + mode_text) > 0;
  }
  if (!band_text.isEmpty()) {
    return tables[band].value(key + band_text) > 0;
  }
  if (!mode_text.isEmpty()) {
    return tables[mode].value(key + mode_text) > 0;
  }
  return tables[any].value(key) > 0;
}

bool ADIF::match(QString call_text, QString band_text, QString mode_text) const
{
  return workedIn(call, call_text, band_text, mode_text);
}

bool ADIF::matchPx(QString call_text, QString band_text, QString mode_text) const
{
  return workedIn(prefix, prefix_key(call_text), band_text, mode_text);
}

bool ADIF::matchCqz(QString cqz, QString band_text, QString mode_text) const
{
  return workedIn(cqZone, cqz, band_text, mode_text);
}

bool ADIF::matchItuz(QString ituz, QString band_text, QString mode_text) const
{
  return workedIn(ituZone, ituz, band_text, mode_text);
}

bool ADIF::matchCountry(QString country_text, QString band_text, QString mode_text) const
{
  return workedIn(country, country_text, band_text, mode_text);
}

bool ADIF::matchGrid(QString grid_text, QString band_text, QString mode_text) const
{
  return workedIn(grid, grid_text, band_text, mode_text);
}

bool ADIF::matchField(QString field_text, QString band_text, QString mode_text) const
{
  return workedIn(field, field_text, band_text, mode_text);
}

bool ADIF::matchState(const QString &state_text, const QString &band_text,
                      const QString &mode_text) const
{
  return workedIn(state, state_text, band_text, mode_text);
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
