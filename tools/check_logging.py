#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails on a diagnostic in library code that bypasses the library's category.

    /usr/bin/python3 tools/check_logging.py [TREE]

Each library logs through its own category, declared in <folder>/logging.h
(lcLib "kova.lib", lcRig "kova.rig", ...), so that QT_LOGGING_RULES can turn
one library's output up or down. In the C++ files of the library folders this
finds the bare qDebug/qInfo/qWarning/qCritical calls and every write to
standard error (fprintf/fputs/fputc/putc/fwrite with stderr, perror,
std::cerr, std::clog, a QTextStream on stderr). Comments and string literals
are not read.

A few texts are owed to standard error exactly as they are (the command
line's refusals, what start-up did to the settings file, the last word before
abort): their file is in ALLOWED below with the reason, and the write carries
a comment starting with "// stderr:" on its own line or on the line just
above. Prints one line per finding (file:line: what) and exits 1 when there
is one.
"""

import os
import re
import sys

from check_includes import tree_files

# Every library folder and the category its code logs through. The longest
# folder that holds a path decides, so mainwindow/station/ is a library of
# its own inside mainwindow/.
LIBRARIES = {
    'lib': 'lcLib',
    'core': 'lcCore',
    'audio': 'lcAudio',
    'rig': 'lcRig',
    'contest': 'lcContest',
    'settings': 'lcSettings',
    'widgets': 'lcWidgets',
    'logbook': 'lcLogbook',
    'network': 'lcNetwork',
    'decodes': 'lcDecodes',
    'maps': 'lcMaps',
    'mainwindow/station': 'lcStation',
    'mainwindow': 'lcMainWindow',
    'app': 'lcApp',
}

# Files that may write to standard error directly, and why. Each such write
# also carries a "// stderr:" comment, so that a new one in the same file is
# still found.
ALLOWED = {
    # Aborts on a broken contract: the reason must reach the terminal even
    # when the logging rules silence everything.
    'lib/contract.cpp': 'last word before abort',
    # The remember trace: its own line format, its own switch (lremtrace).
    'lib/ft8v2/fillhash.cpp': 'remember trace',
    'lib/ft8v2/packjt77_remember.cpp': 'remember trace',
    # "<name> did not stop within <s> s, leaving it", read as it is.
    'core/thread_shutdown.cpp': 'a thread left running',
    # The command line's refusal and start-up failures, beside their boxes.
    'app/startup.cpp': 'command line and start-up failures',
    # What start-up did to the settings file (copied, set aside, kept).
    'app/first_run.cpp': 'first-start copy of the settings file',
    'app/settings_check.cpp': 'damaged settings file',
    # "View > Alternative layout refused: <faults>", read as it is.
    'mainwindow/look/window_layout.cpp': 'alternative layout refused',
}

# Where a folder's category is declared when not in <folder>/logging.h.
CATEGORY_HEADER = {'mainwindow': 'mainwindow/cycle/window_logging.h'}

MARKER = '// stderr:'

CXX_SUFFIXES = ('.cpp', '.h', '.hpp', '.cc', '.cxx', '.hxx', '.c', '.ipp', '.inc', '.tpp')

BARE = re.compile(r'(?<!\w)q(Debug|Info|Warning|Critical)\s*\(')
STREAM = re.compile(r'\b(?:std\s*::\s*)?(cerr|clog)\b')
WRITE = re.compile(r'\b(v?fprintf|fputs|fputc|putc|fwrite|perror)\s*\(')
TEXT_STREAM = re.compile(r'\bQTextStream\b[^;]*?[({]\s*stderr\b')
STDERR = re.compile(r'\bstderr\b')


def folder_of(path):
    best = None
    for folder in LIBRARIES:
        if path.startswith(folder + '/') and (best is None or len(folder) > len(best)):
            best = folder
    return best


def code_only(text):
    """text with comments and the insides of literals blanked, lines kept."""
    out = []
    i, n = 0, len(text)

    def blank(s):
        return ''.join('\n' if c == '\n' else ' ' for c in s)

    while i < n:
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
            out.append(blank(text[i:j]))
            i = j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append(blank(text[i:j]))
            i = j
        elif c == 'R' and text.startswith('R"', i) and \
                (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_') or
                 text[max(0, i - 2):i] == 'u8' or text[i - 1] in 'uUL'):
            open_paren = text.find('(', i + 2)
            delimiter = text[i + 2:open_paren] if open_paren >= 0 else ''
            end = text.find(')' + delimiter + '"', open_paren + 1) if open_paren >= 0 else -1
            j = n if end < 0 else end + len(delimiter) + 2
            out.append('R"' + blank(text[i + 2:j - 1]) + '"')
            i = j
        elif c in '"\'':
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            j = min(j + 1, n)
            out.append(c + blank(text[i + 1:j - 1]) + text[j - 1:j])
            i = j
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def call_arguments(code, start):
    """The text between the parenthesis just before start's end and its mate."""
    depth, i = 1, start
    while i < len(code) and depth:
        if code[i] == '(':
            depth += 1
        elif code[i] == ')':
            depth -= 1
        i += 1
    return code[start:i - 1]


def findings(code):
    """(offset, what) of each diagnostic that bypasses a category."""
    for m in BARE.finditer(code):
        yield m.start(), 'bare q%s(' % m.group(1)
    for m in STREAM.finditer(code):
        yield m.start(), 'std::%s' % m.group(1)
    for m in WRITE.finditer(code):
        name = m.group(1)
        if name == 'perror':
            yield m.start(), 'perror( (writes to stderr)'
        elif STDERR.search(call_arguments(code, m.end())):
            yield m.start(), '%s(..., stderr)' % name
    for m in TEXT_STREAM.finditer(code):
        yield m.start(), 'QTextStream on stderr'


def marked(lines, number):
    """True when line number (1-based) or a comment line just above has the marker."""
    if MARKER in lines[number - 1]:
        return True
    return number >= 2 and lines[number - 2].strip().startswith(MARKER)


def check(top, files):
    problems = []
    allowed_used = set()
    for path in files:
        if not path.endswith(CXX_SUFFIXES):
            continue
        folder = folder_of(path)
        if folder is None:
            continue
        with open(os.path.join(top, path), encoding='utf-8', errors='replace') as f:
            text = f.read()
        lines = text.split('\n')
        code = code_only(text)
        for offset, what in sorted(findings(code)):
            number = code.count('\n', 0, offset) + 1
            writes_stderr = not what.startswith('bare')
            if writes_stderr and path in ALLOWED and marked(lines, number):
                allowed_used.add(path)
                continue
            if writes_stderr and marked(lines, number):
                why = ('marked "%s" but the file is not in ALLOWED of tools/check_logging.py'
                       % MARKER)
            elif writes_stderr and path in ALLOWED:
                why = 'a write to stderr without a "%s <why>" comment' % MARKER
            else:
                why = 'use %s of %s (qC%s(%s))' % (
                    LIBRARIES[folder],
                    CATEGORY_HEADER.get(folder, folder + '/logging.h'),
                    what[len('bare q'):-1] if what.startswith('bare') else 'Warning',
                    LIBRARIES[folder])
            problems.append('%s:%d: %s: %s' % (path, number, what, why))
    for path in sorted(ALLOWED):
        if path not in files:
            problems.append('%s: in ALLOWED of tools/check_logging.py but not in the tree' % path)
        elif path not in allowed_used:
            problems.append('%s: in ALLOWED of tools/check_logging.py but writes nothing marked '
                            'to stderr any more' % path)
    return problems


def main():
    top = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                          os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    problems = check(top, tree_files(top))
    for p in problems:
        print(p)
    if problems:
        print('check_logging: %d diagnostic(s) bypass their library\'s logging category'
              % len(problems))
        return 1
    print('check_logging: every library logs through its category')
    return 0


if __name__ == '__main__':
    sys.exit(main())
