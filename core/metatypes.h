// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_METATYPES_H
#define KOVA_CORE_METATYPES_H

class QItemEditorFactory;

// Registers the value types of core with the meta-type system (for queued
// signals, variants and the settings file) together with their data-stream
// operators, and installs FrequencyLineEdit and FrequencyDeltaLineEdit as the
// item editors of the frequency types. Because "Frequency" and
// "FrequencyDelta" are aliases of the built-in 64-bit integers, every such
// cell shown through a delegate using item_editor_factory() is edited in MHz.
//
// Core cannot see the types of the libraries above it (the settings
// enumerations, AudioDevice::Channel, the rig enumerations, the waterfall
// colour list): the program-wide register_types() in settings/ calls this
// first and registers those. Call it once, before any queued connection,
// settings read or stream read uses the names. Safe to call again.
void register_core_types();

// The program's item-editor factory, created on first use and never
// destroyed; types without an editor here get the platform's defaults.
QItemEditorFactory *item_editor_factory();

#endif
