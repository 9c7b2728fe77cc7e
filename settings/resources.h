// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_RESOURCES_H
#define KOVA_SETTINGS_RESOURCES_H

// Registers the pictures of the settings form (":/decpasses.png",
// ":/dtrange.png") and the dark style's sheet and icons
// (":/qdarkstyle/dark/darkstyle.qss", ":/qss_icons/dark/rc/") that this
// static library carries. The form's set-up reads
// them, so call this before building it; any number of times, any thread.
void settings_resources();

#endif
