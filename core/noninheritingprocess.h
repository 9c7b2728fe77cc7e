// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_NONINHERITINGPROCESS_H
#define KOVA_CORE_NONINHERITINGPROCESS_H

#include <memory>

#include <QProcess>

// The process class through which the program starts every child program
// (the decoders, the operator's band-switching program, helpers). The child
// inherits none of the program's open descriptors beyond its standard
// input, output and error: libraries such as Hamlib open their sockets
// without close-on-exec, and a decoder holding the rig's link would keep
// it open after the program itself let go of it. Otherwise it behaves
// exactly as QProcess.
class NonInheritingProcess : public QProcess
{
public:
  explicit NonInheritingProcess(QObject *parent = nullptr);
  ~NonInheritingProcess() override;

protected:
  // Runs in the child between fork and exec.
  void setupChildProcess() override;

private:
  class impl;
  std::unique_ptr<impl> m_;
};

#endif
