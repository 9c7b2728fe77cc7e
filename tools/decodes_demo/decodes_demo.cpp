// SPDX-License-Identifier: GPL-3.0-or-later
// Fills a band-activity pane with a varied set of decodes, transmitted lines
// and notices, and writes it as a PNG (plus one with a doubt tool tip open),
// for looking at the pane under Xvfb:
//   xvfb-run -a kova_decodes_demo light /tmp/pane   (or dark)

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QScreen>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QThread>
#include <QTimer>
#include <QToolTip>

#include "core/radio.h"
#include "decodes/decodedtext.h"
#include "decodes/displaytext.h"
#include "decodes/logbookworked.h"
#include "decodes/qsohistory.h"
#include "decodes/verdictruns.h"
#include "logbook/logbook.h"
#include "logbook/resources.h"

namespace
{
  // Builds a decode line: time, SNR right-aligned in 3 columns, a fixed 0.2 field, the frequency
  // in 4 columns and "~", then the message. With a flag, the message is padded to 26 columns so
  // the flag always lands in the same column.
  QString line(QString const &time, int snr, int freq, QString const &message, QChar flag = {})
  {
    auto text =
        QStringLiteral("%1 %2 %3 %4 ~ ").arg(time).arg(snr, 3).arg(0.2, 4, 'f', 1).arg(freq, 4);
    return flag.isNull() ? text + message : text + message.leftJustified(26) + flag;
  }

  // Display settings for the pane: every light colour goes through convert_dark, and the markers,
  // distance, azimuth and new-entity highlights are switched on so that most kinds of highlighting
  // appear.
  DisplaySettings colours(bool dark)
  {
    DisplaySettings s;
    s.useDarkStyle = dark;
    s.my_callsign = QStringLiteral("DL2OWN");
    s.my_grid = QStringLiteral("JO62");
    auto c = [dark](char const *light) {
      return Radio::convert_dark(QString::fromLatin1(light), dark);
    };
    s.color_CQ = c("#006400");
    s.color_MyCall = c("#c00000");
    s.color_StandardCall = c("#7a5c00");
    s.color_WorkedCall = c("#d9d9d9");
    s.color_NewDXCC = c("#ffb3ff");
    s.color_NewDXCCBand = c("#e6a8e6");
    s.color_NewCall = c("#b3ffff");
    s.color_NewCallBand = c("#a0e0e0");
    s.color_NewGrid = c("#ffaa00");
    s.color_NewGridBand = c("#cc8800");
    s.color_NewCQZ = c("#ff0080");
    s.color_NewITUZ = c("#8000ff");
    s.color_NewPx = c("#a0a0ff");
    s.countryName = true;
    s.newDXCC = s.newCall = s.newCallBand = s.workedColor = true;
    s.redMarker = s.blueMarker = true;
    s.showDistance = s.showAzimuth = true;
    s.otherMessagesMarker = true;
    return s;
  }
}

int main(int argc, char **argv)
{
  QApplication app {argc, argv};
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  // A first argument of "dark" selects the dark look and anything else selects the light one; the
  // second argument is the output path without extension, "pane" if missing.
  bool const dark = argc > 1 && QString::fromLatin1(argv[1]) == QLatin1String("dark");
  QString const out = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("pane");
  if (dark) {
    QPalette p;
    // Only Base, Window and Text are changed; the other palette roles keep the Fusion defaults.
    p.setColor(QPalette::Base, QColor {"#1e1e1e"});
    p.setColor(QPalette::Window, QColor {"#2b2b2b"});
    p.setColor(QPalette::Text, QColor {"#e6dcd2"});
    QApplication::setPalette(p);
  }

  logbook_resources();
  QTemporaryDir dir;
  // A small ADIF log in a temporary directory gives the log book some worked calls and grids, so
  // those lines show as already worked.
  QFile log {dir.filePath(QStringLiteral("vuvid_log.adi"))};
  log.open(QIODevice::WriteOnly);
  log.write("demo<eoh>\n");
  for (auto const *record : {"<call:5>W9XYZ <gridsquare:4>EN52 <band:3>20m",
                             "<call:5>K1ABC <gridsquare:4>FN42 <band:3>40m",
                             "<call:6>JA1XYZ <gridsquare:4>PM95 <band:3>20m",
                             "<call:6>G4ABC <gridsquare:4>IO91 <band:3>20m"}) {
    // Each record gets the same mode, date, time, station and grid fields before its end-of-record
    // tag.
    log.write(QByteArray {record} +
              " <mode:3>FT8 <qso_date:8>20261101 <time_on:6>120000 <station_callsign:6>DL2OWN "
              "<my_gridsquare:4>JO62 <eor>\n");
  }
  log.close();
  LogBook book;
  // The log is opened by file name relative to the directory given as the last argument.
  book.init(QStringLiteral("DL2OWN"), QStringLiteral("JO62"), QString {},
            QStringLiteral("vuvid_log.adi"), nullptr, false, QDir {dir.path()});
  LogBookWorked const worked {book};
  // The lookup lets the fresh-decode judge ask the log book for a call's country data.
  phantom_decodes::Lookup const lookup = [&worked](QString const &c) { return worked.getDXCC(c); };

  QsoHistory history;
  history.init();
  history.owndata(QStringLiteral("EU"), QStringLiteral("DL"), QStringLiteral("JO62"), true);
  phantom_decodes::Judge judge;
  phantom_decodes::Settings settings;
  settings.ownBaseCall = QStringLiteral("DL2OWN");

  DisplayText pane;
  pane.setDisplaySettings(colours(dark));
  pane.distanceColumn = true;
  pane.setMyContinent(QStringLiteral("EU"));
  QFont font {QStringLiteral("DejaVu Sans Mono"), 10};
  pane.setContentFont(font);
  pane.resize(820, 470);
  pane.setUtcClock([] { return QDateTime {QDate {2026, 12, 12}, QTime {12, 0, 30}, Qt::UTC}; });

  // Parses the text as a decode, judges it against the settings and lookup, then displays it; his
  // names the QSO partner for lines addressed to the own call.
  auto show = [&](QString const &text, QString const &his = {}) {
    DecodedText d {text};
    phantom_decodes::judgeFresh(d, 14074000, settings, lookup, judge);
    pane.displayDecodedText(&d, QStringLiteral("DL2OWN"), his, QString {}, true, worked, history,
                            history, 14074000.0, QStringLiteral("FT8"), false, false, 1500,
                            {QStringLiteral("VK3ABC")}, {}, {}, {}, false, nullptr);
  };
  pane.insertLineSpacer(
      QStringLiteral("----------------------------- 20m ------------------------------"));
  show(line("120000", -8, 812, "CQ JA1XYZ PM95"));
  show(line("120000", -15, 1020, "CQ DX PY2ABC GG66"));
  show(line("120000", -3, 1290, "CQ W9XYZ EN52"));
  show(line("120000", -11, 1500, "DL2OWN K1ABC FN42"), QStringLiteral("K1ABC"));
  show(line("120000", -18, 1503, "DL2OWN F5XYZ JN18"));
  show(line("120000", -21, 1710, "K1ABC W9XYZ R-07"));
  show(line("120000", -9, 1888, "CQ VK3ABC QF22"));
  show(line("120000", -13, 2010, "CQ DL1ABC FN42"));
  show(line("120000", -16, 2214, "CQ K2QQ/R FN20"));
  show(line("120000", -24, 2333, "DL3AB/P OK1CD/P -19"));
  // The '*' and '?' flags use the padded layout of line().
  show(line("120000", -12, 2480, "CQ SP5ABC KO02", QChar('*')));
  show(line("120000", -19, 2630, "G4ABC ON4XYZ RR73", QChar('?')));
  pane.displayTransmittedText(QStringLiteral("K1ABC DL2OWN -11"), QStringLiteral("DL2OWN"),
                              QStringLiteral("K1ABC"), {}, QStringLiteral("FT8"), 1500,
                              QColor {Radio::convert_dark(QStringLiteral("#ffff00"), dark)},
                              history);
  show(line("120015", -10, 1500, "DL2OWN K1ABC R-09"), QStringLiteral("K1ABC"));
  pane.displayContestNotice(QStringLiteral("Contest log WW-Digi opened"));
  pane.displayFoxVerification(QStringLiteral("120015  Verified: OX/DL2OWN is the DXpedition"), 1);
  pane.displayQSY(QStringLiteral("QSY 14.074 MHz"));

  pane.show();
  QApplication::processEvents();
  // Events are processed twice around a pause so that layout and painting have settled before the
  // grab.
  QThread::msleep(200);
  QApplication::processEvents();
  pane.grab().save(out + QStringLiteral(".png"));

  // The doubt tool tip of the line with the misplaced locator.
  auto block = pane.document()->begin();
  // Walks the document blocks until the one containing the misplaced-locator line; if none
  // matches, the block is invalid and the tip stays empty.
  while (block.isValid() && !block.text().contains(QLatin1String("DL1ABC FN42"))) {
    block = block.next();
  }
  QString tip;
  // Takes the tool tip of the first fragment in that block that carries one.
  for (auto it = block.begin(); !it.atEnd() && tip.isEmpty(); ++it) {
    tip = it.fragment().charFormat().toolTip();
  }
  auto const at = pane.viewport()->mapToGlobal(QPoint {300, 10});
  QToolTip::showText(at, tip, &pane);
  // About half a second of event processing lets the tool tip appear before the screen is grabbed.
  for (int i = 0; i < 10; ++i) {
    QApplication::processEvents();
    QThread::msleep(50);
  }
  // The tool tip is its own top-level window, so the whole screen is grabbed instead of the pane.
  QApplication::primaryScreen()->grabWindow(0).save(out + QStringLiteral("_tooltip.png"));
  return 0;
}
