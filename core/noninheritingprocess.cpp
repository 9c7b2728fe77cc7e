// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/noninheritingprocess.h"

class NonInheritingProcess::impl
{};

NonInheritingProcess::NonInheritingProcess(QObject *parent)
  : QProcess {parent}
  , m_ {new impl}
{}

NonInheritingProcess::~NonInheritingProcess() = default;
