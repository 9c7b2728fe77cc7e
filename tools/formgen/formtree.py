# SPDX-License-Identifier: GPL-3.0-or-later
"""The widget-tree notation of the generated Qt Designer forms, and its writer.

One node per line, indented two blanks per level below its parent:
  name Class [@row,col[,rowspan,colspan]] [key=value ...] [flag ...]
A layout under a widget is installed on it; a layout under a layout is
nested in it; a widget under a layout is its next item. Children of a grid
stand in the order the form creates them, their cell given by @row,col.
A spacer line reads: spacer WxH Horizontal|Vertical SizeType [@row,col] [name=N].

Keys: policy=H/V, hstretch, vstretch, min=WxH, max=WxH, minw, minh, maxw,
maxh, spacing, hspacing, vspacing, margins=l,t,r,b (d keeps the default),
stretch (box items), rowstretch, colstretch, sheet (a named style sheet),
palette (a named palette), font=size[,weight], range=min..max, value, step,
decimals, iconsize=WxH, align (the item's alignment in its layout, e.g.
Qt::AlignLeft|Qt::AlignTop), bgroup (the button group the button joins),
pixmap (a resource path), p.<property>=<value> (number, bool or enum),
s.<property>=<a|b> (a set), a.<attribute>=<value> (an attribute Designer
keeps apart from the properties, such as a table's verticalHeaderVisible).
Flags: centred, rtl, ltr, checkable, checked, disabled, fillbg, editable,
group (member of the form's one buttonGroup), narrowcap (dynamic property
kovaNarrowCap).

Texts (words with blanks) stand beside the tree, in a dictionary the form's
generator hands over as `texts`: object name -> {property: value}.
"""

import re
from xml.sax.saxutils import escape

RICH_OPEN = '<html><head/><body><p>'
RICH_CLOSE = '</p></body></html>'


class Node:
    def __init__(self, depth, line):
        self.depth = depth
        self.children = []
        tokens = line.split()
        self.cell = None
        self.span = None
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
                numbers = [int(x) for x in t[1:].split(',')]
                self.cell = (numbers[0], numbers[1])
                if len(numbers) == 4:
                    self.span = (numbers[2], numbers[3])
                elif len(numbers) != 2:
                    raise SystemExit('bad cell ' + t)
            elif '=' in t:
                k, v = t.split('=', 1)
                self.props[k] = v
            else:
                self.flags.add(t)
        if self.kind == 'spacer' and 'name' in self.props:
            self.name = self.props['name']


def read_tree_lines(lines, origin='tree'):
    roots, stack = [], []
    for raw in lines:
        line = raw.rstrip('\n')
        if not line.strip() or line.lstrip().startswith('#'):
            continue
        indent = len(line) - len(line.lstrip(' '))
        if indent % 2:
            raise SystemExit('%s: odd indentation: %s' % (origin, line))
        node = Node(indent // 2, line.strip())
        while stack and stack[-1].depth >= node.depth:
            stack.pop()
        if not stack and node.depth != 0:
            raise SystemExit('%s: indented first line: %s' % (origin, line))
        (stack[-1].children if stack else roots).append(node)
        stack.append(node)
    return roots


def read_tree(path):
    with open(path, encoding='utf-8') as f:
        return read_tree_lines(f, path)


def walk(node):
    yield node
    for c in node.children:
        yield from walk(c)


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


def emit_custom_widgets(custom, w):
    """The <customwidgets> block: [(class, base class, header)]."""
    w.out(1, '<customwidgets>')
    for cls, base, header in custom:
        w.out(2, '<customwidget>')
        w.out(3, '<class>%s</class>' % cls)
        w.out(3, '<extends>%s</extends>' % base)
        w.out(3, '<header>%s</header>' % header)
        w.out(2, '</customwidget>')
    w.out(1, '</customwidgets>')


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


def size_pair(v):
    a, b = v.split('x')
    return int(a), int(b)


class Form:
    """What a generator adds to the notation: its named sheets and palettes,
    its texts and how a page of a tab widget gets its title."""

    def __init__(self, sheets=None, palettes=None):
        self.sheets = sheets or {}
        self.palettes = palettes or {}
        self.button_groups = []

    def texts(self, node, depth, w):
        pass

    def tab_attributes(self, node, depth, w):
        pass

    def palette_xml(self, name, depth, w):
        chosen = self.palettes[name]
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
                w.out(depth + 5, '<color alpha="255"><red>%d</red><green>%d</green>'
                      '<blue>%d</blue></color>' % (r, gr, b))
                w.out(depth + 4, '</brush>')
                w.out(depth + 3, '</colorrole>')
            w.out(depth + 2, '</%s>' % g)
        w.out(depth + 1, '</palette>')
        w.out(depth, '</property>')

    def widget_properties(self, node, depth, w):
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
            self.palette_xml(p['palette'], depth, w)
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
            w.prop(depth, 'styleSheet', string(self.sheets[p['sheet']], notr=True))
        self.texts(node, depth, w)
        if 'pixmap' in p:
            w.prop(depth, 'pixmap', '<pixmap resource="../resources/settings.qrc">%s</pixmap>'
                   % p['pixmap'])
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

    def emit_widget(self, node, depth, w, parent_cls=None):
        w.out(depth, '<widget class="%s" name="%s">' % (node.cls, node.name))
        if parent_cls == 'QTabWidget':
            self.tab_attributes(node, depth + 1, w)
        if 'group' in node.flags:
            w.out(depth + 1, '<attribute name="buttonGroup">')
            w.out(depth + 2, string('buttonGroup', notr=True))
            w.out(depth + 1, '</attribute>')
        if 'bgroup' in node.props:
            group = node.props['bgroup']
            if group not in self.button_groups:
                self.button_groups.append(group)
            w.out(depth + 1, '<attribute name="buttonGroup">')
            w.out(depth + 2, string(group, notr=True))
            w.out(depth + 1, '</attribute>')
        for k, v in node.props.items():
            if k.startswith('a.'):
                w.out(depth + 1, '<attribute name="%s">' % k[2:])
                w.out(depth + 2, value_xml(v))
                w.out(depth + 1, '</attribute>')
        self.widget_properties(node, depth + 1, w)
        for child in node.children:
            if child.kind == 'layout':
                self.emit_layout(child, depth + 1, w)
            elif child.kind == 'spacer':
                raise SystemExit('spacer directly under widget ' + node.name)
            else:
                self.emit_widget(child, depth + 1, w, node.cls)
        w.out(depth, '</widget>')

    def emit_layout(self, node, depth, w):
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
            align = child.props.get('align')
            align_attr = ' alignment="%s"' % align if align else ''
            if grid:
                if child.cell is None:
                    raise SystemExit('grid child without a cell in ' + node.name)
                span = ''
                if child.span:
                    span = ' rowspan="%d" colspan="%d"' % child.span
                w.out(depth + 1, '<item row="%d" column="%d"%s%s>'
                      % (child.cell[0], child.cell[1], span, align_attr))
            else:
                if child.cell is not None:
                    raise SystemExit('cell outside a grid in ' + node.name)
                w.out(depth + 1, '<item%s>' % align_attr)
            if child.kind == 'layout':
                self.emit_layout(child, depth + 2, w)
            elif child.kind == 'spacer':
                self.emit_spacer(child, depth + 2, w)
            else:
                self.emit_widget(child, depth + 2, w)
            w.out(depth + 1, '</item>')
        w.out(depth, '</layout>')

    def emit_spacer(self, node, depth, w):
        name = node.name or w.spacer_name(node.orientation)
        w.out(depth, '<spacer name="%s">' % name)
        w.prop(depth + 1, 'orientation', '<enum>Qt::%s</enum>' % node.orientation)
        w.prop(depth + 1, 'sizeType', '<enum>QSizePolicy::%s</enum>' % node.size_type)
        w.prop(depth + 1, 'sizeHint', size(*node.size), stdset=False)
        w.out(depth, '</spacer>')
