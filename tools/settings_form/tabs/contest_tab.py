# SPDX-License-Identifier: GPL-3.0-or-later
"""The Contest page: the activity choice and the contest working frequencies."""

# The radio buttons share their group box as parent, which alone makes them
# exclusive; the four buttons of activities not built here stay disabled.
TREE = '''
special_op_tab QWidget
  verticalLayout_301 QVBoxLayout
    gbSpecialOpActivity QGroupBox
      verticalLayout_302 QVBoxLayout
        rbSpecialOpNone QRadioButton checked
        rbSpecialOpWWDigi QRadioButton
        rbSpecialOpARRLDigi QRadioButton
        rbSpecialOpYBDXPI QRadioButton
        rbSpecialOpFTChallenge QRadioButton
        rbSpecialOpNAVHF QRadioButton disabled
        rbSpecialOpEUVHF QRadioButton disabled
        rbSpecialOpFieldDay QRadioButton disabled
        rbSpecialOpRTTY QRadioButton disabled
    gbContestFrequencies QGroupBox
      verticalLayout_303 QVBoxLayout
        contest_frequencies_table_view QTableView a.verticalHeaderVisible=false p.contextMenuPolicy=Qt::ActionsContextMenu s.editTriggers=QAbstractItemView::DoubleClicked|QAbstractItemView::SelectedClicked|QAbstractItemView::EditKeyPressed|QAbstractItemView::AnyKeyPressed p.selectionBehavior=QAbstractItemView::SelectRows p.sortingEnabled=true
        horizontalLayout_301 QHBoxLayout
          pbContestDefaults QPushButton
          spacer 40x20 Horizontal Expanding name=horizontalSpacer_311
    spacer 20x40 Vertical Expanding name=verticalSpacer_311
'''

LOCK_NOTE = ('While this is selected the grid highlighting below is set to per band on the '
             'grid field, and cannot be changed by hand. Your own settings are restored when '
             'you switch back to None.')

TEXTS = {
    'gbSpecialOpActivity': {
        'toolTip': 'Contest and event modes. Only one may be active at a time. Modes shown '
                   'greyed out are declared but not implemented in this build.',
        'title': 'Contest',
    },
    'rbSpecialOpNone': {'text': 'None'},
    'rbSpecialOpWWDigi': {
        'toolTip': ('rich', ['World Wide Digi DX Contest. The exchange is the 4 character grid '
                             'instead of a signal report, and the multiplier is the 2 character '
                             'grid field.', LOCK_NOTE]),
        'text': 'WW Digi contest',
    },
    'rbSpecialOpARRLDigi': {
        'toolTip': ('rich', ['ARRL International Digital Contest. The exchange is the 4 '
                             'character grid instead of a signal report. A QSO scores 1 point '
                             'plus 1 for each started 500 km, a station counts once per band, '
                             'and there are no multipliers.',
                             'While this is selected the grid highlighting below is off, new '
                             'calls are highlighted per band, and neither can be changed by '
                             'hand. Your own settings are restored when you switch back to '
                             'None.']),
        'text': 'ARRL Digi contest',
    },
    'rbSpecialOpYBDXPI': {
        'toolTip': ('rich', ['YBDXPI FT8 contest, FT8 only. The exchange is the 4 character '
                             'grid instead of a signal report. A QSO scores 5 points with a '
                             'YBDXPI member, otherwise 1 in your own country, 2 on your '
                             'continent and 3 on another. A station counts once per band. Each '
                             'prefix and each DXCC country on each band is a multiplier.',
                             'While this is selected new calls, prefixes and countries are '
                             'highlighted, overall and per band, the grid highlighting below is '
                             'off, and none of it can be changed by hand. Your own settings are '
                             'restored when you switch back to None.']),
        'text': 'YBDXPI FT8 contest',
    },
    'rbSpecialOpFTChallenge': {
        'toolTip': ('rich', ['International FT Challenge, FT8 and FT4 on 80, 40, 20, 15 and '
                             '10 m. The normal QSO: your grid in Tx1, then the signal reports, '
                             'so Skip Tx 1 is off and cannot be switched on. A QSO scores 1 '
                             'point plus 1 for each full 3000 km. Without the other station\'s '
                             'grid it scores 1 point, and the contest log gets ZZ00 for the '
                             'grid. A station counts once per band. The multiplier is the 2 '
                             'character grid field on each band.', LOCK_NOTE]),
        'text': 'International FT Challenge',
    },
    'rbSpecialOpNAVHF': {'text': 'NA VHF contest'},
    'rbSpecialOpEUVHF': {'text': 'EU VHF contest'},
    'rbSpecialOpFieldDay': {'text': 'ARRL Field Day'},
    'rbSpecialOpRTTY': {'text': 'ARRL RTTY Roundup'},
    'gbContestFrequencies': {
        'toolTip': 'The frequencies offered by the band selector while a contest is running. '
                   'Only FT8 and FT4 are accepted. Right click the table to insert, delete, '
                   'load, save, merge or reset. The everyday list on the Frequencies tab is '
                   'left alone.',
        'title': 'Contest working frequencies',
    },
    'pbContestDefaults': {
        'toolTip': 'Replace the table with the published default frequencies of the selected '
                   'contest.',
        'text': 'Contest &defaults',
    },
}
