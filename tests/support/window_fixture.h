// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_SUPPORT_WINDOW_FIXTURE_H
#define KOVA_TESTS_SUPPORT_WINDOW_FIXTURE_H

#include <functional>
#include <memory>

#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QSettings>
#include <QSharedMemory>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

#include "mainwindow/mainwindow.h"

class FrequencyList_v2;
class QComboBox;
class QDialog;
class QNetworkAccessManager;

// The station window in a test program's own process, made as the program's
// start-up makes it. Each test program keeps its files in a temporary folder
// of its own and names its windows so that programs running side by side
// never share a data folder or a shared block.
namespace kova_test
{
  // Points the per-user folders a window writes to (temporary files, data,
  // configuration) below root, keeps the update check and the reception
  // feed on this machine unless already set, and registers the types its
  // queued signals carry. Once, from initTestCase, before the first window.
  void prepare_window_environment(QString const &root);

  // A silent recording of the given length as the window replays it (12 kHz,
  // mono, 16 bits); false when it could not be written whole.
  bool write_silent_recording(QString const &path, int seconds);

  // The audio device of that name Qt lists, or a null one.
  QAudioDeviceInfo audio_device(QAudio::Mode mode, QString const &name);

  // Stands in for the desktop's program for an address scheme: set with
  // QDesktopServices::setUrlHandler(scheme, &catcher, "open").
  class UrlCatcher : public QObject
  {
    Q_OBJECT

  public:
    QList<QUrl> opened;

  public slots:
    void open(QUrl const &url) { opened << url; }
  };

  // Mono 16-bit little-endian PCM at the given rate: what a null sink plays
  // and its monitor captures in the live tests.
  QAudioFormat pcm_format(int rate);

  // A steady sine at hz for the given seconds at 48 kHz in pcm_format(48000),
  // to be played into a null sink so the window's receiver has a signal.
  QByteArray steady_tone(double hz, int seconds, double amplitude = 8000);

  // Moves the pinned program clock along with real time, so the window's
  // timers, the rig and the sound server run as they would, while the test
  // chooses where in the cycle the run begins; unpins it when it goes.
  class ClockDriver : public QObject
  {
  public:
    ClockDriver(KOVADateTime *clock, qint64 start);
    ~ClockDriver() override;
    // Moves the clock to another moment, from which it runs on.
    void jumpTo(qint64 ms);
    qint64 now() const;
    qint64 since(qint64 origin) const { return now() - origin; }

  private:
    KOVADateTime *m_clock;
    QElapsedTimer m_real;
    qint64 m_last {0};
    QTimer m_timer;
  };

  // Opens the settings dialog through the window's Settings action, lets
  // edit work on it once it is up and closes it from the keyboard: Return
  // (OK) or Escape (Cancel). False, with the test failed, when no dialog
  // came up; a dialog left open by a failed check is closed.
  bool edit_settings(MainWindow &window, std::function<void(QDialog *)> const &edit,
                     bool ok = true);

  // Pins the program clock at ms (since the epoch) and waits until the
  // window's tick has run on that time: its clock label shows the new
  // second, and what the tick queued has run. False when no tick showed it
  // within timeout_ms.
  bool tick_at(MainWindow &window, qint64 ms, int timeout_ms = 10000);

  // The window brings its rig on line as it starts; a test that speaks for
  // the rig itself (handle_transceiver_update) takes it off line first, so
  // that no report of the rig's own lands between the scripted ones.
  void take_rig_off_line(MainWindow &window);

  // The rig "None" comes on line as the window starts and the window applies
  // its mode again, which retunes the rig: waits until the rig reports the
  // window's dial, so that a test begins where an operator would.
  void settle_start(MainWindow &window);

  // Waits until the window's own retune to hz has settled: the rig reports
  // that dial, and the window's band change no longer counts as settling,
  // so a band the rig reports from then on is one it was turned to. False,
  // with a warning naming the dial the rig reported, when not within
  // timeout_ms.
  bool own_retune_settled(MainWindow &window, quint64 hz, int timeout_ms = 15000);

  // The lines of a text file the window wrote, empty ones left out; none
  // when it cannot be read.
  QStringList file_lines(QString const &path);

  // The window's ALL.TXT of the program clock's month.
  QString all_txt_path(MainWindow &window);

  // The band combo's row of a working frequency, -1 when it has none.
  int combo_row(QComboBox *combo, FrequencyList_v2 const *list, quint64 hz);

  // Sets and returns the application name "KOVA - <what> test <pid>", with
  // " <run>" after it when run is above 0. The window's data folder and the
  // key of its shared block follow the name.
  QString name_application(QString const &what, int run = 0);

  // The settings a window reads: the INI file at path with values set over
  // whatever it holds, and PSK Reporter's host on a closed local port when
  // neither names one.
  std::unique_ptr<QSettings> settings_file(QString const &path, QVariantMap const &values = {});

  // The decoder's shared block under name, made at its full size; a block
  // that cannot be made is reported as a warning and left unattached.
  std::unique_ptr<QSharedMemory> shared_block(QString const &name);

  // Whether a new window is handed over at once, its log book still being
  // read beside it, or once the log book is in (events run meanwhile, so
  // the window is then no longer fresh from its constructor).
  enum class LogBookRead
  {
    under_way,
    done
  };

  // A window over those, as a start allowing several instances makes it.
  std::unique_ptr<MainWindow> station_window(QSettings *, QSharedMemory *, QNetworkAccessManager *,
                                             LogBookRead = LogBookRead::under_way);

  // The child of that type and object name (any child of the type when name
  // is null); a missing one ends the program, since every check after it
  // would read a null pointer.
  template <typename T>
  T *child(QObject const *parent, char const *name = nullptr)
  {
    auto *found =
        name ? parent->findChild<T *>(QLatin1String(name)) : parent->findChild<T *>(QString {});
    if (!found)
      qFatal("no %s", name ? name : "child of that type");
    return found;
  }

  // A window with the settings and the block it uses; the members go in
  // reverse order, the window before what it uses.
  struct Station
  {
    Station() = default;
    Station(Station &&) = default;
    // A window taken over from another closes the one held first.
    Station &operator=(Station &&other) noexcept;

    std::unique_ptr<QSettings> settings;
    std::unique_ptr<QSharedMemory> memory;
    std::unique_ptr<MainWindow> window;

    template <typename T>
    T *child(char const *name = nullptr) const
    {
      return kova_test::child<T>(window.get(), name);
    }
  };

  enum class Show
  {
    no,
    yes
  };

  // All three under the application name set now, the window shown unless
  // asked not to.
  Station start_station(QString const &settings_path, QNetworkAccessManager *network,
                        QVariantMap const &values = {}, Show show = Show::yes,
                        LogBookRead read = LogBookRead::under_way);

  // Opens the settings dialog through the window's Settings action and lets
  // work drive it once it is up; work closes it with OK or Cancel. The
  // dialog is the settings' own, not whatever box is on top then; after a
  // failed check, or when it never came, every dialog left open is
  // rejected.
  void through_settings(Station &station, std::function<void(QDialog *)> work);
}

#endif
