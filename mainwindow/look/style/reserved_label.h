// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_LOOK_STYLE_RESERVED_LABEL_H
#define KOVA_MAINWINDOW_LOOK_STYLE_RESERVED_LABEL_H

#include <QLabel>
#include <QSize>
#include <QStringList>

// A label whose size hints cover the widest of a list of sample texts (its
// reserve), so that a value shown in it never changes its width and the
// controls around it stay put. With an empty reserve it is a plain QLabel.
// The measurement is made once with a hidden child label (same font and
// style sheet) and cached until the reserve, the font or the style changes.
class ReservedLabel : public QLabel
{
public:
  explicit ReservedLabel(QWidget *parent = nullptr);
  ~ReservedLabel() override;

  // Replaces the reserve; an equal list changes nothing and lays out nothing.
  void setReserve(const QStringList &texts);
  const QStringList &reserve() const { return m_reserve; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // The component-wise largest size hint and minimum size hint over the
  // reserve, measured now or taken from the cache.
  struct Measured
  {
    QSize hint;
    QSize minimumHint;
  };
  Measured measured() const;

protected:
  void changeEvent(QEvent *event) override;

private:
  QStringList m_reserve;
  QLabel *m_probe = nullptr;
  mutable QSize m_measuredHint {-1, -1};
  mutable QSize m_measuredMinimumHint {-1, -1};
  mutable bool m_measurementValid = false;
};

namespace pwr_column
{
  // The ten power samples: format with %1 replaced by three copies of each
  // digit 0 to 9.
  QStringList wattsWidest(const QString &format);
  // The twenty SWR samples: "swr\nd.dd" and "swr\ndd.dd" for each digit d.
  QStringList swrWidest();
  // Fills both reserves while power reading is on, empties them when off.
  void reserve(ReservedLabel *power, ReservedLabel *swr, bool powerReading,
               const QString &powerFormat);
}

#endif
