// SPDX-License-Identifier: GPL-3.0-or-later
// Stand-in for the decoder program zaruvu9. It decodes nothing: it speaks
// the exchange with the main window (identity answer, command line, shared
// block, flag files, output lines) and replays the lines of a script file
// named by KOVA_STANDIN_SCRIPT, one script period per decode request. With
// no script every period ends with no decodes. KOVA_STANDIN_RECORD names a
// file to which it appends what it was given (the parameter record of each
// request among it, in hexadecimal), for tests to read.
// KOVA_STANDIN_IDENTITY replaces its answer to "-v". KOVA_STANDIN_NO_REQUEST
// leaves the request number off the finish lines, as a decoder that does not
// print it.

#include <cstddef>
#include <cstdio>
#include <cstring>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSharedMemory>
#include <QStringList>
#include <QThread>

#include <unistd.h>

#include "core/version.h"
#include "lib/dec_data.h"
#include "mainwindow/station/decoder_exchange.h"
#include "tools/standin_decoders/script.h"

namespace
{
  QString option(QStringList const &args, QString const &name)
  {
    auto const at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : QString {};
  }

  void record(QString const &line)
  {
    auto const path = qEnvironmentVariable("KOVA_STANDIN_RECORD");
    if (path.isEmpty())
      return;
    QFile file {path};
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
      file.write(line.toUtf8() + '\n');
  }

  std::int32_t read_int(QSharedMemory &memory, long offset)
  {
    std::int32_t value = 0;
    if (memory.size() >= offset + 4)
      std::memcpy(&value, static_cast<char const *>(memory.constData()) + offset, 4);
    return value;
  }

  // "<req>" names the request answered, so a window that gave up a hung
  // request can tell its late finish from the current one's. The average
  // time offset is the period's "!avexdt", else KOVA_STANDIN_AVEXDT's, else
  // 0.00.
  QString decode_finished(int count, int request)
  {
    QString avexdt = standin_take_avexdt();
    if (avexdt.isNull())
      avexdt = qEnvironmentVariable("KOVA_STANDIN_AVEXDT", QStringLiteral("0.00"));
    auto const line = QStringLiteral("<DecodeFinished>    %1 <ncand>%2<avexdt>%3<rxm>%4")
                          .arg(count)
                          .arg(count, 5)
                          .arg(avexdt.left(6), 6)
                          .arg(0, 3);
    if (qEnvironmentVariableIsSet("KOVA_STANDIN_NO_REQUEST"))
      return line;
    return line + QStringLiteral("<req>%1").arg(request);
  }
}

int main(int argc, char *argv[])
{
  QCoreApplication app {argc, argv};
  auto const args = QCoreApplication::arguments().mid(1);

  if (args == QStringList {QStringLiteral("-v")}) {
    auto const identity =
        qEnvironmentVariableIsSet("KOVA_STANDIN_IDENTITY")
            ? qEnvironmentVariable("KOVA_STANDIN_IDENTITY")
            : QStringLiteral("%1 zaruvu9 %2 iface=%3 dec_data=%4")
                  .arg(QLatin1String(decoder_exchange::edition), version(true),
                       QLatin1String(decoder_exchange::interface_id))
                  .arg(decoder_exchange::params_offset + decoder_exchange::params_size);
    std::printf("%s\n", identity.toLocal8Bit().constData());
    return 0;
  }

  for (auto const &arg : args)
    record(QStringLiteral("arg:") + arg);
  for (auto const *name : {"OMP_STACKSIZE", "KOVA_REPORT_DELETED"})
    record(QStringLiteral("env:%1=%2").arg(QLatin1String(name), qEnvironmentVariable(name)));

  QString error;
  auto const script = StandinScript::load(qEnvironmentVariable("KOVA_STANDIN_SCRIPT"), &error);
  if (!error.isEmpty())
    std::fprintf(stderr, "zaruvu9: cannot read the script: %s\n", error.toUtf8().constData());

  for (auto const &line : script.start)
    standin_run_line(line);

  QSharedMemory memory {option(args, QStringLiteral("-s"))};
  if (!memory.attach(QSharedMemory::ReadOnly)) {
    std::fprintf(stderr, "zaruvu9: cannot attach the shared block \"%s\": %s\n",
                 memory.key().toUtf8().constData(), memory.errorString().toUtf8().constData());
    return 3;
  }
  record(QStringLiteral("shm:%1").arg(memory.size()));

  QDir const flags {option(args, QStringLiteral("-t"))};
  auto const exists = [&flags](char const *name) {
    return QFile::exists(flags.filePath(QLatin1String(name)));
  };
  int period = 0;
  // A program that died cannot say ".quit": do not outlive it.
  auto const parent = ::getppid();
  auto const orphaned = [parent] { return ::getppid() != parent; };
  for (;;) {
    if (exists(decoder_exchange::quit_file) || orphaned())
      break;
    if (exists(decoder_exchange::lock_file)) {
      QThread::msleep(10);
      continue;
    }
    // Go: the window has copied the block and removed ".lock".
    auto const request =
        read_int(memory, decoder_exchange::params_offset + decoder_exchange::request_count_offset);
    record(QStringLiteral("period:%1 utc:%2 request:%3")
               .arg(period)
               .arg(read_int(memory,
                             decoder_exchange::params_offset + decoder_exchange::utc_time_offset))
               .arg(read_int(memory, decoder_exchange::params_offset +
                                         decoder_exchange::request_count_offset)));
    {
      // The record's fields a test checks, by their offsets in the record.
      auto const field = [&memory](long offset) {
        return read_int(memory, decoder_exchange::params_offset + offset);
      };
      auto const flag = [&memory](long offset) {
        long const at = decoder_exchange::params_offset + offset;
        return memory.size() > at
                   ? static_cast<int>(static_cast<char const *>(memory.constData())[at])
                   : 0;
      };
      record(QStringLiteral("fields:%1 mode:%2 new:%3 disk:%4 over8:%5 low:%6 high:%7 stop:%8 "
                            "samples:%9")
                 .arg(period)
                 .arg(field(172))
                 .arg(flag(273))
                 .arg(flag(272))
                 .arg(field(120))
                 .arg(field(124))
                 .arg(field(132))
                 .arg(field(144))
                 .arg(field(140)));
      record(QStringLiteral("late_start:%1")
                 .arg(field(static_cast<long>(offsetof(dec_params_t, late_start_ds)))));
    }
    {
      // The whole parameter record as the window left it in the segment,
      // for tests that read it field by field.
      long const at = decoder_exchange::params_offset;
      long const size = decoder_exchange::params_size;
      if (memory.size() >= at + size)
        record(
            QStringLiteral("params:%1 %2")
                .arg(period)
                .arg(QString::fromLatin1(
                    QByteArray(static_cast<char const *>(memory.constData()) + at, size).toHex())));
    }
    int decodes = 0;
    StandinScript::Period const none;
    auto const &lines = period < script.periods.size() ? script.periods.at(period) : none;
    for (auto const &line : lines.main)
      decodes += standin_run_line(line) ? 1 : 0;
    standin_run_line(decode_finished(decodes, request));
    if (lines.has_background) {
      int messages = 0;
      bool cut_short = false;
      for (auto const &line : lines.background) {
        if (exists(decoder_exchange::bgabort_file))
          break;
        if (line.trimmed() == QLatin1String("!cutshort")) {
          cut_short = true;
          continue;
        }
        messages += standin_run_line(line) ? 1 : 0;
      }
      standin_run_line(QStringLiteral("<BackgroundFinished><units>%1<msgs>%2<secs>%3<abort>%4")
                           .arg(1, 3)
                           .arg(messages, 4)
                           .arg(QStringLiteral("0.0"), 6)
                           .arg(cut_short || exists(decoder_exchange::bgabort_file) ? 1 : 0));
    }
    ++period;
    // Idle again once the window has put ".lock" back, or once it has
    // already made the next request: put back and removed between polls, or
    // made while this one was still being decoded (after giving it up).
    while (!exists(decoder_exchange::lock_file) && !exists(decoder_exchange::quit_file) &&
           !orphaned() &&
           read_int(memory, decoder_exchange::params_offset +
                                decoder_exchange::request_count_offset) == request)
      QThread::msleep(10);
  }
  record(QStringLiteral("quit"));
  memory.detach();
  return 0;
}
