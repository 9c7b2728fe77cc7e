#include "settings/configuration.h"

#include <QStringListModel>

#include "contest/contest_rules.h"
#include "core/bands.h"
#include "core/frequencylist.h"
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
  return m_->doc_dir_;
}

QDir Configuration::data_dir() const
{
  return m_->data_dir_;
}

QDir Configuration::temp_dir() const
{
  return m_->temp_dir_;
}

QDir Configuration::save_directory() const
{
  return m_->save_directory_;
}

void Configuration::track_temp_file(QString const &file_name)
{
  m_->temp_directory_->track(file_name);
}

QString Configuration::take_secret_store_notice()
{
  if (m_->secret_store_notice_given_)
    return {};
  auto notice = m_->secret_store_notice_;
  if (!notice.isEmpty())
    m_->secret_store_notice_given_ = true;
  return notice;
}

QString Configuration::my_grid() const
{
  return m_->my_grid_.left(8).toUpper();
}

QString Configuration::my_grid_full() const
{
  return m_->my_grid_.left(10).toUpper();
}

Configuration::Type2MsgGen Configuration::type_2_msg_gen() const
{
  return m_->type_2_msg_gen_;
}

QStringListModel *Configuration::macros()
{
  return m_->macros_;
}

QStringListModel const *Configuration::macros() const
{
  return m_->macros_;
}

bool Configuration::monitor_last_used() const
{
  return m_->rig_is_dummy_ || m_->monitor_last_used_;
}

bool Configuration::useDarkStyle() const
{
  return m_->use_dark_style_;
}

QFont Configuration::decoded_text_font() const
{
  return m_->decoded_text_font_;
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
  return m_->saved_own_valid_ ? m_->saved_own_settings_.flags[0] : newGrid();
}

bool Configuration::anyNewTierChosen() const
{
  return newCQZ() || newITUZ() || newDXCC() || newState() || newGridUserChoice() || newPx() ||
         newCall();
}

Configuration::SpecialOperatingActivity Configuration::special_op_id() const
{
  return static_cast<SpecialOperatingActivity>(m_->special_op_id_);
}

contest_rules::Rules Configuration::contest() const
{
  return contest_rules::contest_rules_of(m_->special_op_id_);
}

QString Configuration::special_op_name() const
{
  return contest_rules::special_op_name(m_->special_op_id_);
}

QString Configuration::special_op_cq_direction() const
{
  return contest_rules::special_op_cq_direction(m_->special_op_id_);
}

int Configuration::special_op_points(int km) const
{
  return contest_rules::contest_points(m_->special_op_id_, km);
}

QString Configuration::rig_name() const
{
  return m_->rig_params_.rig_name;
}

bool Configuration::is_dummy_rig() const
{
  return m_->rig_is_dummy_;
}

bool Configuration::is_tci() const
{
  return m_->is_tci_;
}

bool Configuration::split_mode() const
{
  return !m_->rig_is_dummy_ && m_->rig_params_.split_mode != TransceiverFactory::split_mode_none;
}

bool Configuration::split_emulated() const
{
  return !m_->rig_is_dummy_ && m_->rig_params_.split_mode == TransceiverFactory::split_mode_emulate;
}

bool Configuration::is_transceiver_online() const
{
  return m_->rig_active_;
}

int Configuration::current_port_type() const
{
  return m_->current_port_type_;
}

QAudioDeviceInfo const &Configuration::audio_input_device() const
{
  return m_->audio_input_device_.info;
}

QAudioDeviceInfo const &Configuration::audio_output_device() const
{
  return m_->audio_output_device_.info;
}

AudioDevice::Channel Configuration::audio_input_channel() const
{
  return m_->audio_input_channel_;
}

AudioDevice::Channel Configuration::audio_output_channel() const
{
  return m_->audio_output_channel_;
}

bool Configuration::restart_audio_input() const
{
  return m_->restart_sound_input_device_;
}

bool Configuration::restart_audio_output() const
{
  return m_->restart_sound_output_device_;
}

bool Configuration::restart_tci() const
{
  return m_->restart_tci_;
}

bool Configuration::valid_udp2() const
{
  return !m_->udp2_server_name_.trimmed().isEmpty() && m_->udp2_server_port_ != 0;
}

bool Configuration::spot_to_psk_reporter() const
{
  return m_->rig_active_ && m_->spot_to_psk_reporter_;
}

IARURegions::Region Configuration::region() const
{
  return m_->region_;
}

Bands *Configuration::bands()
{
  return m_->bands_;
}

Bands const *Configuration::bands() const
{
  return m_->bands_;
}

StationList *Configuration::stations()
{
  return m_->stations_;
}

StationList const *Configuration::stations() const
{
  return m_->stations_;
}

FrequencyList_v2 *Configuration::base_frequencies()
{
  return m_->frequencies_;
}

FrequencyList_v2 const *Configuration::base_frequencies() const
{
  return m_->frequencies_;
}

FrequencyList_v2 *Configuration::frequencies()
{
  return m_->special_op_id_ ? m_->contest_frequencies_ : m_->frequencies_;
}

FrequencyList_v2 const *Configuration::frequencies() const
{
  return m_->special_op_id_ ? m_->contest_frequencies_ : m_->frequencies_;
}

void Configuration::set_dark_style(bool on)
{
  m_->set_dark_style(on);
}

QString Configuration::my_callsign() const
{
  return m_->my_callsign_;
}

int Configuration::ntrials() const
{
  return m_->ntrials_;
}

int Configuration::ntrials10() const
{
  return m_->ntrials10_;
}

int Configuration::ntrialsrxf10() const
{
  return m_->ntrialsrxf10_;
}

int Configuration::npreampass() const
{
  return m_->npreampass_;
}

int Configuration::aggressive() const
{
  return m_->aggressive_;
}

int Configuration::harmonicsdepth() const
{
  return m_->harmonicsdepth_;
}

int Configuration::nsingdecatt() const
{
  return m_->nsingdecatt_;
}

int Configuration::ntopfreq65() const
{
  return m_->ntopfreq65_;
}

bool Configuration::fmaskact() const
{
  return m_->fmaskact_;
}

bool Configuration::decode_at_52s() const
{
  return m_->decode_at_52s_;
}

int Configuration::nAnswerCQCounter() const
{
  return m_->counter_limit_[0];
}

int Configuration::nAnswerInCallCounter() const
{
  return m_->counter_limit_[1];
}

int Configuration::nSentRReportCounter() const
{
  return m_->counter_limit_[2];
}

int Configuration::nSentRR7373Counter() const
{
  return m_->counter_limit_[3];
}

bool Configuration::answerCQCount() const
{
  return m_->counter_switch_[0];
}

bool Configuration::answerInCallCount() const
{
  return m_->counter_switch_[1];
}

bool Configuration::sentRReportCount() const
{
  return m_->counter_switch_[2];
}

bool Configuration::sentRR7373Count() const
{
  return m_->counter_switch_[3];
}

bool Configuration::strictdirCQ() const
{
  return m_->strictdirCQ_;
}

bool Configuration::halttxreplyother() const
{
  return m_->halttxreplyother_;
}

bool Configuration::wait_and_reply() const
{
  return m_->wait_and_reply_;
}

int Configuration::id_interval() const
{
  return m_->id_interval_;
}

bool Configuration::id_after_73() const
{
  return m_->id_after_73_;
}

double Configuration::txDelay() const
{
  return m_->txDelay_;
}

bool Configuration::tx_QSY_allowed() const
{
  return m_->tx_QSY_allowed_;
}

int Configuration::watchdog() const
{
  return m_->watchdog_;
}

int Configuration::tunetimer() const
{
  return m_->tunetimer_;
}

bool Configuration::TX_messages() const
{
  return m_->TX_messages_;
}

bool Configuration::hide_TX_messages() const
{
  return m_->hide_TX_messages_;
}

bool Configuration::check_SWR() const
{
  return m_->check_SWR_;
}

bool Configuration::monitor_off_at_startup() const
{
  return m_->monitor_off_at_startup_;
}

bool Configuration::insert_blank() const
{
  return m_->insert_blank_;
}

bool Configuration::countryName() const
{
  return m_->countryName_;
}

bool Configuration::countryPrefix() const
{
  return m_->countryPrefix_;
}

bool Configuration::countryNameTranslated() const
{
  return m_->countryNameTranslated_;
}

bool Configuration::showDistance() const
{
  return m_->showDistance_;
}

bool Configuration::showAzimuth() const
{
  return m_->showAzimuth_;
}

bool Configuration::usStates() const
{
  return m_->usStates_;
}

bool Configuration::miles() const
{
  return m_->miles_;
}

bool Configuration::scroll() const
{
  return m_->scroll_;
}

bool Configuration::txtColor() const
{
  return m_->txtColor_;
}

bool Configuration::workedColor() const
{
  return m_->workedColor_;
}

bool Configuration::workedStriked() const
{
  return m_->workedStriked_;
}

bool Configuration::workedUnderlined() const
{
  return m_->workedUnderlined_;
}

bool Configuration::workedDontShow() const
{
  return m_->workedDontShow_;
}

bool Configuration::newPotential() const
{
  return m_->newPotential_;
}

bool Configuration::otherMessagesMarker() const
{
  return m_->otherMessagesMarker_;
}

bool Configuration::RR73Marker() const
{
  return m_->RR73Marker_;
}

bool Configuration::redMarker() const
{
  return m_->redMarker_;
}

bool Configuration::blueMarker() const
{
  return m_->blueMarker_;
}

bool Configuration::hidehintMarker() const
{
  return m_->hidehintMarker_;
}

bool Configuration::beepOnMyCall() const
{
  return m_->beepOnMyCall_;
}

bool Configuration::beepOnFirstMsg() const
{
  return m_->beepOnFirstMsg_;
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
  return m_->hidefree_;
}

bool Configuration::hide2ndHash() const
{
  return m_->hide2ndHash_;
}

bool Configuration::hideOwnContinent() const
{
  return m_->hideOwnContinent_;
}

bool Configuration::showcq() const
{
  return m_->showcq_;
}

bool Configuration::showcqrrr73() const
{
  return m_->showcqrrr73_;
}

bool Configuration::showcq73() const
{
  return m_->showcq73_;
}

bool Configuration::enableContent() const
{
  return m_->enableContent_;
}

QString Configuration::content() const
{
  return m_->content_;
}

bool Configuration::enableCountryFilter() const
{
  return m_->enableCountryFilter_;
}

QString Configuration::countries() const
{
  return m_->countries_;
}

bool Configuration::enableCallsignFilter() const
{
  return m_->enableCallsignFilter_;
}

QString Configuration::callsigns() const
{
  return m_->callsigns_;
}

QString Configuration::timeFrom() const
{
  return m_->timeFrom_;
}

bool Configuration::callNotif() const
{
  return m_->callNotif_;
}

bool Configuration::gridNotif() const
{
  return m_->gridNotif_;
}

bool Configuration::phantomDecodeGridMark() const
{
  return m_->phantom_[0];
}

bool Configuration::phantomDecodeGridNoAnswer() const
{
  return m_->phantom_[1];
}

bool Configuration::phantomDecodeRoverMark() const
{
  return m_->phantom_[2];
}

bool Configuration::phantomDecodeRoverNoAnswer() const
{
  return m_->phantom_[3];
}

bool Configuration::phantomDecodePortableMark() const
{
  return m_->phantom_[4];
}

bool Configuration::phantomDecodeWhereMark() const
{
  return m_->phantom_[5];
}

bool Configuration::newCQZ() const
{
  return m_->tier_live_[impl::cqz][impl::plain];
}

bool Configuration::newCQZBand() const
{
  return m_->tier_live_[impl::cqz][impl::band];
}

bool Configuration::newCQZBandMode() const
{
  return m_->tier_live_[impl::cqz][impl::band_mode];
}

bool Configuration::beepOnNewCQZ() const
{
  return m_->tier_live_[impl::cqz][impl::beep];
}

bool Configuration::newITUZ() const
{
  return m_->tier_live_[impl::ituz][impl::plain];
}

bool Configuration::newITUZBand() const
{
  return m_->tier_live_[impl::ituz][impl::band];
}

bool Configuration::newITUZBandMode() const
{
  return m_->tier_live_[impl::ituz][impl::band_mode];
}

bool Configuration::beepOnNewITUZ() const
{
  return m_->tier_live_[impl::ituz][impl::beep];
}

bool Configuration::newDXCC() const
{
  return m_->tier_live_[impl::dxcc][impl::plain];
}

bool Configuration::newDXCCBand() const
{
  return m_->tier_live_[impl::dxcc][impl::band];
}

bool Configuration::newDXCCBandMode() const
{
  return m_->tier_live_[impl::dxcc][impl::band_mode];
}

bool Configuration::beepOnNewDXCC() const
{
  return m_->tier_live_[impl::dxcc][impl::beep];
}

bool Configuration::newState() const
{
  return m_->tier_live_[impl::state][impl::plain];
}

bool Configuration::newStateBand() const
{
  return m_->tier_live_[impl::state][impl::band];
}

bool Configuration::newStateBandMode() const
{
  return m_->tier_live_[impl::state][impl::band_mode];
}

bool Configuration::beepOnNewState() const
{
  return m_->tier_live_[impl::state][impl::beep];
}

bool Configuration::newCall() const
{
  return m_->tier_live_[impl::call][impl::plain];
}

bool Configuration::newCallBand() const
{
  return m_->tier_live_[impl::call][impl::band];
}

bool Configuration::newCallBandMode() const
{
  return m_->tier_live_[impl::call][impl::band_mode];
}

bool Configuration::beepOnNewCall() const
{
  return m_->tier_live_[impl::call][impl::beep];
}

bool Configuration::newPx() const
{
  return m_->tier_live_[impl::px][impl::plain];
}

bool Configuration::newPxBand() const
{
  return m_->tier_live_[impl::px][impl::band];
}

bool Configuration::newPxBandMode() const
{
  return m_->tier_live_[impl::px][impl::band_mode];
}

bool Configuration::beepOnNewPx() const
{
  return m_->tier_live_[impl::px][impl::beep];
}

bool Configuration::newGrid() const
{
  return m_->tier_live_[impl::grid][impl::plain];
}

bool Configuration::newGridBand() const
{
  return m_->tier_live_[impl::grid][impl::band];
}

bool Configuration::newGridBandMode() const
{
  return m_->tier_live_[impl::grid][impl::band_mode];
}

bool Configuration::beepOnNewGrid() const
{
  return m_->tier_live_[impl::grid][impl::beep];
}

bool Configuration::do_snr() const
{
  return m_->do_snr_;
}

bool Configuration::do_pwr() const
{
  return m_->do_pwr_;
}

bool Configuration::rig_power() const
{
  return m_->rig_power_;
}

bool Configuration::rig_power_off() const
{
  return m_->rig_power_off_;
}

bool Configuration::rig_ptt_share() const
{
  return m_->rig_ptt_share_;
}

bool Configuration::tci_audio() const
{
  return m_->tci_audio_;
}

bool Configuration::pwrBandTxMemory() const
{
  return m_->pwrBandTxMemory_;
}

bool Configuration::pwrBandTuneMemory() const
{
  return m_->pwrBandTuneMemory_;
}

QString Configuration::udp_server_name() const
{
  return m_->udp_server_name_;
}

Configuration::port_type Configuration::udp_server_port() const
{
  return m_->udp_server_port_;
}

QString Configuration::udp2_server_name() const
{
  return m_->udp2_server_name_;
}

Configuration::port_type Configuration::udp2_server_port() const
{
  return m_->udp2_server_port_;
}

QString Configuration::tcp_server_name() const
{
  return m_->tcp_server_name_;
}

Configuration::port_type Configuration::tcp_server_port() const
{
  return m_->tcp_server_port_;
}

bool Configuration::accept_udp_requests() const
{
  return m_->accept_udp_requests_;
}

bool Configuration::enable_udp1_adif_sending() const
{
  return m_->enable_udp1_adif_sending_;
}

bool Configuration::enable_udp2_broadcast() const
{
  return m_->enable_udp2_broadcast_;
}

bool Configuration::enable_tcp_connection() const
{
  return m_->enable_tcp_connection_;
}

bool Configuration::udpWindowToFront() const
{
  return m_->udpWindowToFront_;
}

bool Configuration::udpWindowRestore() const
{
  return m_->udpWindowRestore_;
}

bool Configuration::filterUDP() const
{
  return m_->filterUDP_;
}

bool Configuration::prevent_spotting_false() const
{
  return m_->prevent_spotting_false_;
}

bool Configuration::spot_to_dxsummit() const
{
  return m_->spot_to_dxsummit_;
}

QString Configuration::eqsl_username() const
{
  return m_->eqsl_username_;
}

QString Configuration::eqsl_passwd() const
{
  return m_->eqsl_passwd_;
}

QString Configuration::eqsl_nickname() const
{
  return m_->eqsl_nickname_;
}

bool Configuration::send_to_eqsl() const
{
  return m_->send_to_eqsl_;
}

bool Configuration::write_decoded() const
{
  return m_->write_decoded_;
}

bool Configuration::write_decoded_debug() const
{
  return m_->write_decoded_debug_;
}

bool Configuration::prompt_to_log() const
{
  return m_->prompt_to_log_;
}

bool Configuration::autolog() const
{
  return m_->autolog_;
}

bool Configuration::log_as_RTTY() const
{
  return m_->log_as_RTTY_;
}

bool Configuration::report_in_comments() const
{
  return m_->report_in_comments_;
}

bool Configuration::distance_in_comments() const
{
  return m_->distance_in_comments_;
}

bool Configuration::clear_DX() const
{
  return m_->clear_DX_;
}

bool Configuration::clear_DX_exit() const
{
  return m_->clear_DX_exit_;
}

bool Configuration::usesched() const
{
  return m_->usesched_;
}

QString Configuration::sched_hh_1() const
{
  return m_->sched_hh_[0];
}

QString Configuration::sched_hh_2() const
{
  return m_->sched_hh_[1];
}

QString Configuration::sched_hh_3() const
{
  return m_->sched_hh_[2];
}

QString Configuration::sched_hh_4() const
{
  return m_->sched_hh_[3];
}

QString Configuration::sched_hh_5() const
{
  return m_->sched_hh_[4];
}

QString Configuration::sched_mm_1() const
{
  return m_->sched_mm_[0];
}

QString Configuration::sched_mm_2() const
{
  return m_->sched_mm_[1];
}

QString Configuration::sched_mm_3() const
{
  return m_->sched_mm_[2];
}

QString Configuration::sched_mm_4() const
{
  return m_->sched_mm_[3];
}

QString Configuration::sched_mm_5() const
{
  return m_->sched_mm_[4];
}

QString Configuration::sched_band_1() const
{
  return m_->sched_band_[0];
}

QString Configuration::sched_band_2() const
{
  return m_->sched_band_[1];
}

QString Configuration::sched_band_3() const
{
  return m_->sched_band_[2];
}

QString Configuration::sched_band_4() const
{
  return m_->sched_band_[3];
}

QString Configuration::sched_band_5() const
{
  return m_->sched_band_[4];
}

bool Configuration::sched_mix_1() const
{
  return m_->sched_mix_[0];
}

bool Configuration::sched_mix_2() const
{
  return m_->sched_mix_[1];
}

bool Configuration::sched_mix_3() const
{
  return m_->sched_mix_[2];
}

bool Configuration::sched_mix_4() const
{
  return m_->sched_mix_[3];
}

bool Configuration::sched_mix_5() const
{
  return m_->sched_mix_[4];
}
