# SPDX-License-Identifier: GPL-3.0-or-later
"""The Sequencing page: the four AutoSeq counters and three sequencing options."""

TREE = '''
sequencing_tab QWidget
  gridLayout_40 QGridLayout
    verticalLayout_20 QVBoxLayout @0,0
      spacer 13x13 Vertical Fixed
      groupBox_9 QGroupBox
        verticalLayout_21 QVBoxLayout
          groupBox_11 QGroupBox
            gridLayout_41 QGridLayout margins=d,5,d,d
              horizontalLayout_30 QHBoxLayout @0,0
                gridLayout_42 QGridLayout
                  answerCQCount_checkBox QCheckBox @0,0
                  sbAnswerCQCounter QSpinBox @0,1 range=1..21 value=2
                  label_23 QLabel @0,2
                  answerInCallCount_checkBox QCheckBox @1,0
                  sbAnswerInCallCounter QSpinBox @1,1 range=1..21 value=2
                  label_26 QLabel @1,2
                  sentRReportCount_checkBox QCheckBox @2,0
                  sbSentRReportCounter QSpinBox @2,1 range=1..21 value=4
                  label_27 QLabel @2,2
                  sentRR7373Count_checkBox QCheckBox @3,0
                  sbSentRR7373Counter QSpinBox @3,1 range=1..21 value=3
                  label_28 QLabel @3,2
                spacer 40x20 Horizontal Expanding
          horizontalLayout_31 QHBoxLayout
            gridLayout_43 QGridLayout
              haltTxReplyOther_checkBox QCheckBox @0,0
              strictDirCQ_checkBox QCheckBox @1,0
              waitAndReply_check_box QCheckBox @2,0
            spacer 40x20 Horizontal Expanding
          spacer 20x40 Vertical Expanding
      spacer 20x40 Vertical Expanding
'''

TEXTS = {
    'groupBox_9': {'title': 'Message sequencing short scenarios'},
    'groupBox_11': {
        'toolTip': ('rich', "AutoSeq 1..3: call CQ when counter is reached. AutoSeq 6/7: search "
                            "through decoded messages for any valid 'CQ' or '73' message, call CQ "
                            "if there no such messages found. Halt Tx if Single Shot QSO option "
                            "is enabled in AutoSeq tab."),
        'title': 'Counters. Search through decoded messages, call CQ or Halt Tx if:',
    },
    'answerCQCount_checkBox': {'toolTip': '',
                               'text': "answered to someone's CQ with no response"},
    'label_23': {'text': 'times'},
    'answerInCallCount_checkBox': {'toolTip': '', 'text': 'called CQ,  received a call and answered'},
    'label_26': {'text': 'times'},
    'sentRReportCount_checkBox': {'toolTip': '',
                                  'text': 'sent report answering to incoming report'},
    'label_27': {'text': 'times'},
    'sentRR7373Count_checkBox': {'text': 'sent RR73(73) answering to incoming RRR(RR73)'},
    'label_28': {'text': 'times'},
    'haltTxReplyOther_checkBox': {
        'toolTip': ('rich', 'This option is being used for non-overlapping spectra scenario. Tx '
                            'will be halted if spectra have common frequencies with no respect '
                            'to this setting.'),
        'text': 'Halt TX if operator I called answered to other operator',
    },
    'strictDirCQ_checkBox': {
        'toolTip': ('rich', "By default autoselection ignoring received/transmitted direction of "
                            "CQ if there is a valid 'new DXCC' message decoded, either incoming "
                            "call or selection from decoded CQ/73 messages. This option "
                            "eliminates 'new DXCC' exception in autoselection for directional CQ "
                            "processing."),
        'text': 'Strict directional CQ operation',
    },
    'waitAndReply_check_box': {
        'toolTip': ('rich', ['While Enable Tx is off, a message to you from the station in DX '
                             'Call switches Enable Tx on, and the QSO goes on. Enable Tx is '
                             'switched off again after 8 periods (transmit and receive).',
                             'Enable Tx is yellow while this can happen: AutoSeq on and a '
                             'callsign in DX Call. Halt Tx or Stop holds it until DX Call '
                             'changes or Enable Tx is switched on.']),
        'text': 'Wait and Reply: resume the QSO when DX Call calls me',
    },
}
