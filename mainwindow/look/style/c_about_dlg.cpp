// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/look/style/c_about_dlg.h"

#include <QFile>

#include "core/version.h"
#include "ui_c_about_dlg.h"

// The constructor builds the form and then fills labelTxt with text(dark), so the links are
// coloured for the style chosen by the caller.
CAboutDlg::CAboutDlg(QWidget *parent, bool dark)
  : QDialog {parent}
  , ui {new Ui::CAboutDlg}
{
  ui->setupUi(this);
  ui->labelTxt->setText(text(dark));
}

CAboutDlg::~CAboutDlg() = default;

QString CAboutDlg::text(bool dark)
{
  // The link colour depends only on dark, and every anchor built below uses it.
  auto const link = QLatin1String(dark ? "#4EA3E0" : "#0000ff");
  // Only the label is HTML-escaped. The url and the colour go into the markup as they are, so
  // callers pass fixed, well-formed addresses.
  auto anchor = [&link](QString const &url, QString const &label) {
    return QStringLiteral("<a href=\"%1\" style=\"color: %2\">%3</a>")
        .arg(url, link, label.toHtmlEscaped());
  };
  QString support;
  // The path is ":/" plus the translated word "support", "_dark" or "_light", and ".png". A
  // translation can therefore name its own picture; untranslated in the light style it is
  // ":/support_light.png".
  auto const image = QStringLiteral(":/") + tr("support") + QLatin1Char('_') +
                     QLatin1String(dark ? "dark" : "light") + QStringLiteral(".png");
  // The support picture is shown only where the resources carry one.
  if (QFile::exists(image))
    support = QStringLiteral("<br><a href=\"https://kova-radio.org/support/\"><img src=\"%1\" "
                             "width=\"340\" height=\"59\" alt=\"%2\"></a>")
                  .arg(image, tr("Support the development").toHtmlEscaped());
  // The blocks are separated by a blank line, two <br>. The first holds the credits, the site link
  // and the optional picture, which stays empty when no picture was found.
  QStringList blocks {
      tr("Made by the KOVA developers") + QStringLiteral("<br>") +
          anchor(QStringLiteral("https://kova-radio.org/"), tr("Project web site")) + support,
      tr("This edition concentrates on the decoder's work, contest operation and a repaired "
         "user interface."),
      tr("Copyright the KOVA developers. Thanks to the operators who tested the first release "
         "candidates."),
      tr("Reception map data: %1; map data: %2.")
          .arg(tr("the reception reports of the operators"), tr("public-domain coastlines")),
      tr("KOVA builds on the ideas of the weak-signal programs of its family."),
      tr("Supports FT8, FT4, JT9, T10 and JT65A for HF amateur radio communication."),
      tr("Free software under the %1.")
          .arg(anchor(QStringLiteral("https://www.gnu.org/licenses/gpl-3.0.html"),
                      tr("GNU General Public License, version 3"))),
  };
  // The heading puts version() after the fixed prefix and then the edition name, and the whole
  // text is wrapped in html tags.
  return QStringLiteral("<html><h2>ZOVI_vozazed v") + version() + QStringLiteral("  &mdash; ") +
         tr("KOVA Contest Edition") + QStringLiteral("</h2>") +
         blocks.join(QStringLiteral("<br><br>")) + QStringLiteral("</html>");
}
