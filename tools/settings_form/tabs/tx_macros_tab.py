# SPDX-License-Identifier: GPL-3.0-or-later
"""The Tx Macros page: an entry line with its add and delete buttons over the
list of canned free-text messages, whose rows are reordered by dragging."""

TREE = '''
tx_macros_tab QWidget
  gridLayout_210 QGridLayout
    add_macro_line_edit QLineEdit @0,0 p.maxLength=19
    add_macro_push_button QPushButton @0,1
    delete_macro_push_button QPushButton @0,2
    macros_list_view QListView @1,0,1,3 p.contextMenuPolicy=Qt::ActionsContextMenu p.dragDropMode=QAbstractItemView::InternalMove p.defaultDropAction=Qt::MoveAction p.alternatingRowColors=true p.selectionMode=QAbstractItemView::ExtendedSelection p.uniformItemSizes=true
'''

# The list's look in the light style; each filling of the form sets it anew
# from the colours of the current light or dark style.
MACROS_SHEET = (
    'QListView { show-decoration-selected: 1; } '
    'QListView::item:alternate { background: #eeeeee; } '
    'QListView::item:selected { border: 1px solid #6a6ea9; } '
    'QListView::item:selected:!active { background: qlineargradient(x1: 0, y1: 0, x2: 0, '
    'y2: 1, stop: 0 #abafe5, stop: 1 #8588b2); } '
    'QListView::item:selected:active { background: qlineargradient(x1: 0, y1: 0, x2: 0, '
    'y2: 1, stop: 0 #6a6ea9, stop: 1 #888dd9); } '
    'QListView::item:hover { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, '
    'stop: 0 #fafbfe, stop: 1 #dcdef1); }')

TEXTS = {
    'add_macro_line_edit': {
        'toolTip': ('rich', 'Maximum 13 characters for free message<br/><br/>Maximum 19 '
                            'characters for directional CQ standard message.'),
    },
    'add_macro_push_button': {'text': '&Add'},
    'delete_macro_push_button': {'text': '&Delete'},
    'macros_list_view': {
        'toolTip': ('rich', 'Drag and drop items to rearrange order. Right click for item '
                            'specific actions. Click, SHIFT+Click and CTRL+Click to select '
                            'items. @ symbol is being substituted with DX call, & symbol with '
                            "user's base callsign, # symbol with report to be transmitted, ^ "
                            "symbol with correspondent's name retrieved from the log where name "
                            'shall not exceed 7 chars.'),
        'styleSheet': MACROS_SHEET,
    },
}
