# SPDX-License-Identifier: GPL-3.0-or-later
"""The Advanced page: the JT65 and T10 decoding parameters, the configuration
tips, and the two pictures (the hinted decoding DT windows and the JT65
decoding passes)."""

TREE = '''
advanced_tab QWidget
  horizontalLayout_520 QHBoxLayout
    verticalLayout_520 QVBoxLayout
      groupBox_5 QGroupBox
        gridLayout_520 QGridLayout spacing=3 margins=3,3,3,3
          gridLayout_521 QGridLayout @0,0 vspacing=2
            label_2 QLabel @0,0
            sbNtrials QSpinBox @0,1 range=1..8 step=1 value=1
            label_9 QLabel @1,0
            sbNpreampass QSpinBox @1,1 range=2..4 step=1 value=4
            label_10 QLabel @2,0
            sbNsingdecatt QSpinBox @2,1 range=1..3 step=1 value=1
            label_4 QLabel @3,0
            sbAggressive QSpinBox @3,1 range=1..5 step=1 value=1
            fMask_check_box QCheckBox @4,0,1,2
            label_3 QLabel @5,0
            sbTopFreq QSpinBox @5,1 range=100..5000 step=100 value=3000
            label_24 QLabel @6,0
            sbHarmonics QSpinBox @6,1 range=0..4 step=1 value=0
      label_12 QLabel
      spacer 20x10 Vertical Expanding name=verticalSpacer_520
      horizontalLayout_521 QHBoxLayout
        spacer 40x20 Horizontal Expanding name=horizontalSpacer_520
        label_13 QLabel min=50x0 pixmap=:/dtrange.png
        spacer 40x20 Horizontal Expanding name=horizontalSpacer_521
      spacer 20x10 Vertical Expanding name=verticalSpacer_521
      groupBox_6 QGroupBox min=0x10
        gridLayout_522 QGridLayout hspacing=3 vspacing=2 margins=3,3,3,3
          label_18 QLabel @0,0
          sbNtrials10 QSpinBox @0,1 range=1..8 step=1 value=1
          label_19 QLabel @1,0
          sbNtrialsRXF10 QSpinBox @1,1 range=1..3 step=1 value=1
      spacer 20x40 Vertical Expanding name=verticalSpacer_522
    spacer 40x20 Horizontal Expanding name=horizontalSpacer_522
    label_11 QLabel min=50x0 pixmap=:/decpasses.png
    spacer 40x20 Horizontal Expanding name=horizontalSpacer_523
'''


def _rich(words):
    return ('rich', words)


NTRIALS = _rich('Defines number of decoding attempts for the wideband decoding passes')
NPREAMPASS = _rich('Number of decoding passes for the wideband decoding')
NSINGDECATT = _rich('Defines number of decoding attempts for RX frequency decoding passes')
AGGRESSIVE = _rich("This DT window being used only for RX frequency CALL3 data based Hint "
                   "decoders focused on CQ and 'mycall hiscall hisgrid' messages. Higher values "
                   "may increase number of the phantom decodes.")
TOPFREQ = _rich('Defines ceiling for decoding of the JT65a signals, default value is 3000 Hz.')
HARMONICS = _rich('Signal distortion in RX or TX path can produce harmonics of the JT65A signal '
                  '(JT65B, JT65C etc.) Decoding harmonics of JT65A signal can improve overall '
                  'decoding efficiency via subtraction of the decoded signals. Decoding depth is '
                  'proportional to the required CPU resources, set it to 1 for slow CPU. Greater '
                  'value of depth will allow to decode more harmonics. JT65B and JT65C decoding '
                  'is being supported.')
NTRIALS10 = _rich('Defines number of decoding attempts for the wideband T10 decoding.')
NTRIALSRXF10 = _rich('Defines number of T10 decoding attempts for RX frequency')
TIPS = _rich('<br><br>'.join([
    'Settings depend on the CPU power, try to use maximum number of decoding passes for '
    'overcrowded HF bands.',
    'Number of decoding passes may be decreased for low populated HF/VHF bands while an increase '
    'of the number of decoding attempts might bring better decoding efficiency for the weak '
    'signals there.',
    'Number of decoding attempts affecting decoding efficiency of the low SNR signals: wideband '
    'or RX frequency one.',
    'Number of decoding passes affecting maximum number of the signals that can be decoded on '
    'the same frequency or located close to each other with largely overlapped spectra, it is '
    'possible to decode up to 4 signals on the same frequency and up to 7 signals on the RX '
    'frequency if number of decoding passes is set to 4.',
    'Increase number of decoding attempts to the value allowing to get decoding finished until '
    'end of the RX minute interval.',
]))

TEXTS = {
    'groupBox_5': {'toolTip': _rich('User-selectable parameters for JT65 decoding.'),
                   'title': 'JT65 decoding parameters'},
    'label_2': {'toolTip': NTRIALS, 'text': 'Number of decoding attempts:'},
    'sbNtrials': {'toolTip': NTRIALS},
    'label_9': {'toolTip': NPREAMPASS, 'text': 'Number of decoding  passes: '},
    'sbNpreampass': {'toolTip': NPREAMPASS},
    'label_10': {'toolTip': NSINGDECATT, 'text': 'RX frequency decoding attempts:'},
    'sbNsingdecatt': {'toolTip': NSINGDECATT},
    'label_4': {'toolTip': AGGRESSIVE, 'text': 'Hinted decoding DT range:'},
    'sbAggressive': {'toolTip': AGGRESSIVE},
    'fMask_check_box': {
        'toolTip': _rich('Activate two additional frequency mask JT65 decoding passes for '
                         'overcrowded band conditions. This decoding passes being activated '
                         'automatically if there are few signals on the band. Use this setting '
                         'only for fast CPU.'),
        'text': 'Use frequency mask decoding',
    },
    'label_3': {'toolTip': TOPFREQ, 'text': 'Top decoding frequency: '},
    'sbTopFreq': {'toolTip': TOPFREQ, 'suffix': ' Hz'},
    'label_24': {'toolTip': HARMONICS, 'text': 'Harmonics decoding depth:'},
    'sbHarmonics': {'toolTip': HARMONICS},
    'label_12': {'toolTip': TIPS,
                 'text': '<html><head/><body><p>Configuration tips</p></body></html>'},
    'label_13': {'toolTip': AGGRESSIVE},
    'groupBox_6': {'title': 'T10 decoding parameters'},
    'label_18': {'toolTip': NTRIALS10, 'text': 'Number of decoding attempts:'},
    'sbNtrials10': {'toolTip': NTRIALS10},
    'label_19': {'toolTip': NTRIALSRXF10, 'text': 'RX frequency decoding attempts:'},
    'sbNtrialsRXF10': {'toolTip': NTRIALSRXF10},
}
