# SPDX-License-Identifier: GPL-3.0-or-later
"""The Notifications page: the 'new one' tiers and their options, the markers
row, and the grid of colour buttons with their Q0XYZ samples."""

# key, plain box text, noun of the tool tips (None: words of its own),
# colour button text, band colour button text, placeholder fill, band fill
TIERS = [
    ('CQZ', 'Check and highlight new CQZ', 'CQ Zones', 'New CQZ', 'New CQZ on Band/Mode',
     '#c08000', '#c0a080'),
    ('ITUZ', 'Check and highlight new ITUZ', 'ITU Zones', 'New ITUZ', 'New ITUZ on Band/Mode',
     '#90b000', '#c0d0a0'),
    ('DXCC', 'Check and highlight new DXCC', 'DXCC countries', 'New DXCC',
     'New DXCC on Band/Mode', '#c000c0', '#d080d0'),
    ('State', 'Check and highlight new US states', None, 'New US State', 'New US State on Band',
     '#c000c0', '#d080d0'),
    ('Grid', 'Check and highlight new grids', 'grid squares', 'New Grid',
     'New Grid on Band/Mode', '#00a0a0', '#80d0d0'),
    ('Px', 'Check and highlight new prefixes', 'prefixes', 'New Prefix',
     'New Prefix on Band/Mode', '#00a040', '#50e090'),
    ('Call', 'Check and highlight new calls', 'callsigns', 'New Call', 'New Call on Band/Mode',
     '#a0a030', '#e0e070'),
]

WORKED_FILL = '#00ff00'
SAMPLE = 'min=80x18 centred'


def _tier_boxes():
    lines = []
    for row, (key, *_rest) in enumerate(TIERS):
        lines += [
            '            new%s_check_box QCheckBox @%d,0' % (key, row),
            '            new%sBand_check_box QCheckBox @%d,1' % (key, row),
            '            new%sBandMode_check_box QCheckBox @%d,2' % (key, row),
            '            beep_on_new%s_check_box QCheckBox @%d,3' % (key, row),
        ]
    return '\n'.join(lines)


# The colour grid's rows: the message types, then each tier's colour and
# below them each tier's band colour, then the worked one. Four columns (a
# button and its three samples) keep the page narrow enough for a netbook's
# screen at the larger font sizes.
FIRST_TIER_ROW = 4
WORKED_ROW = FIRST_TIER_ROW + 2 * len(TIERS)


def _colour_rows():
    lines = []
    for block, suffix in enumerate(('', 'Band')):
        for index, (key, *_rest) in enumerate(TIERS):
            row = FIRST_TIER_ROW + block * len(TIERS) + index
            lines.append('          pbNew%s%s QPushButton @%d,0 minw=155' % (key, suffix, row))
            for column, kind in enumerate(('', 'Mc', 'Sc'), start=1):
                lines.append('          labNew%s%s%s QLabel @%d,%d %s'
                             % (kind, key, suffix, row, column, SAMPLE))
    return '\n'.join(lines)


TREE = '''
notifications_tab QWidget
  gridLayout_37 QGridLayout
    verticalLayout_8 QVBoxLayout @0,0
      labContestColors QLabel p.wordWrap=true
      highlight_group_box QGroupBox
        gridLayout_20 QGridLayout vspacing=3 margins=3,3,3,3
          gridLayout_19 QGridLayout @0,0 vspacing=0
%(tiers)s
            workedColor_check_box QCheckBox @7,0
            workedStriked_check_box QCheckBox @7,1
            workedUnderlined_check_box QCheckBox @7,2
            workedDontShow_check_box QCheckBox @7,3
            txtColor_check_box QCheckBox @8,0
            beep_on_my_call_check_box QCheckBox @8,1,1,2
            newPotential_check_box QCheckBox @9,0
            beep_on_firstMsg_check_box QCheckBox @9,1,1,3
            spacer 13x13 Horizontal Expanding @9,4 name=horizontalSpacer_301
      gridLayout_22 QGridLayout
        spacer 3x5 Horizontal Fixed @0,0 name=horizontalSpacer_302
        label_31 QLabel @0,1
        spacer 5x5 Horizontal Fixed @0,2 name=horizontalSpacer_303
        otherMessagesMarker_check_box QCheckBox @0,3
        redMarker_check_box QCheckBox @0,4 checked
        blueMarker_check_box QCheckBox @1,3
        hideHint_check_box QCheckBox @1,4
        spacer 5x13 Horizontal Expanding @0,5 name=horizontalSpacer_304
      spacer 20x3 Vertical Fixed name=verticalSpacer_301
      spacer 20x13 Vertical Expanding name=verticalSpacer_302
      horizontalLayout_15 QHBoxLayout
        spacer 5x20 Horizontal Expanding name=horizontalSpacer_305
        gridLayout_13 QGridLayout vspacing=1
          messageColours_layout QHBoxLayout @0,0,1,4 spacing=6
            RR73_marker_check_box QCheckBox rtl policy=Minimum/Fixed
            pbCQmsg QPushButton minw=155
            labCQ QLabel %(sample)s p.frameShape=QFrame::Box
            spacer 0x0 Horizontal Expanding name=horizontalSpacer_306
          pbMyCall QPushButton @1,0 minw=155
          labMyCall QLabel @1,1 %(sample)s p.frameShape=QFrame::Box
          pbStandardCall QPushButton @2,0 minw=155
          labStandardCall QLabel @2,1 %(sample)s p.frameShape=QFrame::Box
          pbTxMsg QPushButton @3,0 minw=155
          labTx QLabel @3,1 %(sample)s
%(colours)s
          pbWorkedCall QPushButton @%(worked)d,0 minw=155
          labWorkedCall QLabel @%(worked)d,1 %(sample)s
          labWorkedMcCall QLabel @%(worked)d,2 %(sample)s
          labWorkedScCall QLabel @%(worked)d,3 %(sample)s
          horizontalLayout_308 QHBoxLayout @%(tips)d,0,1,4
            label_14 QLabel s.alignment=Qt::AlignRight|Qt::AlignVCenter
            pbDefaultColors QPushButton
            spacer 0x0 Horizontal Expanding name=horizontalSpacer_308
        spacer 5x20 Horizontal Expanding name=horizontalSpacer_307
      spacer 20x13 Vertical Expanding name=verticalSpacer_303
''' % {'tiers': _tier_boxes(), 'colours': _colour_rows(),
       'sample': SAMPLE, 'worked': WORKED_ROW, 'tips': WORKED_ROW + 1}

BEEP_TIP = 'Use also system sound for the notification.'
GRID_SECOND = ('With <b>WW Digi contest</b> enabled in the Misc menu these settings match on '
               'the 2 character grid field instead of the 4 character square, because the field '
               'is the contest multiplier, and a new field then outranks a new DXCC or zone in '
               'the highlighting.')
STATE_BAND = ('Highlight messages from US stations whose state %s according to the '
              'vuvid_log.adi log file. The state comes from the grid square and, in a square '
              "several states share, from the station's US license, as for new US states.")
STATE_PLAIN = ('Highlight messages from US stations whose state is not in the vuvid_log.adi '
               'log file yet. The state comes from the grid square, in the log and in the '
               'decoded message alike: a square that lies in a single state counts for it; a '
               'square several states share counts for the state of the station\'s US license '
               'when that is one of them, and otherwise for none.')

TIPS_TIPS = '<br><br>'.join([
    'On top of the preview pane there are types of message that being checked for some '
    'criterion, text color being selected for each  type of message.',
    'On left side there are criteria allocated in the hierarchy order, and background color '
    'being selected for messages for each criterion.',
    "'Worked one' notification functionality is based on the residual principle, triggered if "
    "all activated 'New one' criteria or criterion are not met.",
    "'Inverse color' may be used if user would like to highlight CQ and 'MyCall' messages by "
    'some specific background color.',
    'For beginning one criterion can be chosen and for new band/mode notifications may be '
    'used similar color with the different saturation level, later number of required criteria '
    'can be increased.',
])


def _rich(words):
    return '<html><head/><body><p>%s</p></body></html>' % words


def _sample_sheet(fill, text=None):
    sheet = 'QLabel{font-weight: bold;background-color: ' + fill
    if text:
        sheet += ';color: ' + text
    return sheet + '}'


def _tier_texts():
    texts = {}
    for key, plain, noun, button, band_button, fill, band_fill in TIERS:
        if noun is None:
            plain_tip = STATE_PLAIN
            band_tip = STATE_BAND % 'is new on the band'
            mode_tip = STATE_BAND % 'is new in the mode'
        else:
            plain_tip = ('Highlight messages with %s which do not exist in the vuvid_log.adi '
                         'log file.' % noun)
            band_tip = ('Highlight messages with %s which are new on the band according to '
                        'the data from vuvid_log.adi log file.' % noun)
            mode_tip = ('Highlight messages with %s which are new in the mode according to '
                        'the data from vuvid_log.adi log file.' % noun)
        texts['new%s_check_box' % key] = {
            'toolTip': ('rich', [plain_tip, GRID_SECOND] if key == 'Grid' else plain_tip),
            'text': plain,
        }
        texts['new%sBand_check_box' % key] = {'toolTip': ('rich', band_tip), 'text': 'per band'}
        texts['new%sBandMode_check_box' % key] = {'toolTip': ('rich', mode_tip),
                                                  'text': 'per mode'}
        texts['beep_on_new%s_check_box' % key] = {'toolTip': BEEP_TIP, 'text': 'Beep as well'}
        texts['pbNew%s' % key] = {'text': button}
        texts['pbNew%sBand' % key] = {'text': band_button}
        for suffix, colour in (('', fill), ('Band', band_fill)):
            for kind, text in (('', None), ('Mc', '#ff0000'), ('Sc', '#707070')):
                texts['labNew%s%s%s' % (kind, key, suffix)] = {
                    'text': 'Q0XYZ', 'styleSheet': _sample_sheet(colour, text)}
    return texts


TEXTS = {
    'labContestColors': {'text': 'Colors apply per contest, currently: %1. Own colors get '
                                 'applied again when contest mode is disabled.'},
    'highlight_group_box': {'title': "'New one' and 'worked B4' status notifications"},
    'workedColor_check_box': {
        'toolTip': ('rich', 'Use color notification for messages with the worked DXCC, Grid, '
                            'Call.'),
        'text': 'Highlight worked ones',
    },
    'workedStriked_check_box': {
        'toolTip': ('rich', 'Messages with worked DXCC, Grid, Call will be striked.'),
        'statusTip': _rich('Messages with worked Call will be striked'),
        'text': 'strike it',
    },
    'workedUnderlined_check_box': {
        'toolTip': ('rich', 'Messages with worked DXCC, Grid, Call will be underlined.'),
        'text': 'underline it',
    },
    'workedDontShow_check_box': {
        'toolTip': ('rich', 'Messages with worked DXCC, Grid, Call where there is no MyCall '
                            'will be skipped in the decoded text window'),
        'text': "don't show it",
    },
    'txtColor_check_box': {
        'toolTip': ('rich', 'Invert text&lt;-&gt;background color for received messages'),
        'text': 'Inverse text/background color',
    },
    'beep_on_my_call_check_box': {
        'toolTip': ('rich', 'Use system sound for notification if there is MyCall in the '
                            'received message.'),
        'text': 'Beep on my call',
    },
    'newPotential_check_box': {
        'toolTip': ('rich', "By default 'CQ' and 'MyCall' messages being only checked, this "
                            'setting allows to check also other received standard messages for '
                            "new DXCC, Grid, Call. 'Other standard message' color being used for "
                            'the notification'),
        'text': 'Highlight other standard messages',
    },
    'beep_on_firstMsg_check_box': {
        'toolTip': ('rich', 'Use system sound for notification as soon as the first message is '
                            'decoded in the RX interval.'),
        'text': 'Beep on 1st decoded message',
    },
    'label_31': {'text': 'Markers'},
    'otherMessagesMarker_check_box': {
        'toolTip': ('rich', 'Use marker at end of message instead of background color to other '
                            'standard message notification.'),
        'text': 'Other standard messages',
    },
    'redMarker_check_box': {
        'toolTip': ('rich', 'Use red marker to notify if there is my callsign in the decoded '
                            'message.'),
        'text': 'red / my call in message',
    },
    'blueMarker_check_box': {
        'toolTip': ('rich', 'Use blue marker to notify if there is my callsign in the decoded '
                            "message related to the ongoing QSO (QSO party's callsign is in the "
                            'DX Call window), other incoming calls with my callsign will be '
                            'followed with the red marker.'),
        'text': 'blue / my call at QSO',
    },
    'hideHint_check_box': {
        'toolTip': ('rich', 'Hide hint character in marker field.'),
        'text': 'Hide hint char',
    },
    'RR73_marker_check_box': {
        'toolTip': ('rich', 'Treat RR73/73 messages in the same way as CQ messages for auto '
                            'selection.'),
        'text': 'RR73/73' + ' ' * 11,
    },
    'pbCQmsg': {'text': 'CQ/73 in message'},
    'labCQ': {'text': 'Q0XYZ', 'styleSheet': 'QLabel{background-color: #ffffff;color: #000000}'},
    'pbMyCall': {'text': 'My Call in message'},
    'labMyCall': {'text': 'Q0XYZ',
                  'styleSheet': 'QLabel{background-color: #ffffff;color: #ff0000}'},
    'pbStandardCall': {
        'toolTip': ('rich', "Set text color for non ('CQ' and 'MyCall') standard messages"),
        'text': 'Other standard message',
    },
    'labStandardCall': {'text': 'Q0XYZ',
                        'styleSheet': 'QLabel{background-color: #ffffff;color: #707070}'},
    'pbTxMsg': {'text': 'Transmitted message'},
    'labTx': {'text': 'Q0XYZ', 'styleSheet': 'QLabel{background-color: #ffff00}'},
    'label_14': {'toolTip': ('rich', TIPS_TIPS), 'text': _rich('Configuration tips')},
    'pbDefaultColors': {
        'toolTip': ('rich', ['Restore the recommended notification colors for <b>both</b> the '
                             'light and the dark style.',
                             'Every text color has been checked against every background it can '
                             'appear on, so nothing ends up unreadable - a message calling you '
                             'on a new DXCC row, for instance.',
                             'Takes effect when the settings are accepted.']),
        'text': 'Recommended colors',
    },
    'pbWorkedCall': {'toolTip': 'Being used for CQ and MyCall messages only',
                     'text': 'Worked one'},
    'labWorkedCall': {'text': 'Q0XYZ', 'styleSheet': _sample_sheet(WORKED_FILL)},
    'labWorkedMcCall': {'text': 'Q0XYZ', 'styleSheet': _sample_sheet(WORKED_FILL, '#ff0000')},
    'labWorkedScCall': {'text': 'Q0XYZ', 'styleSheet': _sample_sheet(WORKED_FILL, '#707070')},
}
TEXTS.update(_tier_texts())
