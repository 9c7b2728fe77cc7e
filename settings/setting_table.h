// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_SETTING_TABLE_H
#define KOVA_SETTINGS_SETTING_TABLE_H

// The settings of the group "Configuration" that are one value under one key,
// one row each. The rows give the live member of Configuration::impl, its
// accessor on Configuration, its key, its default and range, and the object
// name of the settings dialog's control that edits it (empty where no
// control edits it). Everything that walks over these settings is expanded
// from the rows: the members, the accessors and their bodies, and the rows
// of store_keys that reading and writing the file go through; the dialog
// binds its controls through the same rows.
//
// KOVA_CONFIGURATION_SETTINGS(X) calls
//   X(kind, access, accessor, member, key, default, low, high, control)
// for each row.
//
// kind: how the value is held, read and written
//   flag         bool; anything the settings library reads as a bool
//   strict_flag  bool; only the texts "true" and "false" count
//   own_flag     bool, kept in the own subgroup (contest_profile::own_key)
//   number       int in [low, high]; outside it, or no number, the default
//   text         QString, as stored
//   port         quint16; outside 0..65535 the default
// access: whether Configuration gets its accessor from the row
//   forward  `accessor() const` returns the member
//   own      the accessor of that name is written by hand (it adds a rule)
//   none     no accessor; the name only labels the row
//
// Defaults of text rows may name the constants of core/service_addresses.h;
// the files that expand them include it.
#define KOVA_CONFIGURATION_SETTINGS(X)                                                             \
  /* Station */                                                                                    \
  X(text, forward, my_callsign, m_myCallsign, "MyCall", "", 0, 0, "callsign_line_edit")            \
  /* Decoding */                                                                                   \
  X(number, forward, ntrials, m_ntrials, "nTrials", 3, 1, 8, "sbNtrials")                          \
  X(number, forward, ntrials10, m_ntrials10, "nTrialsT10", 1, 1, 8, "sbNtrials10")                 \
  X(number, forward, ntrialsrxf10, m_ntrialsrxf10, "nTrialsRxFreqT10", 1, 1, 3, "sbNtrialsRXF10")  \
  X(number, forward, npreampass, m_npreampass, "nPreampass", 4, 2, 4, "sbNpreampass")              \
  X(number, forward, aggressive, m_aggressive, "Aggressive", 1, 1, 5, "sbAggressive")              \
  X(number, forward, harmonicsdepth, m_harmonicsdepth, "HarmonicsDecodingDepth", 0, 0, 4,          \
    "sbHarmonics")                                                                                 \
  X(number, forward, ntopfreq65, m_ntopfreq65, "TopFrequencyJT65", 2700, 100, 5000, "sbTopFreq")   \
  X(number, forward, nsingdecatt, m_nsingdecatt, "nSingleDecodeAttempts", 1, 1, 3,                 \
    "sbNsingdecatt")                                                                               \
  X(flag, forward, fmaskact, m_fmaskact, "FMaskDecoding", false, 0, 0, "fMask_check_box")          \
  X(flag, forward, decode_at_52s, m_decodeAt52s, "Decode52", false, 0, 0,                          \
    "decode_at_52s_check_box")                                                                     \
  /* Sequencing */                                                                                 \
  X(flag, forward, strictdirCQ, m_strictdirCQ, "StrictDirectionalCQ", false, 0, 0,                 \
    "strictDirCQ_checkBox")                                                                        \
  X(flag, forward, halttxreplyother, m_halttxreplyother, "SeqHaltTxReplyOther", false, 0, 0,       \
    "haltTxReplyOther_checkBox")                                                                   \
  X(own_flag, forward, wait_and_reply, m_waitAndReply, "WaitAndReply", false, 0, 0,                \
    "waitAndReply_check_box")                                                                      \
  /* Transmission and monitoring */                                                                \
  X(number, forward, id_interval, m_idInterval, "IDint", 0, 0, 99, "CW_id_interval_spin_box")      \
  X(strict_flag, forward, id_after_73, m_idAfter73, "After73", false, 0, 0,                        \
    "CW_id_after_73_check_box")                                                                    \
  X(strict_flag, forward, tx_QSY_allowed, m_txQSYAllowed, "TxQSYAllowed", false, 0, 0,             \
    "tx_QSY_check_box")                                                                            \
  X(number, forward, watchdog, m_watchdog, "TxWatchdogTimer", 6, 0, 999, "tx_watchdog_spin_box")   \
  X(number, forward, tunetimer, m_tunetimer, "TuneTimer", 30, 0, 300, "tune_timer_spin_box")       \
  X(flag, forward, TX_messages, m_txMessages, "Tx2QSO", true, 0, 0, "TX_messages_check_box")       \
  X(flag, forward, hide_TX_messages, m_hideTXMessages, "HideTxMessages", false, 0, 0,              \
    "hide_TX_messages_check_box")                                                                  \
  X(own_flag, forward, check_SWR, m_checkSWR, "CheckSWR", false, 0, 0, "check_SWR_check_box")      \
  X(strict_flag, forward, monitor_off_at_startup, m_monitorOffAtStartup, "MonitorOFF", false, 0,   \
    0, "monitor_off_check_box")                                                                    \
  X(flag, own, monitor_last_used, m_monitorLastUsed, "MonitorLastUsed", false, 0, 0,               \
    "monitor_last_used_check_box")                                                                 \
  /* Decoded-line display */                                                                       \
  X(flag, forward, insert_blank, m_insertBlank, "InsertBlank", true, 0, 0,                         \
    "insert_blank_check_box")                                                                      \
  X(flag, forward, countryName, m_countryName, "countryName", true, 0, 0, "countryName_check_box") \
  X(flag, forward, countryPrefix, m_countryPrefix, "countryPrefix", false, 0, 0,                   \
    "countryPrefix_check_box")                                                                     \
  X(flag, forward, countryNameTranslated, m_countryNameTranslated, "countryNameTranslated", false, \
    0, 0, "countryNameTranslated_check_box")                                                       \
  X(own_flag, forward, showDistance, m_showDistance, "ShowDistance", false, 0, 0,                  \
    "showDistance_check_box")                                                                      \
  X(own_flag, forward, showAzimuth, m_showAzimuth, "ShowAzimuth", false, 0, 0,                     \
    "showAzimuth_check_box")                                                                       \
  X(own_flag, forward, usStates, m_usStates, "ShowUSStates", true, 0, 0, "usStates_check_box")     \
  X(flag, forward, miles, m_miles, "Miles", false, 0, 0, "miles_check_box")                        \
  X(flag, forward, scroll, m_scroll, "Scroll", false, 0, 0, "scroll_check_box")                    \
  X(flag, forward, txtColor, m_txtColor, "txtColor", false, 0, 0, "txtColor_check_box")            \
  X(flag, forward, workedColor, m_workedColor, "workedColor", false, 0, 0,                         \
    "workedColor_check_box")                                                                       \
  X(flag, forward, workedStriked, m_workedStriked, "workedStriked", false, 0, 0,                   \
    "workedStriked_check_box")                                                                     \
  X(flag, forward, workedUnderlined, m_workedUnderlined, "workedUnderlined", true, 0, 0,           \
    "workedUnderlined_check_box")                                                                  \
  X(strict_flag, forward, workedDontShow, m_workedDontShow, "workedDontShow", false, 0, 0,         \
    "workedDontShow_check_box")                                                                    \
  X(flag, forward, newPotential, m_newPotential, "newPotential", false, 0, 0,                      \
    "newPotential_check_box")                                                                      \
  X(flag, forward, RR73Marker, m_rr73Marker, "73RR73Marker", true, 0, 0, "RR73_marker_check_box")  \
  X(flag, forward, redMarker, m_redMarker, "redMarker", true, 0, 0, "redMarker_check_box")         \
  X(flag, forward, blueMarker, m_blueMarker, "blueMarker", false, 0, 0, "blueMarker_check_box")    \
  X(flag, forward, hidehintMarker, m_hidehintMarker, "hidehintMarker", false, 0, 0,                \
    "hideHint_check_box")                                                                          \
  X(flag, forward, beepOnMyCall, m_beepOnMyCall, "BeepOnMyCall", false, 0, 0,                      \
    "beep_on_my_call_check_box")                                                                   \
  X(flag, forward, beepOnFirstMsg, m_beepOnFirstMsg, "BeepOnFirstMsg", false, 0, 0,                \
    "beep_on_firstMsg_check_box")                                                                  \
  X(flag, forward, clear_DX, m_clearDX, "ClearCallGrid", true, 0, 0, "clear_DX_check_box")         \
  X(flag, forward, clear_DX_exit, m_clearDXExit, "ClearCallGridExit", true, 0, 0,                  \
    "clear_DX_exit_check_box")                                                                     \
  /* Message filters */                                                                            \
  X(strict_flag, forward, hidefree, m_hidefree, "HideFreeMsgs", false, 0, 0, "HideFree_check_box") \
  X(flag, forward, hide2ndHash, m_hide2ndHash, "HideMsgsWith2ndCallAsHash", false, 0, 0,           \
    "Hide2ndHash_check_box")                                                                       \
  X(flag, forward, hideOwnContinent, m_hideOwnContinent, "HideMsgsWithOwnContinent", false, 0, 0,  \
    "HideOwnContinent_check_box")                                                                  \
  X(strict_flag, forward, showcq, m_showcq, "ShowCQMsgsOnly", false, 0, 0, "ShowCQ_check_box")     \
  X(strict_flag, forward, showcqrrr73, m_showcqrrr73, "ShowCQRRR73MsgsOnly", false, 0, 0,          \
    "ShowCQRRR73_check_box")                                                                       \
  X(strict_flag, forward, showcq73, m_showcq73, "ShowCQ73MsgsOnly", false, 0, 0,                   \
    "ShowCQ73_check_box")                                                                          \
  X(flag, forward, enableContent, m_enableContent, "EnableContent", false, 0, 0,                   \
    "enableContent_check_box")                                                                     \
  X(text, forward, content, m_content, "Content",                                                  \
    "AVI,CMD,GIF,HTML,HYBRID,IMAGE,JOINT,JPG,MP4,PHOTO", 0, 0, "content_line_edit")                \
  X(strict_flag, forward, enableCountryFilter, m_enableCountryFilter, "EnableCountryFilter",       \
    false, 0, 0, "enableCountryFilter_check_box")                                                  \
  X(text, forward, countries, m_countries, "CountryFilterList", "", 0, 0, "countries_line_edit")   \
  X(strict_flag, forward, enableCallsignFilter, m_enableCallsignFilter, "EnableCallsignFilter",    \
    false, 0, 0, "enableCallsignFilter_check_box")                                                 \
  X(text, forward, callsigns, m_callsigns, "CallsignFilterList", "", 0, 0, "callsigns_line_edit")  \
  /* The continents hidden; hideContinents() reports them together. */                             \
  X(strict_flag, none, hideAfrica, m_hideAfrica, "hideAfrica", false, 0, 0, "Africa_check_box")    \
  X(strict_flag, none, hideAntarctica, m_hideAntarctica, "hideAntarctica", false, 0, 0,            \
    "Antarctica_check_box")                                                                        \
  X(strict_flag, none, hideAsia, m_hideAsia, "hideAsia", false, 0, 0, "Asia_check_box")            \
  X(strict_flag, none, hideEurope, m_hideEurope, "hideEurope", false, 0, 0, "Europe_check_box")    \
  X(strict_flag, none, hideOceania, m_hideOceania, "hideOceania", false, 0, 0,                     \
    "Oceania_check_box")                                                                           \
  X(strict_flag, none, hideNAmerica, m_hideNAmerica, "hideNAmerica", false, 0, 0,                  \
    "NAmerica_check_box")                                                                          \
  X(strict_flag, none, hideSAmerica, m_hideSAmerica, "hideSAmerica", false, 0, 0,                  \
    "SAmerica_check_box")                                                                          \
  X(strict_flag, forward, callNotif, m_callNotif, "callsignLogFiltering", false, 0, 0,             \
    "callNotif_check_box")                                                                         \
  X(strict_flag, forward, gridNotif, m_gridNotif, "gridLogFiltering", false, 0, 0,                 \
    "gridNotif_check_box")                                                                         \
  /* Radio */                                                                                      \
  X(flag, forward, do_snr, m_doSnr, "CATRequestSNR", false, 0, 0, "S_meter_check_box")             \
  X(flag, forward, do_pwr, m_doPwr, "CATRequestPower", false, 0, 0, "output_power_check_box")      \
  X(flag, forward, rig_power, m_rigPower, "RigPower", false, 0, 0, "rig_power_check_box")          \
  X(flag, forward, rig_ptt_share, m_rigPttShare, "RigShare_ptt", false, 0, 0,                      \
    "rig_ptt_share_check_box")                                                                     \
  X(flag, forward, tci_audio, m_tciAudio, "TCIAudio", false, 0, 0, "tci_audio_check_box")          \
  X(strict_flag, forward, pwrBandTxMemory, m_pwrBandTxMemory, "pwrBandTxMemory", true, 0, 0,       \
    "checkBoxPwrBandTxMemory")                                                                     \
  X(strict_flag, forward, pwrBandTuneMemory, m_pwrBandTuneMemory, "pwrBandTuneMemory", true, 0, 0, \
    "checkBoxPwrBandTuneMemory")                                                                   \
  /* Network companions and reporting */                                                           \
  X(text, forward, udp_server_name, m_udpServerName, "UDPServer", "127.0.0.1", 0, 0,               \
    "udp_server_line_edit")                                                                        \
  X(port, forward, udp_server_port, m_udpServerPort, "UDPServerPort", 2237, 0, 65535,              \
    "udp_server_port_spin_box")                                                                    \
  X(text, forward, udp2_server_name, m_udp2ServerName, "UDP2Server", "127.0.0.1", 0, 0,            \
    "udp2_server_line_edit")                                                                       \
  X(port, forward, udp2_server_port, m_udp2ServerPort, "UDP2ServerPort", 2333, 0, 65535,           \
    "udp2_server_port_spin_box")                                                                   \
  X(text, forward, tcp_server_name, m_tcpServerName, "TCPServer", "127.0.0.1", 0, 0,               \
    "tcp_server_line_edit")                                                                        \
  X(port, forward, tcp_server_port, m_tcpServerPort, "TCPServerPort", 52001, 0, 65535,             \
    "tcp_server_port_spin_box")                                                                    \
  X(flag, forward, accept_udp_requests, m_acceptUdpRequests, "AcceptUDPRequests", false, 0, 0,     \
    "accept_udp_requests_check_box")                                                               \
  X(strict_flag, forward, enable_udp1_adif_sending, m_enableUdp1AdifSending,                       \
    "EnableUDP1adifSending", true, 0, 0, "udp1_adif_enable_check_box")                             \
  X(strict_flag, forward, enable_udp2_broadcast, m_enableUdp2Broadcast, "EnableUDP2adifBroadcast", \
    false, 0, 0, "udp2_enable_check_box")                                                          \
  X(strict_flag, forward, enable_tcp_connection, m_enableTcpConnection, "EnableTCPConnection",     \
    false, 0, 0, "TCP_checkBox")                                                                   \
  X(flag, forward, udpWindowToFront, m_udpWindowToFront, "udpWindowToFront", false, 0, 0,          \
    "udpWindowToFront")                                                                            \
  X(flag, forward, udpWindowRestore, m_udpWindowRestore, "udpWindowRestore", false, 0, 0,          \
    "udpWindowRestore")                                                                            \
  X(strict_flag, forward, filterUDP, m_filterUDP, "ApplyFiltersToUDPmessages", false, 0, 0,        \
    "filterUDP_check_box")                                                                         \
  X(flag, forward, prevent_spotting_false, m_preventSpottingFalse, "preventFalseUDPspots", false,  \
    0, 0, "preventFalseUDP_check_box")                                                             \
  X(flag, own, spot_to_psk_reporter, m_spotToPskReporter, "PSKReporter", true, 0, 0,               \
    "psk_reporter_check_box")                                                                      \
  X(flag, forward, spot_to_dxsummit, m_spotToDxsummit, "AllowSpotsDXSummit", false, 0, 0,          \
    "dxsummit_check_box")                                                                          \
  X(text, forward, eqsl_username, m_eqslUsername, "EQSLUser", "", 0, 0, "eqsluser_edit")           \
  X(text, forward, eqsl_nickname, m_eqslNickname, "EQSLNick", "", 0, 0, "eqslnick_edit")           \
  /* The services' addresses, for a mirror or a stand-in. */                                       \
  X(text, own, psk_reporter_host, m_pskReporterHost, "PSKReporterHost",                            \
    service_addresses::psk_reporter_host, 0, 0, "")                                                \
  X(text, own, wsprnet_url, m_wsprnetUrl, "WSPRnetURL", service_addresses::wsprnet_base_url, 0, 0, \
    "")                                                                                            \
  X(text, own, eqsl_url, m_eqslUrl, "EQSLURL", service_addresses::eqsl_base_url, 0, 0, "")         \
  X(text, own, dx_spot_url, m_dxSpotUrl, "DXSpotURL", service_addresses::dx_spot_base_url, 0, 0,   \
    "")                                                                                            \
  /* Logging */                                                                                    \
  X(flag, forward, write_decoded, m_writeDecoded, "WriteDecodedALLTXT", true, 0, 0,                \
    "write_decoded_check_box")                                                                     \
  X(flag, forward, write_decoded_debug, m_writeDecodedDebug, "WriteDecodedDebugALLTXT", false, 0,  \
    0, "write_decoded_debug_check_box")                                                            \
  X(flag, forward, prompt_to_log, m_promptToLog, "PromptToLog", false, 0, 0,                       \
    "prompt_to_log_check_box")                                                                     \
  X(flag, forward, autolog, m_autolog, "AutoQSOLogging", true, 0, 0, "autolog_check_box")          \
  X(flag, forward, log_as_RTTY, m_logAsRTTY, "toRTTY", false, 0, 0, "log_as_RTTY_check_box")       \
  X(flag, forward, report_in_comments, m_reportInComments, "dBtoComments", true, 0, 0,             \
    "report_in_comments_check_box")                                                                \
  X(flag, forward, distance_in_comments, m_distanceInComments, "distanceToComments", true, 0, 0,   \
    "distance_in_comments_check_box")                                                              \
  /* Band schedule */                                                                              \
  X(flag, forward, usesched, m_usesched, "UseSchedBands", false, 0, 0, "UseSched_check_box")       \
  /* Special activity: whether the operator's own options are saved. */                            \
  X(flag, none, special_op_saved, m_savedOwnValid, "SpecialOpSaved", false, 0, 0, "")

// The settings with a rule of their own (a unit, a default taken from
// another setting, an enumeration stored by name, a device, a secret, a
// list): one row each with its key and the object name of the dialog's
// control that edits it (some controls edit more than one). The reader and
// the writer name the key through the row and apply the rule themselves.
//
// KOVA_CONFIGURATION_RULED_SETTINGS(X) calls X(name, key, control).
#define KOVA_CONFIGURATION_RULED_SETTINGS(X)                                                       \
  X(my_grid, "MyGrid", "grid_line_edit")                                                           \
  X(time_from, "timeFromLogFiltering", "logTime_line_edit")                                        \
  X(tx_delay, "TxDelayInt", "sbTxDelay")                                                           \
  X(rig_power_off, "RigPower_off", "rig_power_off_check_box")                                      \
  X(other_messages_marker, "OtherStandardMessagesMarker", "otherMessagesMarker_check_box")         \
  X(eqsl_send, "EQSLSend", "eqsl_check_box")                                                       \
  X(eqsl_passwd, "EQSLPasswd", "eqslpasswd_edit")                                                  \
  X(save_dir, "SaveDir", "save_path_display_label")                                                \
  X(font, "Font", "font_push_button")                                                              \
  X(decoded_text_font, "DecodedTextFont", "decoded_text_font_push_button")                         \
  X(sound_in_name, "SoundInName", "sound_input_combo_box")                                         \
  X(sound_out_name, "SoundOutName", "sound_output_combo_box")                                      \
  X(audio_input_channel, "AudioInputChannel", "sound_input_channel_combo_box")                     \
  X(audio_output_channel, "AudioOutputChannel", "sound_output_channel_combo_box")                  \
  X(type_2_msg_gen, "Type2MsgGen", "type_2_msg_gen_combo_box")                                     \
  X(region, "Region", "region_combo_box")                                                          \
  X(macros, "Macros", "macros_list_view")                                                          \
  X(special_op_activity, "SpecialOpActivity", "")                                                  \
  X(calibration_intercept, "CalibrationIntercept", "calibration_intercept_spin_box")               \
  X(calibration_slope_ppm, "CalibrationSlopePPM", "calibration_slope_ppm_spin_box")                \
  X(rig, "Rig", "rig_combo_box")                                                                   \
  X(cat_serial_port, "CATSerialPort", "CAT_port_combo_box")                                        \
  X(cat_network_port, "CATNetworkPort", "CAT_port_combo_box")                                      \
  X(cat_usb_port, "CATUSBPort", "CAT_port_combo_box")                                              \
  X(cat_tci_port, "CATTCIPort", "CAT_port_combo_box")                                              \
  X(cat_serial_rate, "CATSerialRate", "CAT_serial_baud_combo_box")                                 \
  X(cat_data_bits, "CATDataBits", "CAT_data_bits_button_group")                                    \
  X(cat_stop_bits, "CATStopBits", "CAT_stop_bits_button_group")                                    \
  X(cat_handshake, "CATHandshake", "CAT_handshake_button_group")                                   \
  X(cat_force_dtr, "CATForceDTR", "force_DTR_combo_box")                                           \
  X(dtr, "DTR", "force_DTR_combo_box")                                                             \
  X(cat_force_rts, "CATForceRTS", "force_RTS_combo_box")                                           \
  X(rts, "RTS", "force_RTS_combo_box")                                                             \
  X(ptt_method, "PTTMethod", "PTT_method_button_group")                                            \
  X(tx_audio_source, "TXAudioSource", "TX_audio_source_button_group")                              \
  X(split_mode, "SplitMode", "split_mode_button_group")                                            \
  X(ptt_port, "PTTport", "PTT_port_combo_box")                                                     \
  X(polling, "Polling", "CAT_poll_interval_spin_box")                                              \
  X(data_mode, "DataMode", "TX_mode_button_group")

// Accessors that read one place of a live table held by Configuration::impl
// (the tiers, counters, false-decode marks, colours and the schedule, whose
// keys are in settings/tiers.h, settings/colours.h and the reader).
//
// KOVA_CONFIGURATION_VIEWS(X) calls X(type, accessor, expression), where
// expression reads the value from the impl.
#define KOVA_CONFIGURATION_VIEWS(X)                                                                \
  /* Sequencing counters */                                                                        \
  X(int, nAnswerCQCounter, m_counterLimit[0])                                                      \
  X(int, nAnswerInCallCounter, m_counterLimit[1])                                                  \
  X(int, nSentRReportCounter, m_counterLimit[2])                                                   \
  X(int, nSentRR7373Counter, m_counterLimit[3])                                                    \
  X(bool, answerCQCount, m_counterSwitch[0])                                                       \
  X(bool, answerInCallCount, m_counterSwitch[1])                                                   \
  X(bool, sentRReportCount, m_counterSwitch[2])                                                    \
  X(bool, sentRR7373Count, m_counterSwitch[3])                                                     \
  /* Highlight colours; the dark twin while dark style is on. */                                   \
  X(QColor, color_CQ, live_color("colorCQ"))                                                       \
  X(QColor, color_MyCall, live_color("colorMyCall"))                                               \
  X(QColor, color_TxMsg, live_color("colorTxMsg"))                                                 \
  X(QColor, color_StandardCall, live_color("colorStandardCall"))                                   \
  X(QColor, color_WorkedCall, live_color("colorWorkedCall"))                                       \
  X(QColor, color_NewCQZ, live_color("colorNewCQZ"))                                               \
  X(QColor, color_NewCQZBand, live_color("colorNewCQZBand"))                                       \
  X(QColor, color_NewITUZ, live_color("colorNewITUZ"))                                             \
  X(QColor, color_NewITUZBand, live_color("colorNewITUZBand"))                                     \
  X(QColor, color_NewDXCC, live_color("colorNewDXCC"))                                             \
  X(QColor, color_NewDXCCBand, live_color("colorNewDXCCBand"))                                     \
  X(QColor, color_NewState, live_color("colorNewState"))                                           \
  X(QColor, color_NewStateBand, live_color("colorNewStateBand"))                                   \
  X(QColor, color_NewGrid, live_color("colorNewGrid"))                                             \
  X(QColor, color_NewGridBand, live_color("colorNewGridBand"))                                     \
  X(QColor, color_NewPx, live_color("colorNewPx"))                                                 \
  X(QColor, color_NewPxBand, live_color("colorNewPxBand"))                                         \
  X(QColor, color_NewCall, live_color("colorNewCall"))                                             \
  X(QColor, color_NewCallBand, live_color("colorNewCallBand"))                                     \
  /* Doubtful-decode marks */                                                                      \
  X(bool, phantomDecodeGridMark, m_phantom[0])                                                     \
  X(bool, phantomDecodeGridNoAnswer, m_phantom[1])                                                 \
  X(bool, phantomDecodeRoverMark, m_phantom[2])                                                    \
  X(bool, phantomDecodeRoverNoAnswer, m_phantom[3])                                                \
  X(bool, phantomDecodePortableMark, m_phantom[4])                                                 \
  X(bool, phantomDecodeWhereMark, m_phantom[5])                                                    \
  /* Worked-before tiers */                                                                        \
  X(bool, newCQZ, m_tierLive[impl::cqz][impl::plain])                                              \
  X(bool, newCQZBand, m_tierLive[impl::cqz][impl::band])                                           \
  X(bool, newCQZBandMode, m_tierLive[impl::cqz][impl::band_mode])                                  \
  X(bool, beepOnNewCQZ, m_tierLive[impl::cqz][impl::beep])                                         \
  X(bool, newITUZ, m_tierLive[impl::ituz][impl::plain])                                            \
  X(bool, newITUZBand, m_tierLive[impl::ituz][impl::band])                                         \
  X(bool, newITUZBandMode, m_tierLive[impl::ituz][impl::band_mode])                                \
  X(bool, beepOnNewITUZ, m_tierLive[impl::ituz][impl::beep])                                       \
  X(bool, newDXCC, m_tierLive[impl::dxcc][impl::plain])                                            \
  X(bool, newDXCCBand, m_tierLive[impl::dxcc][impl::band])                                         \
  X(bool, newDXCCBandMode, m_tierLive[impl::dxcc][impl::band_mode])                                \
  X(bool, beepOnNewDXCC, m_tierLive[impl::dxcc][impl::beep])                                       \
  X(bool, newState, m_tierLive[impl::state][impl::plain])                                          \
  X(bool, newStateBand, m_tierLive[impl::state][impl::band])                                       \
  X(bool, newStateBandMode, m_tierLive[impl::state][impl::band_mode])                              \
  X(bool, beepOnNewState, m_tierLive[impl::state][impl::beep])                                     \
  X(bool, newCall, m_tierLive[impl::call][impl::plain])                                            \
  X(bool, newCallBand, m_tierLive[impl::call][impl::band])                                         \
  X(bool, newCallBandMode, m_tierLive[impl::call][impl::band_mode])                                \
  X(bool, beepOnNewCall, m_tierLive[impl::call][impl::beep])                                       \
  X(bool, newPx, m_tierLive[impl::px][impl::plain])                                                \
  X(bool, newPxBand, m_tierLive[impl::px][impl::band])                                             \
  X(bool, newPxBandMode, m_tierLive[impl::px][impl::band_mode])                                    \
  X(bool, beepOnNewPx, m_tierLive[impl::px][impl::beep])                                           \
  X(bool, newGrid, m_tierLive[impl::grid][impl::plain])                                            \
  X(bool, newGridBand, m_tierLive[impl::grid][impl::band])                                         \
  X(bool, newGridBandMode, m_tierLive[impl::grid][impl::band_mode])                                \
  X(bool, beepOnNewGrid, m_tierLive[impl::grid][impl::beep])                                       \
  /* Band schedule, slots 1-5 */                                                                   \
  X(QString, sched_hh_1, m_schedHh[0])                                                             \
  X(QString, sched_hh_2, m_schedHh[1])                                                             \
  X(QString, sched_hh_3, m_schedHh[2])                                                             \
  X(QString, sched_hh_4, m_schedHh[3])                                                             \
  X(QString, sched_hh_5, m_schedHh[4])                                                             \
  X(QString, sched_mm_1, m_schedMm[0])                                                             \
  X(QString, sched_mm_2, m_schedMm[1])                                                             \
  X(QString, sched_mm_3, m_schedMm[2])                                                             \
  X(QString, sched_mm_4, m_schedMm[3])                                                             \
  X(QString, sched_mm_5, m_schedMm[4])                                                             \
  X(QString, sched_band_1, m_schedBand[0])                                                         \
  X(QString, sched_band_2, m_schedBand[1])                                                         \
  X(QString, sched_band_3, m_schedBand[2])                                                         \
  X(QString, sched_band_4, m_schedBand[3])                                                         \
  X(QString, sched_band_5, m_schedBand[4])                                                         \
  X(bool, sched_mix_1, m_schedMix[0])                                                              \
  X(bool, sched_mix_2, m_schedMix[1])                                                              \
  X(bool, sched_mix_3, m_schedMix[2])                                                              \
  X(bool, sched_mix_4, m_schedMix[3])                                                              \
  X(bool, sched_mix_5, m_schedMix[4])

// The key and control of a ruled setting, by name: setting_keys::tx_delay.key.
namespace setting_keys
{
  struct Key
  {
    char const *key;
    char const *control;  // empty where no control of the dialog edits it
  };
#define KOVA_SETTING_KEY(name, key, control) inline constexpr Key name {key, control};
  KOVA_CONFIGURATION_RULED_SETTINGS(KOVA_SETTING_KEY)
#undef KOVA_SETTING_KEY
}

// The C++ type of each kind.
#define KOVA_SETTING_TYPE_flag bool
#define KOVA_SETTING_TYPE_strict_flag bool
#define KOVA_SETTING_TYPE_own_flag bool
#define KOVA_SETTING_TYPE_number int
#define KOVA_SETTING_TYPE_text QString
#define KOVA_SETTING_TYPE_port quint16
#define KOVA_SETTING_TYPE(kind) KOVA_SETTING_TYPE_##kind

// The accessor declaration of a row, or nothing.
#define KOVA_SETTING_DECLARE_forward(kind, accessor) KOVA_SETTING_TYPE(kind) accessor() const;
#define KOVA_SETTING_DECLARE_own(kind, accessor)
#define KOVA_SETTING_DECLARE_none(kind, accessor)
#define KOVA_SETTING_DECLARE(kind, access, accessor, member, key, default_value, low, high,        \
                             control)                                                              \
  KOVA_SETTING_DECLARE_##access(kind, accessor)
#define KOVA_SETTING_VIEW_DECLARE(type, accessor, expression) type accessor() const;

// The live member of a row.
#define KOVA_SETTING_MEMBER(kind, access, accessor, member, key, default_value, low, high,         \
                            control)                                                               \
  KOVA_SETTING_TYPE(kind) member {};

#endif
