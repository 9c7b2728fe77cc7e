// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_RX_STEP_H
#define KOVA_MAINWINDOW_STATION_RX_STEP_H

#include <QString>
#include <QStringList>

// How each decode line of a period bears on the automation. No state, no
// globals: the window keeps the inputs and the results. Comparisons are
// case-sensitive.
namespace rx_step
{
  struct ReplyFlags
  {
    bool dxAnsweredMe {false};
    bool dxAnsweredOther {false};
    bool dxEnded {false};
  };

  struct DecodeInputs
  {
    bool toMe {false};
    bool decodeButton {false};
    bool fromDx {false};
    bool noDxCall {false};
    bool autoRanThisPeriod {false};
    bool autoSeq {false};
    bool rrrOrShort {false};
    bool singleShot {false};
    bool houndMode {false};
    int callMode {0};   // 0 none, 1 first, 2 mid, 3 end
    int qsoStatus {0};  // QsoHistory status: 6 RREPORT, 8 RRREPORT
    QString message;
  };

  // on_decode results.
  enum Decision
  {
    Nothing = 0,
    RunNow = 1,
    RunAtTxStart = 2,
    CheckFrequencyTaken = 3,
  };

  ReplyFlags reply_flags(ReplyFlags flags, bool fromDx, bool toMe, QString const &message);
  bool content_line(bool enabled, QString const &message, QString const &content);
  bool dx_call_73(QStringList const &words, bool txEnabled, QString const &dxBaseCall);
  int on_decode(DecodeInputs const &in);
}

#endif
