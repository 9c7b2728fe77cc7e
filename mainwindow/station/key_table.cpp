// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/key_table.h"

namespace key_table
{
  namespace
  {
    // These helpers build the four answers. act takes the key for an action, act_and_pass also
    // hands it to the base handler, swallow drops it with no action, and pass leaves it wholly to
    // the base handler.
    KeyAnswer act(KeyAction action)
    {
      return {action, false};
    }
    KeyAnswer act_and_pass(KeyAction action)
    {
      return {action, true};
    }
    KeyAnswer swallow()
    {
      return {KeyAction::none, false};
    }
    KeyAnswer pass()
    {
      return {KeyAction::none, true};
    }
  }

  KeyAnswer key_action(int key, Qt::KeyboardModifiers modifiers, KeyContext const &context)
  {
    bool const alt = modifiers & Qt::AltModifier;
    bool const ctrl = modifiers & Qt::ControlModifier;
    bool const shift = modifiers & Qt::ShiftModifier;
    // The keys that only a Russian keyboard layout wants without a menu.
    auto russian = [&](KeyAction action) { return alt && context.russian ? act(action) : pass(); };
    switch (key) {
    case Qt::Key_A:
      // Needs both Ctrl and Alt; Alt+A alone passes.
      return alt && ctrl ? act(KeyAction::clearWantedCall) : pass();
    case Qt::Key_B:
      return alt ? act(KeyAction::modeFT8) : pass();
    case Qt::Key_C:
      return alt ? act(KeyAction::modeFT4) : pass();
    case Qt::Key_D:
      // Checked before any modifier: while a decode runs or in WSPR, both Shift+D and Alt+D pass
      // with no action.
      if (context.decoderBusy || context.wspr)
        return pass();
      if (shift)
        return act(KeyAction::decodeAgain);
      return alt ? act(KeyAction::decodeFrozen) : pass();
    case Qt::Key_E:
      // A SuperFox Hound's period is not the operator's to choose.
      if (shift || ctrl) {
        // Swallowed rather than passed, so the base handler gets neither key either.
        if (context.periodLocked)
          return swallow();
        // Shift wins when Shift and Ctrl are both held.
        return act(shift ? KeyAction::txSecondPeriod : KeyAction::txFirstPeriod);
      }
      return russian(KeyAction::eraseButton);
    case Qt::Key_F:
      if (ctrl)
        return act(KeyAction::freeText);
      // Alt+F acts and still goes on to the base handler.
      return alt ? act_and_pass(KeyAction::bypassFilters) : pass();
    case Qt::Key_G:
      return alt ? act(KeyAction::generateMessages) : pass();
    case Qt::Key_H:
      return alt ? act(KeyAction::haltTx) : pass();
    case Qt::Key_L:
      if (ctrl)
        return act(KeyAction::lookupAndGenerate);
      return russian(KeyAction::lookup);
    case Qt::Key_M:
      return russian(KeyAction::monitorButton);
    case Qt::Key_N:
      return russian(KeyAction::enableTxButton);
    case Qt::Key_O:
      // With menus shown Ctrl+O passes, whereas F2, F6 and F7 are swallowed.
      if (ctrl)
        return context.showMenus ? pass() : act(KeyAction::openFile);
      return russian(KeyAction::decodeButton);
    case Qt::Key_S:
      return russian(KeyAction::stopButton);
    case Qt::Key_V:
      return alt ? act(KeyAction::keepRecording) : pass();
    case Qt::Key_W:
      return ctrl && !context.showMenus ? act(KeyAction::waitAndCall) : pass();
    case Qt::Key_Z:
      return alt ? act(KeyAction::filterButton) : pass();
    case Qt::Key_Escape:
      // Escape acts whatever the modifiers and also reaches the base handler.
      return act_and_pass(KeyAction::escape);
    // With the menu bar shown its shortcuts serve these keys.
    case Qt::Key_F2:
      return context.showMenus ? swallow() : act(KeyAction::settings);
    case Qt::Key_F4:
      return act(KeyAction::clearDx);
    case Qt::Key_F6:
      if (shift)
        return act(KeyAction::decodeRemainingFiles);
      // Shift+F6 acts even with menus shown; plain F6 is then swallowed.
      return context.showMenus ? swallow() : act(KeyAction::openNextFile);
    case Qt::Key_F7:
      return context.showMenus ? swallow() : act(KeyAction::openLogFile);
    case Qt::Key_F11:
      // Ctrl picks the combined Rx/Tx move. Other modifiers are ignored, so Shift+F11 acts as F11.
      return act(ctrl ? KeyAction::rxTxDown : KeyAction::rxDown);
    case Qt::Key_F12:
      return act(ctrl ? KeyAction::rxTxUp : KeyAction::rxUp);
    default:
      return pass();
    }
  }
}
