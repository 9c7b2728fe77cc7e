# SPDX-License-Identifier: GPL-3.0-or-later
"""The Scheduler page: five schedule rows (hour, minute, working frequency,
JT65+JT9 flag) under their headings, and the switch that puts them in force."""

ROWS = range(1, 6)
HOURS = [''] + ['%02d' % h for h in range(24)]
MINUTES = [''] + ['%02d' % m for m in range(0, 60, 5)]
MIX_TIP = ('rich', 'Scheduler will set JT65+JT9 mode if JT65 frequency is selected.')
TIME_TIP = ('rich', 'Select time')

_rows = ''.join(
    '            hhComboBox_{n} QComboBox @{n},0\n'
    '            mmComboBox_{n} QComboBox @{n},1\n'
    '            bandComboBox_{n} QComboBox @{n},2\n'
    '            band_mix_check_box_{n} QCheckBox @{n},3\n'.format(n=n) for n in ROWS)

TREE = '''
scheduler_tab QWidget
  gridLayout_510 QGridLayout
    verticalLayout_510 QVBoxLayout @0,0
      scheduler_groupBox QGroupBox
        horizontalLayout_510 QHBoxLayout
          gridLayout_511 QGridLayout
            label_15 QLabel @0,0 centred
            label_16 QLabel @0,1 centred
            label_17 QLabel @0,2 centred
            label_20 QLabel @0,3 s.alignment=Qt::AlignLeading|Qt::AlignLeft|Qt::AlignVCenter
''' + _rows + '''
          spacer 40x20 Horizontal Expanding name=horizontalSpacer_510
      UseSched_check_box QCheckBox
      spacer 20x40 Vertical Expanding name=verticalSpacer_510
'''

TEXTS = {
    'scheduler_groupBox': {
        'toolTip': ('rich', 'Automatic band switching as per predefined schedule'),
        'title': 'Band scheduler configuration',
    },
    'label_15': {'text': 'hh'},
    'label_16': {'text': 'mm'},
    'label_17': {'text': 'Band'},
    'label_20': {'toolTip': MIX_TIP, 'text': 'JT65+JT9'},
    'UseSched_check_box': {'toolTip': ('rich', 'Activating band scheduler'),
                           'text': 'Use band scheduler'},
}
for n in ROWS:
    TEXTS['hhComboBox_%d' % n] = {'toolTip': TIME_TIP, 'items': HOURS}
    TEXTS['mmComboBox_%d' % n] = {'toolTip': TIME_TIP, 'items': MINUTES}
    TEXTS['bandComboBox_%d' % n] = {'toolTip': ('rich', 'Select band')}
    TEXTS['band_mix_check_box_%d' % n] = {'toolTip': MIX_TIP}
