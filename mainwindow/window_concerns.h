// SPDX-License-Identifier: GPL-3.0-or-later
// The window's concern objects, for the concerns that call on each other
// directly rather than through the window. The window owns them and fills
// this in as it builds each one, in its own set-up order; a concern keeps a
// reference to it and reads a peer when an event reaches it, by the end of
// the set-up every peer is in place. A window without the station leaves
// them null, as a set-up that failed part way does.

#ifndef KOVA_MAINWINDOW_WINDOW_CONCERNS_H
#define KOVA_MAINWINDOW_WINDOW_CONCERNS_H

class Automation;
class BandControl;
class BandHopping;
class Companions;
class ContestSession;
class DecodeMenus;
class DecoderSession;
class DialControl;
class DxSpotter;
class HoundControl;
class LoggingControl;
class ModeButtons;
class ModeControl;
class Msk144Control;
class ReceiveControl;
class ReplyControl;
class Sequencer;
class SettingsAcceptance;
class StationSync;
class TransmitControl;
class TxMessages;
class WantedControl;
class WindowLayout;
class WindowLook;
class WsprControl;
class WideGraph;
class FastGraph;
class AudioChain;
class FileMenu;
class CqWordEntry;
class ReceptionMapControl;

struct WindowConcerns
{
  Automation *automation {nullptr};
  BandControl *bands {nullptr};
  BandHopping *hopping {nullptr};
  Companions *companions {nullptr};
  ContestSession *contest {nullptr};
  DecodeMenus *decodeMenus {nullptr};
  DecoderSession *decoder {nullptr};
  DialControl *dial {nullptr};
  DxSpotter *dxSpotter {nullptr};
  HoundControl *hound {nullptr};
  LoggingControl *logging {nullptr};
  ModeButtons *modeButtons {nullptr};
  ModeControl *modes {nullptr};
  Msk144Control *msk144 {nullptr};
  ReceiveControl *receive {nullptr};
  ReplyControl *reply {nullptr};
  Sequencer *sequencer {nullptr};
  SettingsAcceptance *settingsAcceptance {nullptr};
  StationSync *stationSync {nullptr};
  TransmitControl *transmit {nullptr};
  TxMessages *txMessages {nullptr};
  WantedControl *wanted {nullptr};
  WindowLayout *layout {nullptr};
  WindowLook *look {nullptr};
  WsprControl *wspr {nullptr};
  // The waterfall and the MSK144 plot are windows, not concerns; the
  // concerns that draw on them find them here.
  WideGraph *wideGraph {nullptr};
  FastGraph *fastGraph {nullptr};
  AudioChain *audio {nullptr};
  FileMenu *files {nullptr};
  CqWordEntry *cqWordEntry {nullptr};
  ReceptionMapControl *receptionMap {nullptr};
};

#endif
