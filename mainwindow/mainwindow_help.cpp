// The Help menu's windows: About, keyboard shortcuts, mouse commands, the
// add-on prefixes and the copyright notice.

#include <string>

#include <QAction>

#include "core/helptextwindow.h"
#include "core/kovamessagebox.h"
#include "lib/jt/packjt.h"
#include "mainwindow/aboutdlg.h"
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

namespace
{
  void show_help(std::unique_ptr<HelpTextWindow> &window, QString const &title, QString const &text,
                 QFont const &font)
  {
    if (!window)
      window = std::make_unique<HelpTextWindow>(title, text, font);
    window->showNormal();
    window->raise();
  }

  QString key_table(QList<QPair<char const *, QString>> const &pairs)
  {
    QString rows;
    for (int i = 0; i < pairs.size(); i += 2) {
      rows += QStringLiteral("<tr><td><b>%1 </b></td><td>%2</td>")
                  .arg(QLatin1String(pairs[i].first), pairs[i].second);
      if (i + 1 < pairs.size())
        rows += QStringLiteral("<td><b>%1 </b></td><td>%2</td>")
                    .arg(QLatin1String(pairs[i + 1].first), pairs[i + 1].second);
      rows += QStringLiteral("</tr>");
    }
    return QStringLiteral("<table cellspacing=1>") + rows + QStringLiteral("</table>");
  }
}

QString MainWindow::addOnPrefixesText()
{
  // The prefixes of the 72-bit coding's table, 15 to a line.
  QString text = QStringLiteral("Short-list of Add-On DXCC Prefixes:\n\n");
  for (int k = 1; k <= 339; ++k) {
    std::string call {"X"};
    packjt::getpfx2(k, call);
    auto prefix = QString::fromStdString(call.substr(0, call.find('/')));
    if (prefix == QLatin1String("HK0"))
      prefix = QStringLiteral("HK0A");
    if ((k - 1) % 15 == 0)
      text += QLatin1Char(' ');
    text += prefix.leftJustified(6);
    if (k % 15 == 0 || k == 339)
      text += QLatin1Char('\n');
  }
  return text +
         QStringLiteral("\nShort-list of Add-on Suffixes:    /0 /1 /2 /3 /4 /5 /6 /7 /8 /9 /A /P");
}

void MainWindow::on_actionAbout_triggered()
{
  CAboutDlg {this, m_darkStyle}.exec();
}

void MainWindow::on_actionKeyboard_shortcuts_triggered()
{
  QFont font;
  font.setPointSize(10);
  auto const text = key_table({
      {"F1", tr("ZOVI_vozazed web site")},
      {"Ctrl+F1", tr("About ZOVI_vozazed")},
      {"F2", tr("Open configuration window")},
      {"F3", tr("Display keyboard shortcuts")},
      {"F4", tr("Clear DX Call, DX Grid, Tx messages 1-4 (Tx 5 and 6 unchanged)")},
      {"Alt+F4", tr("Exit program")},
      {"F5", tr("Display special mouse commands")},
      {"F6", tr("Open next file in directory")},
      {"Shift+F6", tr("Decode all remaining files in directory")},
      {"F7", tr("Open the log in the viewer the operating system assigns")},
      {"F11", tr("Move Rx frequency down 1 Hz")},
      {"Ctrl+F11", tr("Move identical Rx and Tx frequencies down 1 Hz")},
      {"F12", tr("Move Rx frequency up 1 Hz")},
      {"Ctrl+F12", tr("Move identical Rx and Tx frequencies up 1 Hz")},
      {"Alt+1-6", tr("Set now transmission to this number on Tab 1")},
      {"Ctl+1-6", tr("Set next transmission to this number on Tab 1")},
      {"Alt+Ctrl+A", tr("Clear the wanted callsign list")},
      {"Alt+B/C", tr("Switch to FT8/FT4")},
      {"Alt+D", tr("Decode again at QSO frequency")},
      {"Shift+D", tr("Full decode (both windows)")},
      {"Alt+E", tr("Erase")},
      {"Alt+F", tr("Toggle bypassing all text filters")},
      {"Ctrl+F", tr("Edit the free text message box")},
      {"Alt+G", tr("Generate standard messages")},
      {"Alt+H", tr("Halt Tx")},
      {"Ctrl+L", tr("Lookup callsign in database, generate standard messages")},
      {"Alt+M", tr("Monitor")},
      {"Alt+N", tr("Enable Tx")},
      {"Alt+Q", tr("Log QSO")},
      {"Alt+S", tr("Stop monitoring")},
      {"Alt+T", tr("Tune")},
      {"Alt+V", tr("Save the most recently completed *.wav file")},
      {"Alt+Z", tr("Filter (also in the waterfall window)")},
      {"Esc", tr("Halt Tx")},
  });
  show_help(m_helpShortcuts, tr("Keyboard Shortcuts"), text, font);
}

void MainWindow::on_actionSpecial_mouse_commands_triggered()
{
  QFont font;
  font.setPointSize(10);
  auto const row = [](QString const &where, QString const &what) {
    return QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(where, what);
  };
  auto const text =
      QStringLiteral("<table cellpadding=5><tr><th>") + tr("Click on") +
      QStringLiteral("</th><th>") + tr("Action") + QStringLiteral("</th></tr>") +
      row(tr("Waterfall:"),
          tr("<b>Click</b> to set Rx frequency.<br/><b>Double-click</b> to set Rx frequency and "
             "decode there.<br/><b>Ctrl-click</b> to set Rx and Tx frequencies.<br/>With Tx and Rx "
             "unlocked: <b>left button</b> sets Rx, <b>Alt with left button</b> sets Rx and "
             "switches the filter on, <b>right button</b> sets Tx.")) +
      row(tr("Decoded text:"),
          tr("<b>Double-click</b> to copy the second callsign to Dx Call, the locator to Dx Grid, "
             "move Rx and Tx to the decoded signal's frequency and generate standard "
             "messages.<br/>If the first callsign is your own, Tx stays unless <b>Ctrl</b> is "
             "held.<br/><b>Alt</b> with the double-click also halts Tx while Enable Tx is "
             "active.<br/><b>Ctrl+Alt</b> with the double-click only adds the second callsign to "
             "the wanted-call list.")) +
      row(tr("Erase button:"),
          tr("<b>Right button</b> erases the QSO window.<br/><b>Left button</b> erases the band "
             "activity window.<br/><b>Double-click</b> with either button erases both.")) +
      QStringLiteral("</table>");
  show_help(m_helpMouse, tr("Special Mouse Commands"), text, font);
}

void MainWindow::on_actionShort_list_of_add_on_prefixes_and_suffixes_triggered()
{
  show_help(m_helpShortList, tr("Prefixes"), addOnPrefixesText(),
            QFont {QStringLiteral("Courier"), 10});
}

void MainWindow::on_actionCopyright_Notice_triggered()
{
  KOVAMessageBox::information_message(
      this, QString {},
      tr("The algorithms, source code and protocol specifications of the modes FT8, FT4, JT9, "
         "JT65, T10, MSK144 and WSPR are copyright of their authors and are used under the terms "
         "of their free licences."));
}
