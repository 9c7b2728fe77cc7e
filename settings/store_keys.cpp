#include "settings/store_keys.h"

namespace store_keys
{
  std::array<BoolKey, 79> const bool_keys {{
      {"FMaskDecoding", &impl::fmaskact_, false, plain},
      {"Decode52", &impl::decode_at_52s_, false, plain},
      {"StrictDirectionalCQ", &impl::strictdirCQ_, false, plain},
      {"SeqHaltTxReplyOther", &impl::halttxreplyother_, false, plain},
      {"WaitAndReply", &impl::wait_and_reply_, false, own},
      {"After73", &impl::id_after_73_, false, strict},
      {"TxQSYAllowed", &impl::tx_QSY_allowed_, false, strict},
      {"Tx2QSO", &impl::TX_messages_, true, plain},
      {"HideTxMessages", &impl::hide_TX_messages_, false, plain},
      {"CheckSWR", &impl::check_SWR_, false, own},
      {"MonitorOFF", &impl::monitor_off_at_startup_, false, strict},
      {"MonitorLastUsed", &impl::monitor_last_used_, false, plain},
      {"InsertBlank", &impl::insert_blank_, true, plain},
      {"countryName", &impl::countryName_, true, plain},
      {"countryPrefix", &impl::countryPrefix_, false, plain},
      {"countryNameTranslated", &impl::countryNameTranslated_, false, plain},
      {"ShowDistance", &impl::showDistance_, false, own},
      {"ShowAzimuth", &impl::showAzimuth_, false, own},
      {"ShowUSStates", &impl::usStates_, true, own},
      {"Miles", &impl::miles_, false, plain},
      {"Scroll", &impl::scroll_, false, plain},
      {"txtColor", &impl::txtColor_, false, plain},
      {"workedColor", &impl::workedColor_, false, plain},
      {"workedStriked", &impl::workedStriked_, false, plain},
      {"workedUnderlined", &impl::workedUnderlined_, true, plain},
      {"workedDontShow", &impl::workedDontShow_, false, strict},
      {"newPotential", &impl::newPotential_, false, plain},
      {"73RR73Marker", &impl::RR73Marker_, true, plain},
      {"redMarker", &impl::redMarker_, true, plain},
      {"blueMarker", &impl::blueMarker_, false, plain},
      {"hidehintMarker", &impl::hidehintMarker_, false, plain},
      {"BeepOnMyCall", &impl::beepOnMyCall_, false, plain},
      {"BeepOnFirstMsg", &impl::beepOnFirstMsg_, false, plain},
      {"ClearCallGrid", &impl::clear_DX_, true, plain},
      {"ClearCallGridExit", &impl::clear_DX_exit_, true, plain},
      {"HideFreeMsgs", &impl::hidefree_, false, strict},
      {"HideMsgsWith2ndCallAsHash", &impl::hide2ndHash_, false, plain},
      {"HideMsgsWithOwnContinent", &impl::hideOwnContinent_, false, plain},
      {"ShowCQMsgsOnly", &impl::showcq_, false, strict},
      {"ShowCQRRR73MsgsOnly", &impl::showcqrrr73_, false, strict},
      {"ShowCQ73MsgsOnly", &impl::showcq73_, false, strict},
      {"EnableContent", &impl::enableContent_, false, plain},
      {"EnableCountryFilter", &impl::enableCountryFilter_, false, strict},
      {"EnableCallsignFilter", &impl::enableCallsignFilter_, false, strict},
      {"hideAfrica", &impl::hideAfrica_, false, strict},
      {"hideAntarctica", &impl::hideAntarctica_, false, strict},
      {"hideAsia", &impl::hideAsia_, false, strict},
      {"hideEurope", &impl::hideEurope_, false, strict},
      {"hideOceania", &impl::hideOceania_, false, strict},
      {"hideNAmerica", &impl::hideNAmerica_, false, strict},
      {"hideSAmerica", &impl::hideSAmerica_, false, strict},
      {"callsignLogFiltering", &impl::callNotif_, false, strict},
      {"gridLogFiltering", &impl::gridNotif_, false, strict},
      {"CATRequestSNR", &impl::do_snr_, false, plain},
      {"CATRequestPower", &impl::do_pwr_, false, plain},
      {"RigPower", &impl::rig_power_, false, plain},
      {"RigShare_ptt", &impl::rig_ptt_share_, false, plain},
      {"TCIAudio", &impl::tci_audio_, false, plain},
      {"pwrBandTxMemory", &impl::pwrBandTxMemory_, true, strict},
      {"pwrBandTuneMemory", &impl::pwrBandTuneMemory_, true, strict},
      {"AcceptUDPRequests", &impl::accept_udp_requests_, false, plain},
      {"EnableUDP1adifSending", &impl::enable_udp1_adif_sending_, true, strict},
      {"EnableUDP2adifBroadcast", &impl::enable_udp2_broadcast_, false, strict},
      {"EnableTCPConnection", &impl::enable_tcp_connection_, false, strict},
      {"udpWindowToFront", &impl::udpWindowToFront_, false, plain},
      {"udpWindowRestore", &impl::udpWindowRestore_, false, plain},
      {"ApplyFiltersToUDPmessages", &impl::filterUDP_, false, strict},
      {"preventFalseUDPspots", &impl::prevent_spotting_false_, false, plain},
      {"PSKReporter", &impl::spot_to_psk_reporter_, true, plain},
      {"AllowSpotsDXSummit", &impl::spot_to_dxsummit_, false, plain},
      {"WriteDecodedALLTXT", &impl::write_decoded_, true, plain},
      {"WriteDecodedDebugALLTXT", &impl::write_decoded_debug_, false, plain},
      {"PromptToLog", &impl::prompt_to_log_, false, plain},
      {"AutoQSOLogging", &impl::autolog_, true, plain},
      {"toRTTY", &impl::log_as_RTTY_, false, plain},
      {"dBtoComments", &impl::report_in_comments_, true, plain},
      {"distanceToComments", &impl::distance_in_comments_, true, plain},
      {"UseSchedBands", &impl::usesched_, false, plain},
      {"SpecialOpSaved", &impl::saved_own_valid_, false, plain},
  }};

  std::array<IntKey, 11> const int_keys {{
      {"nTrials", &impl::ntrials_, 3, 1, 8},
      {"nTrialsT10", &impl::ntrials10_, 1, 1, 8},
      {"nTrialsRxFreqT10", &impl::ntrialsrxf10_, 1, 1, 3},
      {"nPreampass", &impl::npreampass_, 4, 2, 4},
      {"Aggressive", &impl::aggressive_, 1, 1, 5},
      {"HarmonicsDecodingDepth", &impl::harmonicsdepth_, 0, 0, 4},
      {"TopFrequencyJT65", &impl::ntopfreq65_, 2700, 100, 5000},
      {"nSingleDecodeAttempts", &impl::nsingdecatt_, 1, 1, 3},
      {"IDint", &impl::id_interval_, 0, 0, 99},
      {"TxWatchdogTimer", &impl::watchdog_, 6, 0, 999},
      {"TuneTimer", &impl::tunetimer_, 30, 0, 300},
  }};

  std::array<TextKey, 9> const text_keys {{
      {"MyCall", &impl::my_callsign_, ""},
      {"Content", &impl::content_, "AVI,CMD,GIF,HTML,HYBRID,IMAGE,JOINT,JPG,MP4,PHOTO"},
      {"CountryFilterList", &impl::countries_, ""},
      {"CallsignFilterList", &impl::callsigns_, ""},
      {"UDPServer", &impl::udp_server_name_, "127.0.0.1"},
      {"UDP2Server", &impl::udp2_server_name_, "127.0.0.1"},
      {"TCPServer", &impl::tcp_server_name_, "127.0.0.1"},
      {"EQSLUser", &impl::eqsl_username_, ""},
      {"EQSLNick", &impl::eqsl_nickname_, ""},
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
      {"AF", &impl::hideAfrica_},
      {"AN", &impl::hideAntarctica_},
      {"EU", &impl::hideEurope_},
      {"AS", &impl::hideAsia_},
      {"SA", &impl::hideSAmerica_},
      {"OC", &impl::hideOceania_},
      {"NA", &impl::hideNAmerica_},
  }};
}
