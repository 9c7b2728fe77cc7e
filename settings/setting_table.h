// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_SETTING_TABLE_H
#define KOVA_SETTINGS_SETTING_TABLE_H

// Every option of the program is one row of an option table, and both
// tables of options share one row format:
//
//   X(kind, access, name, member, key, default, low, high, fallback, shown,
//     reader)
//
// kind      how the value is held, read and written (below)
// access    how the value is reached: `forward`, `own` and `none` on
//           Configuration (below); `field` for a field `name` of the main
//           window's record (mainwindow/cycle/window_settings.h)
// name      the name readers use: the accessor, or the record's field
// member    where the live value is held (the record's field is `name`)
// key       the key in the settings file
// default   the value of a missing key
// low, high the range of a number
// fallback  the value that replaces a stored number out of range
// shown     the object name of what shows and edits the value: a control of
//           the settings dialog, a menu action or a widget of the window; ""
//           where nothing shows it
// reader    who acts on the value: the file name (without extension) of the
//           reader's source; `mainwindow` for the main window's own files.
//           tools/check_options.py fails when the reader's source does not
//           read the row, so that an option nothing reads cannot be added,
//           and when `shown` names an object that no form (.ui) has.
//
// This table holds the settings of the group "Configuration" that are one
// value under one key. Everything that walks over them is expanded from the
// rows: the members, the accessors and their bodies, and the rows of
// store_keys that reading and writing the file go through; the dialog binds
// its controls through the rows' `shown`, and the decode panes' settings
// (decodes/displaysettings.h) are the rows whose reader is `displaytext`.
// The window's tables live with the window (the settings library is below
// it) and are read and written by the same kinds of rule.
//
// kind: how the value is held, read and written
//   flag         bool; anything the settings library reads as a bool
//   strict_flag  bool; only the texts "true" and "false" count
//   own_flag     bool, kept in the own subgroup (contest_profile::own_key)
//   number       int in [low, high]; outside it, or no number, the fallback
//                (the default, in this table)
//   text         QString, as stored
//   port         quint16; outside 0..65535 the default
// access: whether Configuration gets its accessor from the row
//   forward  `name() const` returns the member
//   own      the accessor of that name is written by hand (it adds a rule)
//   none     no accessor; the name only labels the row
//
// Defaults of text rows may name the constants of core/service_addresses.h;
// the files that expand them include it.
#define KOVA_CONFIGURATION_SETTINGS(X)                                                             \
  /* Station */                                                                                    \
  X(text, forward, my_callsign, m_myCallsign, "MyCall", "", 0, 0, "", "callsign_line_edit",        \
    displaytext)                                                                                   \
  /* Decoding */                                                                                   \
  X(number, forward, ntrials, m_ntrials, "nTrials", 3, 1, 8, 3, "sbNtrials", decoder_session)      \
  X(number, forward, ntrials10, m_ntrials10, "nTrialsT10", 1, 1, 8, 1, "sbNtrials10",              \
    decoder_session)                                                                               \
  X(number, forward, ntrialsrxf10, m_ntrialsrxf10, "nTrialsRxFreqT10", 1, 1, 3, 1,                 \
    "sbNtrialsRXF10", decoder_session)                                                             \
  X(number, forward, npreampass, m_npreampass, "nPreampass", 4, 2, 4, 4, "sbNpreampass",           \
    decoder_session)                                                                               \
  X(number, forward, aggressive, m_aggressive, "Aggressive", 1, 1, 5, 1, "sbAggressive",           \
    decoder_session)                                                                               \
  X(number, forward, harmonicsdepth, m_harmonicsdepth, "HarmonicsDecodingDepth", 0, 0, 4, 0,       \
    "sbHarmonics", decoder_session)                                                                \
  X(number, forward, ntopfreq65, m_ntopfreq65, "TopFrequencyJT65", 2700, 100, 5000, 2700,          \
    "sbTopFreq", transmit_control)                                                                 \
  X(number, forward, nsingdecatt, m_nsingdecatt, "nSingleDecodeAttempts", 1, 1, 3, 1,              \
    "sbNsingdecatt", decoder_session)                                                              \
  X(flag, forward, fmaskact, m_fmaskact, "FMaskDecoding", false, 0, 0, false, "fMask_check_box",   \
    decoder_session)                                                                               \
  X(flag, forward, decode_at_52s, m_decodeAt52s, "Decode52", false, 0, 0, false,                   \
    "decode_at_52s_check_box", receive_control)                                                    \
  /* Sequencing */                                                                                 \
  X(flag, forward, strictdirCQ, m_strictdirCQ, "StrictDirectionalCQ", false, 0, 0, false,          \
    "strictDirCQ_checkBox", sequencer)                                                             \
  X(flag, forward, halttxreplyother, m_halttxreplyother, "SeqHaltTxReplyOther", false, 0, 0,       \
    false, "haltTxReplyOther_checkBox", transmit_control)                                          \
  X(own_flag, forward, wait_and_reply, m_waitAndReply, "WaitAndReply", false, 0, 0, false,         \
    "waitAndReply_check_box", automation)                                                          \
  /* Transmission and monitoring */                                                                \
  X(number, forward, id_interval, m_idInterval, "IDint", 0, 0, 99, 0, "CW_id_interval_spin_box",   \
    transmit_control)                                                                              \
  X(strict_flag, forward, id_after_73, m_idAfter73, "After73", false, 0, 0, false,                 \
    "CW_id_after_73_check_box", transmit_control)                                                  \
  X(strict_flag, forward, tx_QSY_allowed, m_txQSYAllowed, "TxQSYAllowed", false, 0, 0, false,      \
    "tx_QSY_check_box", transmit_control)                                                          \
  X(number, forward, watchdog, m_watchdog, "TxWatchdogTimer", 6, 0, 999, 6,                        \
    "tx_watchdog_spin_box", transmit_control)                                                      \
  X(number, forward, tunetimer, m_tunetimer, "TuneTimer", 30, 0, 300, 30, "tune_timer_spin_box",   \
    transmit_control)                                                                              \
  X(flag, forward, TX_messages, m_txMessages, "Tx2QSO", true, 0, 0, true, "TX_messages_check_box", \
    transmit_control)                                                                              \
  X(flag, forward, hide_TX_messages, m_hideTXMessages, "HideTxMessages", false, 0, 0, false,       \
    "hide_TX_messages_check_box", displaytext)                                                     \
  X(own_flag, forward, check_SWR, m_checkSWR, "CheckSWR", false, 0, 0, false,                      \
    "check_SWR_check_box", transmit_control)                                                       \
  X(strict_flag, forward, monitor_off_at_startup, m_monitorOffAtStartup, "MonitorOFF", false, 0,   \
    0, false, "monitor_off_check_box", dial_control)                                               \
  X(flag, own, monitor_last_used, m_monitorLastUsed, "MonitorLastUsed", false, 0, 0, false,        \
    "monitor_last_used_check_box", receive_control)                                                \
  /* Decoded-line display */                                                                       \
  X(flag, forward, insert_blank, m_insertBlank, "InsertBlank", true, 0, 0, true,                   \
    "insert_blank_check_box", decoder_session)                                                     \
  X(flag, forward, countryName, m_countryName, "countryName", true, 0, 0, true,                    \
    "countryName_check_box", displaytext)                                                          \
  X(flag, forward, countryPrefix, m_countryPrefix, "countryPrefix", false, 0, 0, false,            \
    "countryPrefix_check_box", displaytext)                                                        \
  X(flag, forward, countryNameTranslated, m_countryNameTranslated, "countryNameTranslated", false, \
    0, 0, false, "countryNameTranslated_check_box", logging_control)                               \
  X(own_flag, forward, showDistance, m_showDistance, "ShowDistance", false, 0, 0, false,           \
    "showDistance_check_box", displaytext)                                                         \
  X(own_flag, forward, showAzimuth, m_showAzimuth, "ShowAzimuth", false, 0, 0, false,              \
    "showAzimuth_check_box", displaytext)                                                          \
  X(own_flag, forward, usStates, m_usStates, "ShowUSStates", true, 0, 0, true,                     \
    "usStates_check_box", displaytext)                                                             \
  X(flag, forward, miles, m_miles, "Miles", false, 0, 0, false, "miles_check_box", displaytext)    \
  X(flag, forward, scroll, m_scroll, "Scroll", false, 0, 0, false, "scroll_check_box",             \
    displaytext)                                                                                   \
  X(flag, forward, txtColor, m_txtColor, "txtColor", false, 0, 0, false, "txtColor_check_box",     \
    displaytext)                                                                                   \
  X(flag, forward, workedColor, m_workedColor, "workedColor", false, 0, 0, false,                  \
    "workedColor_check_box", displaytext)                                                          \
  X(flag, forward, workedStriked, m_workedStriked, "workedStriked", false, 0, 0, false,            \
    "workedStriked_check_box", displaytext)                                                        \
  X(flag, forward, workedUnderlined, m_workedUnderlined, "workedUnderlined", true, 0, 0, true,     \
    "workedUnderlined_check_box", displaytext)                                                     \
  X(strict_flag, forward, workedDontShow, m_workedDontShow, "workedDontShow", false, 0, 0, false,  \
    "workedDontShow_check_box", displaytext)                                                       \
  X(flag, forward, newPotential, m_newPotential, "newPotential", false, 0, 0, false,               \
    "newPotential_check_box", displaytext)                                                         \
  X(flag, forward, RR73Marker, m_rr73Marker, "73RR73Marker", true, 0, 0, true,                     \
    "RR73_marker_check_box", displaytext)                                                          \
  X(flag, forward, redMarker, m_redMarker, "redMarker", true, 0, 0, true, "redMarker_check_box",   \
    displaytext)                                                                                   \
  X(flag, forward, blueMarker, m_blueMarker, "blueMarker", false, 0, 0, false,                     \
    "blueMarker_check_box", displaytext)                                                           \
  X(flag, forward, hidehintMarker, m_hidehintMarker, "hidehintMarker", false, 0, 0, false,         \
    "hideHint_check_box", displaytext)                                                             \
  X(flag, forward, beepOnMyCall, m_beepOnMyCall, "BeepOnMyCall", false, 0, 0, false,               \
    "beep_on_my_call_check_box", displaytext)                                                      \
  X(flag, forward, beepOnFirstMsg, m_beepOnFirstMsg, "BeepOnFirstMsg", false, 0, 0, false,         \
    "beep_on_firstMsg_check_box", decoder_session)                                                 \
  X(flag, forward, clear_DX, m_clearDX, "ClearCallGrid", true, 0, 0, true, "clear_DX_check_box",   \
    sequencer)                                                                                     \
  X(flag, forward, clear_DX_exit, m_clearDXExit, "ClearCallGridExit", true, 0, 0, true,            \
    "clear_DX_exit_check_box", mainwindow)                                                         \
  /* Message filters */                                                                            \
  X(strict_flag, forward, hidefree, m_hidefree, "HideFreeMsgs", false, 0, 0, false,                \
    "HideFree_check_box", displaytext)                                                             \
  X(flag, forward, hide2ndHash, m_hide2ndHash, "HideMsgsWith2ndCallAsHash", false, 0, 0, false,    \
    "Hide2ndHash_check_box", decoder_session)                                                      \
  X(flag, forward, hideOwnContinent, m_hideOwnContinent, "HideMsgsWithOwnContinent", false, 0, 0,  \
    false, "HideOwnContinent_check_box", displaytext)                                              \
  X(strict_flag, forward, showcq, m_showcq, "ShowCQMsgsOnly", false, 0, 0, false,                  \
    "ShowCQ_check_box", displaytext)                                                               \
  X(strict_flag, forward, showcqrrr73, m_showcqrrr73, "ShowCQRRR73MsgsOnly", false, 0, 0, false,   \
    "ShowCQRRR73_check_box", displaytext)                                                          \
  X(strict_flag, forward, showcq73, m_showcq73, "ShowCQ73MsgsOnly", false, 0, 0, false,            \
    "ShowCQ73_check_box", displaytext)                                                             \
  X(flag, forward, enableContent, m_enableContent, "EnableContent", false, 0, 0, false,            \
    "enableContent_check_box", decoder_session)                                                    \
  X(text, forward, content, m_content, "Content",                                                  \
    "AVI,CMD,GIF,HTML,HYBRID,IMAGE,JOINT,JPG,MP4,PHOTO", 0, 0,                                     \
    "AVI,CMD,GIF,HTML,HYBRID,IMAGE,JOINT,JPG,MP4,PHOTO", "content_line_edit", decoder_session)     \
  X(strict_flag, forward, enableCountryFilter, m_enableCountryFilter, "EnableCountryFilter",       \
    false, 0, 0, false, "enableCountryFilter_check_box", displaytext)                              \
  X(text, forward, countries, m_countries, "CountryFilterList", "", 0, 0, "",                      \
    "countries_line_edit", displaytext)                                                            \
  X(strict_flag, forward, enableCallsignFilter, m_enableCallsignFilter, "EnableCallsignFilter",    \
    false, 0, 0, false, "enableCallsignFilter_check_box", displaytext)                             \
  X(text, forward, callsigns, m_callsigns, "CallsignFilterList", "", 0, 0, "",                     \
    "callsigns_line_edit", displaytext)                                                            \
  /* The continents hidden; hideContinents() reports them together. */                             \
  X(strict_flag, none, hideAfrica, m_hideAfrica, "hideAfrica", false, 0, 0, false,                 \
    "Africa_check_box", store_keys)                                                                \
  X(strict_flag, none, hideAntarctica, m_hideAntarctica, "hideAntarctica", false, 0, 0, false,     \
    "Antarctica_check_box", store_keys)                                                            \
  X(strict_flag, none, hideAsia, m_hideAsia, "hideAsia", false, 0, 0, false, "Asia_check_box",     \
    store_keys)                                                                                    \
  X(strict_flag, none, hideEurope, m_hideEurope, "hideEurope", false, 0, 0, false,                 \
    "Europe_check_box", store_keys)                                                                \
  X(strict_flag, none, hideOceania, m_hideOceania, "hideOceania", false, 0, 0, false,              \
    "Oceania_check_box", store_keys)                                                               \
  X(strict_flag, none, hideNAmerica, m_hideNAmerica, "hideNAmerica", false, 0, 0, false,           \
    "NAmerica_check_box", store_keys)                                                              \
  X(strict_flag, none, hideSAmerica, m_hideSAmerica, "hideSAmerica", false, 0, 0, false,           \
    "SAmerica_check_box", store_keys)                                                              \
  X(strict_flag, forward, callNotif, m_callNotif, "callsignLogFiltering", false, 0, 0, false,      \
    "callNotif_check_box", contest_session)                                                        \
  X(strict_flag, forward, gridNotif, m_gridNotif, "gridLogFiltering", false, 0, 0, false,          \
    "gridNotif_check_box", contest_session)                                                        \
  /* Radio */                                                                                      \
  X(flag, forward, do_snr, m_doSnr, "CATRequestSNR", false, 0, 0, false, "S_meter_check_box",      \
    dial_control)                                                                                  \
  X(flag, forward, do_pwr, m_doPwr, "CATRequestPower", false, 0, 0, false,                         \
    "output_power_check_box", dial_control)                                                        \
  X(flag, forward, rig_power, m_rigPower, "RigPower", false, 0, 0, false, "rig_power_check_box",   \
    configuration_rig)                                                                             \
  X(flag, forward, rig_ptt_share, m_rigPttShare, "RigShare_ptt", false, 0, 0, false,               \
    "rig_ptt_share_check_box", configuration_rig)                                                  \
  X(flag, forward, tci_audio, m_tciAudio, "TCIAudio", false, 0, 0, false, "tci_audio_check_box",   \
    mainwindow)                                                                                    \
  X(strict_flag, forward, pwrBandTxMemory, m_pwrBandTxMemory, "pwrBandTxMemory", true, 0, 0, true, \
    "checkBoxPwrBandTxMemory", transmit_control)                                                   \
  X(strict_flag, forward, pwrBandTuneMemory, m_pwrBandTuneMemory, "pwrBandTuneMemory", true, 0, 0, \
    true, "checkBoxPwrBandTuneMemory", transmit_control)                                           \
  /* Network companions and reporting */                                                           \
  X(text, forward, udp_server_name, m_udpServerName, "UDPServer", "127.0.0.1", 0, 0, "127.0.0.1",  \
    "udp_server_line_edit", companions)                                                            \
  X(port, forward, udp_server_port, m_udpServerPort, "UDPServerPort", 2237, 0, 65535, 2237,        \
    "udp_server_port_spin_box", companions)                                                        \
  X(text, forward, udp2_server_name, m_udp2ServerName, "UDP2Server", "127.0.0.1", 0, 0,            \
    "127.0.0.1", "udp2_server_line_edit", logging_control)                                         \
  X(port, forward, udp2_server_port, m_udp2ServerPort, "UDP2ServerPort", 2333, 0, 65535, 2333,     \
    "udp2_server_port_spin_box", logging_control)                                                  \
  X(text, forward, tcp_server_name, m_tcpServerName, "TCPServer", "127.0.0.1", 0, 0, "127.0.0.1",  \
    "tcp_server_line_edit", logqso)                                                                \
  X(port, forward, tcp_server_port, m_tcpServerPort, "TCPServerPort", 52001, 0, 65535, 52001,      \
    "tcp_server_port_spin_box", logqso)                                                            \
  X(flag, forward, accept_udp_requests, m_acceptUdpRequests, "AcceptUDPRequests", false, 0, 0,     \
    false, "accept_udp_requests_check_box", reply_control)                                         \
  X(strict_flag, forward, enable_udp1_adif_sending, m_enableUdp1AdifSending,                       \
    "EnableUDP1adifSending", true, 0, 0, true, "udp1_adif_enable_check_box", logging_control)      \
  X(strict_flag, forward, enable_udp2_broadcast, m_enableUdp2Broadcast, "EnableUDP2adifBroadcast", \
    false, 0, 0, false, "udp2_enable_check_box", logging_control)                                  \
  X(strict_flag, forward, enable_tcp_connection, m_enableTcpConnection, "EnableTCPConnection",     \
    false, 0, 0, false, "TCP_checkBox", logqso)                                                    \
  X(flag, forward, udpWindowToFront, m_udpWindowToFront, "udpWindowToFront", false, 0, 0, false,   \
    "udpWindowToFront", reply_control)                                                             \
  X(flag, forward, udpWindowRestore, m_udpWindowRestore, "udpWindowRestore", false, 0, 0, false,   \
    "udpWindowRestore", reply_control)                                                             \
  X(strict_flag, forward, filterUDP, m_filterUDP, "ApplyFiltersToUDPmessages", false, 0, 0, false, \
    "filterUDP_check_box", decoder_session)                                                        \
  X(flag, forward, prevent_spotting_false, m_preventSpottingFalse, "preventFalseUDPspots", false,  \
    0, 0, false, "preventFalseUDP_check_box", decoder_session)                                     \
  X(flag, own, spot_to_psk_reporter, m_spotToPskReporter, "PSKReporter", true, 0, 0, true,         \
    "psk_reporter_check_box", decoder_session)                                                     \
  X(flag, forward, spot_to_dxsummit, m_spotToDxsummit, "AllowSpotsDXSummit", false, 0, 0, false,   \
    "dxsummit_check_box", dx_spotter)                                                              \
  X(text, forward, eqsl_username, m_eqslUsername, "EQSLUser", "", 0, 0, "", "eqsluser_edit",       \
    logging_control)                                                                               \
  X(text, forward, eqsl_nickname, m_eqslNickname, "EQSLNick", "", 0, 0, "", "eqslnick_edit",       \
    logging_control)                                                                               \
  /* The services' addresses, for a mirror or a stand-in. */                                       \
  X(text, own, psk_reporter_host, m_pskReporterHost, "PSKReporterHost",                            \
    service_addresses::psk_reporter_host, 0, 0, service_addresses::psk_reporter_host, "",          \
    companions)                                                                                    \
  X(text, own, wsprnet_url, m_wsprnetUrl, "WSPRnetURL", service_addresses::wsprnet_base_url, 0, 0, \
    service_addresses::wsprnet_base_url, "", companions)                                           \
  X(text, own, eqsl_url, m_eqslUrl, "EQSLURL", service_addresses::eqsl_base_url, 0, 0,             \
    service_addresses::eqsl_base_url, "", logging_control)                                         \
  X(text, own, dx_spot_url, m_dxSpotUrl, "DXSpotURL", service_addresses::dx_spot_base_url, 0, 0,   \
    service_addresses::dx_spot_base_url, "", dx_spotter)                                           \
  /* Logging */                                                                                    \
  X(flag, forward, write_decoded, m_writeDecoded, "WriteDecodedALLTXT", true, 0, 0, true,          \
    "write_decoded_check_box", decoder_session)                                                    \
  X(flag, forward, write_decoded_debug, m_writeDecodedDebug, "WriteDecodedDebugALLTXT", false, 0,  \
    0, false, "write_decoded_debug_check_box", transmit_control)                                   \
  X(flag, forward, prompt_to_log, m_promptToLog, "PromptToLog", false, 0, 0, false,                \
    "prompt_to_log_check_box", window_look)                                                        \
  X(flag, forward, autolog, m_autolog, "AutoQSOLogging", true, 0, 0, true, "autolog_check_box",    \
    window_look)                                                                                   \
  X(flag, forward, log_as_RTTY, m_logAsRTTY, "toRTTY", false, 0, 0, false,                         \
    "log_as_RTTY_check_box", logqso)                                                               \
  X(flag, forward, report_in_comments, m_reportInComments, "dBtoComments", true, 0, 0, true,       \
    "report_in_comments_check_box", logqso)                                                        \
  X(flag, forward, distance_in_comments, m_distanceInComments, "distanceToComments", true, 0, 0,   \
    true, "distance_in_comments_check_box", logqso)                                                \
  /* Band schedule */                                                                              \
  X(flag, forward, usesched, m_usesched, "UseSchedBands", false, 0, 0, false,                      \
    "UseSched_check_box", mainwindow)                                                              \
  /* Special activity: whether the operator's own options are saved. */                            \
  X(flag, none, special_op_saved, m_savedOwnValid, "SpecialOpSaved", false, 0, 0, false, "",       \
    configuration_tiers)

// The settings with a rule of their own (a unit, a default taken from
// another setting, an enumeration stored by name, a device, a secret, a
// list): one row each with its key, the object name of the dialog's control
// that edits it (some controls edit more than one), the name its reader reads
// it by and the reader. The settings reader and writer name the key through
// the row and apply the rule themselves.
//
// KOVA_CONFIGURATION_RULED_SETTINGS(X) calls X(name, key, control, read,
// reader), where read is what the reader's source reads: an accessor of
// Configuration, a field of the record the value is handed on in (the rig's
// parameter pack, the rig link's set-up), or, where the live member itself is
// acted on, that member; reader is as in the rows above.
#define KOVA_CONFIGURATION_RULED_SETTINGS(X)                                                       \
  X(my_grid, "MyGrid", "grid_line_edit", my_grid, tx_messages)                                     \
  X(time_from, "timeFromLogFiltering", "logTime_line_edit", timeFrom, logging_control)             \
  X(tx_delay, "TxDelayInt", "sbTxDelay", txDelay, transmit_control)                                \
  X(rig_power_off, "RigPower_off", "rig_power_off_check_box", m_rigPowerOff, configuration_rig)    \
  X(other_messages_marker, "OtherStandardMessagesMarker", "otherMessagesMarker_check_box",         \
    otherMessagesMarker, displaytext)                                                              \
  X(eqsl_send, "EQSLSend", "eqsl_check_box", send_to_eqsl, logging_control)                        \
  X(eqsl_passwd, "EQSLPasswd", "eqslpasswd_edit", eqsl_passwd, logging_control)                    \
  X(save_dir, "SaveDir", "save_path_display_label", save_directory, receive_control)               \
  X(font, "Font", "font_push_button", m_applicationFont, configuration_impl)                       \
  /* In the own subgroup; read by the file's generation (highlight_colors) */                      \
  X(use_dark_style, "UseDarkStyle", "useDarkStyle_check_box", useDarkStyle, window_look)           \
  X(decoded_text_font, "DecodedTextFont", "decoded_text_font_push_button", decoded_text_font,      \
    mainwindow)                                                                                    \
  X(sound_in_name, "SoundInName", "sound_input_combo_box", audio_input_device, audio_chain)        \
  X(sound_out_name, "SoundOutName", "sound_output_combo_box", audio_output_device, audio_chain)    \
  X(audio_input_channel, "AudioInputChannel", "sound_input_channel_combo_box",                     \
    audio_input_channel, audio_chain)                                                              \
  X(audio_output_channel, "AudioOutputChannel", "sound_output_channel_combo_box",                  \
    audio_output_channel, audio_chain)                                                             \
  X(type_2_msg_gen, "Type2MsgGen", "type_2_msg_gen_combo_box", type_2_msg_gen, tx_messages)        \
  X(region, "Region", "region_combo_box", region, dial_control)                                    \
  X(macros, "Macros", "macros_list_view", macros, reply_control)                                   \
  X(special_op_activity, "SpecialOpActivity", "", special_op_id, mode_control)                     \
  X(calibration_intercept, "CalibrationIntercept", "calibration_intercept_spin_box",               \
    calibration_intercept, rig_link)                                                               \
  X(calibration_slope_ppm, "CalibrationSlopePPM", "calibration_slope_ppm_spin_box",                \
    calibration_slope_ppm, rig_link)                                                               \
  X(rig, "Rig", "rig_combo_box", rig_name, transceiverfactory)                                     \
  X(cat_serial_port, "CATSerialPort", "CAT_port_combo_box", serial_port, hamlibtransceiver)        \
  X(cat_network_port, "CATNetworkPort", "CAT_port_combo_box", network_port, hamlibtransceiver)     \
  X(cat_usb_port, "CATUSBPort", "CAT_port_combo_box", usb_port, hamlibtransceiver)                 \
  X(cat_tci_port, "CATTCIPort", "CAT_port_combo_box", tci_port, transceiverfactory)                \
  X(cat_serial_rate, "CATSerialRate", "CAT_serial_baud_combo_box", baud, hamlibtransceiver)        \
  X(cat_data_bits, "CATDataBits", "CAT_data_bits_button_group", data_bits, hamlibtransceiver)      \
  X(cat_stop_bits, "CATStopBits", "CAT_stop_bits_button_group", stop_bits, hamlibtransceiver)      \
  X(cat_handshake, "CATHandshake", "CAT_handshake_button_group", handshake, hamlibtransceiver)     \
  X(cat_force_dtr, "CATForceDTR", "force_DTR_combo_box", force_dtr, hamlibtransceiver)             \
  X(dtr, "DTR", "force_DTR_combo_box", dtr_high, hamlibtransceiver)                                \
  X(cat_force_rts, "CATForceRTS", "force_RTS_combo_box", force_rts, hamlibtransceiver)             \
  X(rts, "RTS", "force_RTS_combo_box", rts_high, hamlibtransceiver)                                \
  X(ptt_method, "PTTMethod", "PTT_method_button_group", ptt_type, transceiverfactory)              \
  X(tx_audio_source, "TXAudioSource", "TX_audio_source_button_group", audio_source,                \
    hamlibtransceiver)                                                                             \
  X(split_mode, "SplitMode", "split_mode_button_group", split_mode, transceiverfactory)            \
  X(ptt_port, "PTTport", "PTT_port_combo_box", ptt_port, hamlibtransceiver)                        \
  X(polling, "Polling", "CAT_poll_interval_spin_box", poll_interval, hamlibtransceiver)            \
  X(data_mode, "DataMode", "TX_mode_button_group", data_mode, rig_link)

// Accessors that read one place of a live table held by Configuration::impl
// (the tiers, counters, false-decode marks, colours and the schedule, whose
// keys are in settings/tiers.h, settings/colours.h and the reader).
//
// KOVA_CONFIGURATION_VIEWS(X) calls X(type, accessor, expression, reader),
// where expression reads the value from the impl and reader is as in the
// rows above.
#define KOVA_CONFIGURATION_VIEWS(X)                                                                \
  /* Sequencing counters */                                                                        \
  X(int, nAnswerCQCounter, m_counterLimit[0], sequencer)                                           \
  X(int, nAnswerInCallCounter, m_counterLimit[1], sequencer)                                       \
  X(int, nSentRReportCounter, m_counterLimit[2], sequencer)                                        \
  X(int, nSentRR7373Counter, m_counterLimit[3], sequencer)                                         \
  X(bool, answerCQCount, m_counterSwitch[0], sequencer)                                            \
  X(bool, answerInCallCount, m_counterSwitch[1], sequencer)                                        \
  X(bool, sentRReportCount, m_counterSwitch[2], sequencer)                                         \
  X(bool, sentRR7373Count, m_counterSwitch[3], sequencer)                                          \
  /* Highlight colours; the dark twin while dark style is on. */                                   \
  X(QColor, color_CQ, live_color("colorCQ"), displaytext)                                          \
  X(QColor, color_MyCall, live_color("colorMyCall"), displaytext)                                  \
  X(QColor, color_TxMsg, live_color("colorTxMsg"), sequencer)                                      \
  X(QColor, color_StandardCall, live_color("colorStandardCall"), displaytext)                      \
  X(QColor, color_WorkedCall, live_color("colorWorkedCall"), displaytext)                          \
  X(QColor, color_NewCQZ, live_color("colorNewCQZ"), displaytext)                                  \
  X(QColor, color_NewCQZBand, live_color("colorNewCQZBand"), displaytext)                          \
  X(QColor, color_NewITUZ, live_color("colorNewITUZ"), displaytext)                                \
  X(QColor, color_NewITUZBand, live_color("colorNewITUZBand"), displaytext)                        \
  X(QColor, color_NewDXCC, live_color("colorNewDXCC"), displaytext)                                \
  X(QColor, color_NewDXCCBand, live_color("colorNewDXCCBand"), displaytext)                        \
  X(QColor, color_NewState, live_color("colorNewState"), displaytext)                              \
  X(QColor, color_NewStateBand, live_color("colorNewStateBand"), displaytext)                      \
  X(QColor, color_NewGrid, live_color("colorNewGrid"), displaytext)                                \
  X(QColor, color_NewGridBand, live_color("colorNewGridBand"), displaytext)                        \
  X(QColor, color_NewPx, live_color("colorNewPx"), displaytext)                                    \
  X(QColor, color_NewPxBand, live_color("colorNewPxBand"), displaytext)                            \
  X(QColor, color_NewCall, live_color("colorNewCall"), displaytext)                                \
  X(QColor, color_NewCallBand, live_color("colorNewCallBand"), displaytext)                        \
  /* Doubtful-decode marks */                                                                      \
  X(bool, phantomDecodeGridMark, m_phantom[0], verdictruns)                                        \
  X(bool, phantomDecodeGridNoAnswer, m_phantom[1], verdictruns)                                    \
  X(bool, phantomDecodeRoverMark, m_phantom[2], verdictruns)                                       \
  X(bool, phantomDecodeRoverNoAnswer, m_phantom[3], verdictruns)                                   \
  X(bool, phantomDecodePortableMark, m_phantom[4], verdictruns)                                    \
  X(bool, phantomDecodeWhereMark, m_phantom[5], verdictruns)                                       \
  /* Worked-before tiers */                                                                        \
  X(bool, newCQZ, m_tierLive[impl::cqz][impl::plain], displaytext)                                 \
  X(bool, newCQZBand, m_tierLive[impl::cqz][impl::band], displaytext)                              \
  X(bool, newCQZBandMode, m_tierLive[impl::cqz][impl::band_mode], displaytext)                     \
  X(bool, beepOnNewCQZ, m_tierLive[impl::cqz][impl::beep], displaytext)                            \
  X(bool, newITUZ, m_tierLive[impl::ituz][impl::plain], displaytext)                               \
  X(bool, newITUZBand, m_tierLive[impl::ituz][impl::band], displaytext)                            \
  X(bool, newITUZBandMode, m_tierLive[impl::ituz][impl::band_mode], displaytext)                   \
  X(bool, beepOnNewITUZ, m_tierLive[impl::ituz][impl::beep], displaytext)                          \
  X(bool, newDXCC, m_tierLive[impl::dxcc][impl::plain], displaytext)                               \
  X(bool, newDXCCBand, m_tierLive[impl::dxcc][impl::band], displaytext)                            \
  X(bool, newDXCCBandMode, m_tierLive[impl::dxcc][impl::band_mode], displaytext)                   \
  X(bool, beepOnNewDXCC, m_tierLive[impl::dxcc][impl::beep], displaytext)                          \
  X(bool, newState, m_tierLive[impl::state][impl::plain], displaytext)                             \
  X(bool, newStateBand, m_tierLive[impl::state][impl::band], displaytext)                          \
  X(bool, newStateBandMode, m_tierLive[impl::state][impl::band_mode], displaytext)                 \
  X(bool, beepOnNewState, m_tierLive[impl::state][impl::beep], displaytext)                        \
  X(bool, newCall, m_tierLive[impl::call][impl::plain], displaytext)                               \
  X(bool, newCallBand, m_tierLive[impl::call][impl::band], displaytext)                            \
  X(bool, newCallBandMode, m_tierLive[impl::call][impl::band_mode], displaytext)                   \
  X(bool, beepOnNewCall, m_tierLive[impl::call][impl::beep], displaytext)                          \
  X(bool, newPx, m_tierLive[impl::px][impl::plain], displaytext)                                   \
  X(bool, newPxBand, m_tierLive[impl::px][impl::band], displaytext)                                \
  X(bool, newPxBandMode, m_tierLive[impl::px][impl::band_mode], displaytext)                       \
  X(bool, beepOnNewPx, m_tierLive[impl::px][impl::beep], displaytext)                              \
  X(bool, newGrid, m_tierLive[impl::grid][impl::plain], displaytext)                               \
  X(bool, newGridBand, m_tierLive[impl::grid][impl::band], displaytext)                            \
  X(bool, newGridBandMode, m_tierLive[impl::grid][impl::band_mode], displaytext)                   \
  X(bool, beepOnNewGrid, m_tierLive[impl::grid][impl::beep], displaytext)                          \
  /* Band schedule, slots 1-5 */                                                                   \
  X(QString, sched_hh_1, m_schedHh[0], mainwindow)                                                 \
  X(QString, sched_hh_2, m_schedHh[1], mainwindow)                                                 \
  X(QString, sched_hh_3, m_schedHh[2], mainwindow)                                                 \
  X(QString, sched_hh_4, m_schedHh[3], mainwindow)                                                 \
  X(QString, sched_hh_5, m_schedHh[4], mainwindow)                                                 \
  X(QString, sched_mm_1, m_schedMm[0], mainwindow)                                                 \
  X(QString, sched_mm_2, m_schedMm[1], mainwindow)                                                 \
  X(QString, sched_mm_3, m_schedMm[2], mainwindow)                                                 \
  X(QString, sched_mm_4, m_schedMm[3], mainwindow)                                                 \
  X(QString, sched_mm_5, m_schedMm[4], mainwindow)                                                 \
  X(QString, sched_band_1, m_schedBand[0], mainwindow)                                             \
  X(QString, sched_band_2, m_schedBand[1], mainwindow)                                             \
  X(QString, sched_band_3, m_schedBand[2], mainwindow)                                             \
  X(QString, sched_band_4, m_schedBand[3], mainwindow)                                             \
  X(QString, sched_band_5, m_schedBand[4], mainwindow)                                             \
  X(bool, sched_mix_1, m_schedMix[0], mainwindow)                                                  \
  X(bool, sched_mix_2, m_schedMix[1], mainwindow)                                                  \
  X(bool, sched_mix_3, m_schedMix[2], mainwindow)                                                  \
  X(bool, sched_mix_4, m_schedMix[3], mainwindow)                                                  \
  X(bool, sched_mix_5, m_schedMix[4], mainwindow)

// The key and control of a ruled setting, by name: setting_keys::tx_delay.key.
namespace setting_keys
{
  // An aggregate of two pointers to string literals, so each instance can be an inline constexpr
  // constant whose text has static storage. A holder may keep the pointers for the program's life.
  struct Key
  {
    // The key in the settings file. For example, setting_keys::tx_delay.key is "TxDelayInt", taken
    // from the row X(tx_delay, "TxDelayInt", "sbTxDelay", txDelay, transmit_control).
    char const *key;
    // Not unique across rows. CAT_port_combo_box is the control of the four CAT port keys (serial,
    // network, USB, TCI), force_DTR_combo_box serves both cat_force_dtr and dtr, and
    // force_RTS_combo_box serves both cat_force_rts and rts. A lookup from control to key can
    // therefore match more than one row. special_op_activity is the row with an empty control.
    char const *control;  // empty where no control of the dialog edits it
  };
// Takes the five columns of a ruled row, keeps name, key and control, and drops read and reader.
// The parameter `key` differs from the type `Key` only in case, which the preprocessor keeps
// apart. The row for tx_delay becomes `inline constexpr Key tx_delay {"TxDelayInt",
// "sbTxDelay"};`. Because it is inline (C++17), every file that includes this header shares one
// definition of each constant. The semicolon is inside the macro, so the rows need none.
#define KOVA_SETTING_KEY(name, key, control, read, reader) inline constexpr Key name {key, control};
  // Each ruled row's name becomes an identifier in this namespace, so a name must be a valid
  // identifier and unique: two rows with one name fail to compile as a redefinition. The helper
  // macro is undefined straight after, so it cannot leak into files that include this header.
  KOVA_CONFIGURATION_RULED_SETTINGS(KOVA_SETTING_KEY)
#undef KOVA_SETTING_KEY
}

// The C++ type of each kind.
#define KOVA_SETTING_TYPE_flag bool
// Also a plain bool. Its strictness, where only "true" and "false" count, belongs to the reading
// rule and not to the type, so the member and its accessor look the same as those of a flag.
#define KOVA_SETTING_TYPE_strict_flag bool
// Also a plain bool. What sets it apart is the subgroup it is stored under, which the type does
// not show.
#define KOVA_SETTING_TYPE_own_flag bool
// The low, high and fallback columns only mean something for number rows. For example, ntrials
// holds an int kept within 1..8, with 3 both as the default and as the fallback.
#define KOVA_SETTING_TYPE_number int
// This header includes nothing itself. QString, quint16 and, for the views, QColor must already be
// declared in any file that expands these macros.
#define KOVA_SETTING_TYPE_text QString
// quint16 covers exactly 0..65535, the low and high of every port row. A stored value must
// therefore be range-checked while it is still wider, before it is narrowed to this type.
#define KOVA_SETTING_TYPE_port quint16
// Pasting picks the type from the kind token. KOVA_SETTING_TYPE(number) becomes
// KOVA_SETTING_TYPE_number, which is int. A kind other than the six above pastes into an undefined
// name and the expansion fails to compile, so a misspelt kind in a row shows up at build time.
#define KOVA_SETTING_TYPE(kind) KOVA_SETTING_TYPE_##kind

// The accessor declaration of a row, or nothing.
#define KOVA_SETTING_DECLARE_forward(kind, accessor) KOVA_SETTING_TYPE(kind) accessor() const;
// Expands to nothing, so the accessor written by hand under the same name is the only declaration
// and the two never clash. Rows of this access still get their member through KOVA_SETTING_MEMBER.
// Examples are monitor_last_used, spot_to_psk_reporter and the four service addresses.
#define KOVA_SETTING_DECLARE_own(kind, accessor)
// Expands to nothing: the value is held and stored but has no accessor. This covers the seven
// hide-continent rows and special_op_saved.
#define KOVA_SETTING_DECLARE_none(kind, accessor)
// Its parameter list matches the eleven-column row format, so it can be handed straight to
// KOVA_CONFIGURATION_SETTINGS. Only kind, access and the name column (bound here to `accessor`)
// are used. It dispatches on access by pasting. For example, the ntrials row becomes
// KOVA_SETTING_DECLARE_forward(number, ntrials), and that becomes `int ntrials() const;`. An
// access token other than forward, own or none fails to compile.
#define KOVA_SETTING_DECLARE(kind, access, accessor, member, key, default_value, low, high,        \
                             fallback, control, reader)                                            \
  KOVA_SETTING_DECLARE_##access(kind, accessor)
// Takes the four-column view row, whose type is written out rather than derived from a kind.
// X(QColor, color_CQ, live_color("colorCQ"), displaytext) declares `QColor color_CQ() const;`, and
// expression and reader go unused here. The expressions name impl's members and enumerators, such
// as m_tierLive[impl::cqz][impl::plain], so any expansion that evaluates them needs impl in scope.
#define KOVA_SETTING_VIEW_DECLARE(type, accessor, expression, reader) type accessor() const;

// The live member of a row.
#define KOVA_SETTING_MEMBER(kind, access, accessor, member, key, default_value, low, high,         \
                            fallback, control, reader)                                             \
  KOVA_SETTING_TYPE(kind) member {};

#endif
