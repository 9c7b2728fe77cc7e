// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_SETTINGS_FORM_ROW_H
#define KOVA_TESTS_SETTINGS_FORM_ROW_H

#include <vector>

// One expectation on the settings form: the object of that name exists,
// inherits the class, and (when property is not empty) its property reads
// as value. The property "items" compares a combo box's entries joined by
// line feeds; "buttonGroup" compares the object name of a button's group;
// a rich tool tip is written out with its html envelope.
struct FormRow
{
  char const *name;
  char const *cls;
  char const *property;
  char const *value;
};

using FormRows = std::vector<FormRow>;

#endif
