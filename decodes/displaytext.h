// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_DECODES_DISPLAYTEXT_H
#define KOVA_DECODES_DISPLAYTEXT_H

#include <functional>

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextEdit>

#include "decodes/displaysettings.h"
#include "decodes/phantom_decodes.h"

class Configuration;
class DecodedText;
class LogBook;
class QsoHistory;
class WorkedBefore;

// A decoded-text pane: one line per decoded message, transmitted message or
// notice, with per-line colours, a service mark, a country column, an
// optional distance column, a tool tip per line and a zig-zag underline
// under the doubtful words of a likely phantom decode.
//
// The main window's form holds two (band activity and receive frequency).
// Display settings are cached by setConfiguration(); rendering a line never
// reads the settings store. The document keeps at most `maxBlocks` lines.
// GUI thread only.
class DisplayText : public QTextEdit
{
  Q_OBJECT

public:
  static constexpr int maxBlocks {10000};
  // Character-format property that marks doubtful text.
  static constexpr int doubtProperty {QTextFormat::UserProperty + 2000};
  // Character-format properties of a line's own columns (time to message
  // end) and of its service mark, set apart from what the pane adds.
  static constexpr int columnsProperty {QTextFormat::UserProperty + 2001};
  static constexpr int serviceMarkProperty {QTextFormat::UserProperty + 2002};

  explicit DisplayText(QWidget *parent = nullptr);

  void setConfiguration(Configuration const *);
  // The same from a ready record; setConfiguration() builds one.
  void setDisplaySettings(DisplaySettings const &);
  DisplaySettings const &displaySettings() const { return m_settings; }
  void setMyContinent(QString const &continent) { m_myContinent = continent; }
  void setContentFont(QFont const &);
  // Lines kept before the oldest go; maxBlocks unless a test lowers it.
  void setBlockCap(int blocks);
  int blockCap() const { return m_blockCap; }

  // Lines written from now until control returns to the event loop (or
  // flushLines()) are held and then written in one edit. Newest on top,
  // each line written on its own moves every line below it, which in a
  // full pane costs milliseconds a line; newest at the bottom, each line
  // makes the text edit lay out the line above it again and resize its
  // scroll bars. Lines meant to replace the newest one are written at once.
  void gatherLines();
  // Writes the held lines now and ends the gathering.
  void flushLines();

  QTextCharFormat doubtFormat(QTextCharFormat format) const;
  static QString doubtToolTip(phantom_decodes::Verdict const &, QString const &country, int snr);
  void insertLineSpacer(QString const &text);

  // Result bits of displayDecodedText().
  enum DisplayResult
  {
    beeped = 1,
    shown = 2,
    wantedCall = 8,
    wantedPrefix = 16,
    wantedGrid = 32,
    wantedCountry = 64
  };
  int displayDecodedText(DecodedText *decodedText, QString myBaseCall, QString hisBaseCall,
                         QString hisGrid, bool beepGiven, WorkedBefore const &logBook,
                         QsoHistory &history, QsoHistory &statusHistory, double dialFrequency,
                         QString mode, bool bypassRxFilters, bool bypassAllFilters, int rxFrequency,
                         QStringList wantedCalls, QStringList wantedPrefixes,
                         QStringList wantedGrids, QStringList wantedCountries, bool popupEnabled,
                         QWidget *mainWindow);

  // The same asked of a log book (copied per line; its tables are shared).
  int displayDecodedText(DecodedText *decodedText, QString myBaseCall, QString hisBaseCall,
                         QString hisGrid, bool beepGiven, LogBook logBook, QsoHistory &history,
                         QsoHistory &statusHistory, double dialFrequency, QString mode,
                         bool bypassRxFilters, bool bypassAllFilters, int rxFrequency,
                         QStringList wantedCalls, QStringList wantedPrefixes,
                         QStringList wantedGrids, QStringList wantedCountries, bool popupEnabled,
                         QWidget *mainWindow);

  void displayTransmittedText(QString text, QString myBaseCall, QString hisBaseCall,
                              QString skipMark, QString mode, int txFrequency, QColor color,
                              QsoHistory &history);
  void displayContestNotice(QString text);
  void displayFoxVerification(QString const &text, int result);
  void displayQSY(QString text);

  // Set on the band-activity pane only, after both panes are configured.
  bool distanceColumn {false};
  // Written by the main window from its "hide phantom messages" action.
  bool hidePhantomMessages {false};

  // Each line of the pane, top to bottom, as its writer laid it out: the
  // columns up to the message end padded to the mark column (47 for hhmm
  // lines, 49 for hhmmss lines), then the service mark unless blank; the
  // country and distance columns the pane added are left out. A line
  // without such columns (a long line) gives its text.
  QStringList writtenLines() const;
  // The same for one line of the pane.
  static QString writtenLine(QTextBlock const &block);

  int dxStatus() const { return m_dxStatus; }
  QString dxCall() const { return m_dxCall; }
  QString dxGrid() const { return m_dxGrid; }
  int gridMemorySize() const { return m_gridByCallBand.size(); }

  // Transmitted lines and notices carry the system's UTC time, without the
  // program clock's correction; tests put a clock of their own here.
  void setUtcClock(std::function<QDateTime()> clock) { m_utcNow = std::move(clock); }
  // A line that asks for a beep sounds the desktop's bell; tests listen here.
  void setBeep(std::function<void()> beep) { m_beep = std::move(beep); }

Q_SIGNALS:
  void selectCallsign(bool alt, bool ctrl);

public Q_SLOTS:
  void appendText(QString const &text, QString const &bg = QStringLiteral("#ffffff"),
                  QString const &color = QStringLiteral("#000000"), int std_type = 0,
                  QString const &servis = QStringLiteral(" "),
                  QString const &servis_color = QStringLiteral("#000000"),
                  QString const &cntry = QStringLiteral(" "), bool forceBold = false,
                  bool strikethrough = false, bool underline = false, bool DXped = false,
                  bool overwrite = false, bool wanted = false,
                  QList<QPair<int, int>> const &doubtful = {}, int cntryDoubtFrom = -1,
                  QString const &toolTip = {}, QString const &field = {}, int fieldColumns = 0,
                  bool inverted = false);

protected:
  void mouseDoubleClickEvent(QMouseEvent *) override;
  void paintEvent(QPaintEvent *) override;

private:
  struct Line;
  // The pieces of one written line and their formats, in writing order.
  struct Written
  {
    QTextCharFormat startFormat;  // of an empty document's first block
    QList<QPair<QString, QTextCharFormat>> pieces;
  };
  Written compose(QString const &text, QString const &bg, QString const &color, int std_type,
                  QString const &servis, QString const &servis_color, QString const &cntry,
                  bool forceBold, bool strikethrough, bool underline, bool DXped, bool wanted,
                  QList<QPair<int, int>> const &doubtful, int cntryDoubtFrom,
                  QString const &toolTip, QString const &field, int fieldColumns, bool inverted);
  void writeLine(QTextCursor &, Written const &);
  // One line written at once, in an edit of its own.
  void writeNow(Written const &, bool overwrite);
  void writeHeld();
  void writeHeldOnTop(QList<Written> lines);
  void writeHeldAtBottom(QList<Written> const &lines);
  // Brings the line just written into view, the cursor left at its end
  // (atBottom) or start.
  void showNewest(QTextCursor const &, bool atBottom);
  // Drops oldest lines from the bottom until the document holds no more
  // than the given number of blocks.
  void trimBottom(int blocks);
  QString dark(QString const &colour) const;
  void showLineStart(QTextBlock const &);
  void classify(Line &, DecodedText const &);
  void classifyAddressed(Line &, DecodedText const &);
  void classifyOther(Line &, DecodedText const &);
  void workedTiers(Line &, DecodedText const &);
  void wantedAndFilters(Line &, DecodedText const &);
  void countryColumn(Line &);
  void serviceMark(Line &, DecodedText const &);
  void doubtMarks(Line &, DecodedText const &);
  void contestPoints(Line &);
  void historyFeed(Line &, DecodedText const &);
  void distanceField(Line &, DecodedText const &);
  QString gridOfCall(Line &, DecodedText const &);

  DisplaySettings m_settings;
  bool m_contentFontBold {false};
  bool m_txLineLast {false};
  int m_dxStatus {0};
  int m_lastDecodeTime {0};
  QTextCharFormat m_charFormat;
  int m_lastTxTime {0};
  QString m_dxGrid;
  QString m_dxCall;
  QString m_myContinent;
  QHash<QString, QString> m_gridByCallBand;
  int m_blockCap {maxBlocks};
  bool m_gathering {false};
  QList<Written> m_pending;
  std::function<QDateTime()> m_utcNow {&QDateTime::currentDateTimeUtc};
  std::function<void()> m_beep;
};

#endif
