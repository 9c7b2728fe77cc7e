// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_MSK144_MSK144DECODER_H
#define KOVA_LIB_MSK144_MSK144DECODER_H

// The MSK144 decoder object: lives on the thread "MSK144 decoder", takes the
// receive windows that the main window cuts while a period runs, decodes each
// through the real-time front end and sends back decoded lines and, for an
// empty window, the end of the period with its line count.

#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVector>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

// One decoder window: 7,168 samples at 12,000 samples per second, or none for
// the end of a period (and in every window that travels back).
struct Msk144Window
{
  QVector<qint16> samples;
  qint32 utc = 0;          // start of the T/R period, hhmmss
  qint32 position = 0;     // run position of the sample after the window
  float periodOffset = 0;  // seconds from period start to the run's first sample
  qint32 fTol = 100;       // Hz, 20 to 500
  qint32 rxFreq = 1500;    // Hz
  qint32 depth = 1;        // 1 Fast, 2 Normal, 3 Deep
  QString myCall;
  QString hisCall;
  bool shortMessages = false;
  qint32 run = 0;
  quint64 dialFreq = 0;  // Hz
  bool replay = false;
};
Q_DECLARE_METATYPE(Msk144Window)

class Msk144Decoder : public QObject
{
  Q_OBJECT

public:
  static constexpr int samples_per_window = 7168;
  // Windows held for a decoder that lags (about 2.4 s of audio); beyond that
  // the oldest waiting ones are dropped so the decodes stay near live.
  static constexpr int max_queued = 8;

  // The numeric routine of one window, as the front end's msk144_window.
  using WindowRoutine = std::function<void(const std::int16_t *id2, int nutc, float tsec, int ntol,
                                           int nrxfreq, int ndepth, const std::string &mycall,
                                           const std::string &hiscall, bool bshmsg, char *line)>;

  explicit Msk144Decoder(QObject *parent = nullptr);

  // GUI thread: starts a new run; windows of any other run are dropped.
  // Returns the previous run number.
  int exchangeRun(int run);
  int run() const;
  int lagMs() const;

  // Any thread: queues a window for the decoder thread, keeping at most
  // max_queued waiting (period ends are never dropped). Connect the main
  // window's window signal here with Qt::DirectConnection.
  void post(const Msk144Window &of);
  int droppedWindows() const;

  // Test seam: replaces the numeric front end.
  void setWindowRoutine(WindowRoutine routine);

public slots:
  void decode(const Msk144Window &of);

signals:
  void decoded(const QString &line, const Msk144Window &of);
  void periodEnd(const Msk144Window &of, int lines);

private:
  void drain();

  std::atomic<int> m_run {0};
  int m_lines = 0;
  int m_lastRun = 0;
  bool m_inProgram = false;
  int m_lagMs = 0;
  WindowRoutine m_window;

  mutable QMutex m_queueMutex;
  std::deque<Msk144Window> m_queue;
  bool m_drainPending = false;
  int m_dropped = 0;
};

#endif
