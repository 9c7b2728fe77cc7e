// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_DECODES_PHANTOM_DECODES_H
#define KOVA_DECODES_PHANTOM_DECODES_H

#include <functional>

#include <QHash>
#include <QString>
#include <QStringList>

#include "core/radio.h"

// Plausibility of one decoded message.
//
// Weak-signal decoders now and then print a message nobody sent: valid words,
// implausible content. The rules here are pure functions of the message, its
// SNR, the dial frequency, the switches and a country lookup; `Judge` keeps
// the one piece of memory, the doubtful locators that were heard again in a
// later period (a station away from home repeats its locator, a false decode
// does not). GUI thread only.
namespace phantom_decodes
{
  enum Reason
  {
    reasonGrid = 1,      // the locator lies outside the sending call's country
    reasonRover = 2,     // a call signs /R below 30 MHz
    reasonPortable = 4,  // both calls sign /P in a weak message below 30 MHz
    reasonWhere = 8      // the sending call's prefix belongs to no country
  };

  struct Verdict
  {
    int reasons {0};
    QString callWord;  // the sending call as the message has it, brackets kept
    QString gridWord;
    QString entityPrefix;
    QStringList roverCalls;
    QStringList portableCalls;
    bool gridFits {false};
    bool seenBefore {false};
    bool noAnswer {false};    // not to be answered automatically
    bool freshDecode {true};  // first-hand: no hint, pipeline or window line
  };

  struct Parts
  {
    QString callWord;
    QString exchangeWord;
    QStringList callWords;
  };

  struct Settings
  {
    bool gridMark {true};
    bool gridNoAnswer {true};
    bool roverMark {true};
    bool roverNoAnswer {true};
    bool portableMark {true};
    bool whereMark {true};
    QString ownBaseCall;
  };

  // A call to its country record: "continent,master prefix,name,CQ zone,ITU
  // zone"; "?" as the master prefix for a call of no known country.
  using Lookup = std::function<QString(QString const &)>;

  QString bareCall(QString call);
  bool callShaped(QString const &word);
  bool signsSuffix(QString const &call, QString const &suffix);
  QString baseOf(QString const &call);
  // The message column of a decoder or pane line (26 characters, trimmed).
  QString messageField(QString const &line);
  Parts parts(QString const &message);

  // The trimmed master prefix of a country record; empty when it has none.
  QString masterPrefix(QString const &record);

  Verdict judgeMessage(QString const &message, int snr, Radio::Frequency dialFrequency,
                       Settings const &settings, Lookup const &lookup);

  bool lowConfidence(Verdict const &);

  template <typename L>
  bool unknownCountry(QString const &call, L lookup)
  {
    auto const bare = bareCall(call);
    if (bare.isEmpty()) {
      return false;
    }
    auto pieces = bare.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    for (int i = pieces.size() - 1; i >= 1; --i) {
      if (pieces[i] == QLatin1String("MM") || pieces[i] == QLatin1String("AM")) {
        pieces.removeAt(i);
      }
    }
    auto const looked = pieces.join(QLatin1Char('/'));
    if (looked.isEmpty()) {
      return false;
    }
    return masterPrefix(lookup(looked)) == QLatin1String("?");
  }

  // "lc:grid,rover DL" and the line with that tag in its own column.
  QString tag(Verdict const &);
  QString tagged(QString line, Verdict const &);

  // The memory of doubtful locators heard again. Never saved; bounded by
  // emptying the table when it is full and a new entry is due.
  class Judge
  {
  public:
    struct Seen
    {
      QString seenGrid;
      int seenTime {0};
      bool repeated {false};
    };

    static constexpr int capacity {4096};

    // Marks a grid verdict whose call and locator were heard again.
    void remembered(Verdict &, Settings const &) const;
    // The memory update for one fresh verdict, ending with remembered().
    void recordFresh(Verdict &, int periodTime, bool hintDecode, Settings const &);

    int size() const { return m_seenCalls.size(); }
    bool contains(QString const &bare) const { return m_seenCalls.contains(bare); }

  private:
    QHash<QString, Seen> m_seenCalls;
  };
}

#endif
