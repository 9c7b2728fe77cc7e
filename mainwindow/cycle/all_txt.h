// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_CYCLE_ALL_TXT_H
#define KOVA_MAINWINDOW_CYCLE_ALL_TXT_H

#include <memory>

#include <QObject>
#include <QString>
#include <QStringList>

#include "mainwindow/station/alltxt.h"

class KOVADateTime;
class QDir;
class QWidget;

// What a concern may add to ALL.TXT: the one interface every concern that
// writes there is given at construction.
class AllTxtLines
{
public:
  // An event of the program's own, stamped with the program clock's time and
  // offset; an event the automation counts is followed by the counts line.
  virtual void writeToALLTXT(QString const &text) = 0;
  // Lines already formed (the dial header of a band change, a halt's report).
  virtual void appendToAllTxt(QStringList const &lines) = 0;

protected:
  ~AllTxtLines() = default;
};

// ALL.TXT in the data directory, the one writer of its lines: the decode
// road's decodes and every concern's events go through it.
//
// Owns: the file's writer (from the moment the station opens it; before,
// and in a window without the station, lines go nowhere), the automation
// counters of the events, the box that tells the operator once per run of
// failures that the file cannot be written.
//
// Touches: the window, as the parent of that box; reads the program clock.
//
// Asks: nothing of the window's concerns.
//
// GUI thread only; the writer itself also takes the decode road's lines.
class AllTxt final : public QObject, public AllTxtLines
{
public:
  // The clock may be null (a window without the station).
  AllTxt(QWidget &window, KOVADateTime *clock);
  ~AllTxt() override;

  // The file in the data directory is written from now on.
  void open(QDir const &dataDir);

  void writeToALLTXT(QString const &text) override;
  void appendToAllTxt(QStringList const &lines) override;

  // The decode road writes its lines itself and hands back each result,
  // which is shown as the others' are.
  alltxt::Writer *writer() const { return m_writer.get(); }
  void showFailure(alltxt::Writer::Result const &result);

private:
  QWidget &m_window;
  KOVADateTime *m_clock;
  std::unique_ptr<alltxt::Writer> m_writer;
  alltxt::Counters m_automationCounters;
};

#endif
