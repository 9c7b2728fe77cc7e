// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/window_fixture.h"

#include <cmath>

#include <QAction>
#include <QApplication>
#include <QAudioFormat>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QtGlobal>

#include "audio/bwffile.h"
#include "core/frequencylist.h"
#include "core/kovadatetime.h"
#include "lib/dec_data.h"
#include "mainwindow/bands/dial_control.h"
#include "mainwindow/logging/log_upkeep.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/station_state.h"
#include "settings/configuration.h"
#include "settings/configuration_impl.h"
#include "settings/metatypes.h"
#include "settings/store/settings_store.h"
#include "tests/support/modal_answer.h"
#include "widgets/wfpalette.h"

namespace kova_test
{
  namespace
  {
    // Closed ports on this machine, where nothing answers. PSK Reporter's
    // host is one the tests' companions never use: the window refuses to
    // send its companion messages to that host.
    char const local_nowhere_url[] = "https://127.0.0.1:9/latest.json";
    char const psk_reporter_nowhere[] = "127.0.0.9:9";
    QString const psk_reporter_host_key = QStringLiteral("Configuration/PSKReporterHost");
  }

  void prepare_window_environment(QString const &root)
  {
    QDir const folder {root};
    // Set before any window is made, so every path the window asks for lands below root; only tmp
    // is created here, and the data and config folders are left to whatever writes there.
    qputenv("TMPDIR", folder.filePath(QStringLiteral("tmp")).toLocal8Bit());
    folder.mkpath(QStringLiteral("tmp"));
    qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toLocal8Bit());
    // The window's own network services stay on this machine: the silent
    // update check goes to a closed local port and the reception map's feed
    // is off, unless the test points them at its own server.
    if (!qEnvironmentVariableIsSet("KOVA_UPDATE_URL"))
      qputenv("KOVA_UPDATE_URL", local_nowhere_url);
    if (!qEnvironmentVariableIsSet("KOVA_RECEPTION_FEED"))
      qputenv("KOVA_RECEPTION_FEED", "off");
    register_types();
    register_widget_types();
  }

  QString name_application(QString const &what, int run)
  {
    // The process id keeps test programs running side by side apart, and run gives one program
    // several names: what "replay" with run 2 gives "KOVA - replay test <pid> 2", while run 0 adds
    // nothing.
    auto name =
        QStringLiteral("KOVA - %1 test %2").arg(what).arg(QCoreApplication::applicationPid());
    if (run > 0)
      name += QStringLiteral(" %1").arg(run);
    QCoreApplication::setApplicationName(name);
    return name;
  }

  std::unique_ptr<QSettings> settings_file(QString const &path, QVariantMap const &values)
  {
    // The values are written before the host check, so a host given in values, or already in the
    // file, is kept; the values are also written into the file at path.
    auto settings = std::make_unique<QSettings>(path, settings_store::format());
    for (auto it = values.cbegin(); it != values.cend(); ++it)
      settings->setValue(it.key(), it.value());
    // Spotting is on by default: its reports go to a closed local port
    // unless the test names a host.
    if (!settings->contains(psk_reporter_host_key))
      settings->setValue(psk_reporter_host_key, QLatin1String(psk_reporter_nowhere));
    return settings;
  }

  std::unique_ptr<QSharedMemory> shared_block(QString const &name)
  {
    auto memory = std::make_unique<QSharedMemory>(name);
    // Creating fails when a block of this name already exists or the system refuses; the test goes
    // on with the unattached block, and only the warning tells.
    if (!memory->create(static_cast<int>(kova::dec_data_size)))
      qWarning("no shared block \"%s\": %s", qPrintable(name), qPrintable(memory->errorString()));
    return memory;
  }

  std::unique_ptr<MainWindow> station_window(QSettings *settings, QSharedMemory *memory,
                                             QNetworkAccessManager *network, LogBookRead read)
  {
    auto window = std::make_unique<MainWindow>(true, settings, memory, 4u, network,
                                               QProcessEnvironment::systemEnvironment());
    settle_start(*window);
    if (read == LogBookRead::done) {
      auto const *upkeep = child<LogUpkeep>(window.get());
      QDeadlineTimer const deadline {60000};
      // Runs 10 ms rounds of events with a 2 ms sleep between them until the log book is in; after
      // 60 s without an end the window is still returned, with only a warning.
      while (upkeep->loading() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
      }
      if (upkeep->loading())
        qWarning("the window's log book was not read within a minute");
    }
    return window;
  }

  Station &Station::operator=(Station &&other) noexcept
  {
    // The held window goes first, while the settings and block it uses are still there; replacing
    // memory or settings first would free them under a live window.
    window.reset();
    memory = std::move(other.memory);
    settings = std::move(other.settings);
    window = std::move(other.window);
    return *this;
  }

  QAudioDeviceInfo audio_device(QAudio::Mode mode, QString const &name)
  {
    // The first device of exactly that name wins; no match gives a default-made QAudioDeviceInfo,
    // which isNull().
    for (auto const &info : QAudioDeviceInfo::availableDevices(mode))
      if (info.deviceName() == name)
        return info;
    return {};
  }

  QAudioFormat pcm_format(int rate)
  {
    QAudioFormat format;
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setSampleRate(rate);
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setByteOrder(QAudioFormat::LittleEndian);
    return format;
  }

  QByteArray steady_tone(double hz, int seconds, double amplitude)
  {
    // Two bytes per sample at 48000 samples a second: 2 seconds give 96000 samples and 192000
    // bytes.
    int const n = 48000 * seconds;
    QByteArray tone(n * 2, '\0');
    auto *samples = reinterpret_cast<qint16 *>(tone.data());
    for (int i = 0; i < n; ++i)
      samples[i] = static_cast<qint16>(amplitude * std::sin(2 * M_PI * hz * i / 48000));
    return tone;
  }

  ClockDriver::ClockDriver(KOVADateTime *clock, qint64 start)
    : m_clock {clock}
  {
    // Pinning before the real timer starts lines m_last's 0 up with the pinned start.
    m_clock->pin_system_time(start);
    m_real.start();
    m_timer.setInterval(5);
    // Each tick adds the real time since the previous tick, not the nominal 5 ms, so late ticks do
    // not leave the pinned clock behind real time.
    connect(&m_timer, &QTimer::timeout, this, [this] {
      qint64 const now = m_real.elapsed();
      m_clock->advance_pinned_time(now - m_last);
      m_last = now;
    });
    m_timer.start();
  }

  ClockDriver::~ClockDriver()
  {
    m_clock->unpin_system_time();
  }

  void ClockDriver::jumpTo(qint64 ms)
  {
    // m_last is left alone, so the next tick adds only the real time since the previous one and
    // the clock runs on from ms.
    m_clock->pin_system_time(ms);
  }

  qint64 ClockDriver::now() const
  {
    return m_clock->currentMSecsSinceEpoch2();
  }

  bool edit_settings(MainWindow &window, std::function<void(QDialog *)> const &edit, bool ok)
  {
    // seen is shared, so the handler's copy and this function read the same flag whatever the
    // handler's lifetime; it is read only after trigger returns, so the dialog has to be answered
    // while the action runs.
    auto const seen = std::make_shared<bool>(false);
    answer_dialog(QStringLiteral("configuration_dialog"), [seen, edit, ok](QDialog *dialog) {
      *seen = true;
      edit(dialog);
      // Return takes the dialog's default button (OK); Escape rejects it.
      QTest::keyClick(dialog, ok ? Qt::Key_Return : Qt::Key_Escape);
    });
    window.findChild<QAction *>(QStringLiteral("actionSettings"))->trigger();
    if (!*seen)
      QTest::qFail("the settings dialog did not open", __FILE__, __LINE__);
    return *seen;
  }

  bool tick_at(MainWindow &window, qint64 ms, int timeout_ms)
  {
    auto *clock = window.programClock();
    // The label is compared with the pinned time's time of day in Qt::TextDate form, so only a
    // tick run after the pin can match it; a missing label counts as a failed wait.
    clock->pin_system_time(ms);
    auto const shown = clock->currentDateTimeUtc2().time().toString(Qt::TextDate);
    auto const *label = window.findChild<QLabel *>(QStringLiteral("labUTC"));
    if (!label || !QTest::qWaitFor([&] { return label->text() == shown; }, timeout_ms)) {
      qWarning("the window's tick did not show %s within %d ms", qPrintable(shown), timeout_ms);
      return false;
    }
    // Events the tick posted are delivered before returning, so the caller sees their effects.
    QCoreApplication::sendPostedEvents();
    return true;
  }

  bool write_silent_recording(QString const &path, int seconds)
  {
    BWFFile file {pcm_format(12000), path};
    if (!file.open(QIODevice::WriteOnly))
      return false;
    // 12000 samples a second of 2 bytes each: 15 seconds give 360000 zero bytes. A failed open or
    // a short write gives false.
    QByteArray const zeros(seconds * 12000 * 2, '\0');
    return file.write(zeros) == zeros.size();
  }

  void settle_start(MainWindow &window)
  {
    // Only the stand-in rig of "None" answers at once; a test of another
    // rig waits for it itself.
    if (window.configuration()->rig_name() != QLatin1String("None"))
      return;
    // Settled needs all three: the rig state known, the rig on line, and its receive frequency
    // equal to the window's dial.
    auto const settled = [&window] {
      auto const *dial = window.dial();
      return dial->rigStateKnown() && dial->rigState().online &&
             dial->rigState().rx_frequency == window.stationState().dialFrequency();
    };
    // Ten seconds of 10 ms event rounds; a rig that never settles only costs a warning, and the
    // test runs on.
    QDeadlineTimer const deadline {10000};
    while (!settled() && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      // The rig thread's answer comes as an event: between events the wait
      // sleeps rather than spins, on a machine busy with other tests.
      if (!settled())
        QThread::msleep(2);
    }
    if (!settled())
      qWarning("the window's rig did not settle within ten seconds");
    // A last 50 ms of events lets what the settled rig's report set off run before the test
    // begins.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }

  bool own_retune_settled(MainWindow &window, quint64 hz, int timeout_ms)
  {
    auto const *dial = window.dial();
    auto const settled = [dial, hz] {
      // Both must hold at once: a matching frequency while the band change still counts as
      // settling is not yet settled.
      return !dial->ownBandChangeSettling() && dial->rigState().rx_frequency == hz;
    };
    if (QTest::qWaitFor(settled, timeout_ms))
      return true;
    qWarning("the window's own retune to %llu Hz did not settle within %d ms: the rig reports "
             "%llu Hz%s",
             static_cast<unsigned long long>(hz), timeout_ms,
             static_cast<unsigned long long>(dial->rigState().rx_frequency),
             dial->ownBandChangeSettling() ? ", still settling" : "");
    return false;
  }

  QStringList file_lines(QString const &path)
  {
    QFile f {path};
    if (!f.open(QIODevice::ReadOnly))
      return {};
    // The text is split on \n only, so a file with \r\n endings keeps the \r on each line.
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }

  QString all_txt_path(MainWindow &window)
  {
    // DataLocation follows the application name and the XDG_DATA_HOME set earlier; the month comes
    // from the program clock, so a pinned clock picks the file, not the wall clock.
    QDir const data {QStandardPaths::writableLocation(QStandardPaths::DataLocation)};
    return data.filePath(window.programClock()->currentDateTimeUtc2().toString("yyyyMM") +
                         QStringLiteral("_ALL.TXT"));
  }

  int combo_row(QComboBox *combo, FrequencyList_v2 const *list, quint64 hz)
  {
    for (int r = 0; r < combo->count(); ++r) {
      // Combo row r is read as row r of the list and mapped to the source list for its frequency;
      // the first row with exactly hz wins.
      auto const source = list->mapToSource(list->index(r, FrequencyList_v2::frequency_column));
      if (list->frequency_list().at(source.row()).frequency == hz)
        return r;
    }
    return -1;
  }

  void take_rig_off_line(MainWindow &window)
  {
    window.configuration()->transceiver_offline();
    // Reports the rig thread sent before it closed are delivered now.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
  }

  Station start_station(QString const &settings_path, QNetworkAccessManager *network,
                        QVariantMap const &values, Show show, LogBookRead read)
  {
    // The order matters: the block takes the application name current now, and the window needs
    // both the settings and the block; Station's member order then destroys the window first.
    Station s;
    s.settings = settings_file(settings_path, values);
    s.memory = shared_block(QCoreApplication::applicationName());
    s.window = station_window(s.settings.get(), s.memory.get(), network, read);
    if (show == Show::yes)
      s.window->show();
    return s;
  }

  void through_settings(Station &station, std::function<void(QDialog *)> work)
  {
    // The settings dialog is the configuration's implementation, made with the window; its
    // visibility is the test that picks it out among open dialogs, for up to 30 s.
    QDialog *const settings =
        const_cast<Configuration::impl *>(station.window->configuration()->implementation());
    answer_modal([work, settings](QWidget *) { work(settings); },
                 [settings](QWidget *) { return settings->isVisible(); }, 30000,
                 QStringLiteral("the settings dialog"));
    // answer_modal is armed before the trigger, since the dialog comes up, and must be answered,
    // while the action runs.
    station.child<QAction>("actionSettings")->trigger();
  }
}
