// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_APP_LEAVE_NOW_H
#define KOVA_APP_LEAVE_NOW_H

class QSharedMemory;

// Ends the process at once after a worker thread had to be left running:
// such a thread may still touch objects, so nothing is destroyed. The shared
// block is detached and every stdio stream flushed first.
[[noreturn]] void leave_now(QSharedMemory &shared_memory, int status);

#endif
