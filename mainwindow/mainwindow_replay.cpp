// SPDX-License-Identifier: GPL-3.0-or-later
// The WSPR decoder's output and the options of a decode request.

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QSharedMemory>
#include <QThread>
#include <QtConcurrent>

#include "audio/soundinput.h"
#include "core/kovadatetime.h"
#include "core/kovamessagebox.h"
#include "core/noninheritingprocess.h"
#include "core/radio.h"
#include "decodes/displaytext.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/decode_request.h"
#include "mainwindow/station/decoder_exchange.h"
#include "mainwindow/station/decoder_launch.h"
#include "mainwindow/station/recordings.h"
#include "mainwindow/station/replay.h"
#include "mainwindow/station/wspr_decoder.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"
#include "widgets/widegraph.h"

// Gathers everything one decode request needs into one record: the station state, the shared
// settings in m_common, two spin boxes on the form and the receive control's late start. Each
// field is read when this runs, so options built earlier do not follow later changes.
decode_request::Options MainWindow::decoderOptions() const
{
  auto const &c = m_common;
  decode_request::Options o;
  o.mode = m_state.mode();
  // In MSK144 this is the period mskApplyPeriod last set from msk144Period.
  o.period = m_state.period();
  o.diskData = m_state.diskData();
  o.txEnabled = m_state.txEnabled();
  o.txFirst = m_state.txFirst();
  // Epoch milliseconds modulo 86400000 (24 × 3600 × 1000) gives the milliseconds since midnight.
  // For example, an epoch time of 20000 days plus 45296000 ms gives 45296000, which is
  // 12:34:56.000.
  o.msOfDay = m_clock->currentMSecsSinceEpoch2() % 86400000;
  // The machine's thread count as Qt reports it, passed beside the configured ft8Threads so the
  // decoder side has both.
  o.idealThreads = QThread::idealThreadCount();
  o.ft8Threads = c.ft8Threads;
  o.depth = c.ndepth;
  // These two come from live widgets rather than from m_common, so this must run on the GUI
  // thread.
  o.candidates = ui->candListSpinBox->value();
  o.dtCenter = ui->DTCenterSpinBox->value();
  o.ft8Cycles = c.nft8Cycles;
  o.ft8SwlCycles = c.nft8SwlCycles;
  o.ft8RxfRange = c.nft8QsoRxfSensitivity;
  o.hound = c.enableHoundMode;
  o.superFox = c.superFoxMode;
  o.ft8Ensemble = c.ft8EnsembleEffort;
  o.ft8BgCycles = c.nft8BgCycles;
  o.ft8BgSwlCycles = c.nft8BgSwlCycles;
  o.ft8BgEnsemble = c.ft8BgEnsembleEffort;
  o.ft8BgRxfRange = c.nft8BgQsoRxfSensitivity;
  o.ft8BgClassic = c.ft8BgClassicCycles;
  o.ft8Sensitivity = c.ft8Sensitivity;
  o.ft8BgSensitivity = c.ft8BgSensitivity;
  o.ft8Bg = c.ft8BgEnabled;
  o.ft4Bg = c.ft4BgEnabled;
  o.ft2Bg = c.ft2BgEnabled;
  o.ft8BgMargin = c.ft8BgMargin;
  o.ft4BgMargin = c.ft4BgMargin;
  o.ft2BgMargin = c.ft2BgMargin;
  o.ft8RxBudget = c.ft8RxBudget;
  o.ft4RxBudget = c.ft4RxBudget;
  o.ft2RxBudget = c.ft2RxBudget;
  o.swl = c.swlMode;
  o.filter = c.filter;
  o.agc = c.agcCompensation;
  o.hint = c.hint;
  o.ft8WideDxSearch = c.ft8WideDxCallSearch;
  o.skipTx1 = c.skipTx1;
  o.ft8EarlyStart = c.ft8EarlyStart;
  o.ft8DeepOsd = c.ft8DeepOsd;
  o.ft8TwoSlicings = c.ft8TwoSlicings;
  o.ft8AltPass = c.ft8AltPass;
  o.ft8BgSwl = c.ft8BgSwlMode;
  o.ft8BgDeepOsd = c.ft8BgDeepOsd;
  o.ft8BgTwoSlicings = c.ft8BgTwoSlicings;
  o.ft8BgAltPass = c.ft8BgAltPass;
  o.hideContest = c.hideFTContest;
  o.hideTelemetry = c.hideTelemetry;
  o.hideFt8Dupes = c.hideFT8Dupes;
  o.bypassAllFilters = c.bypassAllTextFilters;
  o.superFoxTolerance = c.superFoxTol;
  // m_receive is used without a check, so this needs setupReceive to have run.
  o.lateStartDs = m_receive->lateStartDs();
  // The ft4 and ft2 sub-records are filled by position, not by name. This order must match their
  // declared field order, and a swapped pair of fields of the same type would still compile.
  o.ft4 = {c.nft4Depth,         c.ft4AltPass,           c.ft4TwoSlicings,
           c.ft4EnsembleEffort, c.ft4DeepOsd,           c.ft4BgEnsemble,
           c.ft4BgDepth,        c.ft4BgDeepOsd,         c.ft4BgAltPass,
           c.ft4BgTwoSlicings,  c.ft4BgResidual,        c.ft4Sensitivity,
           c.ft4BgSensitivity,  c.ft4QsoRxfSensitivity, c.ft4BgQsoRxfSensitivity};
  o.ft2 = {c.ft2Depth,         c.ft2AltPass,       c.ft2TwoSlicings, c.ft2Ensemble,
           c.ft2DeepOsd,       c.ft2BgEnsemble,    c.ft2BgDepth,     c.ft2BgDeepOsd,
           c.ft2BgAltPass,     c.ft2BgTwoSlicings, c.ft2BgResidual,  c.ft2Sensitivity,
           c.ft2BgSensitivity, c.ft2RxfSens,       c.ft2BgRxfSens};
  return o;
}
