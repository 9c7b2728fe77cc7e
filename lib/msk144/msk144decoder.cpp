// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/msk144/msk144decoder.h"

#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <cstring>

#include "lib/msk144/msk144_hash.h"
#include "lib/msk144/mskrtd.h"

namespace
{
  int lag_from_environment()
  {
    bool ok = false;
    const int v = qEnvironmentVariable("KOVA_TEST_MSK144_LAG_MS").trimmed().toInt(&ok);
    if (!ok || v < 0)
      return 0;
    return std::min(v, 2000);
  }

  // Latin-1, cut or blank-padded to 12 characters.
  std::string call12(const QString &call)
  {
    std::string s = call.toLatin1().toStdString();
    s.resize(12, ' ');
    return s;
  }
}

Msk144Decoder::Msk144Decoder(QObject *parent)
  : QObject(parent)
  , m_lagMs(lag_from_environment())
  , m_window(&msk144_window)
{
  qRegisterMetaType<Msk144Window>("Msk144Window");
}

int Msk144Decoder::exchangeRun(int run)
{
  return m_run.exchange(run);
}

int Msk144Decoder::run() const
{
  return m_run.load();
}

int Msk144Decoder::lagMs() const
{
  return m_lagMs;
}

void Msk144Decoder::setWindowRoutine(WindowRoutine routine)
{
  m_window = std::move(routine);
}

int Msk144Decoder::droppedWindows() const
{
  QMutexLocker lock(&m_queueMutex);
  return m_dropped;
}

void Msk144Decoder::post(const Msk144Window &of)
{
  bool schedule = false;
  {
    QMutexLocker lock(&m_queueMutex);
    m_queue.push_back(of);
    // The first window with samples is the oldest audio, so it goes first. Empty windows mark
    // period ends and are kept, so a queue holding nothing but period ends may stay above
    // max_queued.
    while (static_cast<int>(m_queue.size()) > max_queued) {
      auto full = std::find_if(m_queue.begin(), m_queue.end(),
                               [](const Msk144Window &w) { return !w.samples.isEmpty(); });
      if (full == m_queue.end())
        break;
      m_queue.erase(full);
      ++m_dropped;
    }
    // Only one queued drain call exists at a time. drain clears the flag under this lock only once
    // it finds the queue empty, so a window posted after that check schedules a fresh drain.
    schedule = !m_drainPending;
    m_drainPending = true;
  }
  if (schedule)
    QMetaObject::invokeMethod(this, &Msk144Decoder::drain, Qt::QueuedConnection);
}

void Msk144Decoder::drain()
{
  for (;;) {
    Msk144Window next;
    {
      QMutexLocker lock(&m_queueMutex);
      if (m_queue.empty()) {
        m_drainPending = false;
        return;
      }
      // The window leaves the queue before it is decoded, and decode runs unlocked, so post is
      // never held up by a slow decode.
      next = std::move(m_queue.front());
      m_queue.pop_front();
    }
    decode(next);
  }
}

void Msk144Decoder::decode(const Msk144Window &of)
{
  if (of.run != m_run.load())
    return;
  // A new run restarts the line count reported at the period end.
  if (of.run != m_lastRun) {
    m_lines = 0;
    m_lastRun = of.run;
  }
  // The copy that travels back carries the window's settings without its audio.
  Msk144Window copy = of;
  copy.samples.clear();
  if (of.samples.size() == samples_per_window) {
    if (!m_inProgram) {
      msk144_in_program();
      m_inProgram = true;
    }
    QVector<qint16> samples = of.samples;
    // position is the sample after the window, so subtracting 7168 gives its first sample. For
    // example, position 24000 and periodOffset 0.5 give 16832 / 12000 + 0.5 ≈ 1.903 s.
    const float tsec =
        static_cast<float>(of.position - samples_per_window) / 12000.0f + of.periodOffset;
    char line[msk144::line_length];
    line[0] = '\0';
    m_window(samples.data(), of.utc, tsec, of.fTol, of.rxFreq, of.depth, call12(of.myCall),
             call12(of.hisCall), of.shortMessages, line);
    if (m_lagMs > 0)
      QThread::msleep(static_cast<unsigned long>(m_lagMs));
    if (line[0] != '\0') {
      // The text runs up to the first NUL after the first character, or all 80 characters if there
      // is none.
      const void *nul = std::memchr(line + 1, '\0', msk144::line_length - 1);
      const int length =
          nul ? static_cast<int>(static_cast<const char *>(nul) - line) : msk144::line_length;
      ++m_lines;
      emit decoded(QString::fromLatin1(line, length), copy);
    }
  } else if (of.samples.isEmpty()) {
    emit periodEnd(copy, m_lines);
    m_lines = 0;
  }
}
