#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a committed generated file is not what its generator writes now.

    /usr/bin/python3 tools/check_generated.py [FILE ...]

Runs each generator into a temporary folder and compares its output byte for
byte with the committed file; with FILE arguments only those files are
checked. A stale file is named together with the command that rewrites it.
The geographic tables need the Debian data packages listed in
tools/geodata/packages.txt (bash tools/install-deps.sh --generators) and take
about two minutes.
"""

import os
import shutil
import subprocess
import sys
import tempfile

TOP = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))

# Debian's interpreter: the geographic generator imports modules that only
# Debian's packages provide.
DEBIAN_PYTHON = '/usr/bin/python3'

GEODATA_PACKAGES = os.path.join(TOP, 'tools', 'geodata', 'packages.txt')
WORLDMAP_PACKAGES = os.path.join(TOP, 'tools', 'worldmap', 'packages.txt')

# committed file, generator, arguments before the output path, Debian
# packages the generator needs beyond Python (a file listing them).
GENERATED = [
    ('mainwindow/mainwindow.ui', 'tools/mainwindow_form/generate_form.py', [], None),
    ('mainwindow/look/style/alt_layout.ui', 'tools/mainwindow_form/generate_altlayout.py', [], None),
    ('settings/configuration.ui', 'tools/settings_form/generate_form.py', [], None),
    ('core/geodata_tables.cpp', 'tools/geodata/make_geodata.py', ['--out'], GEODATA_PACKAGES),
    ('resources/worldmap.bin', 'tools/worldmap/make_worldmap.py', ['--out'], WORLDMAP_PACKAGES),
]


def python():
    return DEBIAN_PYTHON if os.path.exists(DEBIAN_PYTHON) else sys.executable


def read_packages(path):
    with open(path, encoding='utf-8') as f:
        return [line.strip() for line in f if line.strip() and not line.startswith('#')]


def package_versions(packages):
    """{package: version or None when it is not installed}."""
    versions = {}
    for p in packages:
        try:
            out = subprocess.run(['dpkg-query', '-W', '-f=${Status}\t${Version}', p],
                                 capture_output=True, text=True).stdout
        except OSError:
            out = ''
        status, _, version = out.partition('\t')
        versions[p] = version if status.split()[-1:] == ['installed'] else None
    return versions


def first_difference(a, b):
    """1-based line number of the first line where two texts differ."""
    la, lb = a.split(b'\n'), b.split(b'\n')
    for i, (x, y) in enumerate(zip(la, lb), 1):
        if x != y:
            return i
    return min(len(la), len(lb)) + 1


def check(committed, generator, args, packages_file, scratch):
    """None when the committed file matches, else the text of the failure."""
    command_text = '%s %s' % (python(), generator)
    data = ''
    if packages_file:
        versions = package_versions(read_packages(packages_file))
        missing = [p for p, v in versions.items() if v is None]
        if missing:
            return ('%s: cannot regenerate: missing Debian package(s) %s '
                    '(install with: bash tools/install-deps.sh --generators)'
                    % (committed, ' '.join(missing)))
        data = '; its data packages here: ' + ', '.join(
            '%s %s' % (p, v) for p, v in sorted(versions.items()))

    out = os.path.join(scratch, os.path.basename(committed))
    env = dict(os.environ, PYTHONDONTWRITEBYTECODE='1')
    run = subprocess.run([python(), os.path.join(TOP, generator)] + args + [out], cwd=TOP,
                         env=env, capture_output=True, text=True)
    if run.returncode != 0 or not os.path.isfile(out):
        return ('%s: %s failed (exit %d):\n%s' % (committed, command_text, run.returncode,
                                                  (run.stderr or run.stdout).rstrip()))
    with open(out, 'rb') as f:
        made = f.read()
    path = os.path.join(TOP, committed)
    if not os.path.isfile(path):
        return '%s: missing; %s writes it' % (committed, command_text)
    with open(path, 'rb') as f:
        kept = f.read()
    if made == kept:
        return None
    return ('%s: stale: differs from what %s writes now from line %d on; run it and '
            'commit the result (edit the generator or its tables, never the file)%s'
            % (committed, command_text, first_difference(made, kept), data))


def main():
    wanted = [os.path.normpath(a).replace(os.sep, '/') for a in sys.argv[1:]]
    known = [g[0] for g in GENERATED]
    unknown = [w for w in wanted if w not in known]
    if unknown:
        print('check_generated: not a generated file: %s (known: %s)'
              % (' '.join(unknown), ' '.join(known)), file=sys.stderr)
        return 2
    failures = []
    scratch = tempfile.mkdtemp(prefix='kova-generated-')
    try:
        for committed, generator, args, packages in GENERATED:
            if wanted and committed not in wanted:
                continue
            failure = check(committed, generator, args, packages, scratch)
            if failure:
                failures.append(failure)
            else:
                print('check_generated: %s matches %s' % (committed, generator))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
