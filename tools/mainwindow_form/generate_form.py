#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes mainwindow/mainwindow.ui from the tables beside this script.

    python3 tools/mainwindow_form/generate_form.py [output]

The tables (form_actions.py, widget_tree.txt, form_sheets.py, form_texts.py)
are the place to change the form; the output stays a plain Qt Designer file,
and tests/mainwindow/tst_mainwindow_form.cpp checks what uic makes of it.
Run it again after editing a table and commit both.
"""

import os
import re
import sys
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import form_actions  # noqa: E402
import form_sheets  # noqa: E402
import form_texts  # noqa: E402

CUSTOM_WIDGETS = [
    # class, base, header
    ('DisplayText', 'QTextEdit', 'decodes/displaytext.h'),
    ('SignalMeter', 'QFrame', 'widgets/signalmeter.h'),
    ('ReservedLabel', 'QLabel', 'mainwindow/reservedlabel.h'),
]

WINDOW = {'size': (814, 514), 'min': (733, 422), 'max': (16777215, 16777215), 'icon': (24, 24)}
MENU_BAR_GEOMETRY = (0, 0, 814, 22)

TAB_ORDER = ['genStdMsgsPushButton', 'tx1', 'tx2', 'tx3', 'tx4', 'tx6', 'txrb1', 'txrb2',
             'txrb3', 'txrb4', 'txrb5', 'txrb6', 'txb1', 'txb2', 'txb3', 'txb4', 'txb5', 'txb6',
             'genMsg', 'pbAnswerCaller', 'rbFreeText', 'pbSendRRR', 'pbAnswerCQ', 'pbSendReport',
             'pbSend73', 'rbGenMsg', 'pbCallCQ']

RICH_OPEN = '<html><head/><body><p>'
RICH_CLOSE = '</p></body></html>'


class Node:
    def __init__(self, depth, line):
        self.depth = depth
        self.children = []
        tokens = line.split()
        self.cell = None
        self.props = {}
        self.flags = set()
        if tokens[0] == 'spacer':
            self.kind = 'spacer'
            w, h = tokens[1].split('x')
            self.size = (int(w), int(h))
            self.orientation = tokens[2]
            self.size_type = tokens[3]
            rest = tokens[4:]
            self.name = None
            self.cls = None
        else:
            self.name, self.cls = tokens[0], tokens[1]
            self.kind = 'layout' if self.cls.endswith('Layout') else 'widget'
            rest = tokens[2:]
        for t in rest:
            if t.startswith('@'):
                r, c = t[1:].split(',')
                self.cell = (int(r), int(c))
            elif '=' in t:
                k, v = t.split('=', 1)
                self.props[k] = v
            else:
                self.flags.add(t)


def read_tree(path):
    roots, stack = [], []
    with open(path, encoding='utf-8') as f:
        for raw in f:
            line = raw.rstrip('\n')
            if not line.strip() or line.lstrip().startswith('#'):
                continue
            indent = len(line) - len(line.lstrip(' '))
            if indent % 2:
                raise SystemExit('odd indentation: ' + line)
            node = Node(indent // 2, line.strip())
            while stack and stack[-1].depth >= node.depth:
                stack.pop()
            (stack[-1].children if stack else roots).append(node)
            stack.append(node)
    return roots


class Writer:
    def __init__(self):
        self.lines = []
        self.spacers = {}

    def out(self, depth, text):
        self.lines.append(' ' * depth + text)

    def prop(self, depth, name, inner, stdset=True):
        extra = '' if stdset else ' stdset="0"'
        self.out(depth, '<property name="%s"%s>%s</property>' % (name, extra, inner))

    def spacer_name(self, orientation):
        base = 'verticalSpacer' if orientation == 'Vertical' else 'horizontalSpacer'
        n = self.spacers.get(base, 0) + 1
        self.spacers[base] = n
        return base if n == 1 else '%s_%d' % (base, n)


def string(text, notr=False):
    attr = ' notr="true"' if notr else ''
    return '<string%s>%s</string>' % (attr, escape(text, {'"': '&quot;'}))


def size(w, h):
    return '<size><width>%d</width><height>%d</height></size>' % (w, h)


def value_xml(v):
    if v in ('true', 'false'):
        return '<bool>%s</bool>' % v
    if '::' in v:
        return '<enum>%s</enum>' % v
    if re.fullmatch(r'-?\d+', v):
        return '<number>%s</number>' % v
    if re.fullmatch(r'-?\d+\.\d+', v):
        return '<double>%s</double>' % v
    raise SystemExit('cannot type value ' + v)


def palette_xml(name, depth, w):
    chosen = form_sheets.PALETTES[name]
    groups = {}
    groups['active'] = chosen['active']
    groups['inactive'] = chosen.get('inactive', chosen['active'])
    dis = chosen['disabled']
    groups['disabled'] = chosen['active'] if dis == 'active' else dis
    w.out(depth, '<property name="palette">')
    w.out(depth + 1, '<palette>')
    for g in ('active', 'inactive', 'disabled'):
        w.out(depth + 2, '<%s>' % g)
        for role, (r, gr, b) in groups[g]:
            w.out(depth + 3, '<colorrole role="%s">' % role)
            w.out(depth + 4, '<brush brushstyle="SolidPattern">')
            w.out(depth + 5, '<color alpha="255"><red>%d</red><green>%d</green><blue>%d</blue></color>'
                  % (r, gr, b))
            w.out(depth + 4, '</brush>')
            w.out(depth + 3, '</colorrole>')
        w.out(depth + 2, '</%s>' % g)
    w.out(depth + 1, '</palette>')
    w.out(depth, '</property>')


def size_pair(v):
    a, b = v.split('x')
    return int(a), int(b)


def widget_properties(node, depth, w):
    p, f = node.props, node.flags
    if 'disabled' in f:
        w.prop(depth, 'enabled', '<bool>false</bool>')
    if 'policy' in p:
        h, v = p['policy'].split('/')
        w.out(depth, '<property name="sizePolicy">')
        w.out(depth + 1, '<sizepolicy hsizetype="%s" vsizetype="%s">' % (h, v))
        w.out(depth + 2, '<horstretch>%s</horstretch>' % p.get('hstretch', '0'))
        w.out(depth + 2, '<verstretch>%s</verstretch>' % p.get('vstretch', '0'))
        w.out(depth + 1, '</sizepolicy>')
        w.out(depth, '</property>')
    elif 'hstretch' in p or 'vstretch' in p:
        raise SystemExit('stretch without policy on ' + node.name)
    mn = [0, 0]
    mx = [16777215, 16777215]
    if 'min' in p:
        mn = list(size_pair(p['min']))
    if 'minw' in p:
        mn[0] = int(p['minw'])
    if 'minh' in p:
        mn[1] = int(p['minh'])
    if 'max' in p:
        mx = list(size_pair(p['max']))
    if 'maxw' in p:
        mx[0] = int(p['maxw'])
    if 'maxh' in p:
        mx[1] = int(p['maxh'])
    if mn != [0, 0]:
        w.prop(depth, 'minimumSize', size(*mn))
    if mx != [16777215, 16777215]:
        w.prop(depth, 'maximumSize', size(*mx))
    if 'palette' in p:
        palette_xml(p['palette'], depth, w)
    if 'font' in p:
        parts = p['font'].split(',')
        inner = '<font><pointsize>%s</pointsize>' % parts[0]
        if len(parts) > 1:
            inner += '<weight>%s</weight><bold>false</bold>' % parts[1]
        w.prop(depth, 'font', inner + '</font>')
    if 'fillbg' in f:
        w.prop(depth, 'autoFillBackground', '<bool>true</bool>')
    if 'rtl' in f:
        w.prop(depth, 'layoutDirection', '<enum>Qt::RightToLeft</enum>')
    if 'ltr' in f:
        w.prop(depth, 'layoutDirection', '<enum>Qt::LeftToRight</enum>')
    if 'sheet' in p:
        w.prop(depth, 'styleSheet', string(form_sheets.SHEETS[p['sheet']], notr=True))
    texts(node, depth, w)
    if 'iconsize' in p:
        w.prop(depth, 'iconSize', size(*size_pair(p['iconsize'])))
    if 'checkable' in f:
        w.prop(depth, 'checkable', '<bool>true</bool>')
    if 'checked' in f:
        w.prop(depth, 'checked', '<bool>true</bool>')
    if 'editable' in f:
        w.prop(depth, 'editable', '<bool>true</bool>')
    if 'centred' in f:
        w.prop(depth, 'alignment', '<set>Qt::AlignCenter</set>')
    if 'decimals' in p:
        w.prop(depth, 'decimals', '<number>%s</number>' % p['decimals'])
    if 'range' in p:
        lo, hi = p['range'].split('..')
        w.prop(depth, 'minimum', value_xml(lo))
        w.prop(depth, 'maximum', value_xml(hi))
    if 'step' in p:
        w.prop(depth, 'singleStep', value_xml(p['step']))
    if 'value' in p:
        w.prop(depth, 'value', value_xml(p['value']))
    for k, v in p.items():
        if k.startswith('p.'):
            w.prop(depth, k[2:], value_xml(v))
        elif k.startswith('s.'):
            w.prop(depth, k[2:], '<set>%s</set>' % v)
    if 'narrowcap' in f:
        w.prop(depth, 'kovaNarrowCap', '<bool>true</bool>', stdset=False)


def texts(node, depth, w):
    cap = form_texts.CAPTIONS.get(node.name, {})
    tip = form_texts.TOOLTIPS.get(node.name)
    if tip is not None:
        rich, text = tip
        w.prop(depth, 'toolTip', string(RICH_OPEN + text + RICH_CLOSE if rich else text))
    if 'title' in cap and node.cls == 'QGroupBox':
        w.prop(depth, 'title', string(cap['title']))
    if 'text' in cap:
        w.prop(depth, 'text', string(cap['text']))
    if 'prefix' in cap:
        w.prop(depth, 'prefix', string(cap['prefix']))
    if 'suffix' in cap:
        w.prop(depth, 'suffix', string(cap['suffix']))
    if 'shortcut' in cap:
        w.prop(depth, 'shortcut', string(cap['shortcut']))


def emit_widget(node, depth, w, parent_cls=None):
    w.out(depth, '<widget class="%s" name="%s">' % (node.cls, node.name))
    if parent_cls == 'QTabWidget':
        cap = form_texts.CAPTIONS[node.name]
        w.out(depth + 1, '<attribute name="title">')
        w.out(depth + 2, string(cap['title']))
        w.out(depth + 1, '</attribute>')
    if 'group' in node.flags:
        w.out(depth + 1, '<attribute name="buttonGroup">')
        w.out(depth + 2, string('buttonGroup', notr=True))
        w.out(depth + 1, '</attribute>')
    widget_properties(node, depth + 1, w)
    for child in node.children:
        if child.kind == 'layout':
            emit_layout(child, depth + 1, w)
        else:
            emit_widget(child, depth + 1, w, node.cls)
    w.out(depth, '</widget>')


def emit_layout(node, depth, w):
    p = node.props
    attrs = ''
    for key, attr in (('stretch', 'stretch'), ('rowstretch', 'rowstretch'),
                      ('colstretch', 'columnstretch')):
        if key in p:
            attrs += ' %s="%s"' % (attr, p[key])
    w.out(depth, '<layout class="%s" name="%s"%s>' % (node.cls, node.name, attrs))
    if 'spacing' in p:
        w.prop(depth + 1, 'spacing', '<number>%s</number>' % p['spacing'])
    if 'hspacing' in p:
        w.prop(depth + 1, 'horizontalSpacing', '<number>%s</number>' % p['hspacing'])
    if 'vspacing' in p:
        w.prop(depth + 1, 'verticalSpacing', '<number>%s</number>' % p['vspacing'])
    if 'margins' in p:
        for side, v in zip(('left', 'top', 'right', 'bottom'), p['margins'].split(',')):
            if v != 'd':
                w.prop(depth + 1, side + 'Margin', '<number>%s</number>' % v)
    grid = node.cls == 'QGridLayout'
    for child in node.children:
        if grid:
            if child.cell is None:
                raise SystemExit('grid child without a cell in ' + node.name)
            w.out(depth + 1, '<item row="%d" column="%d">' % child.cell)
        else:
            if child.cell is not None:
                raise SystemExit('cell outside a grid in ' + node.name)
            w.out(depth + 1, '<item>')
        if child.kind == 'layout':
            emit_layout(child, depth + 2, w)
        elif child.kind == 'spacer':
            emit_spacer(child, depth + 2, w)
        else:
            emit_widget(child, depth + 2, w)
        w.out(depth + 1, '</item>')
    w.out(depth, '</layout>')


def emit_spacer(node, depth, w):
    w.out(depth, '<spacer name="%s">' % w.spacer_name(node.orientation))
    w.prop(depth + 1, 'orientation', '<enum>Qt::%s</enum>' % node.orientation)
    w.prop(depth + 1, 'sizeType', '<enum>QSizePolicy::%s</enum>' % node.size_type)
    w.prop(depth + 1, 'sizeHint', size(*node.size), stdset=False)
    w.out(depth, '</spacer>')


def emit_menus(depth, w):
    menus = {m[0]: m for m in form_actions.MENUS}
    top = [m[0] for m in form_actions.MENUS if m[1] == 'menuBar']

    def menu(name, d):
        _, _, title, entries = menus[name]
        w.out(d, '<widget class="QMenu" name="%s">' % name)
        w.prop(d + 1, 'title', string(title))
        for e in entries:
            if e.startswith('menu'):
                menu(e, d + 1)
        for e in entries:
            w.out(d + 1, '<addaction name="%s"/>' % ('separator' if e == '-' else e))
        w.out(d, '</widget>')

    w.out(depth, '<widget class="QMenuBar" name="menuBar">')
    x, y, wd, ht = MENU_BAR_GEOMETRY
    w.prop(depth + 1, 'geometry',
           '<rect><x>%d</x><y>%d</y><width>%d</width><height>%d</height></rect>' % (x, y, wd, ht))
    for name in top:
        menu(name, depth + 1)
    for name in top:
        w.out(depth + 1, '<addaction name="%s"/>' % name)
    w.out(depth, '</widget>')


def emit_actions(depth, w):
    for name, caption, shortcut, check, flags, _slot, tip in form_actions.ACTIONS:
        w.out(depth, '<action name="%s">' % name)
        if check != 'no':
            w.prop(depth + 1, 'checkable', '<bool>true</bool>')
        if check == 'on':
            w.prop(depth + 1, 'checked', '<bool>true</bool>')
        if 'disabled' in flags:
            w.prop(depth + 1, 'enabled', '<bool>false</bool>')
        if caption is not None:
            w.prop(depth + 1, 'text', string(caption))
        if shortcut:
            # The one shortcut that no translation may change.
            w.prop(depth + 1, 'shortcut', string(shortcut, notr=(name == 'actionWait_and_Call')))
        if tip:
            w.prop(depth + 1, 'toolTip', string(tip))
        if 'quit' in flags:
            w.prop(depth + 1, 'menuRole', '<enum>QAction::QuitRole</enum>')
        if 'hidden' in flags:
            w.prop(depth + 1, 'visible', '<bool>false</bool>')
        w.out(depth, '</action>')


def generate(tree_path):
    roots = read_tree(tree_path)
    if len(roots) != 1 or roots[0].name != 'centralWidget':
        raise SystemExit('the tree must have the one root centralWidget')
    w = Writer()
    w.out(0, '<?xml version="1.0" encoding="UTF-8"?>')
    w.out(0, '<!-- generated by tools/mainwindow_form/generate_form.py from its tables; '
          'do not edit -->')
    w.out(0, '<ui version="4.0">')
    w.out(1, '<class>MainWindow</class>')
    w.out(1, '<widget class="QMainWindow" name="MainWindow">')
    w.prop(2, 'geometry', '<rect><x>0</x><y>0</y><width>%d</width><height>%d</height></rect>'
           % WINDOW['size'])
    w.prop(2, 'minimumSize', size(*WINDOW['min']))
    w.prop(2, 'maximumSize', size(*WINDOW['max']))
    w.prop(2, 'windowTitle', string('KOVA'))
    w.prop(2, 'styleSheet', string('', notr=True))
    w.prop(2, 'iconSize', size(*WINDOW['icon']))
    emit_widget(roots[0], 2, w)
    emit_menus(2, w)
    w.out(2, '<widget class="QStatusBar" name="statusBar"/>')
    emit_actions(2, w)
    w.out(1, '</widget>')
    w.out(1, '<layoutdefault spacing="6" margin="11"/>')
    w.out(1, '<customwidgets>')
    for cls, base, header in CUSTOM_WIDGETS:
        w.out(2, '<customwidget>')
        w.out(3, '<class>%s</class>' % cls)
        w.out(3, '<extends>%s</extends>' % base)
        w.out(3, '<header>%s</header>' % header)
        w.out(2, '</customwidget>')
    w.out(1, '</customwidgets>')
    w.out(1, '<tabstops>')
    for name in TAB_ORDER:
        w.out(2, '<tabstop>%s</tabstop>' % name)
    w.out(1, '</tabstops>')
    w.out(1, '<resources/>')
    w.out(1, '<connections/>')
    w.out(1, '<buttongroups>')
    w.out(2, '<buttongroup name="buttonGroup"/>')
    w.out(1, '</buttongroups>')
    w.out(0, '</ui>')
    return '\n'.join(w.lines) + '\n'


def main():
    root = os.path.dirname(os.path.dirname(HERE))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, 'mainwindow', 'mainwindow.ui')
    text = generate(os.path.join(HERE, 'widget_tree.txt'))
    with open(target, 'w', encoding='utf-8') as f:
        f.write(text)


if __name__ == '__main__':
    main()
