// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_ALLTXT_H
#define KOVA_MAINWINDOW_STATION_ALLTXT_H

#include <QDateTime>
#include <QDir>
#include <QMutex>
#include <QString>
#include <QStringList>

// ALL.TXT, the running log of decodes, transmissions and events: one file
// per UTC month in the data directory, opened, appended to and closed for
// every line group so that nothing stays open between periods.
namespace alltxt
{
  // "yyyyMM_ALL.TXT" for the UTC month of the moment.
  QString file_name(QDateTime const &utc);

  // "yyyyMMdd_hhmmss.zzz(offset)": the start of every event and transmission
  // line; the offset is the program clock's offset in seconds.
  QString prefix(QDateTime const &utc, double offsetSeconds);

  // One event line (without the line feed).
  QString event_line(QDateTime const &utc, double offsetSeconds, QString const &text);

  struct Counter
  {
    bool on {false};
    int value {0};
  };

  // The automation's counters, written after an event that says a count was reached.
  struct Counters
  {
    Counter answerCQ;
    Counter answerInCall;
    Counter sentRReport;
    Counter sentRR7373;
  };

  // The counters line when the text ends with "count reached", else empty.
  QString counters_line(QString const &text, Counters const &counters);

  // What the tick knows of a transmission when it writes its lines.
  struct TxRecord
  {
    quint64 dialHz {0};
    int txHz {0};
    int rxHz {0};
    QString modeTx;
    QString text;     // the short MSK144 message, else the message sent
    QString version;  // application version and revision, debug lines only
    char autoSeqLevel {'0'};
    bool autoSeq {false};
    bool autoTx {false};
    bool singleShot {false};
    bool houndMode {false};
    bool skipTx1 {false};
    bool haltTxReplyOther {false};
  };

  // The Transmitting line group (three lines with debug records on).
  QStringList transmitting_lines(QString const &prefix, TxRecord const &tx, bool debug);

  // The Retransmitting line and, with debug records on, its companion line
  // (which carries its own, fresh prefix).
  QStringList retransmitting_lines(QString const &prefix, QString const &companionPrefix,
                                   TxRecord const &tx, bool debug);

  // The Halt Tx event line: while transmitting with the dial, mode and
  // message; at the start of a transmission (push-to-talk requested) or
  // while receiving with the reason alone.
  QString halt_line(QString const &prefix, QString const &reason, bool transmitting,
                    bool pttRequested, quint64 dialHz, QString const &modeTx,
                    QString const &message);

  // Appends line groups to the month's file. Safe to call from any thread
  // (the replay reader writes from a pool thread). A failure is reported once
  // through the result until a write succeeds again, so a full disk cannot
  // flood the operator with one box per line. A group that does not reach
  // the file whole is cut back off it.
  class Writer
  {
  public:
    struct Result
    {
      bool ok {true};
      bool report {false};  // the first failure of a run: tell the operator
      bool opened {true};   // false: the file could not be opened at all
      QString fileName;
      QString error;  // the system's reason, such as a full disk
    };

    explicit Writer(QDir const &dataDir = QDir {});
    void setDirectory(QDir const &dataDir);
    Result append(QDateTime const &utc, QStringList const &lines);

  private:
    QMutex m_mutex;
    QDir m_dir;
    bool m_failing {false};
  };
}

#endif
