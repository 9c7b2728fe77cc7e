#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window's size as the compiler sees it: MainWindow's fields and
declared member functions, the pure virtual functions of the concerns' Host
interfaces, and the concern headers that still take the whole form.

  tools/count_window.py [build-dir]

Parses mainwindow/mainwindow.cpp with clang (its AST, not a text match), so
macros, multi-line declarations and comments count as the compiler counts
them."""
import glob
import os
import re
import shlex
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def window_files(suffix):
    """The window's files under mainwindow/, the station library aside."""
    found = glob.glob(os.path.join(ROOT, "mainwindow", "**", "*" + suffix), recursive=True)
    station = os.path.join(ROOT, "mainwindow", "station") + os.sep
    return sorted(f for f in found if not f.startswith(station))


def compile_flags(build):
    commands = subprocess.run(["ninja", "-C", build, "-t", "commands"], capture_output=True,
                              text=True, check=True).stdout
    for line in commands.splitlines():
        if line.rstrip().endswith("/mainwindow/mainwindow.cpp") and " -c " in line:
            args = shlex.split(line)
            return [a for a in args if a.startswith(("-I", "-D", "-isystem", "-std="))
                    or (args.index(a) > 0 and args[args.index(a) - 1] == "-isystem")]
    sys.exit("no compile command for mainwindow/mainwindow.cpp in " + build)


def ast(build, source, filter_name):
    flags = compile_flags(build)
    cmd = ["clang++", "-fsyntax-only", "-Wno-everything", *flags, "-Xclang", "-ast-dump",
           "-Xclang", "-ast-dump-filter", "-Xclang", filter_name, source]
    return subprocess.run(cmd, capture_output=True, text=True, cwd=build).stdout


def main_window_members(build):
    out = ast(build, os.path.join(ROOT, "mainwindow/mainwindow.cpp"), "MainWindow")
    fields = methods = 0
    inside = False
    for line in out.splitlines():
        # The window's own class, not the generated form's Ui::MainWindow.
        if re.match(r"^CXXRecordDecl .*mainwindow/mainwindow\.h:.* class MainWindow definition$",
                    line):
            inside = True
            continue
        if not inside:
            continue
        if not line.startswith(("|", "`")):
            break
        m = re.match(r"^[|`]-(\w+) ", line)
        if not m or " implicit " in line:
            continue
        kind = m.group(1)
        if kind == "FieldDecl":
            fields += 1
        elif kind in ("CXXMethodDecl", "CXXConstructorDecl", "CXXDestructorDecl",
                      "FunctionTemplateDecl"):
            methods += 1
    return fields, methods


def host_pure_virtuals():
    total = 0
    for header in window_files(".h"):
        text = open(header, encoding="utf-8").read()
        # declarations end at ';' and may span lines
        for decl in re.findall(r"virtual[^;{}]*?=\s*0\s*;", text):
            total += 1
    return total


def form_takers():
    return sorted(os.path.basename(h) for h in window_files(".h")
                  if "Ui::MainWindow" in open(h, encoding="utf-8").read())


# Reads of a widget for a value the station state holds: the transmit
# messages and the selected one, the audio frequencies, the report, the Tx
# lock, Enable Tx, AutoSeq, Auto Tx, Tune, the DX call and grid.
STATE_WIDGET_READ = re.compile(
    r"ui->(tx[1-6]|genMsg|freeTextMsg)->(text|currentText)\(\)"
    r"|ui->(txrb[1-6]|rbGenMsg|rbFreeText)->isChecked\(\)"
    r"|ui->(TxFreqSpinBox|RxFreqSpinBox|rptSpinBox)->value\(\)"
    r"|ui->(enableTxButton|AutoSeqButton|AutoTxButton|tuneButton|pbTxLock|actionLockTxFreq)"
    r"->isChecked\(\)"
    r"|ui->(dxCallEntry|dxGridEntry)->text\(\)")


# A concern's view field filled from the form: `view.field = ui->object;`.
VIEW_FILL = re.compile(r"\.\s*(\w+)\s*=\s*ui\s*->\s*(\w+)\s*;")


def state_widget_reads():
    sources = {s: open(s, encoding="utf-8").read()
               for s in window_files(".cpp")}
    # The same reads made through a concern's view of the widget.
    through_view = []
    for text in sources.values():
        for field, widget in VIEW_FILL.findall(text):
            if STATE_WIDGET_READ.search("ui->%s->text() ui->%s->currentText() ui->%s->isChecked() "
                                        "ui->%s->value()" % ((widget,) * 4)):
                through_view.append(field)
    view_read = re.compile(r"m_view\.(%s)->(text|currentText|isChecked|value)\(\)"
                           % "|".join(sorted(set(through_view)) or ["$^"]))
    found = 0
    for source, text in sources.items():
        # The binding table is where widgets and the state meet.
        if "binding" in os.path.basename(source):
            continue
        found += len(STATE_WIDGET_READ.findall(text)) + len(view_read.findall(text))
    return found


if __name__ == "__main__":
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-werror"))
    fields, methods = main_window_members(build)
    takers = form_takers()
    print(f"MainWindow fields: {fields}")
    print(f"MainWindow declared member functions: {methods}")
    print(f"Host pure virtual declarations: {host_pure_virtuals()}")
    print(f"widget reads of values the state holds: {state_widget_reads()}")
    print(f"concern headers naming Ui::MainWindow: {len(takers)} ({' '.join(takers)})")
