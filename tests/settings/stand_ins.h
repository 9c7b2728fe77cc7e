// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_SETTINGS_STAND_INS_H
#define KOVA_TESTS_SETTINGS_STAND_INS_H

#include <functional>
#include <memory>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QList>
#include <QPushButton>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/kovadatetime.h"
#include "settings/audiodevices.h"
#include "settings/configuration.h"
#include "settings/secretstore.h"
#include "settings/services.h"
#include "settings/store/settings_store.h"
#include "tests/support/modal_answer.h"

// The settings built for a test: one microphone and one speaker, a keychain
// in memory, the temporary folder under the test's own. The rig's stop is
// waited for as long as the program waits: Hamlib alone spends seconds
// retrying a serial device that is not there, more on a busy machine, and a
// rig thread left running would be a leak.
inline StoreServices stand_in_services(QString const &temp_root)
{
  StoreServices services;
  services.audio_devices = std::make_shared<FixedAudioDevices>(
      QStringLiteral("Mic"), QList<QString> {QStringLiteral("Mic")}, QStringLiteral("Speakers"),
      QList<QString> {QStringLiteral("Speakers")});
  services.secrets = std::make_shared<MemorySecretStore>();
  services.temp_root = temp_root;
  return services;
}

// A station with a settings file of its own in a fresh folder.
struct StandInStation
{
  QTemporaryDir dir;
  StoreServices services;
  // The program clock the rig polls by, as the window hands it over; a rig
  // started without one fails at its first poll, which a slow run reaches
  // while the dialog is open.
  KOVADateTime clock;

  StandInStation()
    : services {stand_in_services(dir.path())}
  {}

  QString ini() const { return dir.filePath(QStringLiteral("kova.ini")); }

  // The settings as the program builds them on the file, for the check's
  // length; the file is written out after.
  template <typename Check>
  void run(Check check)
  {
    QSettings file {ini(), settings_store::format()};
    {
      Configuration configuration {nullptr, &file, nullptr, services};
      configuration.set_kovatime(&clock);
      check(configuration);
    }
    file.sync();
  }
};

namespace stand_in
{
  // The dialog is a window of its own (its parent is the main window).
  // Its form is built at the first opening, or here.
  inline QDialog *dialog_of(Configuration &configuration)
  {
    configuration.implementation();
    for (auto *widget : QApplication::topLevelWidgets())
      if (widget->objectName() == QLatin1String("configuration_dialog"))
        return qobject_cast<QDialog *>(widget);
    return nullptr;
  }

  inline void press(QDialog *dialog, QDialogButtonBox::StandardButton which)
  {
    dialog->findChild<QDialogButtonBox *>()->button(which)->click();
  }

  // Answers the modal dialog that opens next, as a user would, once it is
  // up; a failed check or no dialog within the time limit leaves no dialog
  // waiting for an answer.
  inline void answer_next_dialog(std::function<void(QDialog *)> answer)
  {
    kova_test::answer_dialog({}, std::move(answer));
  }
}

#endif
