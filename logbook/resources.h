// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LOGBOOK_RESOURCES_H
#define KOVA_LOGBOOK_RESOURCES_H

// Registers the built-in reference files (":/cty.dat" and the others) of
// this static library; safe to call any number of times from any thread.
void logbook_resources();

class QByteArray;
class QString;

// Reads a whole reference file (built in or downloaded). A file that cannot
// be opened, or that is far larger than any such list can be (a broken or
// hostile download), reads as missing: false, nothing allocated.
bool read_reference_file(const QString &path, QByteArray &contents);

#endif
