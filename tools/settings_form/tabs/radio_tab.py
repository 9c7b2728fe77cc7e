# SPDX-License-Identifier: GPL-3.0-or-later
"""The Radio page: rig choice and polling, the CAT port and its serial
parameters, the PTT method and port, transmit audio source, rig mode, split,
and the two test buttons with the transmit delay.

Row 0 carries the rig choice on the left and the power and meter boxes on the
right; below, the CAT group fills the left column beside a sunken line, and
the right column stacks the PTT, audio source, mode and split groups between
sunken lines, then the test buttons over the transmit delay.
"""

TREE = '''
radio_tab QWidget
  gridLayout_201 QGridLayout colstretch=1,0,1
    horizontalLayout_201 QHBoxLayout @0,0
      rig_label QLabel
      rig_combo_box QComboBox policy=Expanding/Fixed
      CAT_poll_interval_label QLabel
      CAT_poll_interval_spin_box QSpinBox range=0..999 step=1
    horizontalLayout_202 QHBoxLayout @1,0,1,3
      rig_power_check_box QCheckBox
      rig_power_off_check_box QCheckBox
      S_meter_check_box QCheckBox
      output_power_check_box QCheckBox
      check_SWR_check_box QCheckBox disabled
      spacer 10x20 Horizontal Expanding name=horizontalSpacer_201
    CAT_control_group_box QGroupBox @2,0,8,1
      verticalLayout_201 QVBoxLayout
        gridLayout_202 QGridLayout
          CAT_port_label QLabel @0,0
          CAT_port_combo_box QComboBox @0,1 policy=Expanding/Fixed editable p.insertPolicy=QComboBox::NoInsert
        CAT_serial_port_parameters_group_box QGroupBox
          verticalLayout_202 QVBoxLayout
            gridLayout_203 QGridLayout
              CAT_baud_label QLabel @0,0
              CAT_serial_baud_combo_box QComboBox @0,1 policy=Expanding/Fixed
            CAT_data_bits_group_box QGroupBox
              horizontalLayout_203 QHBoxLayout
                CAT_default_bit_radio_button QRadioButton checked bgroup=CAT_data_bits_button_group
                CAT_7_bit_radio_button QRadioButton p.autoExclusive=true bgroup=CAT_data_bits_button_group
                CAT_8_bit_radio_button QRadioButton bgroup=CAT_data_bits_button_group
            CAT_stop_bits_group_box QGroupBox
              horizontalLayout_204 QHBoxLayout
                CAT_default_stop_bit_radio_button QRadioButton checked bgroup=CAT_stop_bits_button_group
                CAT_one_stop_bit_radio_button QRadioButton bgroup=CAT_stop_bits_button_group
                CAT_two_stop_bit_radio_button QRadioButton bgroup=CAT_stop_bits_button_group
            CAT_handshake_group_box QGroupBox
              gridLayout_204 QGridLayout
                CAT_handshake_default_radio_button QRadioButton @0,0 checked bgroup=CAT_handshake_button_group
                CAT_handshake_none_radio_button QRadioButton @0,1 bgroup=CAT_handshake_button_group
                CAT_handshake_xon_radio_button QRadioButton @1,0 bgroup=CAT_handshake_button_group
                CAT_handshake_hardware_radio_button QRadioButton @1,1 bgroup=CAT_handshake_button_group
            CAT_control_lines_group_box QGroupBox
              horizontalLayout_205 QHBoxLayout
                gridLayout_205 QGridLayout
                  force_DTR_label QLabel @0,0
                  force_DTR_combo_box QComboBox @0,1
                gridLayout_206 QGridLayout
                  force_RTS_label QLabel @0,0
                  force_RTS_combo_box QComboBox @0,1
    line_201 QFrame @2,1,8,1 p.frameShape=QFrame::VLine p.frameShadow=QFrame::Sunken
    PTT_method_group_box QGroupBox @2,2
      verticalLayout_203 QVBoxLayout
        gridLayout_207 QGridLayout
          PTT_VOX_radio_button QRadioButton @0,0 bgroup=PTT_method_button_group
          PTT_DTR_radio_button QRadioButton @0,1 checked bgroup=PTT_method_button_group
          PTT_CAT_radio_button QRadioButton @1,0 bgroup=PTT_method_button_group
          PTT_RTS_radio_button QRadioButton @1,1 bgroup=PTT_method_button_group
        gridLayout_208 QGridLayout
          PTT_port_label QLabel @0,0
          PTT_port_combo_box QComboBox @0,1 policy=Expanding/Fixed editable p.insertPolicy=QComboBox::NoInsert
          rig_ptt_share_check_box QCheckBox @1,0,1,2
    line_202 QFrame @3,2 p.frameShape=QFrame::HLine p.frameShadow=QFrame::Sunken
    TX_audio_source_group_box QGroupBox @4,2
      horizontalLayout_206 QHBoxLayout
        TX_source_data_radio_button QRadioButton bgroup=TX_audio_source_button_group
        TX_source_mic_radio_button QRadioButton checked bgroup=TX_audio_source_button_group
    line_203 QFrame @5,2 p.frameShape=QFrame::HLine p.frameShadow=QFrame::Sunken
    mode_group_box QGroupBox @6,2
      horizontalLayout_207 QHBoxLayout
        mode_none_radio_button QRadioButton bgroup=TX_mode_button_group
        mode_USB_radio_button QRadioButton checked bgroup=TX_mode_button_group
        mode_data_radio_button QRadioButton bgroup=TX_mode_button_group
    line_204 QFrame @7,2 p.frameShape=QFrame::HLine p.frameShadow=QFrame::Sunken
    split_operation_group_box QGroupBox @8,2
      horizontalLayout_208 QHBoxLayout
        split_none_radio_button QRadioButton checked bgroup=split_mode_button_group
        split_rig_radio_button QRadioButton bgroup=split_mode_button_group
        split_emulate_radio_button QRadioButton bgroup=split_mode_button_group
    gridLayout_209 QGridLayout @9,2
      test_CAT_push_button QPushButton @0,0
      test_PTT_push_button QPushButton @0,1 checkable
      label_29 QLabel @1,0 align=Qt::AlignRight|Qt::AlignVCenter
      sbTxDelay QDoubleSpinBox @1,1 align=Qt::AlignLeft|Qt::AlignVCenter decimals=1 range=0.0..0.5 step=0.1
    spacer 20x40 Vertical Expanding @10,0 name=verticalSpacer_201
'''

# The checked-state sheet the form starts with; each filling of the form
# replaces it with the colours of the current light or dark style.
TEST_PTT_SHEET = ('QPushButton:checked { background-color: red; border-style: outset; '
                  'border-width: 1px; border-radius: 5px; border-color: black; '
                  'min-width: 5em; padding: 3px;}')

POLL_TIP = ('Interval to poll rig for status. Longer intervals will mean that changes to the '
            'rig will take longer to be detected.')
TX_DELAY_TIP = 'Minimum delay between assertion of PTT and start of Tx audio.'

TEXTS = {
    'rig_label': {'text': 'Rig:'},
    'CAT_poll_interval_label': {'text': 'Poll Interval:'},
    'CAT_poll_interval_spin_box': {
        'toolTip': ('rich', POLL_TIP),
        'suffix': ' s',
        'specialValueText': '0.5 s',
    },
    'rig_power_check_box': {
        'toolTip': ('rich', 'Request switch on rig power when supported in Hamlib.'),
        'text': 'On',
    },
    'rig_power_off_check_box': {
        'toolTip': ('rich', 'Request switch off rig power when supported in Hamlib.'),
        'text': 'Off Rig power',
    },
    'S_meter_check_box': {
        'toolTip': ('rich', 'Request S meter data from transceiver: CAT shall be set up via '
                            'Hamlib, Hamlib does support getting S meter data for some '
                            'transceivers.'),
        'text': 'S meter',
    },
    'output_power_check_box': {
        'toolTip': ('rich', 'Request output power data from transceiver: CAT shall be set up '
                            'via Hamlib, Hamlib does support getting output power data for some '
                            'transceivers.'),
        'text': 'Output power',
    },
    'check_SWR_check_box': {
        'toolTip': ('With Output power on, the transmission - a message or Tune - is halted as '
                    'by Halt Tx, and a warning shown, as soon as the rig reports an SWR above '
                    "2.5: a wrong antenna, a fault. The radio's own antenna tuner cycle is not "
                    'read.'),
        'text': 'Halt Tx when SWR > 2.5',
    },
    'CAT_control_group_box': {
        'toolTip': 'Settings that control your CAT interface.',
        'title': 'CAT Control',
    },
    'CAT_port_label': {'text': 'Port:'},
    'CAT_port_combo_box': {'toolTip': 'Serial port used for CAT control.'},
    'CAT_serial_port_parameters_group_box': {'title': 'Serial Port Parameters'},
    'CAT_baud_label': {'text': 'Baud Rate:'},
    'CAT_serial_baud_combo_box': {
        'toolTip': 'Serial port data rate which must match the setting of your radio.',
        'items': ['1200', '2400', '4800', '9600', '19200', '38400', '57600', '115200'],
    },
    'CAT_data_bits_group_box': {
        'toolTip': ('rich', "Number of data bits used to communicate with your radio's CAT "
                            'interface (usually eight).'),
        'title': 'Data Bits',
    },
    'CAT_default_bit_radio_button': {'text': 'Default'},
    'CAT_7_bit_radio_button': {'text': 'Se&ven'},
    'CAT_8_bit_radio_button': {'text': 'E&ight'},
    'CAT_stop_bits_group_box': {
        'toolTip': ('rich', ["Number of stop bits used when communicating with your radio's "
                             'CAT interface',
                             "(consult you radio's manual for details)."]),
        'title': 'Stop Bits',
    },
    'CAT_default_stop_bit_radio_button': {'text': 'Default'},
    'CAT_one_stop_bit_radio_button': {'text': 'On&e'},
    'CAT_two_stop_bit_radio_button': {'text': 'T&wo'},
    'CAT_handshake_group_box': {
        'toolTip': ('rich', "Flow control protocol used between this computer and your radio's "
                            'CAT interface (usually &quot;None&quot; but some require '
                            '&quot;Hardware&quot;).'),
        'title': 'Handshake',
    },
    'CAT_handshake_default_radio_button': {'text': 'Default'},
    'CAT_handshake_none_radio_button': {'text': '&None'},
    'CAT_handshake_xon_radio_button': {
        'toolTip': 'Software flow control (very rare on CAT interfaces).',
        'text': 'XON/XOFF',
    },
    'CAT_handshake_hardware_radio_button': {
        'toolTip': ('Flow control using the RTS and CTS RS-232 control lines\n'
                    'not often used but some radios have it as an option and \n'
                    'a few, particularly some Kenwood rigs, require it).'),
        'text': '&Hardware',
    },
    'CAT_control_lines_group_box': {
        'toolTip': 'Special control of CAT port control lines.',
        'title': 'Force Control Lines',
    },
    'force_DTR_label': {'text': 'DTR:'},
    'force_DTR_combo_box': {'items': ['', 'High', 'Low']},
    'force_RTS_label': {'text': 'RTS:'},
    'force_RTS_combo_box': {'items': ['', 'High', 'Low']},
    'PTT_method_group_box': {
        'toolTip': 'How this program activates the PTT on your radio',
        'title': 'PTT Method',
    },
    'PTT_VOX_radio_button': {
        'toolTip': ('rich', ["No PTT activation, instead the radio's automatic VOX is used to "
                             'key the transmitter.',
                             'Use this if you have no radio interface hardware.']),
        'text': 'VO&X',
    },
    'PTT_DTR_radio_button': {
        'toolTip': ('rich', ["Use the RS-232 DTR control line to toggle your radio's PTT, "
                             'requires hardware to inteface the line.',
                             'Some commercial interface units also use this method.',
                             'The DTR control line of the CAT serial port may be used for this '
                             'or a DTR control line on a different serial port may be used.']),
        'text': '&DTR',
    },
    'PTT_CAT_radio_button': {
        'toolTip': ('Some radios support PTT via CAT commands,\n'
                    'use this option if your radio supports it and you have no\n'
                    'other hardware interface for PTT.'),
        'text': 'C&AT',
    },
    'PTT_RTS_radio_button': {
        'toolTip': ('rich', ["Use the RS-232 RTS control line to toggle your radio's PTT, "
                             'requires hardware to inteface the line.',
                             'Some commercial interface units also use this method.',
                             'The RTS control line of the CAT serial port may be used for this '
                             'or a RTS control line on a different serial port may be used. '
                             'Note that this option is not available on the CAT serial port '
                             'when hardware flow control is used.']),
        'text': 'R&TS',
    },
    'PTT_port_label': {'text': 'Port:'},
    'PTT_port_combo_box': {
        'toolTip': ('rich', ['Select the RS-232 serial port utilised for PTT control, this '
                             'option is available when DTR or RTS is selected above as a '
                             'transmit method.',
                             'This port can be the same one as the one used for CAT control.',
                             'For some interface types the special value CAT may be chosen, '
                             'this is used for non-serial CAT interfaces that can control '
                             'serial port control lines remotely (OmniRig for example).']),
    },
    'rig_ptt_share_check_box': {
        'toolTip': ('rich', 'Request enable PTT port sharing in Hamlib.'),
        'text': 'Share PTT port',
    },
    'TX_audio_source_group_box': {
        'toolTip': ('Some radios can select the audio input using a CAT command,\n'
                    'this setting allows you to select which audio input will be used\n'
                    '(if it is available then generally the Rear/Data option is best).'),
        'title': 'Transmit Audio Source',
    },
    'TX_source_data_radio_button': {'text': 'Rear&/Data'},
    'TX_source_mic_radio_button': {'text': '&Front/Mic'},
    'mode_group_box': {
        'toolTip': 'Modulation mode selected on radio.',
        'title': 'Mode',
    },
    'mode_none_radio_button': {
        'toolTip': ("Don't allow the program to set the radio mode\n"
                    '(not recommended but use if the wrong mode\n'
                    'or bandwidth is selected).'),
        'text': 'None',
    },
    'mode_USB_radio_button': {
        'toolTip': ('rich', ['USB is usually the correct modulation mode,',
                             'unless the radio has a special data or packet mode setting',
                             'for AFSK operation.']),
        'text': 'US&B',
    },
    'mode_data_radio_button': {
        'toolTip': 'If this is availabe then it is usually the correct mode for this program.',
        'text': 'Data/P&kt',
    },
    'split_operation_group_box': {'title': 'Split Operation'},
    'split_none_radio_button': {'text': 'None'},
    'split_rig_radio_button': {'text': 'Rig'},
    'split_emulate_radio_button': {'text': 'Fake It'},
    'test_CAT_push_button': {
        'toolTip': ('rich', ['Attempt to connect to the radio with these settings.',
                             'The button will turn green if the connection is successful or '
                             'red if there is a problem.']),
        'text': 'Test CAT',
    },
    'test_PTT_push_button': {
        'toolTip': ('Attempt to activate the transmitter.\n'
                    'Click again to deactivate. Normally no power should be\n'
                    'output since there is no audio being generated at this time.\n'
                    'Check that any Tx indication on your radio and/or your\n'
                    'radio interface behave as expected.'),
        'text': 'Test PTT',
        'styleSheet': TEST_PTT_SHEET,
    },
    'label_29': {'toolTip': TX_DELAY_TIP, 'text': 'Tx delay:'},
    'sbTxDelay': {'toolTip': TX_DELAY_TIP, 'suffix': ' s'},
}
