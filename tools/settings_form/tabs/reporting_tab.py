# SPDX-License-Identifier: GPL-3.0-or-later
"""The Reporting page: logging, logged-QSO hand-off to outside logbooks, the
running log ALL.TXT, the network services and the primary UDP server.

The two label/field pairs in each group stand in grids: the notation has no
form layout, and a grid whose fields expand behaves the same here."""

TREE = '''
reporting_tab QWidget
  gridLayout_401 QGridLayout
    verticalLayout_402 QVBoxLayout @0,0
      horizontalLayout_403 QHBoxLayout
        verticalLayout_413 QVBoxLayout
          logging_group_box QGroupBox
            verticalLayout_404 QVBoxLayout
              prompt_to_log_check_box QCheckBox
              autolog_check_box QCheckBox
              log_as_RTTY_check_box QCheckBox
              report_in_comments_check_box QCheckBox
              distance_in_comments_check_box QCheckBox
              clear_DX_check_box QCheckBox
              clear_DX_exit_check_box QCheckBox
          groupBox_12 QGroupBox
            verticalLayout_408 QVBoxLayout
              write_decoded_check_box QCheckBox
              write_decoded_debug_check_box QCheckBox
              spacer 20x0 Vertical Expanding name=verticalSpacer_423
        spacer 10x20 Horizontal Expanding name=horizontalSpacer_420
        groupBox_7 QGroupBox
          verticalLayout_405 QVBoxLayout
            gridLayout_406 QGridLayout
              label_21 QLabel @0,0
              tcp_server_line_edit QLineEdit @0,1
              label_22 QLabel @1,0
              tcp_server_port_spin_box QSpinBox @1,1 range=1..65535
            TCP_checkBox QCheckBox
            line_5 QFrame p.frameShape=QFrame::HLine p.frameShadow=QFrame::Sunken
            gridLayout_407 QGridLayout
              label_33 QLabel @0,0
              udp2_server_line_edit QLineEdit @0,1
              label_34 QLabel @1,0
              udp2_server_port_spin_box QSpinBox @1,1 range=1..65535
            udp2_enable_check_box QCheckBox
            spacer 20x0 Vertical Expanding name=verticalSpacer_421
        spacer 10x20 Horizontal Expanding name=horizontalSpacer_422
      network_group_box QGroupBox
        gridLayout_409 QGridLayout
          eqsl_check_box QCheckBox @0,0
          spacer 40x20 Horizontal Expanding @0,3 name=horizontalSpacer_425
          psk_reporter_check_box QCheckBox @0,4
          dxsummit_check_box QCheckBox @1,4
          eqsluser_label QLabel @2,0
          eqsluser_edit QLineEdit @2,1
          eqslpasswd_label QLabel @3,0
          eqslpasswd_edit QLineEdit @3,1 p.echoMode=QLineEdit::Password
          eqslnick_label QLabel @4,0
          eqslnick_edit QLineEdit @4,1
      groupBox_4 QGroupBox
        verticalLayout_410 QVBoxLayout
          horizontalLayout_411 QHBoxLayout
            formLayout_6 QGridLayout
              udp_server_label QLabel @0,0
              udp_server_line_edit QLineEdit @0,1
              label_6 QLabel @1,0
              udp_server_port_spin_box QSpinBox @1,1 range=1..65535
            verticalLayout_412 QVBoxLayout
              accept_udp_requests_check_box QCheckBox
              udpWindowToFront QCheckBox
              udpWindowRestore QCheckBox
          udp1_adif_enable_check_box QCheckBox
          preventFalseUDP_check_box QCheckBox
          filterUDP_check_box QCheckBox
      spacer 20x40 Vertical Expanding name=verticalSpacer_426
    line_8 QFrame @1,0 p.frameShape=QFrame::HLine p.frameShadow=QFrame::Sunken
'''

_LIST_ITEM = ('<li style=" margin-top:%dpx; margin-bottom:0px; margin-left:0px; '
              'margin-right:0px; -qt-block-indent:0; text-indent:0px;">%s</li>')

# Three blocks and a list between them: the envelope is written out here
# because the list cannot live inside one paragraph.
_UDP_SERVER_TIP = (
    '<html><head/><body>'
    '<p>Optional hostname of network service to receive decodes.</p>'
    '<p>Formats:</p>'
    '<ul style="margin-top: 0px; margin-bottom: 0px; margin-left: 0px; margin-right: 0px; '
    '-qt-list-indent: 1;">'
    + ''.join(_LIST_ITEM % (12 if i == 0 else 0, item) for i, item in enumerate(
        ['hostname', 'IPv4 address', 'IPv6 address', 'IPv4 multicast group address',
         'IPv6 multicast group address']))
    + '</ul>'
    '<p>Clearing this field will disable the broadcasting of UDP status updates.</p>'
    '</body></html>')

TEXTS = {
    'logging_group_box': {'title': 'Logging'},
    'prompt_to_log_check_box': {
        'toolTip': 'The program will pop up a partially completed Log QSO dialog when you '
                   'send a 73 or free text message.',
        'text': 'Promp&t me to log QSO',
    },
    'autolog_check_box': {'text': 'Enable automatic logging of QSO'},
    'log_as_RTTY_check_box': {
        'toolTip': 'Some logging programs will not accept JT-65 or JT9 as a recognized mode.',
        'text': 'Con&vert mode to RTTY',
    },
    'report_in_comments_check_box': {
        'toolTip': 'Some logging programs will not accept the type of reports\n'
                   'saved by this program.\n'
                   'Check this option to save the sent and received reports in the\n'
                   'comments field.',
        'text': 'd&B reports to comments',
    },
    'distance_in_comments_check_box': {
        'toolTip': ('rich', 'Add distance to correspondent to comments in ADIF QSO record.'),
        'text': 'Distance to comments',
    },
    'clear_DX_check_box': {
        'toolTip': 'Check this option to force the clearing of the DX Call\n'
                   'and DX Grid fields when a 73 or free text message is sent.',
        'text': 'Clear &DX call and grid after logging',
    },
    'clear_DX_exit_check_box': {
        'toolTip': ('rich', 'Check this option to force the clearing of the DX Call and DX Grid '
                            'fields when the program exits. This function is meant for the '
                            'users of one particular logbook program; others can leave it '
                            'off.'),
        'text': 'Clear DX call and grid on exit',
    },
    'groupBox_7': {
        'toolTip': ('rich', 'Connection to external logbook software.'),
        'title': 'Send logged QSO ADIF data',
    },
    'label_21': {'toolTip': ('rich', 'TCP server name or address'), 'text': 'TCP server:'},
    'tcp_server_line_edit': {'toolTip': ('rich', 'TCP server name or address')},
    'label_22': {'toolTip': ('rich', 'TCP server port number'), 'text': 'TCP port:'},
    'tcp_server_port_spin_box': {'toolTip': ('rich', 'TCP server port number')},
    'TCP_checkBox': {'text': 'Enable sending to TCP server'},
    'label_33': {'text': '2nd UDP server'},
    'label_34': {'toolTip': ('rich', 'secondary UDP server port number'), 'text': 'UDP port:'},
    'udp2_server_port_spin_box': {'toolTip': ('rich', 'secondary UDP server port number')},
    'udp2_enable_check_box': {'text': 'Enable sending to secondary UDP server'},
    'groupBox_12': {
        'toolTip': ('rich', 'Allows to configure data for recording into the ALL.TXT file. '
                            'Recording of TX messages can not be switched off.'),
        'title': 'Recording to ALL.TXT',
    },
    'write_decoded_check_box': {'text': 'decoded messages'},
    'write_decoded_debug_check_box': {'text': 'decoded and debug messages'},
    'network_group_box': {'title': 'Network Services'},
    'eqsl_check_box': {
        'toolTip': 'The program can send the information of every logged QSO to the eQSL '
                   'web site, with the user name, password and QTH nickname given below.',
        'text': 'Enable &eQSL sending',
    },
    'psk_reporter_check_box': {
        'toolTip': 'The program can send your station details and all\n'
                   'decoded signals as spots to the PSK Reporter web site.\n'
                   'This is used for reverse beacon analysis which is very\n'
                   'useful for assessing propagation and system performance.',
        'text': 'Enable &PSK Reporter Spotting',
    },
    'dxsummit_check_box': {'text': 'Enable DXSummit Spotting '},
    'eqsluser_label': {'text': 'U&sername:'},
    'eqsluser_edit': {'toolTip': 'EQSL Username.'},
    'eqslpasswd_label': {'text': 'P&assword:'},
    'eqslpasswd_edit': {'toolTip': 'EQSL Password.'},
    'eqslnick_label': {'text': 'QTH N&ickname:'},
    'eqslnick_edit': {'toolTip': 'EQSL OTH Nickname.'},
    'groupBox_4': {
        'toolTip': ('rich', 'Primary UDP connection to external software.'),
        'title': 'Primary UDP Server',
    },
    'udp_server_label': {'text': 'UDP Server:'},
    'udp_server_line_edit': {'toolTip': _UDP_SERVER_TIP},
    'label_6': {'text': 'UDP Server port number:'},
    'udp_server_port_spin_box': {
        'toolTip': ('rich', 'Enter the service port number of the UDP server that KOVA should '
                            'send updates to. If this is zero no updates will be broadcast.'),
    },
    'accept_udp_requests_check_box': {
        'toolTip': ('rich', 'With this enabled KOVA will accept certain requests back from a UDP '
                            'server that receives decode messages.'),
        'text': 'Accept UDP requests',
    },
    'udpWindowToFront': {
        'toolTip': ('rich', 'Indicate acceptance of an incoming UDP request. The effect of this '
                            'option varies depending on the operating system and window manager, '
                            'its intent is to notify the acceptance of an incoming UDP request '
                            'even if this application is minimized or hidden.'),
        'text': 'Notify on accepted UDP request',
    },
    'udpWindowRestore': {
        'toolTip': ('rich', 'Restore the window from minimized if an UDP request is accepted.'),
        'text': 'Accepted UDP request restores window',
    },
    'udp1_adif_enable_check_box': {'text': 'Enable sending logged QSO ADIF data'},
    'preventFalseUDP_check_box': {
        'toolTip': ('rich', 'Messages marked by questionmark will not be passed to JTAlert and '
                            'other UDP based software.'),
        'text': 'Prevent spotting messages with the unconfirmed callsigns via UDP',
    },
    'filterUDP_check_box': {
        'toolTip': ('rich', 'Selected text filters will be applied to limit transmission of the '
                            'UDP messages from KOVA, for instance messages from some continents '
                            'can be blocked.'),
        'text': 'Apply text filters to transmission of the UDP messages',
    },
}
