// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>

#include <QPointer>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include "audio/detector.h"
#include "audio/modulator.h"
#include "audio/soundinput.h"
#include "audio/soundoutput.h"
#include "core/kovadatetime.h"
#include "mainwindow/cycle/audio_chain.h"
#include "mainwindow/station/station_state.h"
#include "settings/configuration.h"
#include "settings/metatypes.h"
#include "settings/store/settings_store.h"
#include "tests/settings/stand_ins.h"

// The window's audio chain on its own, with real settings: its audio
// objects and threads go on every path a window's start can end on, and the
// period reaches whichever carries the audio.
class TestAudioChain : public QObject
{
  Q_OBJECT

public:
  enum class End
  {
    before_the_threads_ran,  // a start that failed early
    threads_running,         // a start that failed after the threads ran
    window_teardown,         // the MSK144 thread stopped, then the audio thread
  };
  Q_ENUM(End)

private:
  struct Rig
  {
    QTemporaryDir dir;
    std::unique_ptr<QSettings> file;
    std::unique_ptr<Configuration> config;
    StationState state;
    KOVADateTime clock;

    Rig()
    {
      file = std::make_unique<QSettings>(dir.filePath(QStringLiteral("kova.ini")),
                                         settings_store::format());
      config = std::make_unique<Configuration>(nullptr, file.get(), nullptr,
                                               stand_in_services(dir.path()));
    }
    std::unique_ptr<AudioChain> chain()
    {
      auto made = std::make_unique<AudioChain>(state, *config, &clock, 4u);
      made->setup(QProcessEnvironment {});
      return made;
    }
  };

private slots:
  void initTestCase() { register_types(); }

  void audio_objects_and_threads_go_on_every_path_data()
  {
    QTest::addColumn<End>("end");
    QTest::newRow("start failed before the threads ran") << End::before_the_threads_ran;
    QTest::newRow("start failed with the threads running") << End::threads_running;
    QTest::newRow("window teardown") << End::window_teardown;
  }

  void audio_objects_and_threads_go_on_every_path()
  {
    QFETCH(End, end);
    Rig rig;
    auto chain = rig.chain();
    QList<QPointer<QObject>> const objects {chain->detector(), chain->soundInput(),
                                            chain->modulator(), chain->soundOutput()};
    QPointer<QThread> const audio {chain->audioThread().get()};
    QPointer<QThread> const msk144 {chain->msk144Thread()};
    for (auto const &object : objects)
      QCOMPARE(object->thread(), audio.data());
    if (end != End::before_the_threads_ran) {
      chain->startMsk144Thread();
      chain->startAudioThread();
      QVERIFY(audio->isRunning() && msk144->isRunning());
    }
    if (end == End::window_teardown) {
      chain->stopMsk144Thread();
      QVERIFY(msk144.isNull());
      QVERIFY(!audio.isNull() && audio->isRunning());
      chain->stopAudioThread();
      QVERIFY(audio.isNull());
      for (auto const &object : objects)
        QVERIFY(object.isNull());
    }
    chain.reset();
    QVERIFY(audio.isNull());
    QVERIFY(msk144.isNull());
    for (auto const &object : objects)
      QVERIFY(object.isNull());
    QVERIFY(!thread_shutdown::abandoned());
  }

  // The detector and the modulator time their periods from it, unless the
  // rig's TCI connection carries the audio; the sound card taking the audio
  // back gives them the station's period.
  void period_reaches_whichever_carries_the_audio_data()
  {
    QTest::addColumn<bool>("tci");
    QTest::addColumn<double>("cardPeriod");
    QTest::newRow("sound card") << false << 15.0;
    QTest::newRow("TCI") << true << 120.0;
  }

  void period_reaches_whichever_carries_the_audio()
  {
    QFETCH(bool, tci);
    QFETCH(double, cardPeriod);
    Rig rig;
    auto chain = rig.chain();
    chain->setTciAudio(tci);
    chain->setPeriod(15.0);
    QCOMPARE(chain->detector()->m_period.load(), cardPeriod);
    QCOMPARE(chain->modulator()->m_period.load(), cardPeriod);

    rig.state.setPeriod(30.0);
    chain->setTciAudio(false);
    chain->soundCardTakesOver();
    QCOMPARE(chain->detector()->m_period.load(), 30.0);
    QCOMPARE(chain->modulator()->m_period.load(), 30.0);
  }
};

QTEST_MAIN(TestAudioChain)
#include "tst_audio_chain.moc"
