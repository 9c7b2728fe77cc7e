// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_WIDGETS_FASTGRAPH_H
#define KOVA_WIDGETS_FASTGRAPH_H

#include <memory>

#include <QDialog>

class QSettings;
class KOVADateTime;
class FPlotter;
namespace Ui
{
  class FastGraph;
}

// The fast-mode window: the MSK144 plot with gain, zero and green-zero
// sliders and "Auto Level". Keeps the settings group "FastGraph". Created
// once by the main window without a parent; closing only hides it.
class FastGraph : public QDialog
{
  Q_OBJECT

public:
  explicit FastGraph(QSettings *settings, QWidget *parent = nullptr);
  ~FastGraph() override;

  void plotSpec(bool diskData, int utc);
  void setClock(KOVADateTime *clock);
  void setTRPeriod(double p);
  void setMode(QString const &mode);
  void saveSettings();
  FPlotter *plotter() const;
  float average() const { return m_ave; }

  Q_SIGNAL void fastPick(int x0, int x1, int y);

protected:
  void keyPressEvent(QKeyEvent *) override;
  void closeEvent(QCloseEvent *) override;

private:
  Q_SLOT void on_gainSlider_valueChanged(int);
  Q_SLOT void on_zeroSlider_valueChanged(int);
  Q_SLOT void on_greenZeroSlider_valueChanged(int);
  Q_SLOT void on_pbAutoLevel_clicked();

  std::unique_ptr<Ui::FastGraph> ui;
  QSettings *m_settings;
  float m_ave {40.0f};
  double m_trPeriod {30.0};
};

#endif
