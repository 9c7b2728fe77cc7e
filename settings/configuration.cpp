#include "settings/configuration.h"

#include <QStringListModel>

#include "contest/contest_rules.h"
#include "core/bands.h"
#include "core/frequencylist.h"
#include "core/service_addresses.h"
#include "core/stationlist.h"
#include "settings/configuration_impl.h"
#include "settings/store_keys.h"
#include "settings/tempdir.h"

Configuration::Configuration(QNetworkAccessManager *network_manager, QSettings *settings,
                             QWidget *parent)
  : Configuration {network_manager, settings, parent, StoreServices {}}
{}

Configuration::Configuration(QNetworkAccessManager *network_manager, QSettings *settings,
                             QWidget *parent, StoreServices const &services)
  : QObject {nullptr}
  , m_ {std::make_unique<impl>(this, network_manager, settings, parent, services)}
{}

Configuration::~Configuration() = default;

int Configuration::exec()
{
  return m_->exec();
}

bool Configuration::is_active() const
{
  return m_->isVisible();
}

QDir Configuration::doc_dir() const
{
  return m_->m_docDir;
}

QDir Configuration::data_dir() const
{
  return m_->m_dataDir;
}

QDir Configuration::temp_dir() const
{
  return m_->m_tempDir;
}

QDir Configuration::save_directory() const
{
  return m_->m_saveDirectory;
}

void Configuration::track_temp_file(QString const &file_name)
{
  m_->m_tempDirectory->track(file_name);
}

QString Configuration::take_secret_store_notice()
{
  if (m_->m_secretStoreNoticeGiven)
    return {};
  auto notice = m_->m_secretStoreNotice;
  if (!notice.isEmpty())
    m_->m_secretStoreNoticeGiven = true;
  return notice;
}

QString Configuration::my_grid() const
{
  return m_->m_myGrid.left(8).toUpper();
}

QString Configuration::my_grid_full() const
{
  return m_->m_myGrid.left(10).toUpper();
}

Configuration::Type2MsgGen Configuration::type_2_msg_gen() const
{
  return m_->m_type2MsgGen;
}

QStringListModel *Configuration::macros()
{
  return m_->m_macros;
}

QStringListModel const *Configuration::macros() const
{
  return m_->m_macros;
}

bool Configuration::monitor_last_used() const
{
  return m_->m_rigIsDummy || m_->m_monitorLastUsed;
}

bool Configuration::useDarkStyle() const
{
  return m_->m_useDarkStyle;
}

QFont Configuration::decoded_text_font() const
{
  return m_->m_decodedTextFont;
}

QString Configuration::hideContinents() const
{
  QString result;
  for (auto const &continent : store_keys::continents)
    if (m_.get()->*continent.member)
      result += QLatin1String(continent.code);
  return result;
}

bool Configuration::newGridUserChoice() const
{
  return m_->m_savedOwnValid ? m_->m_savedOwnSettings.flags[0] : newGrid();
}

bool Configuration::anyNewTierChosen() const
{
  return newCQZ() || newITUZ() || newDXCC() || newState() || newGridUserChoice() || newPx() ||
         newCall();
}

Configuration::SpecialOperatingActivity Configuration::special_op_id() const
{
  return static_cast<SpecialOperatingActivity>(m_->m_specialOpId);
}

contest_rules::Rules Configuration::contest() const
{
  return contest_rules::contest_rules_of(m_->m_specialOpId);
}

QString Configuration::special_op_name() const
{
  return contest_rules::special_op_name(m_->m_specialOpId);
}

QString Configuration::special_op_cq_direction() const
{
  return contest_rules::special_op_cq_direction(m_->m_specialOpId);
}

int Configuration::special_op_points(int km) const
{
  return contest_rules::contest_points(m_->m_specialOpId, km);
}

QString Configuration::rig_name() const
{
  return m_->m_rigParams.rig_name;
}

bool Configuration::is_dummy_rig() const
{
  return m_->m_rigIsDummy;
}

bool Configuration::is_tci() const
{
  return m_->m_isTci;
}

bool Configuration::split_mode() const
{
  return !m_->m_rigIsDummy && m_->m_rigParams.split_mode != TransceiverFactory::split_mode_none;
}

bool Configuration::split_emulated() const
{
  return !m_->m_rigIsDummy && m_->m_rigParams.split_mode == TransceiverFactory::split_mode_emulate;
}

bool Configuration::is_transceiver_online() const
{
  return m_->m_rigActive;
}

int Configuration::current_port_type() const
{
  return m_->m_currentPortType;
}

QAudioDeviceInfo const &Configuration::audio_input_device() const
{
  return m_->m_audioInputDevice.info;
}

QAudioDeviceInfo const &Configuration::audio_output_device() const
{
  return m_->m_audioOutputDevice.info;
}

AudioDevice::Channel Configuration::audio_input_channel() const
{
  return m_->m_audioInputChannel;
}

AudioDevice::Channel Configuration::audio_output_channel() const
{
  return m_->m_audioOutputChannel;
}

bool Configuration::restart_audio_input() const
{
  return m_->m_restartSoundInputDevice;
}

bool Configuration::restart_audio_output() const
{
  return m_->m_restartSoundOutputDevice;
}

bool Configuration::restart_tci() const
{
  return m_->m_restartTci;
}

bool Configuration::valid_udp2() const
{
  return !m_->m_udp2ServerName.trimmed().isEmpty() && m_->m_udp2ServerPort != 0;
}

bool Configuration::spot_to_psk_reporter() const
{
  return m_->m_rigActive && m_->m_spotToPskReporter;
}

IARURegions::Region Configuration::region() const
{
  return m_->m_region;
}

Bands *Configuration::bands()
{
  return m_->m_bands;
}

Bands const *Configuration::bands() const
{
  return m_->m_bands;
}

StationList *Configuration::stations()
{
  return m_->m_stations;
}

StationList const *Configuration::stations() const
{
  return m_->m_stations;
}

FrequencyList_v2 *Configuration::base_frequencies()
{
  return m_->m_frequencies;
}

FrequencyList_v2 const *Configuration::base_frequencies() const
{
  return m_->m_frequencies;
}

FrequencyList_v2 *Configuration::frequencies()
{
  return m_->m_specialOpId ? m_->m_contestFrequencies : m_->m_frequencies;
}

FrequencyList_v2 const *Configuration::frequencies() const
{
  return m_->m_specialOpId ? m_->m_contestFrequencies : m_->m_frequencies;
}

Configuration::WriteResult Configuration::set_dark_style(bool on)
{
  return m_->set_dark_style(on);
}

Configuration::WriteResult Configuration::write_settings()
{
  return m_->write_settings();
}

QString Configuration::settings_write_error() const
{
  return m_->m_lastWriteError;
}

QString Configuration::temp_dir_error() const
{
  return m_->m_tempDirectory->error();
}

QString Configuration::my_callsign() const
{
  return m_->m_myCallsign;
}

int Configuration::ntrials() const
{
  return m_->m_ntrials;
}

int Configuration::ntrials10() const
{
  return m_->m_ntrials10;
}

int Configuration::ntrialsrxf10() const
{
  return m_->m_ntrialsrxf10;
}

int Configuration::npreampass() const
{
  return m_->m_npreampass;
}

int Configuration::aggressive() const
{
  return m_->m_aggressive;
}

int Configuration::harmonicsdepth() const
{
  return m_->m_harmonicsdepth;
}

int Configuration::nsingdecatt() const
{
  return m_->m_nsingdecatt;
}

int Configuration::ntopfreq65() const
{
  return m_->m_ntopfreq65;
}

bool Configuration::fmaskact() const
{
  return m_->m_fmaskact;
}

bool Configuration::decode_at_52s() const
{
  return m_->m_decodeAt52s;
}

int Configuration::nAnswerCQCounter() const
{
  return m_->m_counterLimit[0];
}

int Configuration::nAnswerInCallCounter() const
{
  return m_->m_counterLimit[1];
}

int Configuration::nSentRReportCounter() const
{
  return m_->m_counterLimit[2];
}

int Configuration::nSentRR7373Counter() const
{
  return m_->m_counterLimit[3];
}

bool Configuration::answerCQCount() const
{
  return m_->m_counterSwitch[0];
}

bool Configuration::answerInCallCount() const
{
  return m_->m_counterSwitch[1];
}

bool Configuration::sentRReportCount() const
{
  return m_->m_counterSwitch[2];
}

bool Configuration::sentRR7373Count() const
{
  return m_->m_counterSwitch[3];
}

bool Configuration::strictdirCQ() const
{
  return m_->m_strictdirCQ;
}

bool Configuration::halttxreplyother() const
{
  return m_->m_halttxreplyother;
}

bool Configuration::wait_and_reply() const
{
  return m_->m_waitAndReply;
}

int Configuration::id_interval() const
{
  return m_->m_idInterval;
}

bool Configuration::id_after_73() const
{
  return m_->m_idAfter73;
}

double Configuration::txDelay() const
{
  return m_->m_txDelay;
}

bool Configuration::tx_QSY_allowed() const
{
  return m_->m_txQSYAllowed;
}

int Configuration::watchdog() const
{
  return m_->m_watchdog;
}

int Configuration::tunetimer() const
{
  return m_->m_tunetimer;
}

bool Configuration::TX_messages() const
{
  return m_->m_txMessages;
}

bool Configuration::hide_TX_messages() const
{
  return m_->m_hideTXMessages;
}

bool Configuration::check_SWR() const
{
  return m_->m_checkSWR;
}

bool Configuration::monitor_off_at_startup() const
{
  return m_->m_monitorOffAtStartup;
}

bool Configuration::insert_blank() const
{
  return m_->m_insertBlank;
}

bool Configuration::countryName() const
{
  return m_->m_countryName;
}

bool Configuration::countryPrefix() const
{
  return m_->m_countryPrefix;
}

bool Configuration::countryNameTranslated() const
{
  return m_->m_countryNameTranslated;
}

bool Configuration::showDistance() const
{
  return m_->m_showDistance;
}

bool Configuration::showAzimuth() const
{
  return m_->m_showAzimuth;
}

bool Configuration::usStates() const
{
  return m_->m_usStates;
}

bool Configuration::miles() const
{
  return m_->m_miles;
}

bool Configuration::scroll() const
{
  return m_->m_scroll;
}

bool Configuration::txtColor() const
{
  return m_->m_txtColor;
}

bool Configuration::workedColor() const
{
  return m_->m_workedColor;
}

bool Configuration::workedStriked() const
{
  return m_->m_workedStriked;
}

bool Configuration::workedUnderlined() const
{
  return m_->m_workedUnderlined;
}

bool Configuration::workedDontShow() const
{
  return m_->m_workedDontShow;
}

bool Configuration::newPotential() const
{
  return m_->m_newPotential;
}

bool Configuration::otherMessagesMarker() const
{
  return m_->m_otherMessagesMarker;
}

bool Configuration::RR73Marker() const
{
  return m_->m_rr73Marker;
}

bool Configuration::redMarker() const
{
  return m_->m_redMarker;
}

bool Configuration::blueMarker() const
{
  return m_->m_blueMarker;
}

bool Configuration::hidehintMarker() const
{
  return m_->m_hidehintMarker;
}

bool Configuration::beepOnMyCall() const
{
  return m_->m_beepOnMyCall;
}

bool Configuration::beepOnFirstMsg() const
{
  return m_->m_beepOnFirstMsg;
}

QColor Configuration::color_CQ() const
{
  return m_->live_color("colorCQ");
}

QColor Configuration::color_MyCall() const
{
  return m_->live_color("colorMyCall");
}

QColor Configuration::color_TxMsg() const
{
  return m_->live_color("colorTxMsg");
}

QColor Configuration::color_StandardCall() const
{
  return m_->live_color("colorStandardCall");
}

QColor Configuration::color_WorkedCall() const
{
  return m_->live_color("colorWorkedCall");
}

QColor Configuration::color_NewCQZ() const
{
  return m_->live_color("colorNewCQZ");
}

QColor Configuration::color_NewCQZBand() const
{
  return m_->live_color("colorNewCQZBand");
}

QColor Configuration::color_NewITUZ() const
{
  return m_->live_color("colorNewITUZ");
}

QColor Configuration::color_NewITUZBand() const
{
  return m_->live_color("colorNewITUZBand");
}

QColor Configuration::color_NewDXCC() const
{
  return m_->live_color("colorNewDXCC");
}

QColor Configuration::color_NewDXCCBand() const
{
  return m_->live_color("colorNewDXCCBand");
}

QColor Configuration::color_NewState() const
{
  return m_->live_color("colorNewState");
}

QColor Configuration::color_NewStateBand() const
{
  return m_->live_color("colorNewStateBand");
}

QColor Configuration::color_NewGrid() const
{
  return m_->live_color("colorNewGrid");
}

QColor Configuration::color_NewGridBand() const
{
  return m_->live_color("colorNewGridBand");
}

QColor Configuration::color_NewPx() const
{
  return m_->live_color("colorNewPx");
}

QColor Configuration::color_NewPxBand() const
{
  return m_->live_color("colorNewPxBand");
}

QColor Configuration::color_NewCall() const
{
  return m_->live_color("colorNewCall");
}

QColor Configuration::color_NewCallBand() const
{
  return m_->live_color("colorNewCallBand");
}

bool Configuration::hidefree() const
{
  return m_->m_hidefree;
}

bool Configuration::hide2ndHash() const
{
  return m_->m_hide2ndHash;
}

bool Configuration::hideOwnContinent() const
{
  return m_->m_hideOwnContinent;
}

bool Configuration::showcq() const
{
  return m_->m_showcq;
}

bool Configuration::showcqrrr73() const
{
  return m_->m_showcqrrr73;
}

bool Configuration::showcq73() const
{
  return m_->m_showcq73;
}

bool Configuration::enableContent() const
{
  return m_->m_enableContent;
}

QString Configuration::content() const
{
  return m_->m_content;
}

bool Configuration::enableCountryFilter() const
{
  return m_->m_enableCountryFilter;
}

QString Configuration::countries() const
{
  return m_->m_countries;
}

bool Configuration::enableCallsignFilter() const
{
  return m_->m_enableCallsignFilter;
}

QString Configuration::callsigns() const
{
  return m_->m_callsigns;
}

QString Configuration::timeFrom() const
{
  return m_->m_timeFrom;
}

bool Configuration::callNotif() const
{
  return m_->m_callNotif;
}

bool Configuration::gridNotif() const
{
  return m_->m_gridNotif;
}

bool Configuration::phantomDecodeGridMark() const
{
  return m_->m_phantom[0];
}

bool Configuration::phantomDecodeGridNoAnswer() const
{
  return m_->m_phantom[1];
}

bool Configuration::phantomDecodeRoverMark() const
{
  return m_->m_phantom[2];
}

bool Configuration::phantomDecodeRoverNoAnswer() const
{
  return m_->m_phantom[3];
}

bool Configuration::phantomDecodePortableMark() const
{
  return m_->m_phantom[4];
}

bool Configuration::phantomDecodeWhereMark() const
{
  return m_->m_phantom[5];
}

bool Configuration::newCQZ() const
{
  return m_->m_tierLive[impl::cqz][impl::plain];
}

bool Configuration::newCQZBand() const
{
  return m_->m_tierLive[impl::cqz][impl::band];
}

bool Configuration::newCQZBandMode() const
{
  return m_->m_tierLive[impl::cqz][impl::band_mode];
}

bool Configuration::beepOnNewCQZ() const
{
  return m_->m_tierLive[impl::cqz][impl::beep];
}

bool Configuration::newITUZ() const
{
  return m_->m_tierLive[impl::ituz][impl::plain];
}

bool Configuration::newITUZBand() const
{
  return m_->m_tierLive[impl::ituz][impl::band];
}

bool Configuration::newITUZBandMode() const
{
  return m_->m_tierLive[impl::ituz][impl::band_mode];
}

bool Configuration::beepOnNewITUZ() const
{
  return m_->m_tierLive[impl::ituz][impl::beep];
}

bool Configuration::newDXCC() const
{
  return m_->m_tierLive[impl::dxcc][impl::plain];
}

bool Configuration::newDXCCBand() const
{
  return m_->m_tierLive[impl::dxcc][impl::band];
}

bool Configuration::newDXCCBandMode() const
{
  return m_->m_tierLive[impl::dxcc][impl::band_mode];
}

bool Configuration::beepOnNewDXCC() const
{
  return m_->m_tierLive[impl::dxcc][impl::beep];
}

bool Configuration::newState() const
{
  return m_->m_tierLive[impl::state][impl::plain];
}

bool Configuration::newStateBand() const
{
  return m_->m_tierLive[impl::state][impl::band];
}

bool Configuration::newStateBandMode() const
{
  return m_->m_tierLive[impl::state][impl::band_mode];
}

bool Configuration::beepOnNewState() const
{
  return m_->m_tierLive[impl::state][impl::beep];
}

bool Configuration::newCall() const
{
  return m_->m_tierLive[impl::call][impl::plain];
}

bool Configuration::newCallBand() const
{
  return m_->m_tierLive[impl::call][impl::band];
}

bool Configuration::newCallBandMode() const
{
  return m_->m_tierLive[impl::call][impl::band_mode];
}

bool Configuration::beepOnNewCall() const
{
  return m_->m_tierLive[impl::call][impl::beep];
}

bool Configuration::newPx() const
{
  return m_->m_tierLive[impl::px][impl::plain];
}

bool Configuration::newPxBand() const
{
  return m_->m_tierLive[impl::px][impl::band];
}

bool Configuration::newPxBandMode() const
{
  return m_->m_tierLive[impl::px][impl::band_mode];
}

bool Configuration::beepOnNewPx() const
{
  return m_->m_tierLive[impl::px][impl::beep];
}

bool Configuration::newGrid() const
{
  return m_->m_tierLive[impl::grid][impl::plain];
}

bool Configuration::newGridBand() const
{
  return m_->m_tierLive[impl::grid][impl::band];
}

bool Configuration::newGridBandMode() const
{
  return m_->m_tierLive[impl::grid][impl::band_mode];
}

bool Configuration::beepOnNewGrid() const
{
  return m_->m_tierLive[impl::grid][impl::beep];
}

bool Configuration::do_snr() const
{
  return m_->m_doSnr;
}

bool Configuration::do_pwr() const
{
  return m_->m_doPwr;
}

bool Configuration::rig_power() const
{
  return m_->m_rigPower;
}

bool Configuration::rig_power_off() const
{
  return m_->m_rigPowerOff;
}

bool Configuration::rig_ptt_share() const
{
  return m_->m_rigPttShare;
}

bool Configuration::tci_audio() const
{
  return m_->m_tciAudio;
}

bool Configuration::pwrBandTxMemory() const
{
  return m_->m_pwrBandTxMemory;
}

bool Configuration::pwrBandTuneMemory() const
{
  return m_->m_pwrBandTuneMemory;
}

QString Configuration::udp_server_name() const
{
  return m_->m_udpServerName;
}

Configuration::port_type Configuration::udp_server_port() const
{
  return m_->m_udpServerPort;
}

QString Configuration::udp2_server_name() const
{
  return m_->m_udp2ServerName;
}

Configuration::port_type Configuration::udp2_server_port() const
{
  return m_->m_udp2ServerPort;
}

QString Configuration::tcp_server_name() const
{
  return m_->m_tcpServerName;
}

Configuration::port_type Configuration::tcp_server_port() const
{
  return m_->m_tcpServerPort;
}

bool Configuration::accept_udp_requests() const
{
  return m_->m_acceptUdpRequests;
}

bool Configuration::enable_udp1_adif_sending() const
{
  return m_->m_enableUdp1AdifSending;
}

bool Configuration::enable_udp2_broadcast() const
{
  return m_->m_enableUdp2Broadcast;
}

bool Configuration::enable_tcp_connection() const
{
  return m_->m_enableTcpConnection;
}

bool Configuration::udpWindowToFront() const
{
  return m_->m_udpWindowToFront;
}

bool Configuration::udpWindowRestore() const
{
  return m_->m_udpWindowRestore;
}

bool Configuration::filterUDP() const
{
  return m_->m_filterUDP;
}

bool Configuration::prevent_spotting_false() const
{
  return m_->m_preventSpottingFalse;
}

bool Configuration::spot_to_dxsummit() const
{
  return m_->m_spotToDxsummit;
}

QString Configuration::eqsl_username() const
{
  return m_->m_eqslUsername;
}

QString Configuration::eqsl_passwd() const
{
  return m_->m_eqslPasswd;
}

QString Configuration::eqsl_nickname() const
{
  return m_->m_eqslNickname;
}

bool Configuration::send_to_eqsl() const
{
  return m_->m_sendToEqsl;
}

namespace
{
  QString address_or(QString const &stored, char const *service)
  {
    auto const address = stored.trimmed();
    return address.isEmpty() ? QString::fromLatin1(service) : address;
  }
}

QString Configuration::psk_reporter_host() const
{
  return address_or(m_->m_pskReporterHost, service_addresses::psk_reporter_host);
}

QString Configuration::wsprnet_url() const
{
  return address_or(m_->m_wsprnetUrl, service_addresses::wsprnet_base_url);
}

QString Configuration::eqsl_url() const
{
  return address_or(m_->m_eqslUrl, service_addresses::eqsl_base_url);
}

bool Configuration::write_decoded() const
{
  return m_->m_writeDecoded;
}

bool Configuration::write_decoded_debug() const
{
  return m_->m_writeDecodedDebug;
}

bool Configuration::prompt_to_log() const
{
  return m_->m_promptToLog;
}

bool Configuration::autolog() const
{
  return m_->m_autolog;
}

bool Configuration::log_as_RTTY() const
{
  return m_->m_logAsRTTY;
}

bool Configuration::report_in_comments() const
{
  return m_->m_reportInComments;
}

bool Configuration::distance_in_comments() const
{
  return m_->m_distanceInComments;
}

bool Configuration::clear_DX() const
{
  return m_->m_clearDX;
}

bool Configuration::clear_DX_exit() const
{
  return m_->m_clearDXExit;
}

bool Configuration::usesched() const
{
  return m_->m_usesched;
}

QString Configuration::sched_hh_1() const
{
  return m_->m_schedHh[0];
}

QString Configuration::sched_hh_2() const
{
  return m_->m_schedHh[1];
}

QString Configuration::sched_hh_3() const
{
  return m_->m_schedHh[2];
}

QString Configuration::sched_hh_4() const
{
  return m_->m_schedHh[3];
}

QString Configuration::sched_hh_5() const
{
  return m_->m_schedHh[4];
}

QString Configuration::sched_mm_1() const
{
  return m_->m_schedMm[0];
}

QString Configuration::sched_mm_2() const
{
  return m_->m_schedMm[1];
}

QString Configuration::sched_mm_3() const
{
  return m_->m_schedMm[2];
}

QString Configuration::sched_mm_4() const
{
  return m_->m_schedMm[3];
}

QString Configuration::sched_mm_5() const
{
  return m_->m_schedMm[4];
}

QString Configuration::sched_band_1() const
{
  return m_->m_schedBand[0];
}

QString Configuration::sched_band_2() const
{
  return m_->m_schedBand[1];
}

QString Configuration::sched_band_3() const
{
  return m_->m_schedBand[2];
}

QString Configuration::sched_band_4() const
{
  return m_->m_schedBand[3];
}

QString Configuration::sched_band_5() const
{
  return m_->m_schedBand[4];
}

bool Configuration::sched_mix_1() const
{
  return m_->m_schedMix[0];
}

bool Configuration::sched_mix_2() const
{
  return m_->m_schedMix[1];
}

bool Configuration::sched_mix_3() const
{
  return m_->m_schedMix[2];
}

bool Configuration::sched_mix_4() const
{
  return m_->m_schedMix[3];
}

bool Configuration::sched_mix_5() const
{
  return m_->m_schedMix[4];
}

void Configuration::set_country_lookup(std::function<QString(QString const &)> lookup)
{
  m_->m_countryLookup = std::move(lookup);
}

QString Configuration::country_of(QString const &call) const
{
  return m_->m_countryLookup ? m_->m_countryLookup(call) : QString {};
}
