# SPDX-License-Identifier: GPL-3.0-or-later
"""The General page: station identity, logbook filtering, display and
behaviour options, and the four reference data files."""

TREE = '''
general_tab QWidget
  verticalLayout_101 QVBoxLayout
    station_group_box QGroupBox
      gridLayout_102 QGridLayout vspacing=3
        callsign_label QLabel @0,0
        callsign_line_edit QLineEdit @0,1
        spacer 40x20 Horizontal Expanding @0,2 name=horizontalSpacer_103
        grid_label QLabel @0,3
        grid_line_edit QLineEdit @0,4
        label_121 QLabel @0,5
        region_combo_box QComboBox @0,6
        label_5 QLabel @1,0,1,6 s.alignment=Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter
        type_2_msg_gen_combo_box QComboBox @1,6
    groupBox_13 QGroupBox minh=60
      verticalLayout_104 QVBoxLayout
        horizontalLayout_105 QHBoxLayout
          callNotif_check_box QCheckBox
          gridNotif_check_box QCheckBox
          spacer 40x20 Horizontal Expanding name=horizontalSpacer_106
        horizontalLayout_107 QHBoxLayout
          label_25 QLabel
          logTime_line_edit QLineEdit maxw=160 p.maxLength=14
          spacer 40x20 Horizontal Expanding name=horizontalSpacer_108
    display_group_box QGroupBox
      gridLayout_109 QGridLayout vspacing=3
        insert_blank_check_box QCheckBox @0,0
        horizontalLayout_110 QHBoxLayout @0,1
          useDarkStyle_check_box QCheckBox
          spacer 40x20 Horizontal Expanding name=horizontalSpacer_111
        miles_check_box QCheckBox @1,0
        scroll_check_box QCheckBox @1,1
        hide_TX_messages_check_box QCheckBox @2,0
        TX_messages_check_box QCheckBox @2,1
        countryName_check_box QCheckBox @3,0
        countryPrefix_check_box QCheckBox @3,1
        countryNameTranslated_check_box QCheckBox @4,0
        usStates_check_box QCheckBox @4,1
        showDistance_check_box QCheckBox @5,0
        showAzimuth_check_box QCheckBox @5,1
        horizontalLayout_120 QHBoxLayout @6,0,1,2
          font_push_button QPushButton
          decoded_text_font_push_button QPushButton
          spacer 40x20 Horizontal Expanding name=horizontalSpacer_121
    behaviour_group_box QGroupBox
      gridLayout_112 QGridLayout
        horizontalLayout_113 QHBoxLayout @0,0
          monitor_off_check_box QCheckBox
          spacer 40x20 Horizontal Expanding name=horizontalSpacer_114
          label_30 QLabel
          tx_watchdog_spin_box QSpinBox range=0..999 value=6
        horizontalLayout_115 QHBoxLayout @1,0
          decode_at_52s_check_box QCheckBox
          spacer 40x20 Horizontal Expanding name=horizontalSpacer_116
          label_32 QLabel
          tune_timer_spin_box QSpinBox range=0..300 step=5 value=120
        tx_QSY_check_box QCheckBox @2,0
        monitor_last_used_check_box QCheckBox @3,0
        horizontalLayout_117 QHBoxLayout @4,0
          CW_id_after_73_check_box QCheckBox
          spacer 40x20 Horizontal Expanding name=horizontalSpacer_118
          label QLabel
          CW_id_interval_spin_box QSpinBox
    data_files_group_box QGroupBox
      gridLayout_119 QGridLayout
        cty_file_label QLabel @0,0
        cty_file_status_label QLabel @0,1 policy=Expanding/Preferred
        cty_download_push_button QPushButton @0,2
        lotw_file_label QLabel @1,0
        lotw_file_status_label QLabel @1,1 policy=Expanding/Preferred
        lotw_download_push_button QPushButton @1,2
        license_file_label QLabel @2,0
        license_file_status_label QLabel @2,1 policy=Expanding/Preferred
        license_download_push_button QPushButton @2,2
        call3_file_label QLabel @3,0
        call3_file_status_label QLabel @3,1 policy=Expanding/Preferred
        call3_download_push_button QPushButton @3,2
'''

_NEWER_COPY = 'The newer of the downloaded copy and the copy bundled with this release is used.'
_DOWNLOAD = 'Download latest'

TEXTS = {
    'station_group_box': {'title': 'Station Details'},
    'callsign_label': {'text': 'My C&all:'},
    'callsign_line_edit': {'toolTip': 'Station callsign.'},
    'grid_label': {'text': 'M&y Grid:'},
    'grid_line_edit': {
        'toolTip': 'Maidenhead locator (only the first four characters are required).'},
    'label_121': {'text': 'IARU Region:'},
    'region_combo_box': {'toolTip': ('rich', 'Select your IARU region.')},
    'label_5': {'text': 'Message generation for type 2 compound callsign holders:'},
    'type_2_msg_gen_combo_box': {
        'toolTip': ('rich', [
            'Type 2 compound callsigns are those with prefixes or suffixes not included in '
            'the allowed shortlist (See Help-&gt;Add-on prefixes and suffixes).',
            'This option determines which generated messages should contain your full type 2 '
            'compound call sign rather than your base callsign. It only applies if you have a '
            'type 2 compound callsign.',
            'This option controls the way the messages that are used to answer CQ calls are '
            'generated. Generated messages 6 (CQ) and 5 (73) will always contain your full '
            'callsign. The JT65 and JT9 protocols allow for some standard messages with your '
            'full call at the expense of another piece of information such as the DX call or '
            'your locator.',
            'Choosing message 1 omits the DX callsign which may be an issue when replying to CQ '
            'calls. Choosing message 3 also omits the DX callsign and many versions of this and '
            'other software will not extract the report. Choosing neither means that your full '
            'callsign only goes in your message 5 (73) so your QSO partner my log the wrong '
            'callsign.',
            'None of these options are perfect, message 3 is best but be aware your QSO partner '
            'may not log the report you send them.',
        ]),
        'items': ['Full call in Tx1', 'Full call in Tx3', 'Full call in Tx5 only'],
    },
    'groupBox_13': {'title': 'Logbook filtering'},
    'callNotif_check_box': {'text': 'Use current &callsign'},
    'gridNotif_check_box': {'text': 'Use curr&ent grid'},
    'label_25': {'text': 'Filter logbook starting from date/time (YYYYMMDDHHMMSS)'},
    'display_group_box': {'title': 'Display'},
    'insert_blank_check_box': {
        'toolTip': 'Include a separator line between periods in the band activity window.',
        'text': '&Blank line between decoding periods',
    },
    'useDarkStyle_check_box': {'text': 'Use dar&k style'},
    'font_push_button': {
        'toolTip': 'Set the font characteristics for the application.',
        'text': 'Application Font...',
    },
    'miles_check_box': {
        'toolTip': 'Show distance to DX station in miles rather than kilometers.',
        'text': 'Display dista&nce in miles',
    },
    'scroll_check_box': {
        'toolTip': 'Scroll message windows down not up.',
        'text': '&Scroll message windows down',
    },
    'decoded_text_font_push_button': {
        'toolTip': 'Set the font characteristics for the Band Activity and Rx Frequency areas.',
        'text': 'Decoded Text Font...',
    },
    'hide_TX_messages_check_box': {
        'toolTip': ('rich', 'When TX message is changed previous message will not be shown if '
                            'it was transmitted for less than 2 seconds.'),
        'text': '&Hide partially transmitted messages',
    },
    'TX_messages_check_box': {
        'toolTip': 'Show outgoing transmitted messages in the Rx frequency window.',
        'text': '&Tx messages to Rx frequency window',
    },
    'countryName_check_box': {
        'toolTip': 'Append DXCC names to decoded messages.',
        'text': 'Show &DXCC names',
    },
    'countryPrefix_check_box': {
        'toolTip': 'Append prefix instead of name.',
        'text': 'Show &prefix not name',
    },
    'countryNameTranslated_check_box': {
        'toolTip': ('Show DXCC names in the language of the user interface. '
                    'When off, the English names are shown.'),
        'text': 'Translate DXCC na&mes',
    },
    'usStates_check_box': {
        'toolTip': ("Append the US state of a US station's grid square to its DXCC name or "
                    "prefix, as in USA, CA. A square shared by several states names them all, "
                    "the one with the most people first: USA, NY/MA - or only the state of the "
                    "station's US license, when that is one of them: USA, MA."),
        'text': 'Sh&ow US states',
    },
    'showDistance_check_box': {
        'toolTip': ('In the Band Activity window, after the country of a message that carries '
                    'a grid: the distance from My Grid to that grid, in km or in miles as chosen '
                    'above. The column is the same on every line; a country too long for it is '
                    'followed by one space.'),
        'text': 'Show distance in messages with grid',
    },
    'showAzimuth_check_box': {
        'toolTip': ('In the Band Activity window, after the country of a message that carries '
                    'a grid: the azimuth from My Grid to that grid, in degrees.'),
        'text': 'Show azimuth in messages with grid',
    },
    'behaviour_group_box': {'title': 'Behavior'},
    'monitor_off_check_box': {
        'toolTip': "Don't start decoding until the monitor button is clicked.",
        'text': 'Mon&itor off at startup',
    },
    'label_30': {'text': 'Tx watchdog timer'},
    'tx_watchdog_spin_box': {
        'toolTip': ('rich', 'Number of minutes before unattended transmissions are aborted'),
        'suffix': ' minutes',
        'specialValueText': 'Disabled',
    },
    'decode_at_52s_check_box': {'text': 'Decode at t = 52 s'},
    'label_32': {'text': 'Tune timer'},
    'tune_timer_spin_box': {
        'toolTip': ('rich', 'Number of seconds before tune is aborted'),
        'suffix': ' seconds',
        'specialValueText': 'Disabled',
    },
    'tx_QSY_check_box': {
        'toolTip': ('rich', 'Some rigs are not able to process CAT commands while transmitting. '
                            'This means that if you are operating in split mode you may have to '
                            'uncheck this option.'),
        'text': 'Allo&w Tx frequency changes while transmitting',
    },
    'monitor_last_used_check_box': {
        'toolTip': ('rich', 'Check this if you wish to automatically return to the last '
                            'monitored frequency when monitor is enabled, leave it unchecked if '
                            'you wish to have the current rig frequency maintained.'),
        'text': 'Monitor returns to last used fre&quency',
    },
    'CW_id_after_73_check_box': {
        'toolTip': 'Send a CW ID after every 73 or free text message.',
        'text': 'CW ID a&fter 73',
    },
    'label': {'text': 'Periodic CW ID Inter&val:'},
    'CW_id_interval_spin_box': {
        'toolTip': ('Send a CW ID periodically every few minutes.\n'
                    "This might be required under your countries licence regulations.\n"
                    'It will not interfere with other users as it is always sent in the\n'
                    'quiet period when decoding is done.'),
    },
    'data_files_group_box': {'title': 'Data files'},
    'cty_file_label': {'text': 'cty.dat:', 'notr': ['text']},
    'cty_file_status_label': {'toolTip': _NEWER_COPY},
    'cty_download_push_button': {
        'toolTip': ('Download the latest cty.dat from the web site of its publisher. '
                    'The DXCC entities, CQ and ITU zones and continents shown for each call '
                    'come from it.'),
        'text': _DOWNLOAD,
    },
    'lotw_file_label': {'text': 'LoTW users:'},
    'lotw_file_status_label': {'toolTip': _NEWER_COPY},
    'lotw_download_push_button': {
        'toolTip': ('Download the latest LoTW user activity file from ARRL. Stations that '
                    'uploaded to LoTW during the last 365 days are treated as LoTW users.'),
        'text': _DOWNLOAD,
    },
    'license_file_label': {'text': 'US licenses:'},
    'license_file_status_label': {'toolTip': _NEWER_COPY},
    'license_download_push_button': {
        'toolTip': ("Download the latest list of US license states from this program's web "
                    "site, built from the FCC's amateur license file. In a grid square several "
                    "states share, a US station counts for the state of its license when that "
                    "state is one of the square's."),
        'text': _DOWNLOAD,
    },
    'call3_file_label': {'text': 'CALL3.TXT:', 'notr': ['text']},
    'call3_file_status_label': {
        'toolTip': ('The copy in the log directory is used. The one bundled with this release '
                    'is copied there at the first start only.'),
    },
    'call3_download_push_button': {
        'toolTip': ("Download the latest CALL3.TXT, from the same source as the main program "
                    "of this program's family: the calls and grid squares behind the JT65 and "
                    "JT9 Hint decoders and the Lookup button. The copy replaced is kept as "
                    "CALL3_backup.TXT, with any calls added by Add. The decoder reads the new "
                    "list at the program's next start."),
        'text': _DOWNLOAD,
    },
}
