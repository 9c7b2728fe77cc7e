// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_KEY_TABLE_H
#define KOVA_MAINWINDOW_STATION_KEY_TABLE_H

#include <Qt>

// The window's own keys: what a key with its modifiers asks of the window,
// and whether the key goes on to the window's base handling afterwards.
// The window carries the actions out.
namespace key_table
{
  enum class KeyAction
  {
    none,
    clearWantedCall,       // Ctrl+Alt+A
    modeFT8,               // Alt+B
    modeFT4,               // Alt+C
    decodeAgain,           // Shift+D
    decodeFrozen,          // Alt+D
    txSecondPeriod,        // Shift+E
    txFirstPeriod,         // Ctrl+E
    eraseButton,           // Alt+E (Russian)
    freeText,              // Ctrl+F
    bypassFilters,         // Alt+F
    generateMessages,      // Alt+G
    haltTx,                // Alt+H
    lookupAndGenerate,     // Ctrl+L
    lookup,                // Alt+L (Russian)
    monitorButton,         // Alt+M (Russian)
    enableTxButton,        // Alt+N (Russian)
    openFile,              // Ctrl+O without menus
    decodeButton,          // Alt+O (Russian)
    stopButton,            // Alt+S (Russian)
    keepRecording,         // Alt+V
    waitAndCall,           // Ctrl+W without menus
    filterButton,          // Alt+Z
    escape,                // Escape
    settings,              // F2 without menus
    clearDx,               // F4
    decodeRemainingFiles,  // Shift+F6
    openNextFile,          // F6 without menus
    openLogFile,           // F7 without menus
    rxTxDown,              // Ctrl+F11
    rxDown,                // F11
    rxTxUp,                // Ctrl+F12
    rxUp                   // F12
  };

  struct KeyContext
  {
    bool showMenus {true};      // the menu bar serves its own shortcuts
    bool russian {false};       // the interface language is ru_RU
    bool decoderBusy {false};   // a decode runs
    bool wspr {false};          // the mode is WSPR-2
    bool periodLocked {false};  // a SuperFox Hound in FT8 whose period is not forced
  };

  struct KeyAnswer
  {
    KeyAction action {KeyAction::none};
    bool passOn {true};  // the base handler gets the key as well

    bool operator==(KeyAnswer const &other) const
    {
      return action == other.action && passOn == other.passOn;
    }
  };

  KeyAnswer key_action(int key, Qt::KeyboardModifiers modifiers, KeyContext const &context);
}

#endif
