// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_SETTINGS_STAND_INS_H
#define KOVA_TESTS_SETTINGS_STAND_INS_H

#include <memory>

#include <QList>
#include <QString>

#include "settings/audiodevices.h"
#include "settings/secretstore.h"
#include "settings/services.h"

// The settings built for a test: one microphone and one speaker, a keychain
// in memory, the temporary folder under the test's own, a short rig wait.
inline StoreServices stand_in_services(QString const &temp_root)
{
  StoreServices services;
  services.audio_devices = std::make_shared<FixedAudioDevices>(
      QStringLiteral("Mic"), QList<QString> {QStringLiteral("Mic")}, QStringLiteral("Speakers"),
      QList<QString> {QStringLiteral("Speakers")});
  services.secrets = std::make_shared<MemorySecretStore>();
  services.temp_root = temp_root;
  services.rig_stop_timeout_ms = 2000;
  return services;
}

#endif
