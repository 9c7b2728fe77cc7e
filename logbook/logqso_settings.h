// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LOGBOOK_LOGQSO_SETTINGS_H
#define KOVA_LOGBOOK_LOGQSO_SETTINGS_H

#include <QString>

// The log dialog's options in the settings group "LogQSO": the "Retain"
// check boxes and the values they bring back into the next QSO. Its window
// geometry is state, kept by the dialog itself.
namespace logqso_settings
{
  // One row per key, in the row format of the option tables
  // (settings/setting_table.h):
  // X(kind, access, name, member, key, default, low, high, fallback, shown,
  //   reader), where `name` and `member` are both the record's field. The
  // access:
  //   check  the check box `shown` of the dialog's form holds the live
  //          value; the record carries it from and to the file
  //   field  the dialog's record holds the live value
  // The kinds:
  //   flag   bool, as the settings library reads it
  //   text   QString, as stored; a value that is no text reads as empty
#define KOVA_LOGQSO_SETTINGS(X)                                                                    \
  X(flag, check, saveTxPower, saveTxPower, "SaveTxPower", false, 0, 0, false, "cbTxPower", logqso) \
  X(flag, check, saveComments, saveComments, "SaveComments", false, 0, 0, false, "cbComments",     \
    logqso)                                                                                        \
  X(flag, check, saveEqslComments, saveEqslComments, "SaveEQSLComments", false, 0, 0, false,       \
    "cbEqslComments", logqso)                                                                      \
  X(text, field, lastTxPower, lastTxPower, "TxPower", QString {}, 0, 0, QString {}, "", logqso)    \
  X(text, field, lastComments, lastComments, "LogComments", QString {}, 0, 0, QString {}, "",      \
    logqso)                                                                                        \
  X(text, field, lastEqslComments, lastEqslComments, "LogEQSLComments", QString {}, 0, 0,          \
    QString {}, "", logqso)                                                                        \
  X(flag, check, savePropMode, savePropMode, "SavePropMode", false, 0, 0, false, "cbPropMode",     \
    logqso)                                                                                        \
  X(flag, check, saveSatellite, saveSatellite, "SaveSatellite", false, 0, 0, false, "cbSatellite", \
    logqso)                                                                                        \
  X(flag, check, saveSatMode, saveSatMode, "SaveSatMode", false, 0, 0, false, "cbSatMode", logqso) \
  X(flag, check, saveFreqRx, saveFreqRx, "SaveFreqRx", false, 0, 0, false, "cbFreqRx", logqso)     \
  X(text, field, lastPropMode, lastPropMode, "PropMode", QString {}, 0, 0, QString {}, "", logqso) \
  X(text, field, lastSatellite, lastSatellite, "Satellite", QString {}, 0, 0, QString {}, "",      \
    logqso)                                                                                        \
  X(text, field, lastSatMode, lastSatMode, "SatMode", QString {}, 0, 0, QString {}, "", logqso)    \
  X(text, field, lastFreqRx, lastFreqRx, "FreqRx", QString {}, 0, 0, QString {}, "", logqso)

#define KOVA_LOGQSO_TYPE_flag bool
#define KOVA_LOGQSO_TYPE_text QString
#define KOVA_LOGQSO_MEMBER(kind, access, name, member, key, default_value, low, high, fallback,    \
                           shown, reader)                                                          \
  KOVA_LOGQSO_TYPE_##kind member {default_value};

  struct Values
  {
    KOVA_LOGQSO_SETTINGS(KOVA_LOGQSO_MEMBER)
  };
}

#endif
