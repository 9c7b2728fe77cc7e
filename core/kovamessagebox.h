// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_KOVAMESSAGEBOX_H
#define KOVA_CORE_KOVAMESSAGEBOX_H

#include <QMessageBox>

// The one message box of the program: titled "KOVA" unless told otherwise,
// its standard buttons worded by the program's own translations (so they
// follow the program's language, not the system's). GUI thread only; lower
// layers report failures by signal or exception and the GUI shows them here.
class KOVAMessageBox : public QMessageBox
{
  Q_OBJECT

public:
  explicit KOVAMessageBox(QWidget *parent = nullptr);
  KOVAMessageBox(Icon icon, const QString &text, StandardButtons buttons = NoButton,
                 QWidget *parent = nullptr,
                 Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  ~KOVAMessageBox() override;

  // Call after the buttons are added and before the box is shown.
  void translate_buttons();

  // Builds, runs modally and destroys a box. Without a default button the
  // first accept-role button becomes the default. A box closed in a way
  // that yields no answer (-1) reads as Cancel.
  static StandardButton show_it(QWidget *parent, Icon icon, const QString &title,
                                const QString &text, const QString &informative = QString {},
                                const QString &detail = QString {}, StandardButtons buttons = Ok,
                                StandardButton default_button = NoButton);

  static StandardButton
  information_message(QWidget *parent, const QString &title, const QString &text,
                      const QString &informative = QString {}, const QString &detail = QString {},
                      StandardButtons buttons = Ok, StandardButton default_button = NoButton);
  static StandardButton query_message(QWidget *parent, const QString &title, const QString &text,
                                      const QString &informative = QString {},
                                      const QString &detail = QString {},
                                      StandardButtons buttons = Yes | No,
                                      StandardButton default_button = NoButton);
  static StandardButton warning_message(QWidget *parent, const QString &title, const QString &text,
                                        const QString &informative = QString {},
                                        const QString &detail = QString {},
                                        StandardButtons buttons = Ok,
                                        StandardButton default_button = NoButton);
  static StandardButton critical_message(QWidget *parent, const QString &title, const QString &text,
                                         const QString &informative = QString {},
                                         const QString &detail = QString {},
                                         StandardButtons buttons = Ok,
                                         StandardButton default_button = NoButton);

  // The least width that shows the box's title whole in a window manager's
  // title bar: the title in a bold title-bar font beside room for the
  // bar's icon and buttons.
  int title_width() const;
  // The least width that shows the widest line of the details whole (up
  // to 100 average characters) beside the details' scroll bar; 0 without
  // details.
  int details_width() const;

protected:
  bool event(QEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  // True when a button had to grow.
  bool fit_buttons();
  void refit();
  void fit_width();
};

#endif
