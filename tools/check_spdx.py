#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails on a source file without its licence line.

    /usr/bin/python3 tools/check_spdx.py [--add] [TREE]

Every C++ file, CMake file and script the project keeps in git names its
licence in an SPDX line among its first three lines (after a "#!" line where
there is one), so a file copied out of the tree still says under what terms.
With --add the line is written into the files that lack it. Prints one line
per file without it and exits 1 when there is one.
"""

import os
import subprocess
import sys

LINE = 'SPDX-License-Identifier: GPL-3.0-or-later'
# The form of the line by kind of file; files of other kinds are not read.
COMMENT = {
    '.cpp': '// ', '.h': '// ', '.c': '// ', '.cc': '// ', '.hpp': '// ',
    '.py': '# ', '.sh': '# ', '.cmake': '# ',
}


def comment_for(path):
    name = os.path.basename(path)
    if name == 'CMakeLists.txt':
        return '# '
    if path.startswith('.ci/') and '.' not in name:
        return '# '
    return COMMENT.get(os.path.splitext(name)[1])


def main(argv):
    add = '--add' in argv
    args = [a for a in argv if a != '--add']
    tree = args[0] if args else os.path.join(os.path.dirname(__file__), '..')
    files = subprocess.run(['git', 'ls-files'], cwd=tree, check=True, capture_output=True,
                           text=True).stdout.split()
    missing = []
    for path in files:
        comment = comment_for(path)
        if comment is None or path.startswith('tests/data/') or '/data/' in path:
            continue
        full = os.path.join(tree, path)
        if not os.path.isfile(full):
            continue
        with open(full, encoding='utf-8', errors='replace') as f:
            text = f.read()
        head = text.splitlines()[:3]
        if any(LINE in line for line in head):
            continue
        missing.append(path)
        if add:
            lines = text.splitlines(keepends=True)
            at = 1 if lines and lines[0].startswith('#!') else 0
            lines.insert(at, comment + LINE + '\n')
            with open(full, 'w', encoding='utf-8') as f:
                f.write(''.join(lines))
    for path in missing:
        print(f'{path}: no licence line ({LINE})')
    if missing and not add:
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
