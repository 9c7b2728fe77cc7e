// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_DECODER_IDENTITY_H
#define KOVA_MAINWINDOW_STATION_DECODER_IDENTITY_H

#include <QString>

// The start-up check that the decoder beside the program is the one it was
// built with: run once with "-v", its first line compared with ours.
namespace decoder_identity
{
  // "ZOVI_vozazed zaruvu9 <version> iface=<id> dec_data=13692348".
  QString expected_line();

  enum class Verdict
  {
    accepted,
    failed_to_run,  // would not start, hung, crashed or failed
    wrong_decoder   // answered, but not as this build's decoder
  };

  struct Check
  {
    Verdict verdict {Verdict::failed_to_run};
    QString found;         // the answer's first line (empty when none)
    QString reason;        // one sentence for the box
    QString error_string;  // the process's own error text
  };

  struct Timeouts
  {
    int start_ms {5000};
    int finish_ms {10000};
    int kill_ms {1000};
  };

  // Runs `path -v` in the system temporary directory.
  Check run(QString const &path, Timeouts const &timeouts = {});

  // The texts of the "Wrong decoder" box and of the exception that ends the
  // start.
  struct Report
  {
    QString title;
    QString text;
    QString informative;
    QString exception_text;
  };
  Report report(Check const &check, QString const &path);
}

#endif
