// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/adif.h"

#include <initializer_list>

#include <QFile>
#include <QPair>

#include "core/radio.h"
#include "logbook/adif_reader.h"
#include "logbook/logging.h"

namespace
{
  // Uppercases the mode, then folds any mode beginning JT9 or JT65 into that name, e.g. "jt9h"
  // becomes "JT9"; other modes only change case.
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

  // Numbers of raw field values (the bytes as written, so "20M" and "20m"
  // are two entries with one number). A log holds a handful of bands and
  // modes; past that many distinct values the slow path is taken every time.
  class RawNumbers
  {
  public:
    // The key is each field's bytes followed by a NUL, so MODE MFSK with SUBMODE FT4 keys as
    // "MFSK\0FT4\0", and a missing field adds only the NUL. A known key returns its number without
    // calling make. Otherwise make runs, and its result is remembered while fewer than 64 keys are
    // held. make must depend only on these fields' raw bytes, since the remembered number stands
    // for them.
    template <typename Make>
    int number(std::initializer_list<const adif_reader::Field *> fields, Make &&make)
    {
      QByteArray raw;
      for (const auto *field : fields) {
        if (field) {
          raw.append(field->value, field->valueLength);
        }
        raw.append('\0');
      }
      for (const auto &known : m_known) {
        if (known.first == raw) {
          return known.second;
        }
      }
      int id = make();
      if (m_known.size() < 64) {
        m_known.append(qMakePair(raw, id));
      }
      return id;
    }

  private:
    QVector<QPair<QByteArray, int>> m_known;
  };

  // Indexing and matchPx both reduce a call this way, so their prefix keys agree.
  QString prefix_key(const QString &call)
  {
    return Radio::striped_prefix(Radio::effective_prefix(call));
  }

}

// Call and prefix keys are made for every call. Country, zone, master prefix and licence state are
// made only when the country data has a record for the call, and known records whether one was
// found.
ADIF::CallEntry ADIF::entryOf(const QString &call)
{
  CallEntry entry;
  entry.callKey = m_worked.keyId(WorkedTables::call, call);
  entry.prefixKey = m_worked.keyId(WorkedTables::prefix, prefix_key(call));
  QString record = m_countries.find(call);
  entry.known = !record.isEmpty();
  if (entry.known) {
    auto fields = country_record::split(record);
    entry.countryKey = m_worked.keyId(WorkedTables::country, fields.countryKey());
    entry.cqKey = m_worked.keyId(WorkedTables::cqZone, fields.cqZone);
    entry.ituKey = m_worked.keyId(WorkedTables::ituZone, fields.ituZone);
    entry.masterPrefix = fields.prefix;
    entry.licenceState = m_countries.licenseStates().state(call);
  }
  return entry;
}

// Takes the QSO by value so its texts can be swapped for the shared ones before it is stored.
void ADIF::index(QSO qso, int band, int mode)
{
  auto it = m_calls.find(qso.call);
  // entryOf runs once per distinct call text; later QSOs of the same call reuse its keys.
  if (it == m_calls.end()) {
    it = m_calls.insert(qso.call, entryOf(qso.call));
  }
  CallEntry &entry = *it;
  // The QSO list shares the texts of the call, band and mode with the
  // tables, so a long log does not hold a copy of each per QSO.
  qso.call = it.key();
  qso.band = m_worked.bandText(band);
  qso.mode = m_worked.modeText(mode);
  // The current size is the index this QSO will have once it is appended at the end.
  entry.qsos.append(m_qsoList.size());
  m_worked.count(WorkedTables::call, entry.callKey, band, mode);
  m_worked.count(WorkedTables::prefix, entry.prefixKey, band, mode);
  // Counts per mode id grow on demand, so an id not seen before extends the vector with zeros.
  if (m_modeCounts.size() <= mode) {
    m_modeCounts.resize(mode + 1);
  }
  ++m_modeCounts[mode];
  if (entry.known) {
    m_worked.count(WorkedTables::country, entry.countryKey, band, mode);
    m_worked.count(WorkedTables::cqZone, entry.cqKey, band, mode);
    m_worked.count(WorkedTables::ituZone, entry.ituKey, band, mode);
    // A state is counted only when clearState yields one for this QSO's grid.
    QString us_state = us_states::clearState(entry.masterPrefix, qso.grid, entry.licenceState);
    if (!us_state.isEmpty()) {
      m_worked.count(WorkedTables::state, m_worked.keyId(WorkedTables::state, us_state), band,
                     mode);
    }
  }
  // Grids shorter than 4 characters add nothing to the grid and field tables. The keys take the
  // first 4 and the first 2 characters, uppercased, so "jo65ab" counts square "JO65" and field
  // "JO".
  if (qso.grid.size() >= 4) {
    // A station is mostly logged from one square: its keys are kept with
    // the call and reused while the grid is the same.
    if (qso.grid != entry.lastGrid) {
      entry.lastGrid = qso.grid;
      entry.gridKey = m_worked.keyId(WorkedTables::grid, qso.grid.left(4).toUpper());
      entry.fieldKey = m_worked.keyId(WorkedTables::field, qso.grid.left(2).toUpper());
    }
    // The stored QSO holds the entry's copy of the grid text, which is equal to its own.
    qso.grid = entry.lastGrid;
    m_worked.count(WorkedTables::grid, entry.gridKey, band, mode);
    m_worked.count(WorkedTables::field, entry.fieldKey, band, mode);
  }
  m_qsoList.append(qso);
}

// The tag is matched in lower case without a trailing colon, e.g. "CALL:" looks up "call". The
// whole record is parsed on each call.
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

void ADIF::init(const QString &logPath)
{
  m_logPath = logPath;
  clearQsos();
  m_countries.init(QString {}, QString {}, false);
}

void ADIF::init(const QString &logPath, const CountryDat *countries)
{
  m_logPath = logPath;
  clearQsos();
  m_countries = *countries;
}

void ADIF::clearQsos()
{
  m_qsoList.clear();
  m_calls.clear();
}

void ADIF::load(const QString &ownCall, const QString &ownGrid, const QString &since,
                qint64 maxBytes)
{
  // Every earlier QSO, count and report is dropped first. A path that is empty or cannot be opened
  // leaves the log empty with opened false.
  clearQsos();
  m_worked.clear();
  m_modeCounts.clear();
  m_report = LoadReport {};

  QFile file {m_logPath};
  if (m_logPath.isEmpty() || !file.open(QIODevice::ReadOnly)) {
    return;
  }
  m_report.opened = true;
  // Far beyond any operator's log (a million QSOs is some 300 MB); a file
  // this size is refused whole rather than read into memory.
  constexpr qint64 largest_log = qint64(1) << 30;
  // A negative maxBytes reads the whole file. Otherwise at most maxBytes are read, and the size
  // limit applies to that amount.
  const qint64 size = maxBytes < 0 ? file.size() : qMin(file.size(), maxBytes);
  if (size > largest_log) {
    m_report.diagnostics << QStringLiteral("%1 is %2 bytes, more than a log can be; not read")
                                .arg(m_logPath)
                                .arg(size);
    return;
  }
  const QByteArray data = maxBytes < 0 ? file.readAll() : file.read(size);
  file.close();
  loadText(data, ownCall, ownGrid, since);
}

void ADIF::loadText(const QByteArray &data, const QString &ownCall, const QString &ownGrid,
                    const QString &since)
{

  const QString own_grid = ownGrid.left(4);
  bool since_ok = false;
  // A since value that is not a number compares as 0 in the date filter below.
  const qint64 since_key = since.toLongLong(&since_ok);
  // Logs run at roughly 250 bytes a record; reserving spares the copies.
  m_qsoList.reserve(m_qsoList.size() + int(qMin<qint64>(data.size() / 250, 4000000)));
  // Band and mode texts repeat in every record: their raw bytes are mapped
  // to table numbers once.
  RawNumbers bands;
  RawNumbers modes;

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
          // The || chain stops at the first slot that takes the field. So each field fills at most
          // one slot, and a repeated name leaves the first one in place.
          take(f_call, "call") || take(f_band, "band") || take(f_mode, "mode") ||
              take(f_submode, "submode") || take(f_date, "qso_date") || take(f_time, "time_on") ||
              take(f_grid, "gridsquare") || take(f_name, "name") ||
              take(f_station, "station_callsign") || take(f_my_grid, "my_gridsquare");
        }
        auto text = [](const adif_reader::Field *field) {
          return field ? field->text() : QString {};
        };

        // With an own call set, station_callsign must equal it exactly, and a record without one
        // is filtered out.
        if (!ownCall.isEmpty() && text(f_station) != ownCall) {
          ++m_report.filtered;
          return;
        }
        // The grid filter compares the first four characters, uppercasing the record's side.
        if (!ownGrid.isEmpty() && own_grid != text(f_my_grid).left(4).toUpper()) {
          ++m_report.filtered;
          return;
        }
        QSO qso;
        qso.date = text(f_date);
        if (!since.isEmpty()) {
          // The date and time are joined and padded with zeros to 14 digits. An 8-digit date with
          // a 4-digit time gains two zeros, so the key reads to the second. A key that does not
          // parse counts as 0.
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
        // Band texts are lowercased before lookup, so "20M" and "20m" share one table id, though
        // they take two cache entries.
        int band = bands.number({f_band}, [&] { return m_worked.bandId(text(f_band).toLower()); });
        int mode = modes.number({f_mode, f_submode}, [&] {
          QString raw = text(f_mode).toUpper();
          // For MFSK the submode names the mode, e.g. SUBMODE FT4 is indexed as FT4.
          return m_worked.modeId(
              normalised_mode(raw == QLatin1String("MFSK") ? text(f_submode) : raw));
        });
        qso.grid = text(f_grid);
        // A grid beginning "ZZ", in any case, is stored as no grid.
        if (qso.grid.startsWith(QLatin1String("ZZ"), Qt::CaseInsensitive)) {
          qso.grid.clear();
        }
        qso.name = text(f_name);
        index(qso, band, mode);
        ++m_report.indexed;
      });
  // The reader counts and skips malformed fields; a single warning gives their number and the
  // first diagnostic.
  m_report.badFields += report.badFields;
  m_report.diagnostics += report.diagnostics;
  if (report.badFields > 0) {
    qCWarning(lcLogbook).noquote() << QStringLiteral("%1: %2 malformed fields skipped; first: %3")
                                          .arg(m_logPath)
                                          .arg(report.badFields)
                                          .arg(report.diagnostics.value(0));
  }
}

void ADIF::add(const QString &call, const QString &band, const QString &mode, const QString &date,
               const QString &grid, const QString &name)
{
  // Unlike loading, the band is looked up as given, without lowercasing.
  QString normalised = normalised_mode(mode);
  index(QSO {call, band, normalised, date, grid, name}, m_worked.bandId(band),
        m_worked.modeId(normalised));
}

bool ADIF::getData(const QString &call, QString &grid, QString &name) const
{
  // For a call ending in one of these suffixes, the grid is left as the caller gave it, but the
  // name is still filled in.
  static const char *const portable[] = {"/MM", "/M", "/AM", "/P", "/A"};
  bool is_portable = false;
  for (const char *suffix : portable) {
    is_portable = is_portable || call.endsWith(QLatin1String(suffix));
  }
  auto entry = m_calls.constFind(call);
  if (entry == m_calls.constEnd() || entry->qsos.isEmpty()) {
    return false;
  }
  // Walks the call's QSOs from newest to oldest, each qualifying QSO overwriting the results, with
  // the caller's grid and name as the starting point. A QSO qualifies when the caller has no grid
  // and it has one, or when it is in the same 4-character square with more characters.
  for (int i = entry->qsos.size() - 1; i >= 0; --i) {
    const QSO &q = m_qsoList.at(entry->qsos.at(i));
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
  // true means the call was logged, whether or not the grid or name changed.
  return true;
}

QStringList ADIF::getCallList() const
{
  QStringList calls;
  // One entry per QSO in log order, so calls worked more than once repeat.
  calls.reserve(m_qsoList.size());
  for (const auto &qso : m_qsoList) {
    calls.append(qso.call);
  }
  return calls;
}

int ADIF::getCount(const QString &mode) const
{
  // An empty mode counts every QSO; an unknown mode, or one with no count, gives 0.
  if (mode.isEmpty()) {
    return m_qsoList.size();
  }
  int id = m_worked.findMode(mode);
  return id >= 0 ? m_modeCounts.value(id) : 0;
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
  // The call is reduced to its prefix key as at indexing, so calls sharing a prefix match each
  // other.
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
  // In the order logged: the first of two repeats is the one that counts,
  // and a new QSO comes last, where the window's running score takes it
  // without scoring the rest again.
  QList<contest_score::Qso> result;
  result.reserve(m_qsoList.size());
  for (const QSO &q : m_qsoList) {
    result.append(contest_score::Qso {q.call, q.band, q.grid});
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
  // A frequency must lie strictly inside a row's limits, e.g. 14.074 gives "20m"; one inside no
  // row gives an empty string.
  for (const auto &row : bands) {
    if (mhz > row.lower && mhz < row.upper) {
      return QString::fromLatin1(row.name);
    }
  }
  return {};
}
