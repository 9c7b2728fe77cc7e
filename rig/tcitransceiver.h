// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_RIG_TCITRANSCEIVER_H
#define KOVA_RIG_TCITRANSCEIVER_H

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

#include <QAbstractSocket>
#include <QByteArray>
#include <QHash>
#include <QLocale>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include "lib/dec_data.h"
#include "lib/dsp/fil4.h"
#include "lib/dsp/gran.h"
#include "rig/pollingtransceiver.h"
#include "rig/tciprotocol.h"
#include "rig/transceiverfactory.h"

#include <QEventLoop>
class QWebSocket;

// The driver of a TCI server: a software-defined radio program that offers
// one radio over a WebSocket, text commands for control and binary frames
// for audio. One object controls one receiver of the server.
//
// Every command waits for the server's confirmation in a nested event loop
// on one of three wait pairs (1: receive frequency, mode, power, audio,
// receiver 1 and start; 2: transmit frequency and split; 3: push-to-talk),
// so socket reports and queued calls go on being served while it waits; a
// busy flag per command keeps a second one of the same kind out. A command
// the radio does not follow leaves its failure text for the next poll.
//
// With TCI audio the rig thread is also the audio path: it decimates the
// server's 48 kHz receive audio into the decoder exchange block and
// synthesises the transmit audio the server asks for.
class TCITransceiver final : public PollingTransceiver
{
  Q_OBJECT

public:
  enum Tci_Cmd
  {
    Cmd_Unknown,
    Cmd_Device,
    Cmd_ReceiveOnly,
    Cmd_TrxCount,
    Cmd_ChannelCount,
    Cmd_VfoLimits,
    Cmd_IfLimits,
    Cmd_ModeList,
    Cmd_Mode,
    Cmd_Ready,
    Cmd_Stop,
    Cmd_Start,
    Cmd_Preamp,
    Cmd_Dds,
    Cmd_If,
    Cmd_Trx,
    Cmd_RxEnable,
    Cmd_TxEnable,
    Cmd_RxChannelEnable,
    Cmd_RitEnable,
    Cmd_RitOffset,
    Cmd_XitEnable,
    Cmd_XitOffset,
    Cmd_SplitEnable,
    Cmd_IqSR,
    Cmd_IqStart,
    Cmd_IqStop,
    Cmd_CWSpeed,
    Cmd_CWDelay,
    Cmd_Spot,
    Cmd_SpotDelete,
    Cmd_FilterBand,
    Cmd_VFO,
    Cmd_Version,
    Cmd_Tune,
    Cmd_RxMute,
    Cmd_Smeter,
    Cmd_Power,
    Cmd_SWR,
    Cmd_ECoderRX,
    Cmd_ECoderVFO,
    Cmd_AudioSR,
    Cmd_AudioStart,
    Cmd_AudioStop,
    Cmd_AppFocus,
    Cmd_Volume,
    Cmd_SqlEnable,
    Cmd_SqlLevel,
    Cmd_Drive,
    Cmd_TuneDrive,
    Cmd_Mute,
    Cmd_RxSensorsEnable,
    Cmd_TxSensorsEnable,
    Cmd_RxSensors,
    Cmd_TxSensors,
    Cmd_AgcMode,
    Cmd_AgcGain,
    Cmd_Lock
  };
  Q_ENUM(Tci_Cmd)

  static void register_transceivers(TransceiverFactory::Transceivers *, unsigned model_rx1,
                                    unsigned model_rx2);

  TCITransceiver(std::unique_ptr<TransceiverBase> inner_rig, QString const &receiver,
                 QString const &server, bool cat_ptt, int poll_word, QObject *parent = nullptr);
  ~TCITransceiver() override;

  // Test seam: every wait of every TCI driver is multiplied by this, so a
  // test can see a time-out without sitting through it.
  static void set_wait_scale(double);

  // The modulator's output for len float values (both channels); the count
  // produced. For tests and the request handler.
  int readAudioData(float *data, int len);

  Q_SIGNAL void tci_done1();
  Q_SIGNAL void tci_done2();
  Q_SIGNAL void tci_done3();

  Q_SLOT void sendTextMessage(QString const &message);
  Q_SLOT void onBinaryReceived(QByteArray const &data);
  Q_SLOT void onMessageReceived(QString const &str);
  Q_SLOT void onError(QAbstractSocket::SocketError err);
  Q_SLOT void onConnected();
  Q_SLOT void onDisconnected();

private:
  int do_start(KOVADateTime *) override;
  void do_stop() override;
  void do_frequency(Radio::Frequency, MODE, bool) override;
  void do_tx_frequency(Radio::Frequency, MODE, bool) override;
  void do_mode(MODE) override;
  void do_ptt(bool) override;
  void do_audio(bool) override;
  void do_tune(bool) override;
  void do_period(double) override;
  void do_blocksize(int) override;
  void do_spread(double) override;
  void do_nsym(int) override;
  void do_trfrequency(double) override;
  void do_txvolume(double) override;
  void do_modulator_start(unsigned symbols_length, double frames_per_symbol, double frequency,
                          double tone_spacing, bool synchronize, double dbsnr,
                          double tr_period) override;
  void do_modulator_stop(bool quick) override;
  void do_poll() override;

  // protocol (tcitransceiver.cpp)
  void apply(QString const &word, QStringList const &args);
  void send(QString const &word, QStringList const &args = {});
  void wait(int pair, int ms);
  QTimer *timer(int pair) const { return m_timers[pair - 1].data(); }
  bool timer_active(int pair) const;
  void start_timer(int pair, int ms);
  void rig_power(bool on);
  void rx2_enable(bool on);
  void stream_audio(bool on);
  void send_drive(QString const &level);
  void report_ptt_dropped();
  void fail_later(QString const &text);
  void fail_closed_link();

  // control (tcitransceiver_control.cpp)
  static QString map_mode(MODE);
  MODE get_mode(bool wanted) const;
  QString frequency_to_string(Radio::Frequency) const;
  Radio::Frequency string_to_frequency(QString const &) const;
  void rig_split();
  void key(bool on);
  void release_found_keyed();

  // audio (tcitransceiver_audio.cpp)
  int writeAudioData(float const *data, int len);
  void processBlock(qint16 const *block, int count);
  qint64 period_position_ms() const;
  void answer_audio_request(tci::FrameHeader const &request);
  void set_modulator_idle();
  qint16 postProcessSample(qint16 sample) const;
  int synthesise_message(float *data, int frames);
  int synthesise_cw(float *data, int frames);
  void put_sample(float *data, int frame, qint16 sample) const;

  std::unique_ptr<TransceiverBase> m_innerRig;
  QString m_receiver;
  QString m_server;
  bool m_catPtt;
  QStringList m_socketErrorNames;
  QString m_errorText;
  bool m_useSmeter;
  bool m_useOutputPower;
  bool m_usePowerOn;
  bool m_usePowerOff;
  bool m_useTciAudio;
  bool m_sdrRunning {false};
  QPointer<QWebSocket> m_socket;
  QLocale m_locale;
  std::array<QPointer<QTimer>, 3> m_timers;
  std::array<QPointer<QEventLoop>, 3> m_loops;
  bool m_connected {false};
  // The server closed the link under a running start or session: nothing
  // will answer any more, and the failure is reported on the next turn.
  bool m_linkLost {false};
  int m_waitDepth {0};
  bool m_started {false};
  bool m_expertSdr3 {false};
  bool m_thetis {false};
  bool m_fullScaleTx {true};
  bool m_bigJump {false};
  bool m_warnedUnencrypted {false};
  QUrl m_url;
  QHash<QString, Tci_Cmd> m_commands;
  KOVADateTime *m_clock {nullptr};

  QString m_modeWanted;
  QString m_modeReported;
  QString m_modeAtStart;
  QString m_rxFreqWanted;
  QString m_vfoAReported;
  QString m_txFreqWanted;
  QString m_vfoBReported;
  QString m_driveWanted;
  QString m_driveReported;
  bool m_audioWanted {false};
  bool m_audioOn {false};
  bool m_pttWanted {false};
  bool m_pttReported {false};
  bool m_splitWanted {false};
  bool m_splitReported {false};
  bool m_splitAtStart {false};
  bool m_rx2Wanted {false};
  bool m_rx2Reported {false};
  bool m_rx2AtStart {false};
  int m_txPowerTenths {0};
  int m_txSwrTenths {0};
  int m_rxLevel {-54};

  bool m_rxFreqBusy {false};
  bool m_modeBusy {false};
  bool m_txFreqBusy {false};
  bool m_splitBusy {false};
  bool m_driveBusy {false};
  bool m_pttBusy {false};
  bool m_rx2Busy {false};

  // receive audio
  static constexpr int max_block_size {3584};
  double m_period {15.0};
  int m_downsampleFactor {4};
  int m_blockSize {kova::default_block_size};
  std::array<qint16, 4 * max_block_size> m_staging {};
  int m_staged {0};
  bool m_rxAudioEnabled {false};
  qint64 m_mstr0 {0};
  bool m_warnedBadFrame {false};
  Fil4State m_fil4;  // this stream's own decimation history

  // transmit modulator
  enum ModulatorState
  {
    Synchronizing,
    Active,
    Idle
  };
  int m_modState {Idle};
  int m_sampleRate {48000};
  unsigned m_symbolsLength {79};
  double m_framesPerSymbol {1920.0};
  double m_toneFrequency {1500.0};
  double m_frequency0 {0.0};
  double m_toneSpacing {0.0};
  double m_trPeriod {60.0};
  double m_spread {0.0};
  bool m_addNoise {false};
  double m_noiseSignalGain {1.0};
  double m_noiseGain {3000.0};
  quint32 m_sampleIndex {0};
  qint64 m_silentFrames {0};
  double m_phase {0.0};
  double m_phaseStep {0.0};
  double m_symbolFrequency {1500.0};
  double m_amplitude {32767.0};
  int m_symbolIndex0 {-1};
  int m_spreadSlot0 {-1};
  quint16 m_cwRamp {0};
  bool m_cwKeyPrevious {false};
  bool m_tuning {false};
  std::array<QByteArray, 8> m_txFrames;
  int m_txRingIndex {0};
  std::mutex m_txMutex;
  mutable RandomSource m_random;

  static std::atomic<double> s_waitScale;
};

#endif
