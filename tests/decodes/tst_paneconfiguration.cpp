// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QSettings>
#include <QTemporaryDir>

#include "decodes/displaytext.h"
#include "decodes/verdictruns.h"
#include "settings/audiodevices.h"
#include "settings/configuration.h"
#include "settings/metatypes.h"
#include "settings/secretstore.h"
#include "settings/services.h"
#include "settings/store/settings_store.h"

// The pane and the doubt rules take their settings from the real
// settings object: a fresh settings file, then a switch to the dark style.
class TestPaneConfiguration : public QObject
{
  Q_OBJECT

private Q_SLOTS:
  // Runs once before the test, so the registrations from the settings metatypes header are in
  // place before any Configuration is built.
  void initTestCase() { register_types(); }
  void settingsReachThePane();
};

void TestPaneConfiguration::settingsReachThePane()
{
  // The temporary directory holds the settings file and is also the services' temp root, so
  // nothing is written outside it.
  QTemporaryDir dir;
  StoreServices services;
  // Both device lists hold only their named default, one input and one output.
  services.audio_devices = std::make_shared<FixedAudioDevices>(
      QStringLiteral("Mic"), QList<QString> {QStringLiteral("Mic")}, QStringLiteral("Speakers"),
      QList<QString> {QStringLiteral("Speakers")});
  services.secrets = std::make_shared<MemorySecretStore>();
  services.temp_root = dir.path();
  services.rig_stop_timeout_ms = 2000;
  // The file is new in an empty directory, so Configuration starts from its defaults.
  QSettings file {dir.filePath(QStringLiteral("kova.ini")), settings_store::format()};
  Configuration config {nullptr, &file, nullptr, services};

  // Light style first; setConfiguration is called again at the switch below, because the pane's
  // displaySettings are checked after each call.
  config.set_dark_style(false);
  DisplayText pane;
  pane.setConfiguration(&config);
  auto const &light = pane.displaySettings();
  QCOMPARE(light.useDarkStyle, false);
  QCOMPARE(light.color_CQ, config.color_CQ().name());
  QCOMPARE(light.countryName, config.countryName());
  // anyTierOn must be true exactly when at least one of the seven "new" switches in the
  // configuration is on.
  QCOMPARE(light.anyTierOn(), config.newCQZ() || config.newITUZ() || config.newDXCC() ||
                                  config.newPx() || config.newCall() || config.newGrid() ||
                                  config.newState());

  config.set_dark_style(true);
  pane.setConfiguration(&config);
  QVERIFY(pane.displaySettings().useDarkStyle);
  QCOMPARE(pane.displaySettings().color_CQ, config.color_CQ().name());

  // The country rule needs country data, whatever the switch says.
  QVERIFY(!phantom_decodes::settingsFrom(config, false, QStringLiteral("DL2OWN")).whereMark);
  // With country data present, whereMark and gridNoAnswer come straight from the configuration,
  // and the own call is passed through unchanged.
  auto const loaded = phantom_decodes::settingsFrom(config, true, QStringLiteral("DL2OWN"));
  QCOMPARE(loaded.whereMark, config.phantomDecodeWhereMark());
  QCOMPARE(loaded.gridNoAnswer, config.phantomDecodeGridNoAnswer());
  QCOMPARE(loaded.ownBaseCall, QStringLiteral("DL2OWN"));
}

QTEST_MAIN(TestPaneConfiguration)
#include "tst_paneconfiguration.moc"
