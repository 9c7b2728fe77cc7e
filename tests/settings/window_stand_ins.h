// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_SETTINGS_WINDOW_STAND_INS_H
#define KOVA_TESTS_SETTINGS_WINDOW_STAND_INS_H

#include <QNetworkAccessManager>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include "tests/app/private_temp.h"
#include "tests/support/window_fixture.h"

// What a settings test that also opens the station window needs beside its
// QObject base: a private folder for the window's files and its network.
class WindowTestRoom
{
protected:
  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;

  // For initTestCase, once m_dir is known to be valid.
  void prepare_window_room()
  {
    kova_test::prepare_window_environment(m_dir.path());
    QStandardPaths::setTestModeEnabled(true);
  }

  // The window reads and writes under the application name given here, not
  // in the test folders; test mode comes back when the guard goes.
  [[nodiscard]] static auto window_named(QString const &what)
  {
    QStandardPaths::setTestModeEnabled(false);
    auto test_mode = qScopeGuard([] { QStandardPaths::setTestModeEnabled(true); });
    kova_test::name_application(what, 1);
    return test_mode;
  }
};

#endif
