// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_RIG_NETWORKRIG_H
#define KOVA_TESTS_RIG_NETWORKRIG_H

#include <functional>
#include <memory>

#include <QtTest>

#include "rig/transceiverfactory.h"
#include "tests/rig/rigbridge.h"

// What the test programs of the rigs that a program on the network drives
// (Ham Radio Deluxe, DX Lab Suite Commander, TCI) hold alike: the factory,
// a fake of that program, started afresh for each test, and the bridge that
// drives the rig. A test class derives from QObject first, then from this.
template <typename Server>
class NetworkRigFixture
{
protected:
  using TF = TransceiverFactory;

  // From initTestCase().
  void make_factory()
  {
    register_rig_types();
    m_factory = std::make_unique<TF>();
  }

  // From init(): false when the fake cannot listen.
  bool start_server()
  {
    m_server = std::make_unique<Server>();
    return m_server->listen();
  }

  // From cleanup(): the rig goes before the program it talks to.
  void stop_rig_and_server()
  {
    m_bridge.reset();
    m_server.reset();
  }

  // Opens the rig and waits up to `ms` for the start's answer; `before`
  // sees the bridge before the rig starts (to pin its clock, say).
  bool open(TF::ParameterPack const &params, std::function<void(RigBridge &)> const &before = {},
            int ms = 10000)
  {
    m_bridge = std::make_unique<RigBridge>(*m_factory);
    if (before) {
      before(*m_bridge);
    }
    return m_bridge->open(params) &&
           m_bridge->wait_for([this] { return !m_bridge->updates.isEmpty(); }, ms);
  }

  bool online() const { return !m_bridge->updates.isEmpty() && m_bridge->updates.last().online; }

  bool wait_failure() const
  {
    return RigBridge::wait_for([this] { return !m_bridge->failures.isEmpty(); }, 5000);
  }

  std::unique_ptr<TF> m_factory;
  std::unique_ptr<Server> m_server;
  std::unique_ptr<RigBridge> m_bridge;
};

#endif
