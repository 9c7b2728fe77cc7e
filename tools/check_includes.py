#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails on an include or a link that reaches up or sideways a layer.

    /usr/bin/python3 tools/check_includes.py [TREE]

Each library may use only the libraries on lower levels of LEVELS below and
its own folder; two folders on the same level know nothing of each other.
Every C++ file of the tree is read for its #include lines, every Designer
form for the headers of its custom widgets, and every CMakeLists.txt for its
target_link_libraries lists. tests/, bench/ and tools/
may use anything. Prints one line per violation (file:line: what) and exits 1
when there is one.
"""

import os
import re
import subprocess
import sys

# Bottom up. A folder may include and link only what sits on a lower level;
# the longest folder that holds a path decides its level, so the station
# library in mainwindow/station/ sits under the window it serves.
LEVELS = [
    # level, folder, library
    (0, 'lib', 'kova_lib'),
    (1, 'core', 'kova_core'),
    (2, 'audio', 'kova_audio'),
    (2, 'rig', 'kova_rig'),
    (2, 'contest', 'kova_contest'),
    (2, 'settings/store', 'kova_settings_store'),
    (3, 'settings', 'kova_settings'),
    (4, 'widgets', 'kova_widgets'),
    (4, 'logbook', 'kova_logbook'),
    (4, 'network', 'kova_network'),
    (5, 'decodes', 'kova_decodes'),
    (5, 'maps', 'kova_maps'),
    (6, 'mainwindow/station', 'kova_station'),
    (7, 'mainwindow/look/style', 'kova_window_style'),
    (8, 'mainwindow/cycle', 'kova_window_cycle'),
    (9, 'mainwindow/automation', 'kova_window_automation'),
    (10, 'mainwindow/look', 'kova_window_look'),
    (11, 'mainwindow/bands', 'kova_window_bands'),
    (11, 'mainwindow/logging', 'kova_window_logging'),
    (11, 'mainwindow/companions', 'kova_window_companions'),
    (12, 'mainwindow', 'kova_mainwindow'),
    (13, 'app', 'kova_app'),
]

# Helpers that sit outside the layers and may use any of them.
FREE = ['tests', 'bench', 'tools']

CXX_SUFFIXES = ('.cpp', '.h', '.hpp', '.cc', '.cxx', '.hxx', '.c', '.ipp', '.inc', '.tpp')

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# A Designer form's custom widget becomes an #include in the code uic writes.
UI_HEADER = re.compile(r'<header(?:\s+location="(global|local)")?\s*>([^<]+)</header>')
LINK_CALL = re.compile(r'\btarget_link_libraries\s*\(', re.IGNORECASE)


def folder_of(path):
    """The folder of LEVELS holding path (a tree-relative path with '/')."""
    best = None
    for _, folder, _ in LEVELS:
        if path == folder or path.startswith(folder + '/'):
            if best is None or len(folder) > len(best):
                best = folder
    return best


LEVEL_OF = {folder: level for level, folder, _ in LEVELS}
FOLDER_OF_LIBRARY = {library: folder for _, folder, library in LEVELS}


def is_free(path):
    return any(path == f or path.startswith(f + '/') for f in FREE)


def may_use(user, used):
    """True when code in folder user may use folder used."""
    return user == used or LEVEL_OF[used] < LEVEL_OF[user]


def describe(folder):
    return '%s/ (level %d)' % (folder, LEVEL_OF[folder])


def tree_files(top):
    """Tracked and new (not ignored) files, or every file outside git."""
    try:
        out = subprocess.run(['git', '-C', top, 'ls-files', '-z', '--cached', '--others',
                              '--exclude-standard'],
                             check=True, capture_output=True).stdout
        files = [f for f in out.decode('utf-8').split('\0') if f]
        return sorted(f for f in set(files) if os.path.isfile(os.path.join(top, f)))
    except (OSError, subprocess.CalledProcessError):
        files = []
        for dirpath, dirnames, filenames in os.walk(top):
            dirnames[:] = [d for d in dirnames if not d.startswith(('.', 'build'))]
            for name in filenames:
                files.append(os.path.relpath(os.path.join(dirpath, name), top).replace(os.sep, '/'))
        return sorted(files)


def include_target(top, path, quote, name):
    """The tree-relative file an include names, or None for one outside the tree.

    Names from the root ("core/radio.h") and names relative to the including
    file ("../core/radio.h", "station/step.h") both count; a name that finds
    no file but starts with a folder of the tree still counts (the header may
    be generated or about to be added)."""
    root = os.path.normpath(name).replace(os.sep, '/')
    relative = None
    if quote == '"':
        here = os.path.dirname(path)
        relative = os.path.normpath(os.path.join(here, name)).replace(os.sep, '/')
        if relative.startswith('../'):
            relative = None
    for c in (relative, root):
        if c is not None and not c.startswith('../') and os.path.isfile(os.path.join(top, c)):
            return c
    if relative is not None and name.startswith(('./', '../')):
        return relative
    first = root.split('/', 1)[0]
    if '/' in root and (first in LEVEL_OF or first in FREE):
        return root
    return None


def check_includes(top, files):
    problems = []
    for path in files:
        form = path.endswith('.ui')
        if not (form or path.endswith(CXX_SUFFIXES)) or is_free(path):
            continue
        user = folder_of(path)
        if user is None:
            problems.append('%s: source file outside every folder of the level table in '
                            'tools/check_includes.py' % path)
            continue
        with open(os.path.join(top, path), encoding='utf-8', errors='replace') as f:
            for number, line in enumerate(f, 1):
                m = (UI_HEADER if form else INCLUDE).search(line)
                if not m:
                    continue
                if form:
                    quote = '<' if m.group(1) == 'global' else '"'
                else:
                    quote = m.group(1)
                name = m.group(2).strip()
                target = include_target(top, path, quote, name)
                if target is None:
                    continue
                shown = '#include ' + ('<%s>' if quote == '<' else '"%s"') % name
                if is_free(target):
                    problems.append('%s:%d: %s: %s/ may not include a test, benchmark or tool '
                                    'file' % (path, number, shown, user))
                    continue
                used = folder_of(target)
                if used is None:
                    problems.append('%s:%d: %s: %s is in no folder of the level table'
                                    % (path, number, shown, target))
                elif not may_use(user, used):
                    way = 'up' if LEVEL_OF[used] > LEVEL_OF[user] else 'sideways'
                    problems.append('%s:%d: %s reaches %s: %s may not include %s'
                                    % (path, number, shown, way, describe(user), describe(used)))
    return problems


def cmake_calls(text):
    """(line, [arguments]) of each target_link_libraries call in a CMake file."""
    # Comments run from # to the end of the line; generator expressions and
    # variables ($<...>, ${...}) hold no '#'.
    cleaned = '\n'.join(re.sub(r'#.*', '', line) for line in text.split('\n'))
    for m in LINK_CALL.finditer(cleaned):
        depth, i = 1, m.end()
        while i < len(cleaned) and depth:
            if cleaned[i] == '(':
                depth += 1
            elif cleaned[i] == ')':
                depth -= 1
            i += 1
        line = cleaned.count('\n', 0, m.start()) + 1
        yield line, cleaned[m.end():i - 1].split()


KEYWORDS = {'PUBLIC', 'PRIVATE', 'INTERFACE', 'LINK_PUBLIC', 'LINK_PRIVATE',
            'LINK_INTERFACE_LIBRARIES', 'debug', 'optimized', 'general'}


def check_links(top, files):
    problems = []
    for path in files:
        if os.path.basename(path) != 'CMakeLists.txt' or is_free(path):
            continue
        here = folder_of(os.path.dirname(path))
        if here is None:
            continue  # the top-level file only adds the folders
        with open(os.path.join(top, path), encoding='utf-8') as f:
            text = f.read()
        for line, args in cmake_calls(text):
            if not args:
                continue
            target, items = args[0], [a for a in args[1:] if a not in KEYWORDS]
            # A library of the table sits where the table says; anything else
            # made here (the program, a helper) sits in this file's folder.
            user = FOLDER_OF_LIBRARY.get(target, here)
            for item in items:
                if not item.startswith('kova_'):
                    continue
                used = FOLDER_OF_LIBRARY.get(item)
                if used is None:
                    problems.append('%s:%d: %s links %s, which is in no folder of the level '
                                    'table' % (path, line, target, item))
                elif not may_use(user, used):
                    way = 'up' if LEVEL_OF[used] > LEVEL_OF[user] else 'sideways'
                    problems.append('%s:%d: %s links %s, which reaches %s: %s may not use %s'
                                    % (path, line, target, item, way, describe(user),
                                       describe(used)))
    return problems


def main():
    top = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                          os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    files = tree_files(top)
    problems = check_includes(top, files) + check_links(top, files)
    for p in problems:
        print(p)
    if problems:
        print('check_includes: %d use(s) against the layers (order in tools/check_includes.py)'
              % len(problems))
        return 1
    print('check_includes: every include and link goes down a layer')
    return 0


if __name__ == '__main__':
    sys.exit(main())
