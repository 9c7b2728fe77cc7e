// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_SERVICES_H
#define KOVA_SETTINGS_SERVICES_H

#include <functional>
#include <memory>

#include <QList>
#include <QString>

class AudioDeviceSource;
struct DataFileServices;
class SecretStore;
class QThread;

// One serial port of the system: its name and the place it is opened at.
struct SerialPortEntry
{
  QString name;
  QString system_location;
};

// What the settings need from the system around them. Left empty, each is
// the real thing: the system's audio devices, the desktop keychain, the
// system temporary location, a 15 s wait for the rig thread and the
// system's serial ports. Tests put
// stand-ins here.
struct StoreServices
{
  std::shared_ptr<AudioDeviceSource> audio_devices;
  std::shared_ptr<SecretStore> secrets;
  QString temp_root;
  // Whether the temporary folder takes a new file; left empty, a file is
  // made there and removed. Root writes anywhere, so only a stand-in can
  // show what an operator meets when another program holds the folder.
  std::function<bool(QString const &folder)> temp_folder_takes_file;
  unsigned long rig_stop_timeout_ms {15000};
  // How long the keychain may take (asking the operator to unlock it, say)
  // before the operator is told that it has not answered.
  int secret_patience_ms {20000};
  // Called once the rig thread runs.
  std::function<void(QThread *)> rig_thread_started;
  // The serial ports the Radio page offers (the system's own list does not
  // show pseudo-terminals).
  std::function<QList<SerialPortEntry>()> serial_ports;
  // The reference files' downloads and versions, which only the program
  // around the settings can give (the network and the log book lie above
  // them). Left empty, the dialog offers no downloads and cannot date the
  // shared files.
  std::shared_ptr<DataFileServices> data_files;
};

#endif
