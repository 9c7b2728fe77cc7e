// SPDX-License-Identifier: GPL-3.0-or-later
#include "rig/transceiver.h"

#include <QDataStream>
#include <QDebug>

#include "rig/enum_names.h"

// Any one field that differs makes two states unequal. An update with only level changed from -54
// to 0 therefore counts as a change and goes out. The double fields are tested as !(a == b), so a
// NaN on either side counts as changed.
bool operator!=(Transceiver::TransceiverState const &lhs, Transceiver::TransceiverState const &rhs)
{
  return lhs.online != rhs.online || lhs.rx_frequency != rhs.rx_frequency ||
         lhs.tx_frequency != rhs.tx_frequency || lhs.mode != rhs.mode || lhs.split != rhs.split ||
         lhs.ptt != rhs.ptt || lhs.fast_mode != rhs.fast_mode || lhs.audio != rhs.audio ||
         lhs.tx_audio != rhs.tx_audio || lhs.tune != rhs.tune || lhs.quick != rhs.quick ||
         !(lhs.period == rhs.period) || lhs.blocksize != rhs.blocksize ||
         lhs.symbolslength != rhs.symbolslength || !(lhs.framespersymbol == rhs.framespersymbol) ||
         !(lhs.trfrequency == rhs.trfrequency) || !(lhs.tonespacing == rhs.tonespacing) ||
         lhs.synchronize != rhs.synchronize || !(lhs.dbsnr == rhs.dbsnr) ||
         !(lhs.trperiod == rhs.trperiod) || !(lhs.spread == rhs.spread) || lhs.nsym != rhs.nsym ||
         !(lhs.volume == rhs.volume) || lhs.level != rhs.level || lhs.power != rhs.power ||
         lhs.swr != rhs.swr || lhs.tuner != rhs.tuner;
}

bool operator==(Transceiver::TransceiverState const &lhs, Transceiver::TransceiverState const &rhs)
{
  // Defined as the negation of operator!=, so the two operators can never disagree and a new field
  // needs adding only there.
  return !(lhs != rhs);
}

namespace
{
  // Gives the word shown for each boolean flag in the debug text below.
  char const *on_off(bool on)
  {
    return on ? "on" : "off";
  }
}

QDebug operator<<(QDebug d, Transceiver::TransceiverState const &s)
{
  // Restores the stream's spacing when this returns, so the nospace() below does not carry over
  // into the caller's later output.
  QDebugStateSaver saver {d};
  // Split is printed as on for 2 and off for 1; 0 or any other value prints unknown. The fields
  // appear in declaration order with their units appended.
  d.nospace() << "Transceiver::TransceiverState(online: " << (s.online ? "yes" : "no")
              << " Frequency {" << s.rx_frequency << "Hz, " << s.tx_frequency << "Hz} " << s.mode
              << "; SPLIT: "
              << (2 == s.split   ? "on"
                  : 1 == s.split ? "off"
                                 : "unknown")
              << "; PTT: " << on_off(s.ptt) << "; FAST_MODE: " << on_off(s.fast_mode)
              << "; AUDIO: " << on_off(s.audio) << "; TX_AUDIO: " << on_off(s.tx_audio)
              << "; TUNE: " << on_off(s.tune) << "; QUICK: " << on_off(s.quick)
              << "; PERIOD: " << s.period << "sec."
              << "; BLOCKSIZE: " << s.blocksize << "; SYMBOLSLENGTH: " << s.symbolslength
              << "; FRAMESPERSYMBOL: " << s.framespersymbol << "; TRFREQUENCY: " << s.trfrequency
              << "Hz"
              << "; TONESPACING: " << s.tonespacing << "; SYNCHRONIZE: " << on_off(s.synchronize)
              << "; DBSNR: " << s.dbsnr << "; TRPERIOD: " << s.trperiod << "sec."
              << "; SPREAD: " << s.spread << "; NSYM: " << s.nsym << "; VOLUME: " << s.volume
              << "; LEVEL: " << s.level << "dBm"
              << "; POWER: " << s.power << "mWatts"
              << "; SWR: " << s.swr << "; TUNER: " << (s.tuner ? "yes" : "no") << ')';
  return d;
}

QString enum_to_qstring(Transceiver::MODE m)
{
  return enum_names::to_qstring(m);
}

// Both stream directions hand the mode to enum_names, so its encoding is defined in one place.
QDataStream &operator<<(QDataStream &os, Transceiver::MODE m)
{
  return enum_names::write(os, m);
}

QDataStream &operator>>(QDataStream &is, Transceiver::MODE &m)
{
  return enum_names::read(is, m);
}
