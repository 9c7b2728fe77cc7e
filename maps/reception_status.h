// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAPS_RECEPTION_STATUS_H
#define KOVA_MAPS_RECEPTION_STATUS_H

#include <QString>
#include <QStringList>
#include <QWidget>

// The strip at the foot of the reception map: the longest of the window's
// status lines that fits, and the legend of the map's symbols at its right
// end when it fits beside the line. It lies over the map's bottom 20 pixels
// and lets every mouse event through to the map. The window places it,
// hands it the texts after every refresh and sets its style. GUI thread.
class ReceptionStatus : public QWidget
{
public:
  explicit ReceptionStatus(QWidget *parent = nullptr);
  ~ReceptionStatus() override;

  // Lines longest first. Repaints only when something changed.
  void set(QStringList const &lines, QString const &bothWays, QString const &weHear);
  void setDark(bool dark);
  bool dark() const { return m_dark; }

  // What the last paint drew.
  QString shownLine() const { return m_shownLine; }
  bool legendShown() const { return m_legendShown; }
  // Repaint requests that set and setDark made, for tests.
  int updates() const { return m_updates; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QStringList m_lines;
  QString m_bothLabel;
  QString m_weHearLabel;
  QString m_shownLine;
  bool m_legendShown {false};
  bool m_dark {false};
  int m_updates {0};
};

#endif
