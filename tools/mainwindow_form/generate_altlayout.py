#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes mainwindow/look/style/alt_layout.ui, the placeholder form of the alternative
arrangement, from the tree below.

    python3 tools/mainwindow_form/generate_altlayout.py [output]

Every leaf is an empty QWidget named "alt_" + the main-form control that
takes its place while the alternative arrangement is shown. Change the tree
here, run the script and commit both.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, '..', '..', 'mainwindow', 'alt_layout.ui')

# Leaves: ('p', name, opts); layouts: ('vbox'|'hbox'|'grid', name, opts, [items]).
# opts: cell=(r, c), align='...', button=True, spacing, hspacing, vspacing,
# margins=(l, t, r, b), stretch='...', colstretch='...', rowstretch='...'.


def p(name, **opts):
    return ('p', 'alt_' + name, opts)


def box(kind, name, items, **opts):
    return (kind, name, opts, items)


B = {'button': True}

LEFT = box('vbox', 'altLeftLayout', [
    box('hbox', 'altBandHeaderLayout', [p('decodedTextLabel'), p('label_6')],
        spacing=0, margins=(0, 0, 0, 0), stretch='1,0'),
    p('decodedTextBrowser'),
    box('grid', 'altReceiveGrid', [
        p('swlButton', cell=(0, 0), **B), p('logQSOButton', cell=(0, 1), **B),
        p('stopButton', cell=(0, 2), **B), p('monitorButton', cell=(0, 3), **B),
        p('DecodeButton', cell=(0, 4), **B), p('EraseButton', cell=(0, 5), **B),
        p('syncButton', cell=(1, 0), **B), p('AGCcButton', cell=(1, 1), **B),
        p('filterButton', cell=(1, 2), **B), p('S_meter_button', cell=(1, 3), **B),
        p('hintButton', cell=(1, 4), **B),
    ], spacing=2, colstretch='1,1,1,1,1,1'),
    box('hbox', 'altDialLayout', [
        p('bandComboBox'), p('readFreq', align='Qt::AlignVCenter'), p('labDialFreq'),
        p('labUTC'),
    ], spacing=2, stretch='0,0,3,2'),
], spacing=1, margins=(0, 0, 0, 0), stretch='0,1,0,0')

RIGHT = box('vbox', 'altRightLayout', [
    box('grid', 'altRxGrid', [
        box('vbox', 'altWantedLayout', [
            box('hbox', 'altWantCallLayout', [p('labWantCall'), p('wantedCall'),
                                              p('cbClearCallsign')],
                spacing=1, stretch='1,9,0'),
            box('hbox', 'altWantPfxLayout', [p('labWantPfx'), p('wantedPrefix')],
                spacing=1, stretch='1,9'),
            box('hbox', 'altWantGridLayout', [p('labWantGrid'), p('wantedGrid'),
                                              p('cbClearGrid')], spacing=1),
            box('hbox', 'altWantCountryLayout', [p('labWantCountry'), p('wantedCountry')],
                spacing=1),
        ], cell=(0, 0), spacing=2),
        box('grid', 'altRxHeaderLayout', [p('decodedTextLabel2', cell=(0, 0)),
                                          p('label_7', cell=(0, 1))],
            cell=(1, 0), hspacing=0, vspacing=0, margins=(0, 0, 0, 0)),
        p('decodedTextBrowser2', cell=(2, 0)),
    ], hspacing=0, vspacing=1, margins=(0, 0, 0, 0), rowstretch='0,0,1'),
    box('hbox', 'altLampRow', [
        p('HoundButton'), p('labelContest'),
        box('hbox', 'altTimingLampLayout', [p('labelRxTiming'), p('labelTxTiming')], spacing=2),
        p('labelPreset'), p('AutoSeqButton'), p('TxMinuteButton'),
    ], spacing=2, stretch='1,1,1,1,1,0'),
    box('vbox', 'altSpotLayout', [
        p('spotMsgLabel'),
        box('hbox', 'altSpotEditLayout', [p('spotEditLabel'), p('spotLineEdit'),
                                          p('propEditLabel'), p('propLineEdit')],
            spacing=1, stretch='1,5,1,1'),
    ], spacing=1),
    box('hbox', 'altDxRow', [
        p('DX_controls_widget'),
        box('grid', 'altFreqGrid', [
            p('TxFreqSpinBox', cell=(0, 0)),
            box('hbox', 'altArrowsLayout', [p('pbR2T'), p('pbT2R')], cell=(1, 0), spacing=2),
            p('RxFreqSpinBox', cell=(2, 0)),
            p('pbTxLock', cell=(3, 0)),
            p('rptSpinBox', cell=(0, 1)),
            p('candListSpinBox', cell=(1, 1)),
            box('vbox', 'altTxModeLayout', [p('pbTxMode'), p('DTCenterSpinBox')], cell=(2, 1),
                spacing=0),
            p('cbShowWanted', cell=(3, 1)),
        ], spacing=2),
    ], spacing=2, stretch='1,0'),
    box('grid', 'altQsoGrid', [
        p('ClearDxButton', cell=(0, 0), **B), p('AutoTxButton', cell=(0, 1), **B),
        p('singleQSOButton', cell=(0, 2), **B), p('bypassButton', cell=(0, 3), **B),
        p('AnsB4Button', cell=(0, 4), **B),
        p('cbShowSpot', cell=(1, 0), align='Qt::AlignHCenter|Qt::AlignVCenter'),
        p('enableTxButton', cell=(1, 1), **B), p('stopTxButton', cell=(1, 2), **B),
        p('tuneButton', cell=(1, 3), **B),
        p('cbMenus', cell=(1, 4), align='Qt::AlignHCenter|Qt::AlignVCenter'),
    ], spacing=2, colstretch='1,1,1,1,1'),
    box('hbox', 'altBottomRow', [
        p('signal_meter_widget'), p('controls_stack_widget'),
        box('grid', 'altPwrLayout', [p('PWRlabel', cell=(0, 0)), p('outAttenuation', cell=(1, 0)),
                                     p('SWRlabel', cell=(2, 0))], spacing=3),
    ], spacing=2, stretch='0,1,0'),
], spacing=2, margins=(2, 2, 2, 2), stretch='1,0,0,0,0,0')

CLASSES = {'vbox': 'QVBoxLayout', 'hbox': 'QHBoxLayout', 'grid': 'QGridLayout'}


def number(name, value, ind):
    return f'{ind}<property name="{name}"><number>{value}</number></property>\n'


def leaf(node, ind):
    _, name, opts = node
    out = f'{ind}<widget class="QWidget" name="{name}">\n'
    if opts.get('button'):
        out += (f'{ind} <property name="sizePolicy"><sizepolicy hsizetype="Preferred" '
                f'vsizetype="Preferred"><horstretch>0</horstretch><verstretch>0</verstretch>'
                f'</sizepolicy></property>\n')
        out += (f'{ind} <property name="minimumSize"><size><width>0</width><height>0</height>'
                f'</size></property>\n')
        out += (f'{ind} <property name="maximumSize"><size><width>16777215</width>'
                f'<height>40</height></size></property>\n')
        out += f'{ind} <property name="altLimits" stdset="0"><bool>true</bool></property>\n'
    out += f'{ind}</widget>\n'
    return out


def layout(node, ind):
    kind, name, opts, items = node
    attrs = ''
    if 'stretch' in opts:
        attrs += f' stretch="{opts["stretch"]}"'
    if 'colstretch' in opts:
        attrs += f' columnstretch="{opts["colstretch"]}"'
    if 'rowstretch' in opts:
        attrs += f' rowstretch="{opts["rowstretch"]}"'
    out = f'{ind}<layout class="{CLASSES[kind]}" name="{name}"{attrs}>\n'
    if 'spacing' in opts:
        out += number('spacing', opts['spacing'], ind + ' ')
    if 'hspacing' in opts:
        out += number('horizontalSpacing', opts['hspacing'], ind + ' ')
    if 'vspacing' in opts:
        out += number('verticalSpacing', opts['vspacing'], ind + ' ')
    margins = opts.get('margins', (0, 0, 0, 0))
    for side, value in zip(('leftMargin', 'topMargin', 'rightMargin', 'bottomMargin'), margins):
        out += number(side, value, ind + ' ')
    for item in items:
        iopts = item[2]
        attrs = ''
        if 'cell' in iopts:
            attrs += f' row="{iopts["cell"][0]}" column="{iopts["cell"][1]}"'
        if 'align' in iopts:
            attrs += f' alignment="{iopts["align"]}"'
        out += f'{ind} <item{attrs}>\n'
        out += leaf(item, ind + '  ') if item[0] == 'p' else layout(item, ind + '  ')
        out += f'{ind} </item>\n'
    out += f'{ind}</layout>\n'
    return out


def pane(name, node, x):
    return (f'  <widget class="QWidget" name="{name}">\n'
            f'   <property name="geometry"><rect><x>{x}</x><y>0</y><width>400</width>'
            f'<height>600</height></rect></property>\n' + layout(node, '   ') + '  </widget>\n')


def count(node):
    if node[0] == 'p':
        return 1
    return sum(count(item) for item in node[3])


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT
    assert count(LEFT) + count(RIGHT) == 69, count(LEFT) + count(RIGHT)
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!-- Generated by tools/mainwindow_form/generate_altlayout.py: edit the tree there. -->\n'
            '<ui version="4.0">\n <class>AltLayout</class>\n'
            ' <widget class="QWidget" name="AltLayout">\n'
            '  <property name="geometry"><rect><x>0</x><y>0</y><width>800</width>'
            '<height>600</height></rect></property>\n'
            + pane('altLeftPane', LEFT, 0) + pane('altRightPane', RIGHT, 400) +
            ' </widget>\n <resources/>\n <connections/>\n</ui>\n')
    with open(out, 'w', encoding='utf-8') as f:
        f.write(text)


if __name__ == '__main__':
    main()
