# SPDX-License-Identifier: GPL-3.0-or-later
"""Style sheets and palettes of the main window form, by the names widget_tree.txt uses.

Other code compares against the exact text of ROUND (its first 230 characters end
just before the background colour), so these strings are kept byte for byte."""

SHEETS = {
    'Green': "QPushButton:checked {\n\tbackground-color: #00ff00;\n    border-style: outset;\n\tborder-width: 1px;\n\tborder-radius: 5px;\n    border-color: black;\n\tmin-width: 5em;\n\tpadding: 3px;\n}",
    'Red': "QPushButton:checked {\n\tbackground-color: red;\n\tborder-style: outset;\n\tborder-width: 1px;\n\tborder-radius: 5px;\n\tborder-color: black;\n\tmin-width: 5em;\n\tpadding: 3px;\n}",
    'Blue': "QPushButton:checked {\n\tbackground-color: #67b8ff;\n    border-style: outset;\n\tborder-width: 1px;\n\tborder-radius: 5px;\n    border-color: black;\n\tmin-width: 5em;\n\tpadding: 3px;\n}",
    'Cyan': "QPushButton:checked {\n\tbackground-color: cyan;\n\tborder-style: outset;\n\tborder-width: 1px;\n\tborder-radius: 5px;\n\tborder-color: black;\n\tmin-width: 5em;\n\tpadding: 3px;\n}",
    'Round': "QPushButton {\n font-family: helvetica;\n font-size: 9pt;\n font-weight: bold;\n border-style: solid;\n border-width:1px;\n border-radius:10px;\n border-color: gray;\n max-width:20px;\n max-height:20px;\n min-width:20px;\n min-height:20px;\n background-color: white;\n color: black;\n}",
    'Dial': "QLabel {\n  font-family: MS Shell Dlg 2;\n  font-size: 18pt;\n  background-color : rgb(225, 225, 225);\n  color : blue;\n}\n",
    'Dial2': "QLabel {\n  font-family: MS Shell Dlg 2;\n  font-size: 18pt;\n  background-color :rgb(225, 225, 225);\n  color : blue;\n}",
    'SMeter': "QPushButton { text-align: center; padding: 2px; }",
    'Empty': "",
}

# Palettes: group -> [(role, (r, g, b))]; Inactive equals Active unless given.
_HEADER = (205, 205, 205)
PALETTES = {
    'header': {
        'active': [('Base', (252, 252, 252)), ('Window', _HEADER)],
        'disabled': [('Base', _HEADER), ('Window', _HEADER)],
    },
    'band': {
        'active': [('Base', (255, 255, 255)), ('Window', (253, 237, 197))],
        'disabled': [('Base', (253, 237, 197)), ('Window', (253, 237, 197))],
    },
    'dxgrid': {
        'active': [('Base', (252, 252, 252)), ('Window', (159, 175, 213))],
        'disabled': [('Base', (159, 175, 213)), ('Window', (159, 175, 213))],
    },
    'rxfreq': {
        'active': [('Window', (253, 237, 197))],
        'inactive': [('Window', (240, 240, 240))],
        'disabled': [('Window', (240, 240, 240))],
    },
    'dial': {
        'active': [('WindowText', (0, 0, 255)), ('Button', (225, 225, 225)),
                   ('Light', (255, 255, 255)), ('Text', (0, 0, 255)),
                   ('ButtonText', (0, 0, 255)), ('Base', (225, 225, 225)),
                   ('Window', (225, 225, 225))],
        'disabled': 'active',
    },
}
