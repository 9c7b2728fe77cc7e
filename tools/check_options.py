#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails on an option that nothing reads or that names a control no form has.

    /usr/bin/python3 tools/check_options.py [TREE]

Every option is one row of an option table: the settings of the group
"Configuration" (KOVA_CONFIGURATION_SETTINGS, KOVA_CONFIGURATION_RULED_SETTINGS
and KOVA_CONFIGURATION_VIEWS in settings/setting_table.h) and the main
window's choices (the groups "Common" and "MainWindow",
KOVA_WINDOW_COMMON_SETTINGS and KOVA_WINDOW_MAIN_SETTINGS in
mainwindow/cycle/window_settings.h, and the values of "Common" with a rule of
their own, KOVA_WINDOW_COMMON_RULED_SETTINGS there), and the tables of the dialogs and windows
that keep options of their own: the log dialog (KOVA_LOGQSO_SETTINGS in
logbook/logqso_settings.h), the reception map (KOVA_RECEPTION_MAP_SETTINGS
in maps/reception_map_settings.h) and WSPR band hopping
(KOVA_WSPR_HOPPING_SETTINGS in mainwindow/bands/wspr_band_hopping.h). All share
the row format of the settings rows. Each row names its reader: the file name,
without extension, of the source that acts on the value (`mainwindow` for
MainWindow's own files mainwindow*.cpp). The reader's C++ files are
<reader>.cpp and <reader>_*.cpp anywhere in the tree.

A row passes when one of its reader's files reads it:
  - a settings row or view: the accessor or the field of that name after
    `.` or `->`, or the live member by name;
  - a ruled setting: the name in its `read` column after `.` or `->`, or,
    for a live member (`m_...`), that member by name;
  - a ruled window value: as a ruled setting, not an assignment to it (a
    widget named in `read` also by the state value it is bound to); where
    `read` is the row's own name (the record's field), only the record's
    field read or the station state's value it is handed to, as for a
    window row below;
  - a window row: the record's field read (`m_common.x`, `common().x`,
    `c.x`, not an assignment to it), the widget that shows it read
    (`shown->isChecked()`, `isChecked("shown")`, `on_shown_toggled`, a
    handler connected to its `toggled` signal, or through a concern's view,
    `m_view.field->isChecked()` or a connection to `m_view.field`'s
    `toggled` where the window fills `field = ui->shown`; a line edit
    handed to a local helper, `helper(ui->shown, ...)`, whose first
    parameter's `textChanged` it connects), the station
    state's value it is handed to read (`m_state.rxFrequency()` where the
    window applies `m_state.setRxFrequency(c.rxFreq)`), the station state's
    value the widget that shows it is bound to read (`m_state.syncArmed()`
    where the binding table ties `ui->syncButton` to `&S::syncArmed`), or the
    key named as a text;
  - a row of a dialog's or window's own table: the record's field read
    (`m_kept.x`, `c.x`, not an assignment to it), or the widget that shows
    it read (`shown->isChecked()`).
The files that only store, load or bind the rows do not count as readers.
(A dialog or window that keeps its own table loads and stores the rows by
expanding the table, so its source names no row there and may read them.)
Comments are not read.

A row that names what shows it (`shown`, or `control` of a ruled setting)
must name an object of a form: a settings row any object of a .ui file; a
window row or a ruled window value a widget or action of
mainwindow/mainwindow.ui, and a bound window
row (its menu action shows and writes it) an action there; a row of the log
dialog an object of logbook/logqso.ui. The reception map and band hopping
build their widgets in code: their rows name none.

Prints one line per fault and exits 1 when there is one.
"""

import os
import re
import sys

from check_includes import tree_files

# The tables and the macro that holds each, with the row format's columns.
TABLES = [
    ('settings/setting_table.h', 'KOVA_CONFIGURATION_SETTINGS', 'row'),
    ('settings/setting_table.h', 'KOVA_CONFIGURATION_RULED_SETTINGS', 'ruled'),
    ('settings/setting_table.h', 'KOVA_CONFIGURATION_VIEWS', 'view'),
    ('mainwindow/cycle/window_settings.h', 'KOVA_WINDOW_COMMON_SETTINGS', 'row'),
    ('logbook/logqso_settings.h', 'KOVA_LOGQSO_SETTINGS', 'row'),
    ('maps/reception_map_settings.h', 'KOVA_RECEPTION_MAP_SETTINGS', 'row'),
    ('mainwindow/bands/wspr_band_hopping.h', 'KOVA_WSPR_HOPPING_SETTINGS', 'row'),
    ('mainwindow/cycle/window_settings.h', 'KOVA_WINDOW_MAIN_SETTINGS', 'row'),
    ('mainwindow/cycle/window_settings.h', 'KOVA_WINDOW_COMMON_RULED_SETTINGS', 'ruled'),
]
# The window's tables, with the settings group each is kept in.
WINDOW_GROUPS = {'KOVA_WINDOW_COMMON_SETTINGS': 'Common', 'KOVA_WINDOW_MAIN_SETTINGS': 'MainWindow'}
# The window's values with a rule of their own, shown on the window's form.
WINDOW_RULED = {'KOVA_WINDOW_COMMON_RULED_SETTINGS'}
# The record's field read, not assigned: `m_common.x`, `common().x`, `c.x`.
RECORD_READ = r'\b(?:m_common|common\(\)|common|c)\s*\.\s*%s\b(?!\s*=(?!=))'
ROW_COLUMNS = ['kind', 'access', 'name', 'member', 'key', 'default', 'low', 'high', 'fallback',
               'shown', 'reader']
VIEW_COLUMNS = ['type', 'name', 'expression', 'reader']
RULED_COLUMNS = ['name', 'key', 'shown', 'read', 'reader']
COLUMNS = {'row': ROW_COLUMNS, 'view': VIEW_COLUMNS, 'ruled': RULED_COLUMNS}
WINDOW_FORM = 'mainwindow/mainwindow.ui'
# The tables of a dialog or window of its own: each row is a field of its
# owner's record, and what shows a row is an object of the owner's form
# (None: the owner builds its widgets in code, so no row may name one).
OWNED_TABLES = {
    'KOVA_LOGQSO_SETTINGS': 'logbook/logqso.ui',
    'KOVA_RECEPTION_MAP_SETTINGS': None,
    'KOVA_WSPR_HOPPING_SETTINGS': None,
}

# Files that hold, load, store or bind the rows: a mention there is no read.
# (settings/store_keys.cpp expands its rows from the table, so it names no
# row but the continents, which Configuration::hideContinents reads there.)
NOT_READERS = {
    'settings/setting_table.h',
    'settings/configuration.h',
    'settings/configuration_impl.h',
    'settings/configuration_form.cpp',
    'settings/settings_read.cpp',
    'settings/settings_write.cpp',
    'mainwindow/cycle/window_settings.h',
    'mainwindow/cycle/window_settings.cpp',
    'decodes/displaysettings.h',
    'decodes/displaysettings.cpp',
}
# Apply and collect the window's record by row; only a key named there as a
# text is a read (the few keys the window reads before its record).
KEYS_ONLY = {'mainwindow/mainwindow_settings.cpp'}


def strip_comments(text):
    text = re.sub(r'/\*.*?\*/', ' ', text, flags=re.S)
    return re.sub(r'//[^\n]*', '', text)


def strip_strings(text):
    return re.sub(r'"(?:[^"\\\n]|\\.)*"', '""', text)


def macro_body(text, macro):
    """The rows of `#define macro(X)`, continuation lines joined."""
    start = text.find('#define %s(X)' % macro)
    if start < 0:
        return None
    lines = []
    for line in text[start:].split('\n'):
        lines.append(line.rstrip('\\').rstrip())
        if not line.rstrip().endswith('\\'):
            break
    return strip_comments(' '.join(lines).split('(X)', 1)[1])


def split_args(text):
    """The top-level comma-separated arguments of a call's inside."""
    args, depth, current, quoted = [], 0, '', False
    for i, ch in enumerate(text):
        if quoted:
            current += ch
            if ch == '"' and text[i - 1] != '\\':
                quoted = False
            continue
        if ch == '"':
            quoted = True
        elif ch in '({':
            depth += 1
        elif ch in ')}':
            depth -= 1
        elif ch == ',' and depth == 0:
            args.append(current.strip())
            current = ''
            continue
        current += ch
    args.append(current.strip())
    return args


def rows_of(body):
    """The argument lists of the X(...) calls in a macro body."""
    rows, i = [], 0
    while True:
        i = body.find('X(', i)
        if i < 0:
            return rows
        depth, j, quoted = 0, i + 1, False
        while j < len(body):
            ch = body[j]
            if quoted:
                if ch == '"' and body[j - 1] != '\\':
                    quoted = False
            elif ch == '"':
                quoted = True
            elif ch == '(':
                depth += 1
            elif ch == ')':
                depth -= 1
                if depth == 0:
                    break
            j += 1
        rows.append(split_args(body[i + 2:j]))
        i = j + 1


def read_tables(top):
    """Every row as a dict of its columns, with the table it is in."""
    rows, problems = [], []
    for path, macro, shape in TABLES:
        try:
            with open(os.path.join(top, path), encoding='utf-8') as f:
                body = macro_body(f.read(), macro)
        except OSError as error:
            problems.append('%s: cannot be read (%s)' % (path, error.strerror))
            continue
        if body is None:
            problems.append('%s: no table %s' % (path, macro))
            continue
        columns = COLUMNS[shape]
        for args in rows_of(body):
            if len(args) != len(columns):
                problems.append('%s: a row of %s has %d columns, not %d: X(%s)'
                                % (path, macro, len(args), len(columns), ', '.join(args)))
                continue
            row = dict(zip(columns, args))
            row['table'] = macro
            row['path'] = path
            rows.append(row)
    return rows, problems


def reader_files(files, reader):
    """The C++ sources of a reader: <reader>.cpp and <reader>_*.cpp."""
    found = []
    for path in files:
        name = os.path.basename(path)
        if not name.endswith('.cpp') or path in NOT_READERS:
            continue
        if path.startswith(('tests/', 'tools/', 'bench/')):
            continue
        stem = name[:-4]
        if stem == reader or stem.startswith(reader + '_'):
            found.append(path)
    return found


# Where the window hands its widgets to the concerns' views and its record's
# values to the station state.
VIEW_FILL = re.compile(r'\.\s*(\w+)\s*(?:\[\s*\d+\s*\])?\s*=\s*ui\s*->\s*(\w+)\s*;')
STATE_FILL = re.compile(r'\bm_state\s*\.\s*set(\w+)\s*\(\s*c\s*\.\s*(\w+)\s*\)')
# A row of the binding table that ties a form object to a station state
# value both ways: `option(ui->syncButton, s, &S::syncArmed, ...)`.
STATE_BINDING = re.compile(r'\b(?:check|option|spin|itemText|text|shows|choice)\s*\(\s*'
                           r'ui\s*->\s*(\w+)\s*,\s*\w+\s*,\s*&\s*\w+\s*::\s*(\w+)\s*,')
READ_CALLS = r'(?:isChecked|value|text|currentIndex|currentText)'
# A local helper that connects its first parameter's textChanged:
# `auto const wanted = [this](QLineEdit *field, ...) { connect(field, &QLineEdit::textChanged`.
TEXT_HELPER = re.compile(r'\b(\w+)\s*=\s*\[[^\]]*\]\s*\(\s*[\w:]+\s*\*\s*(\w+)[^)]*\)\s*\{\s*'
                         r'connect\s*\(\s*(\w+)\s*,\s*&\s*Q\w+\s*::\s*textChanged\b')


def window_aliases(top, files):
    """The view fields standing for each form object, the state value each
    record member is handed to, the helpers that connect a line edit's
    textChanged, and the state values each form object is bound to."""
    views, state, helpers, bound = {}, {}, set(), {}
    for path in files:
        if not (path.startswith('mainwindow/') and path.endswith('.cpp')):
            continue
        try:
            with open(os.path.join(top, path), encoding='utf-8', errors='replace') as f:
                text = strip_comments(f.read())
        except OSError:
            continue
        for field, widget in VIEW_FILL.findall(text):
            views.setdefault(widget, set()).add(field)
        for setter, member in STATE_FILL.findall(text):
            state[member] = setter[:1].lower() + setter[1:]
        for helper, parameter, connected in TEXT_HELPER.findall(text):
            if parameter == connected:
                helpers.add(helper)
        for widget, value in STATE_BINDING.findall(text):
            bound.setdefault(widget, set()).add(value)
    return views, state, helpers, bound


def row_patterns(row, aliases=({}, {}, set(), {})):
    """The reads that count for a row: on code without strings, on text."""
    name = re.escape(row['name'])
    code = []
    if row['table'] in WINDOW_RULED:
        read = row['read']
        if read == row['name']:
            code.append(RECORD_READ % name)
            held = aliases[1].get(row['name'])
            if held:
                code.append(r'\bm_state\s*\.\s*%s\s*\(\s*\)' % re.escape(held))
            return code, []
        if read.startswith('m_'):
            return [r'\b%s\b(?!\s*=(?!=))' % re.escape(read)], []
        code.append(r'(?:\.|->)\s*%s\b(?!\s*=(?!=))' % re.escape(read))
        for value in sorted(aliases[3].get(read, ())):
            code.append(r'\bm_state\s*\.\s*%s\s*\(\s*\)' % re.escape(value))
        return code, []
    if row['table'] == 'KOVA_CONFIGURATION_RULED_SETTINGS':
        read = row['read']
        if read.startswith('m_'):
            return [r'\b%s\b' % re.escape(read)], []
        return [r'(?:\.|->)\s*%s\b' % re.escape(read)], []
    if row['table'] in WINDOW_GROUPS:
        code.append(RECORD_READ % name)
        shown = row['shown'].strip('"')
        if shown:
            widget = re.escape(shown)
            code.append(r'\b%s\s*->\s*(?:isChecked|value|text|currentIndex|currentText)\s*\('
                        % widget)
            code.append(r'\bon_%s_toggled\b' % widget)
            code.append(r'\bconnect\s*\(\s*(?:ui\s*->\s*)?%s\s*,\s*&\s*Q\w+\s*::\s*toggled\b'
                        % widget)
            code.append(r'\bisChecked\s*\(\s*"%s"' % widget)
            for helper in sorted(aliases[2]):
                code.append(r'\b%s\s*\(\s*(?:ui\s*->\s*)?%s\s*,' % (re.escape(helper), widget))
            for field in sorted(aliases[0].get(shown, ())):
                code.append(r'\bm_view\s*\.\s*%s\s*(?:\[\s*\d+\s*\])?\s*->\s*%s\s*\('
                            % (re.escape(field), READ_CALLS))
                code.append(r'\bconnect\s*\(\s*m_view\s*\.\s*%s\s*,\s*&\s*Q\w+\s*::\s*toggled\b'
                            % re.escape(field))
        held = aliases[1].get(row['name'])
        if held:
            code.append(r'\bm_state\s*\.\s*%s\s*\(\s*\)' % re.escape(held))
        for value in sorted(aliases[3].get(shown, ())):
            code.append(r'\bm_state\s*\.\s*%s\s*\(\s*\)' % re.escape(value))
        key = row['key'].strip('"')
        texts = [r'"(?:%s/)?%s"' % (WINDOW_GROUPS[row['table']], re.escape(key))]
        if shown:
            texts.append(r'\bisChecked\s*\(\s*"%s"' % re.escape(shown))
        return code, texts
    if row['table'] in OWNED_TABLES:
        code.append(r'(?:\.|->)\s*%s\b(?!\s*=(?!=))' % name)
        shown = row['shown'].strip('"')
        if shown:
            code.append(r'\b%s\s*->\s*%s\s*\(' % (re.escape(shown), READ_CALLS))
        return code, []
    code.append(r'(?:\.|->)\s*%s\b' % name)
    member = row.get('member')
    if member:
        code.append(r'\b%s\b' % re.escape(member))
    return code, []


# The objects a form defines; <addaction name=...> only places an action.
FORM_OBJECT = re.compile(r'<(widget|action|buttongroup|layout)\b[^>]*?\bname="([^"]+)"')


def form_objects(top, files):
    """The object names of every .ui file, the widgets and the actions of
    the main window's form, and the object names of each form."""
    every, window_widgets, window_actions, by_form = set(), set(), set(), {}
    for path in files:
        if not path.endswith('.ui') or path.startswith(('tests/', 'bench/')):
            continue
        try:
            with open(os.path.join(top, path), encoding='utf-8', errors='replace') as f:
                text = f.read()
        except OSError:
            continue
        text = re.sub(r'<!--.*?-->', ' ', text, flags=re.S)
        for element, name in FORM_OBJECT.findall(text):
            every.add(name)
            by_form.setdefault(path, set()).add(name)
            if path == WINDOW_FORM:
                (window_actions if element == 'action' else window_widgets).add(name)
    return every, window_widgets, window_actions, by_form


def unshown(rows, forms):
    """The rows whose shown object no form has."""
    every, window_widgets, window_actions, by_form = forms
    problems = []
    for row in rows:
        shown = row.get('shown', '').strip()
        if not shown or shown == '""':
            continue
        name = shown.strip('"')
        label = '%s: %s (%s)' % (row['path'], row['name'], row['key'])
        if row['table'] in OWNED_TABLES:
            form = OWNED_TABLES[row['table']]
            if form is None:
                problems.append('%s: "%s" shows it, but its owner builds its widgets in code'
                                % (label, name))
            elif name not in by_form.get(form, ()):
                problems.append('%s: its control "%s" is no object of %s' % (label, name, form))
        elif row['table'] in WINDOW_RULED:
            if name not in window_widgets and name not in window_actions:
                problems.append('%s: its control "%s" is no widget or action of %s'
                                % (label, name, WINDOW_FORM))
        elif row['table'] not in WINDOW_GROUPS:
            if name not in every:
                problems.append('%s: its control "%s" is in no .ui file' % (label, name))
        elif row['access'] == 'bound':
            if name not in window_actions:
                problems.append('%s: its menu action "%s" is not an action of %s'
                                % (label, name, WINDOW_FORM))
        elif name not in window_widgets and name not in window_actions:
            problems.append('%s: "%s" is no widget or action of %s' % (label, name, WINDOW_FORM))
    return problems


def check(top, files):
    rows, problems = read_tables(top)
    problems += unshown(rows, form_objects(top, files))
    aliases = window_aliases(top, files)
    sources = {}

    def source(path):
        if path not in sources:
            try:
                with open(os.path.join(top, path), encoding='utf-8', errors='replace') as f:
                    text = strip_comments(f.read())
            except OSError:
                text = ''
            sources[path] = (strip_strings(text), text)
        return sources[path]

    unread = []
    for row in rows:
        reader = row['reader']
        label = '%s: %s (%s)' % (row['path'], row['name'],
                                 row.get('key', 'view of ' + row.get('expression', '')))
        paths = reader_files(files, reader)
        if not paths:
            unread.append('%s: its reader "%s" has no source <reader>.cpp or <reader>_*.cpp'
                          % (label, reader))
            continue
        code, texts = row_patterns(row, aliases)
        read = False
        for path in paths:
            code_text, full_text = source(path)
            if path not in KEYS_ONLY and any(re.search(p, code_text) for p in code):
                read = True
            elif any(re.search(p, full_text) for p in texts):
                read = True
            if read:
                break
        if not read:
            unread.append('%s: not read by its reader "%s" (%s)'
                          % (label, reader, ', '.join(paths)))
    return rows, problems + unread


def main():
    top = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                          os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    rows, problems = check(top, tree_files(top))
    for p in problems:
        print(p)
    if problems:
        print('check_options: %d faults in %d options' % (len(problems), len(rows)))
        return 1
    print('check_options: each of the %d options is read by its reader and shown where it says'
          % len(rows))
    return 0


if __name__ == '__main__':
    sys.exit(main())
