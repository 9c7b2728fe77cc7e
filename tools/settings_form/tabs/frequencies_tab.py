# SPDX-License-Identifier: GPL-3.0-or-later
"""The Frequencies page: the working frequencies with the calibration beside
them, and the station table below."""

# The calibration fields sit in a grid so that they take the column's width;
# the notation has no form layout with a growth policy.
TREE = '''
frequencies_tab QWidget
  verticalLayout_501 QVBoxLayout
    groupBox QGroupBox
      horizontalLayout_501 QHBoxLayout
        frequencies_table_view QTableView a.horizontalHeaderStretchLastSection=true a.verticalHeaderVisible=false policy=Expanding/Expanding hstretch=1 p.contextMenuPolicy=Qt::ActionsContextMenu p.dragDropMode=QAbstractItemView::DragOnly p.alternatingRowColors=true p.selectionBehavior=QAbstractItemView::SelectRows p.sortingEnabled=true
        verticalLayout_502 QVBoxLayout
          groupBox_3 QGroupBox
            gridLayout_501 QGridLayout
              label_7 QLabel @0,0
              calibration_intercept_spin_box QDoubleSpinBox @0,1 s.alignment=Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter decimals=2 range=-99999.99..99999.99 step=0.1
              label_8 QLabel @1,0
              calibration_slope_ppm_spin_box QDoubleSpinBox @1,1 s.alignment=Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter decimals=4 range=-999.9999..999.9999 step=0.1
          spacer 20x40 Vertical Expanding name=verticalSpacer_501
    groupBox_2 QGroupBox
      verticalLayout_503 QVBoxLayout
        stations_table_view QTableView a.horizontalHeaderCascadingSectionResizes=true a.horizontalHeaderStretchLastSection=true a.verticalHeaderVisible=false p.contextMenuPolicy=Qt::ActionsContextMenu p.acceptDrops=true p.dragEnabled=true p.dragDropOverwriteMode=true p.dragDropMode=QAbstractItemView::DragDrop p.defaultDropAction=Qt::MoveAction p.alternatingRowColors=true p.selectionMode=QAbstractItemView::ExtendedSelection p.selectionBehavior=QAbstractItemView::SelectRows p.sortingEnabled=true p.wordWrap=true
'''

TEXTS = {
    'groupBox': {'title': 'Working Frequencies'},
    'frequencies_table_view': {
        'toolTip': ('rich', 'Right click to maintain the working frequencies list. Reset option '
                            'allows to bring frequency list back to the default values.'),
    },
    'groupBox_3': {
        'toolTip': 'See WSPR documentation Appendix C for details of how to determine these '
                   'factors for your radio.',
        'title': 'Frequency Calibration',
    },
    'label_7': {'text': 'Intercept:'},
    'calibration_intercept_spin_box': {'suffix': ' Hz'},
    'label_8': {'text': 'Slope:'},
    'calibration_slope_ppm_spin_box': {'suffix': ' ppm'},
    'groupBox_2': {'title': 'Station Information'},
    'stations_table_view': {
        'toolTip': 'Items may be edited.\nRight click for insert and delete options.',
    },
}
