# SPDX-License-Identifier: GPL-3.0-or-later
"""The Audio page: sound devices and channels, TCI audio, the folder for
recordings and the power memory by band and mode."""

TREE = '''
audio_tab QWidget
  gridLayout_130 QGridLayout
    soundcard_group_box QGroupBox @0,0
      gridLayout_131 QGridLayout
        refresh_push_button QPushButton @0,0
        tci_audio_check_box QCheckBox @0,1
        sound_input_label QLabel @1,0
        sound_input_combo_box QComboBox @1,1 policy=Expanding/Fixed
        sound_input_channel_combo_box QComboBox @1,2
        sound_output_label QLabel @2,0
        sound_output_combo_box QComboBox @2,1 policy=Expanding/Fixed
        sound_output_channel_combo_box QComboBox @2,2
    line_2 QFrame @1,0 p.frameShape=QFrame::HLine p.frameShadow=QFrame::Sunken
    save_path_group_box QGroupBox @2,0
      horizontalLayout_132 QHBoxLayout
        save_path_label QLabel
        save_path_display_label QLabel policy=Expanding/Preferred
        save_path_select_push_button QPushButton
    azel_path_group_box_2 QGroupBox @3,0 minh=56
      horizontalLayout_133 QHBoxLayout
        checkBoxPwrBandTxMemory QCheckBox
        checkBoxPwrBandTuneMemory QCheckBox
        spacer 40x20 Horizontal Expanding name=horizontalSpacer_134
    spacer 20x40 Vertical Expanding @4,0 name=verticalSpacer_135
'''

_CHANNELS = ['Mono', 'Left', 'Right', 'Both']

TEXTS = {
    'soundcard_group_box': {'title': 'Soundcard'},
    'refresh_push_button': {'toolTip': 'refresh audio device list', 'text': 'Refresh'},
    'tci_audio_check_box': {
        'toolTip': ('rich', 'Use TCI Audio when available.'),
        'text': 'Use TCI Audio',
    },
    'sound_input_label': {'text': '&Input:'},
    'sound_input_combo_box': {'toolTip': 'Select the audio CODEC to use for receiving.'},
    'sound_input_channel_combo_box': {
        'toolTip': 'Select the channel to use for receiving.',
        'items': _CHANNELS,
    },
    'sound_output_label': {'text': 'Ou&tput:'},
    'sound_output_combo_box': {
        'toolTip': ('Select the audio CODEC to use for transmitting.\n'
                    'If this is your default device for system sounds then\n'
                    'ensure that all system sounds are disabled otherwise\n'
                    'you will broadcast any systems sounds generated during\n'
                    'transmitting periods.'),
    },
    'sound_output_channel_combo_box': {
        'toolTip': ('Select the audio channel used for transmission.\n'
                    'Unless you have multiple radios connected on different\n'
                    'channels; then you will usually want to select mono or\n'
                    'both here.'),
        'items': _CHANNELS,
    },
    'save_path_group_box': {'title': 'Audio files save directory'},
    'save_path_label': {'text': 'Loc&ation:'},
    'save_path_display_label': {
        'toolTip': 'Path to which .WAV files are saved.',
        'text': 'TextLabel',
        'styleSheet': 'background-color: rgb(255, 255, 255);',
    },
    'save_path_select_push_button': {
        'toolTip': 'Click to select a different save directory for .WAV files.',
        'text': 'S&elect',
    },
    'azel_path_group_box_2': {'title': 'Remember power settings by band and mode'},
    'checkBoxPwrBandTxMemory': {
        'toolTip': 'Enable power memory during transmit',
        'text': 'Transmit',
    },
    'checkBoxPwrBandTuneMemory': {
        'toolTip': 'Enable power memory during tuning',
        'text': 'Tune',
    },
}
