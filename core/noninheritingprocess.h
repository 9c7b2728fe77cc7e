// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_NONINHERITINGPROCESS_H
#define KOVA_CORE_NONINHERITINGPROCESS_H

#include <memory>

#include <QProcess>

// The process class through which the main window starts the decoder
// program. Kept as its own type so that a platform where children inherit
// the parent's open handles has one place to stop that; here it behaves
// exactly as QProcess.
class NonInheritingProcess : public QProcess
{
public:
  explicit NonInheritingProcess(QObject *parent = nullptr);
  ~NonInheritingProcess() override;

private:
  class impl;
  std::unique_ptr<impl> m_;
};

#endif
