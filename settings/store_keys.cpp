#include "settings/store_keys.h"

#include "core/service_addresses.h"

namespace store_keys
{
  std::array<BoolKey, 79> const bool_keys {{
      {"FMaskDecoding", &impl::m_fmaskact, false, plain},
      {"Decode52", &impl::m_decodeAt52s, false, plain},
      {"StrictDirectionalCQ", &impl::m_strictdirCQ, false, plain},
      {"SeqHaltTxReplyOther", &impl::m_halttxreplyother, false, plain},
      {"WaitAndReply", &impl::m_waitAndReply, false, own},
      {"After73", &impl::m_idAfter73, false, strict},
      {"TxQSYAllowed", &impl::m_txQSYAllowed, false, strict},
      {"Tx2QSO", &impl::m_txMessages, true, plain},
      {"HideTxMessages", &impl::m_hideTXMessages, false, plain},
      {"CheckSWR", &impl::m_checkSWR, false, own},
      {"MonitorOFF", &impl::m_monitorOffAtStartup, false, strict},
      {"MonitorLastUsed", &impl::m_monitorLastUsed, false, plain},
      {"InsertBlank", &impl::m_insertBlank, true, plain},
      {"countryName", &impl::m_countryName, true, plain},
      {"countryPrefix", &impl::m_countryPrefix, false, plain},
      {"countryNameTranslated", &impl::m_countryNameTranslated, false, plain},
      {"ShowDistance", &impl::m_showDistance, false, own},
      {"ShowAzimuth", &impl::m_showAzimuth, false, own},
      {"ShowUSStates", &impl::m_usStates, true, own},
      {"Miles", &impl::m_miles, false, plain},
      {"Scroll", &impl::m_scroll, false, plain},
      {"txtColor", &impl::m_txtColor, false, plain},
      {"workedColor", &impl::m_workedColor, false, plain},
      {"workedStriked", &impl::m_workedStriked, false, plain},
      {"workedUnderlined", &impl::m_workedUnderlined, true, plain},
      {"workedDontShow", &impl::m_workedDontShow, false, strict},
      {"newPotential", &impl::m_newPotential, false, plain},
      {"73RR73Marker", &impl::m_rr73Marker, true, plain},
      {"redMarker", &impl::m_redMarker, true, plain},
      {"blueMarker", &impl::m_blueMarker, false, plain},
      {"hidehintMarker", &impl::m_hidehintMarker, false, plain},
      {"BeepOnMyCall", &impl::m_beepOnMyCall, false, plain},
      {"BeepOnFirstMsg", &impl::m_beepOnFirstMsg, false, plain},
      {"ClearCallGrid", &impl::m_clearDX, true, plain},
      {"ClearCallGridExit", &impl::m_clearDXExit, true, plain},
      {"HideFreeMsgs", &impl::m_hidefree, false, strict},
      {"HideMsgsWith2ndCallAsHash", &impl::m_hide2ndHash, false, plain},
      {"HideMsgsWithOwnContinent", &impl::m_hideOwnContinent, false, plain},
      {"ShowCQMsgsOnly", &impl::m_showcq, false, strict},
      {"ShowCQRRR73MsgsOnly", &impl::m_showcqrrr73, false, strict},
      {"ShowCQ73MsgsOnly", &impl::m_showcq73, false, strict},
      {"EnableContent", &impl::m_enableContent, false, plain},
      {"EnableCountryFilter", &impl::m_enableCountryFilter, false, strict},
      {"EnableCallsignFilter", &impl::m_enableCallsignFilter, false, strict},
      {"hideAfrica", &impl::m_hideAfrica, false, strict},
      {"hideAntarctica", &impl::m_hideAntarctica, false, strict},
      {"hideAsia", &impl::m_hideAsia, false, strict},
      {"hideEurope", &impl::m_hideEurope, false, strict},
      {"hideOceania", &impl::m_hideOceania, false, strict},
      {"hideNAmerica", &impl::m_hideNAmerica, false, strict},
      {"hideSAmerica", &impl::m_hideSAmerica, false, strict},
      {"callsignLogFiltering", &impl::m_callNotif, false, strict},
      {"gridLogFiltering", &impl::m_gridNotif, false, strict},
      {"CATRequestSNR", &impl::m_doSnr, false, plain},
      {"CATRequestPower", &impl::m_doPwr, false, plain},
      {"RigPower", &impl::m_rigPower, false, plain},
      {"RigShare_ptt", &impl::m_rigPttShare, false, plain},
      {"TCIAudio", &impl::m_tciAudio, false, plain},
      {"pwrBandTxMemory", &impl::m_pwrBandTxMemory, true, strict},
      {"pwrBandTuneMemory", &impl::m_pwrBandTuneMemory, true, strict},
      {"AcceptUDPRequests", &impl::m_acceptUdpRequests, false, plain},
      {"EnableUDP1adifSending", &impl::m_enableUdp1AdifSending, true, strict},
      {"EnableUDP2adifBroadcast", &impl::m_enableUdp2Broadcast, false, strict},
      {"EnableTCPConnection", &impl::m_enableTcpConnection, false, strict},
      {"udpWindowToFront", &impl::m_udpWindowToFront, false, plain},
      {"udpWindowRestore", &impl::m_udpWindowRestore, false, plain},
      {"ApplyFiltersToUDPmessages", &impl::m_filterUDP, false, strict},
      {"preventFalseUDPspots", &impl::m_preventSpottingFalse, false, plain},
      {"PSKReporter", &impl::m_spotToPskReporter, true, plain},
      {"AllowSpotsDXSummit", &impl::m_spotToDxsummit, false, plain},
      {"WriteDecodedALLTXT", &impl::m_writeDecoded, true, plain},
      {"WriteDecodedDebugALLTXT", &impl::m_writeDecodedDebug, false, plain},
      {"PromptToLog", &impl::m_promptToLog, false, plain},
      {"AutoQSOLogging", &impl::m_autolog, true, plain},
      {"toRTTY", &impl::m_logAsRTTY, false, plain},
      {"dBtoComments", &impl::m_reportInComments, true, plain},
      {"distanceToComments", &impl::m_distanceInComments, true, plain},
      {"UseSchedBands", &impl::m_usesched, false, plain},
      {"SpecialOpSaved", &impl::m_savedOwnValid, false, plain},
  }};

  std::array<IntKey, 11> const int_keys {{
      {"nTrials", &impl::m_ntrials, 3, 1, 8},
      {"nTrialsT10", &impl::m_ntrials10, 1, 1, 8},
      {"nTrialsRxFreqT10", &impl::m_ntrialsrxf10, 1, 1, 3},
      {"nPreampass", &impl::m_npreampass, 4, 2, 4},
      {"Aggressive", &impl::m_aggressive, 1, 1, 5},
      {"HarmonicsDecodingDepth", &impl::m_harmonicsdepth, 0, 0, 4},
      {"TopFrequencyJT65", &impl::m_ntopfreq65, 2700, 100, 5000},
      {"nSingleDecodeAttempts", &impl::m_nsingdecatt, 1, 1, 3},
      {"IDint", &impl::m_idInterval, 0, 0, 99},
      {"TxWatchdogTimer", &impl::m_watchdog, 6, 0, 999},
      {"TuneTimer", &impl::m_tunetimer, 30, 0, 300},
  }};

  std::array<TextKey, 12> const text_keys {{
      {"MyCall", &impl::m_myCallsign, ""},
      {"Content", &impl::m_content, "AVI,CMD,GIF,HTML,HYBRID,IMAGE,JOINT,JPG,MP4,PHOTO"},
      {"CountryFilterList", &impl::m_countries, ""},
      {"CallsignFilterList", &impl::m_callsigns, ""},
      {"UDPServer", &impl::m_udpServerName, "127.0.0.1"},
      {"UDP2Server", &impl::m_udp2ServerName, "127.0.0.1"},
      {"TCPServer", &impl::m_tcpServerName, "127.0.0.1"},
      {"EQSLUser", &impl::m_eqslUsername, ""},
      {"EQSLNick", &impl::m_eqslNickname, ""},
      // The services' addresses, for a mirror or a stand-in.
      {"PSKReporterHost", &impl::m_pskReporterHost, service_addresses::psk_reporter_host},
      {"WSPRnetURL", &impl::m_wsprnetUrl, service_addresses::wsprnet_base_url},
      {"EQSLURL", &impl::m_eqslUrl, service_addresses::eqsl_base_url},
  }};

  bool impl::*bool_member(char const *key)
  {
    for (auto const &row : bool_keys)
      if (qstrcmp(row.key, key) == 0)
        return row.member;
    return nullptr;
  }

  std::array<char const *, 6> const phantom_options {{
      "GridMark",
      "GridNoAnswer",
      "RoverMark",
      "RoverNoAnswer",
      "PortableMark",
      "WhereMark",
  }};

  std::array<Continent, 7> const continents {{
      {"AF", &impl::m_hideAfrica},
      {"AN", &impl::m_hideAntarctica},
      {"EU", &impl::m_hideEurope},
      {"AS", &impl::m_hideAsia},
      {"SA", &impl::m_hideSAmerica},
      {"OC", &impl::m_hideOceania},
      {"NA", &impl::m_hideNAmerica},
  }};
}
