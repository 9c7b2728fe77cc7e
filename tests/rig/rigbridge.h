// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_RIG_RIGBRIDGE_H
#define KOVA_TESTS_RIG_RIGBRIDGE_H

#include <functional>
#include <memory>

#include <QList>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QtTest>

#include "core/kovadatetime.h"
#include "rig/transceiver.h"
#include "rig/transceiverfactory.h"

// The state a test asks of a rig: online, on `rx`, split when a transmit
// frequency is given, in `mode`, with push-to-talk as given.
inline Transceiver::TransceiverState wanted(quint64 rx, Transceiver::MODE mode = Transceiver::UNK,
                                            quint64 tx = 0, bool ptt = false)
{
  Transceiver::TransceiverState s;
  s.online = true;
  s.rx_frequency = rx;
  s.tx_frequency = tx;
  s.split = tx ? 2 : 1;
  s.mode = mode;
  s.ptt = ptt;
  return s;
}

// Plays the settings' rig bridge for the tests: builds the rig through the
// factory, moves it into its own rig thread, drives it only through queued
// signals with increasing sequence numbers and drops every update that does
// not answer the latest command, as the real owner does.
class RigBridge : public QObject
{
  Q_OBJECT

public:
  using State = Transceiver::TransceiverState;

  explicit RigBridge(TransceiverFactory &factory)
    : m_factory {factory}
  {
    m_thread.start();
  }

  ~RigBridge() override
  {
    close();
    m_thread.quit();
    m_thread.wait();
  }

  // Creates and starts the rig; false with the reason in failures when the
  // factory refuses.
  bool open(TransceiverFactory::ParameterPack const &params)
  {
    try {
      m_rig = m_factory.create(params, &m_thread).release();
    } catch (std::exception const &e) {
      failures << QString::fromUtf8(e.what());
      return false;
    }
    connect(this, &RigBridge::set_transceiver, m_rig, &Transceiver::set, Qt::QueuedConnection);
    connect(this, &RigBridge::start_transceiver, m_rig, &Transceiver::start, Qt::QueuedConnection);
    connect(this, &RigBridge::stop_transceiver, m_rig, &Transceiver::stop, Qt::QueuedConnection);
    connect(m_rig, &Transceiver::update, this, &RigBridge::handle_update, Qt::QueuedConnection);
    connect(
        m_rig, &Transceiver::failure, this, [this](QString const &reason) { failures << reason; },
        Qt::QueuedConnection);
    connect(
        m_rig, &Transceiver::resolution, this, [this](int code) { resolution = code; },
        Qt::QueuedConnection);
    connect(
        m_rig, &Transceiver::tciframeswritten, this,
        [this](qint64 count) { frames_written << count; }, Qt::QueuedConnection);
    connect(
        m_rig, &Transceiver::tci_mod_active, this, [this](bool on) { modulator_active << on; },
        Qt::QueuedConnection);
    connect(
        m_rig, &Transceiver::finished, this, [this] { ++finished; }, Qt::QueuedConnection);
    Q_EMIT start_transceiver(++m_sequence, &clock);
    return true;
  }

  // Sends a wanted state; the rig answers with an update carrying its number.
  unsigned set(State const &state)
  {
    Q_EMIT set_transceiver(state, ++m_sequence);
    return m_sequence;
  }

  // Stops the rig and waits for it to finish or fail; the object is then
  // deleted in the rig thread (only from here, so it is never used after).
  void close()
  {
    if (!m_rig) {
      return;
    }
    int const done = finished;
    int const failed = failures.size();
    Q_EMIT stop_transceiver();
    wait_for([&] { return finished > done || failures.size() > failed; }, 10000);
    disconnect(m_rig, nullptr, this, nullptr);
    // Hamlib's calls are not safe from two threads at once (it switches the
    // process locale around them): the rig is gone before the next one
    // starts, as in the program, which has one rig thread.
    bool destroyed {false};
    connect(
        m_rig, &QObject::destroyed, this, [&destroyed] { destroyed = true; }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(m_rig, &QObject::deleteLater);
    wait_for([&destroyed] { return destroyed; }, 10000);
    m_rig = nullptr;
  }

  static bool wait_for(std::function<bool()> const &done, int ms)
  {
    return QTest::qWaitFor(done, ms);
  }

  // Waits until an update for the latest command satisfies the test.
  bool wait_state(std::function<bool(State const &)> const &test, int ms = 5000)
  {
    return wait_for([&] { return !updates.isEmpty() && test(updates.last()); }, ms);
  }

  // What the owner last saw, for failure messages.
  QByteArray seen() const
  {
    QString text;
    QDebug {&text} << (updates.isEmpty() ? State {} : updates.last()) << failures
                   << "updates:" << updates.size() << "dropped:" << dropped;
    return text.toUtf8();
  }

  unsigned sequence() const { return m_sequence; }
  Transceiver *rig() const { return m_rig; }

  KOVADateTime clock;
  QList<State> updates;  // only those that answer the latest command
  QStringList failures;
  QList<qint64> frames_written;
  QList<bool> modulator_active;
  int resolution {-99};
  int finished {0};
  int dropped {0};

  Q_SIGNAL void set_transceiver(Transceiver::TransceiverState const &, unsigned);
  Q_SIGNAL void start_transceiver(unsigned, KOVADateTime *);
  Q_SIGNAL void stop_transceiver();

private:
  void handle_update(State const &state, unsigned sequence_number)
  {
    if (sequence_number != m_sequence) {
      ++dropped;
      return;
    }
    updates << state;
  }

  TransceiverFactory &m_factory;
  QThread m_thread;
  Transceiver *m_rig {nullptr};
  unsigned m_sequence {0};
};

#endif
