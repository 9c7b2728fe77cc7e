// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_BANDS_WSPR_BAND_HOPPING_H
#define KOVA_MAINWINDOW_BANDS_WSPR_BAND_HOPPING_H

#include <memory>

#include <QBitArray>
#include <QDialog>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "mainwindow/station/wspr_hopping.h"
#include "mainwindow/station/wspr_schedule.h"

class Configuration;
class KOVADateTime;
class QCloseEvent;
class QLineEdit;
class QSettings;
class QSpinBox;
class QTableWidget;

// The options of the settings group "WSPR Band Hopping"; the dialog's
// geometry is state, kept by the dialog.
namespace wspr_band_hopping_settings
{
  // One row per key, in the row format of the option tables
  // (settings/setting_table.h):
  // X(kind, access, name, member, key, default, low, high, fallback, shown,
  //   reader), where `name` and `member` are both the record's field. Every
  // row has access `field`: the hopping's record holds the live value, and
  // its dialog (built in code, so no row names a form's object) edits it in
  // place. The kinds:
  //   phase_bands  a QBitArray of ticked bands per part of the day, under
  //                the array "phases" (phases/<n>/<key>); a row is cut or
  //                padded to the width of the band table
  //   ranged       int; a value that is no number, or outside [low, high],
  //                gives the fallback
  //   text         QString, as stored
#define KOVA_WSPR_HOPPING_SETTINGS(X)                                                              \
  X(phase_bands, field, phaseBands, phaseBands, "bands", QList<QBitArray> {}, 0, 0,                \
    QList<QBitArray> {}, "", wspr_band_hopping)                                                    \
  X(ranged, field, grayLineDuration, grayLineDuration, "GrayLineDuration", 60, 1, 120, 60, "",     \
    wspr_band_hopping)                                                                             \
  X(text, field, bandSwitchProgram, bandSwitchProgram, "BandSwitchProgram", QString {}, 0, 0,      \
    QString {}, "", wspr_band_hopping)

#define KOVA_WSPR_HOPPING_TYPE_phase_bands QList<QBitArray>
#define KOVA_WSPR_HOPPING_TYPE_ranged int
#define KOVA_WSPR_HOPPING_TYPE_text QString
#define KOVA_WSPR_HOPPING_MEMBER(kind, access, name, member, key, default_value, low, high,        \
                                 fallback, shown, reader)                                          \
  KOVA_WSPR_HOPPING_TYPE_##kind member = default_value;

  struct Values
  {
    KOVA_WSPR_HOPPING_SETTINGS(KOVA_WSPR_HOPPING_MEMBER)
  };
}

// WSPR band hopping: for each two-minute period the band to listen or
// transmit on and whether to transmit, from the operator's table of bands
// per part of the day (kept in the settings group "WSPR Band Hopping") and
// the random transmit table for the share of periods. Owned by the window,
// on its thread; its moments are the program clock's.
class WSPRBandHopping : public QObject
{
  Q_OBJECT

public:
  using NextHop = wspr_hopping::NextHop;

  WSPRBandHopping(QSettings *, Configuration const *, KOVADateTime const *clock,
                  QWidget *parent = nullptr);
  ~WSPRBandHopping() override;

  Q_SLOT void show_dialog(bool = false);
  Q_SLOT void set_tx_percent(int);

  // Whether the coming period transmits, by the share alone.
  bool next_is_tx();
  NextHop next_hop(bool enable_tx);

  // The operator's band-switching program, run at each hop with the band:
  // empty unless set to a program by its absolute path.
  QString band_switch_program() const;

  // The transmit table in force, for the window's checks.
  wspr_schedule::Table const &tx_table() const;

  class Dialog;

private:
  class impl;
  std::unique_ptr<impl> m_;
};

// The table of bands per part of the day, tune and receive only, with the
// grey-line width and the band-switching program.
class WSPRBandHopping::Dialog : public QDialog
{
  Q_OBJECT

public:
  Dialog(QSettings *, Configuration const *, QStringList const *wspr_bands, QList<QBitArray> *bands,
         int *duration, QString *program, QWidget *parent = nullptr);
  ~Dialog() override;

  Q_SLOT void frequencies_changed();

protected:
  void closeEvent(QCloseEvent *) override;

private:
  void resize_to_maximum();
  void save_geometry();

  QSettings *m_settings;
  Configuration const *m_configuration;
  QStringList const *m_wsprBands;
  QList<QBitArray> *m_bands;
  int *m_duration;
  QString *m_program;
  QPointer<QTableWidget> m_table;
  QPointer<QSpinBox> m_grayLine;
  QPointer<QLineEdit> m_programEdit;
  bool m_filling {false};
};

#endif
