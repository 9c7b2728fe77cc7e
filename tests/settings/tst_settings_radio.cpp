// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "core/kovadatetime.h"
#include "mainwindow/mainwindow.h"
#include "rig/rig_link.h"
#include "settings/audiodevices.h"
#include "settings/configuration.h"
#include "settings/configuration_impl.h"
#include "settings/metatypes.h"
#include "settings/store/settings_store.h"
#include "tests/app/private_temp.h"
#include "tests/settings/stand_ins.h"
#include "tests/settings/window_stand_ins.h"
#include "tests/support/files.h"
#include "tests/support/modal_answer.h"
#include "tests/support/window_fixture.h"

// The Radio and Audio pages of the settings dialog, driven as an operator
// does: what the form shows of the settings in force, what OK takes, what
// OK refuses, and what Cancel gives back.
namespace
{
  using TF = TransceiverFactory;

  // The station's settings file, its sound devices and serial ports.
  struct Station
  {
    // Each Station has a settings file in a directory of its own, which goes when the Station
    // goes, so no test reads a file another test wrote.
    QTemporaryDir dir;
    // The same sound devices the Configuration is handed through services: a test that calls
    // set_devices or set_default on this pointer, before run or while the dialog is open, changes
    // what the Configuration sees from then on.
    std::shared_ptr<FixedAudioDevices> audio;
    // Built over the station's directory and then given this station's sound devices and serial
    // ports by the constructor, before any run builds a Configuration from it.
    StoreServices services;
    // The system's serial ports by name and place. The PTT list is expected to show /dev/ttyUSB0
    // and COM3 from these, with NULL1 left out, followed by "USB" and "CAT". The lambda set up in
    // the constructor reads this member each time it is called, so a test that edits it changes
    // the next listing.
    QList<SerialPortEntry> ports {{QStringLiteral("ttyUSB0"), QStringLiteral("/dev/ttyUSB0")},
                                  {QStringLiteral("NULL1"), QStringLiteral("/dev/null1")},
                                  {QStringLiteral("COM3"), QStringLiteral("\\\\.\\COM3")}};
    // Points at the QSettings of the run in progress and is null outside run. A check calls
    // station.file->sync() so that bytes() shows the file as the settings object holds it at that
    // moment.
    QSettings *file {nullptr};
    // The program clock the rig polls by, as the window hands it over: a
    // rig started without one fails at its first poll, which a slow run
    // reaches while the dialog is open.
    KOVADateTime clock;

    // The file starts with a "[Configuration]" line followed by lines, so each line given is a key
    // of that group and must end in a newline. For example, "PTTMethod=PTT_method_RTS\n" is read
    // back as Configuration/PTTMethod. With no lines the file holds only the group's header.
    explicit Station(QByteArray const &lines = {})
      : services {stand_in_services(dir.path())}
    {
      // Two inputs and two outputs, with Headset on both sides, so a test can unplug one device
      // and leave the other direction with a device it knows.
      audio = std::make_shared<FixedAudioDevices>(
          QStringLiteral("Mic"), QList<QString> {QStringLiteral("Mic"), QStringLiteral("Headset")},
          QStringLiteral("Speakers"),
          QList<QString> {QStringLiteral("Speakers"), QStringLiteral("Headset")});
      // This must be in place before run builds a Configuration, which takes its devices from
      // services.
      services.audio_devices = audio;
      // The lambda captures this and returns ports at the time it is called, not a copy taken now.
      services.serial_ports = [this] { return ports; };
      // A fresh file is written for each Station, so a first run meets only the lines given plus
      // the header.
      test_support::write_file(ini(), "[Configuration]\n" + lines);
    }

    // Both run and stored open the settings file by this path, and tests rewrite it with
    // write_file between runs.
    QString ini() const { return dir.filePath(QStringLiteral("kova.ini")); }
    // The raw bytes of the file. Comparing them before and after a refused OK shows that not one
    // key was written or moved.
    QByteArray bytes() const { return test_support::read_file(ini()); }

    // Each call builds a new Configuration over a new QSettings. What a later run sees of an
    // earlier one is therefore only what reached the file. Live state such as restart flags or the
    // open rig is checked inside check.
    template <typename Check>
    void run(Check check)
    {
      // The file is always opened in the store's own format, the same one stored uses, so reads
      // and writes agree on the layout.
      QSettings settings {ini(), settings_store::format()};
      // This is the address of a local. It is cleared again once the Configuration is gone, so
      // file never outlives the settings it points at.
      file = &settings;
      {
        // The inner block ends the Configuration's life before the settings are synced. The file
        // on disk after run therefore holds what the settings object had once the Configuration
        // was gone.
        Configuration configuration {nullptr, &settings, nullptr, services};
        // The clock is handed over before check runs, so it is in place for any poll during a
        // dialog. It lives in the Station and outlasts every Configuration built over it.
        configuration.set_kovatime(&clock);
        check(configuration);
      }
      // This flushes to disk, so stored and bytes read what the run left behind.
      settings.sync();
      file = nullptr;
    }

    // It reads through a separate QSettings, so it is meant for after run has synced. For example,
    // stored("PTTport") reads Configuration/PTTport, and a key that is absent gives an invalid
    // QVariant, whose toString is empty.
    QVariant stored(char const *key) const
    {
      QSettings settings {ini(), settings_store::format()};
      return settings.value(QStringLiteral("Configuration/") + QLatin1String {key});
    }
  };

  // Tests read live state the public interface does not show through this, such as the devices in
  // force, live_rig_data and the rig link. The reference is valid only as long as c.
  Configuration::impl const &impl_of(Configuration const &c)
  {
    return *c.implementation();
  }

  using stand_in::press;

  // Runs answer on the modal window that opens next (a box over the
  // dialog).
  void answer_next(std::function<void(QWidget *)> answer)
  {
    // This must be registered before the step that opens the box. A modal box runs its own loop,
    // so the step that opens it does not return until the answer has closed it.
    kova_test::answer_next_modal(std::move(answer));
  }

  // Opens the dialog, lets edit work on it once it is up and closes it
  // with the button.
  int open_dialog(Configuration &c, std::function<void(QDialog *)> edit,
                  QDialogButtonBox::StandardButton close = QDialogButtonBox::Ok)
  {
    // The answer is registered before exec, so it runs once the dialog named configuration_dialog
    // is up. exec then returns the code the dialog closed with, QDialog::Accepted or
    // QDialog::Rejected, which some tests compare.
    kova_test::answer_dialog(QStringLiteral("configuration_dialog"),
                             [edit, close](QDialog *dialog) {
                               edit(dialog);
                               // edit may already have closed the dialog, for example with an OK
                               // that was taken. Where a refused OK left it open, the close button
                               // given (often Cancel) ends exec.
                               if (dialog->isVisible())
                                 press(dialog, close);
                             });
    return c.exec();
  }

  // This looks a control up by object name anywhere under the dialog. A missing one is named in
  // the log before the null pointer is used, so a renamed widget shows up as its name rather than
  // only as a crash.
  template <typename W>
  W *child(QDialog *dialog, char const *name)
  {
    auto *w = dialog->findChild<W *>(QLatin1String {name});
    if (!w)
      qWarning("no %s", name);
    return w;
  }

  // Every item's text in list order, disabled ones included. enabled_items is the one that tells
  // the offered items apart.
  QStringList items(QComboBox const *box)
  {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
      texts << box->itemText(i);
    return texts;
  }

  // The items of a list the operator can choose: their flags selectable
  // and enabled, or none at all; an item flagged otherwise is named with a
  // question mark.
  QStringList enabled_items(QComboBox const *box)
  {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) {
      // The flags of an item kept under Qt::UserRole - 1, the role in which the standard item
      // model behind a QComboBox holds them.
      auto const flags = box->itemData(i, Qt::UserRole - 1);
      // Only exactly selectable and enabled counts as offered. An item flagged 0 is left out, and
      // one flagged any other way, for example enabled only, is listed as "?Left".
      if (flags == QVariant {int {Qt::ItemIsSelectable | Qt::ItemIsEnabled}})
        texts << box->itemText(i);
      else if (flags != QVariant {0})
        texts << QLatin1Char('?') + box->itemText(i);
    }
    return texts;
  }

  // findText matches the whole text exactly, so "USB" does not match "/dev/ttyUSB0". A text that
  // is not found fails the test and leaves the box as it was.
  void choose(QComboBox *box, QString const &text)
  {
    auto const index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
    // setCurrentIndex emits only the change signals. activated is emitted by hand, as a click in
    // the open list would emit it, so the page responds as it does to the operator.
    Q_EMIT box->activated(index);
  }

  // The first rig of the table that fits.
  QString rig_where(Configuration const &c,
                    std::function<bool(QString const &, TF::Capabilities const &)> fits)
  {
    // The rigs are walked in the table's own iteration order, so "first" means first in that
    // order, and the same table gives the same rig in every test.
    auto const &rigs = impl_of(c).m_transceiverFactory->supported_transceivers();
    for (auto rig = rigs.cbegin(); rig != rigs.cend(); ++rig)
      if (fits(rig.key(), *rig))
        return rig.key();
    // An empty name means no rig fits. Callers check for it with isEmpty before writing it into a
    // file.
    return {};
  }

  // A serial rig without the power rule, keying PTT by CAT.
  QString serial_rig(Configuration const &c)
  {
    // Several tests take their serial rig from here: the one chosen in the list, the one written
    // into a file after a first run, and the serial rig of the controls table all follow from
    // these capabilities.
    return rig_where(c, [](QString const &name, TF::Capabilities const &caps) {
      return caps.port_type == TF::port_serial && caps.has_CAT_PTT &&
             !caps.has_CAT_indirect_serial_PTT && name.startsWith(QLatin1String {"Icom"});
    });
  }
}

namespace
{
  // One rig of each kind the Radio page tells apart.
  QString rig_of_kind(Configuration const &c, QString const &kind)
  {
    // The kinds are the ones in the controls table's kind column. Any other kind, "ts850" in that
    // table, falls through to the first rig whose name starts with "Kenwood TS-850".
    if (kind == QLatin1String {"none"})
      return QStringLiteral("None");
    if (kind == QLatin1String {"serial"})
      return serial_rig(c);
    if (kind == QLatin1String {"network"})
      return QStringLiteral("Hamlib NET rigctl");
    if (kind == QLatin1String {"tci"})
      return QStringLiteral("TCI Client RX1");
    // The rig's capabilities play no part in this match. It goes by name alone.
    return rig_where(c, [](QString const &name, auto const &) {
      return name.startsWith(QLatin1String {"Kenwood TS-850"});
    });
  }
}

// The window tests work through WindowTestRoom's directory, network and window_named. The tests
// that drive the pages alone build a Station and a bare Configuration instead.
class TestSettingsRadio : public QObject, protected WindowTestRoom
{
  Q_OBJECT

private slots:
  void initTestCase()
  {
    // Every window test writes its settings file under m_dir, so nothing can run without it.
    QVERIFY(m_dir.isValid());
    prepare_window_room();
  }

  // Through the station window's Settings action: a PTT line without a port
  // is refused and nothing reaches the file; a channel changed alone asks
  // for the output stream to start again and keeps the device.
  void the_window_takes_the_radio_and_audio_pages()
  {
    // Kept in a named local for the whole test, as every window test here keeps it.
    auto const test_mode = window_named(QStringLiteral("radio"));
    auto const path = m_dir.filePath(QStringLiteral("window.ini"));
    // RTS keying and a Mono output are stored from the start: RTS makes an empty PTT port a
    // refusal, and Mono gives the channel change below something to change from.
    auto station = kova_test::start_station(
        path, &m_network,
        {{QStringLiteral("Configuration/PTTMethod"), QStringLiteral("PTT_method_RTS")},
         {QStringLiteral("Configuration/AudioOutputChannel"), QStringLiteral("Mono")}},
        kova_test::Show::no);
    auto *settings = station.child<QAction>("actionSettings");
    auto *configuration = station.window->configuration();
    // The file is synced before it is read, so before holds what the window's start wrote, and
    // nothing written later is mixed in.
    station.settings->sync();
    auto const before = test_support::read_file(path);
    // The dialog's place must be missing at this point, or the "place written" check below could
    // not tell a write by the refused OK from an old one.
    QVERIFY(!before.contains("window/geometry"));

    QStringList told;
    kova_test::answer_dialog(
        QStringLiteral("configuration_dialog"), [&told, path](QDialog *dialog) {
          // With RTS keying, an empty PTT port is what OK refuses with "Invalid PTT port".
          dialog->findChild<QComboBox *>(QStringLiteral("PTT_port_combo_box"))->setEditText({});
          // The answer is set before OK is pressed, because the box OK opens is modal, and press
          // would not return until it is closed.
          answer_next([&told](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            told << box->text();
            box->button(QMessageBox::Ok)->click();
          });
          // After a refused OK the dialog is expected to stay open, and the settings file must not
          // hold the dialog's place.
          press(dialog, QDialogButtonBox::Ok);
          if (dialog->isVisible())
            told << QStringLiteral("still open");
          if (QSettings {path, settings_store::format()}.contains(
                  QStringLiteral("Configuration/window/geometry")))
            told << QStringLiteral("place written");
          // Cancel closes the dialog, and it is this Cancel, not the OK, that writes the place
          // removed below.
          press(dialog, QDialogButtonBox::Cancel);
        });
    settings->trigger();
    // Exactly one refusal and the dialog still open: a "place written" entry would mean the
    // refused OK wrote to the file.
    QCOMPARE(told,
             (QStringList {QStringLiteral("Invalid PTT port"), QStringLiteral("still open")}));
    // Cancel wrote the dialog's place; the refused OK had written nothing.
    station.settings->remove(QStringLiteral("Configuration/window/geometry"));
    station.settings->sync();
    // With the place removed again, the file matches byte for byte what it held before the dialog
    // opened.
    QCOMPARE(test_support::read_file(path), before);
    // The output device's name is taken now, so the channel change below can be shown to keep it.
    auto const output = impl_of(*configuration).m_audioOutputDevice.name;

    kova_test::answer_dialog(QStringLiteral("configuration_dialog"), [](QDialog *dialog) {
      // The box's index is taken as the AudioDevice channel, as audio_output_channel is compared
      // with Right below.
      dialog->findChild<QComboBox *>(QStringLiteral("sound_output_channel_combo_box"))
          ->setCurrentIndex(AudioDevice::Right);
      press(dialog, QDialogButtonBox::Ok);
    });
    settings->trigger();
    // Only the output's channel changed, so only the output stream is asked to start again.
    QVERIFY(configuration->restart_audio_output());
    QVERIFY(!configuration->restart_audio_input());
    QCOMPARE(configuration->audio_output_channel(), AudioDevice::Right);
    // A channel changed alone keeps the output device by the same name.
    QCOMPARE(impl_of(*configuration).m_audioOutputDevice.name, output);
    station.settings->sync();
    QSettings file {path, settings_store::format()};
    // OK stores the channel by its name, and the stored PTT method is left as it was.
    QCOMPARE(file.value(QStringLiteral("Configuration/AudioOutputChannel")).toString(),
             QStringLiteral("Right"));
    QCOMPARE(file.value(QStringLiteral("Configuration/PTTMethod")).toString(),
             QStringLiteral("PTT_method_RTS"));
    // This time the file changed, unlike after the refused OK.
    QVERIFY(before != test_support::read_file(path));
  }

  // Through the station window from a first start: the PTT port the box
  // shows when OK is pressed is the one the settings file and the rig get,
  // however it came there. An empty port would have the rig's PTT line
  // opened on no device at all.
  void the_window_keys_on_the_ptt_port_shown_data()
  {
    QTest::addColumn<QString>("how");
    QTest::newRow("left as the first start shows it") << QStringLiteral("left");
    QTest::newRow("the same port picked from the list") << QStringLiteral("picked");
    QTest::newRow("another port picked from the list") << QStringLiteral("USB");
    QTest::newRow("a port typed") << QStringLiteral("/dev/ttyACM7");
  }
  void the_window_keys_on_the_ptt_port_shown()
  {
    QFETCH(QString, how);
    // A counter kept across the data rows, because m_dir lasts for the whole test case. For
    // example, the fourth row uses the window named "ptt port 4" and the file ptt_port_4.ini.
    static int run {0};
    ++run;
    auto const test_mode = window_named(QStringLiteral("ptt port %1").arg(run));
    auto const path = m_dir.filePath(QStringLiteral("ptt_port_%1.ini").arg(run));
    auto station = kova_test::start_station(path, &m_network, {}, kova_test::Show::no);
    auto *configuration = station.window->configuration();
    // On a first start no PTT port is in force, so whatever port the rig ends up with below comes
    // from the box at OK.
    QVERIFY(impl_of(*configuration).live_rig_data().ptt_port.isEmpty());
    QString shown;
    answer_next([&](QWidget *w) {
      auto *dialog = qobject_cast<QDialog *>(w);
      QVERIFY(dialog);
      // Choosing DTR enables the port box, which then shows a port of its own choosing, checked
      // not to be empty.
      child<QAbstractButton>(dialog, "PTT_DTR_radio_button")->click();
      auto *box = child<QComboBox>(dialog, "PTT_port_combo_box");
      QVERIFY(box->isEnabled());
      QVERIFY(!box->currentText().isEmpty());
      // "picked" chooses the very text already shown, "USB" picks that list entry, and anything
      // else is typed over the box.
      if (how == QLatin1String {"picked"})
        choose(box, box->currentText());
      else if (how == QLatin1String {"USB"})
        choose(box, how);
      else if (how != QLatin1String {"left"})
        box->setEditText(how);
      // The text is taken at the moment OK is pressed, which is what the rig and the file must
      // both get.
      shown = box->currentText();
      press(dialog, QDialogButtonBox::Ok);
      // OK is taken: a port is shown, so the check passes and the dialog closes.
      QVERIFY(!dialog->isVisible());
    });
    station.child<QAction>("actionSettings")->trigger();
    // A non-empty value here also proves the answer ran at all.
    QVERIFY(!shown.isEmpty());
    QCOMPARE(impl_of(*configuration).live_rig_data().ptt_port, shown);
    station.settings->sync();
    QSettings file {path, settings_store::format()};
    QCOMPARE(file.value(QStringLiteral("Configuration/PTTMethod")).toString(),
             QStringLiteral("PTT_method_DTR"));
    // The method is stored by its enum name and the port as the text shown.
    QCOMPARE(file.value(QStringLiteral("Configuration/PTTport")).toString(), shown);
  }

  // A check that fails keeps the dialog open with the operator's edits and
  // writes nothing: not the settings, not the dialog's place.
  void refused_ok_changes_nothing_data()
  {
    QTest::addColumn<QByteArray>("lines");
    // For example, "-" leaves the stored port, an empty string clears it, and "CAT" types the CAT
    // entry.
    QTest::addColumn<QString>("ptt_port");  // typed over the PTT port; "-" leaves it
    QTest::addColumn<QString>("message");
    QTest::newRow("DTR without a port")
        << QByteArray {"PTTMethod=PTT_method_DTR\nPTTport=/dev/ttyUSB0\n"} << QString {}
        << QStringLiteral("Invalid PTT port");
    QTest::newRow("RTS without a port") << QByteArray {"PTTMethod=PTT_method_RTS\n"} << QString {}
                                        << QStringLiteral("Invalid PTT port");
    // "CAT" as a PTT port is refused unless the page offers that entry, which with no rig stored
    // it does not.
    QTest::newRow("DTR on CAT the rig cannot key")
        << QByteArray {"PTTMethod=PTT_method_DTR\n"} << QStringLiteral("CAT")
        << QStringLiteral("Invalid PTT port");
    // A TCI rig does not offer VOX keying, so OK refuses the method rather than the port.
    QTest::newRow("VOX with a TCI rig")
        << QByteArray {"Rig=TCI Client RX1\nPTTMethod=PTT_method_VOX\n"} << QStringLiteral("-")
        << QStringLiteral("Invalid PTT method");
    QTest::newRow("CAT with a rig that cannot key by CAT")
        << QByteArray {"PTTMethod=PTT_method_CAT\n"} << QStringLiteral("-")
        << QStringLiteral("Invalid PTT method");
    // A device that is gone leaves its list without a choice: an output
    // always, an input when the system's default is not among its devices.
    QTest::newRow("input without a choice")
        << QByteArray {"SoundInName=Gone\n"} << QStringLiteral("-")
        << QStringLiteral("Invalid audio input device");
    // An output that is gone leaves its list without a choice, whatever the system's default is.
    QTest::newRow("output without a choice")
        << QByteArray {"SoundOutName=Gone\n"} << QStringLiteral("-")
        << QStringLiteral("Invalid audio output device");
    // Three checks would fail here. Only the input's message is expected, so OK reports just the
    // first check it meets and stops.
    QTest::newRow("neither with a choice, and no PTT port")
        << QByteArray {"SoundInName=Gone\nSoundOutName=Gone\nPTTMethod=PTT_method_RTS\n"}
        << QString {} << QStringLiteral("Invalid audio input device");
  }
  void refused_ok_changes_nothing()
  {
    QFETCH(QByteArray, lines);
    QFETCH(QString, ptt_port);
    QFETCH(QString, message);
    // The Station is built with only the row's lines, so the first run below starts from them.
    Station station {lines};
    // The input's default names a device its list does not hold, so a gone input cannot fall back
    // to it and its list is left without a choice.
    if (lines.contains("SoundInName=Gone"))
      station.audio->set_default(QAudio::AudioInput, QStringLiteral("Nowhere"));
    // A first start settles what it adds of its own.
    station.run([](Configuration &) {});
    // The second run meets a file the first run has already settled, so before holds nothing that
    // the dialog's own start would add.
    station.run([&](Configuration &c) {
      // The file is synced before it is read, so before matches what the settings object holds.
      station.file->sync();
      auto const before = station.bytes();
      // Live rig data is taken before the dialog, to show that a refused OK hands the rig nothing.
      auto const rig_before = impl_of(c).live_rig_data();
      QStringList told;
      bool stayed {false};
      open_dialog(
          c,
          [&](QDialog *dialog) {
            // A callsign and an output channel are edited as well, so it can be shown that a
            // refused OK takes neither of them, though neither is at fault.
            child<QLineEdit>(dialog, "callsign_line_edit")->setText(QStringLiteral("K1ABC"));
            child<QComboBox>(dialog, "sound_output_channel_combo_box")->setCurrentIndex(2);
            if (ptt_port != QLatin1String {"-"})
              child<QComboBox>(dialog, "PTT_port_combo_box")->setEditText(ptt_port);
            answer_next([&](QWidget *w) {
              auto *box = qobject_cast<QMessageBox *>(w);
              QVERIFY(box);
              told << box->text();
              // Each refusal is a critical box.
              QCOMPARE(box->icon(), QMessageBox::Critical);
              box->button(QMessageBox::Ok)->click();
            });
            press(dialog, QDialogButtonBox::Ok);
            // Read right after OK, while the message box has been answered and the dialog has not
            // yet been cancelled.
            stayed = dialog->isVisible();
            // The operator's edit is still in the form after the refusal.
            QCOMPARE(child<QLineEdit>(dialog, "callsign_line_edit")->text(),
                     QStringLiteral("K1ABC"));
            station.file->sync();
            // The file is synced and compared inside the dialog, so a write by the refused OK
            // cannot hide behind anything Cancel writes later.
            QCOMPARE(station.bytes(), before);
            QVERIFY(!station.file->contains(QStringLiteral("Configuration/window/geometry")));
          },
          QDialogButtonBox::Cancel);
      // Exactly the row's one message, no more.
      QCOMPARE(told, QStringList {message});
      QVERIFY(stayed);
      // The callsign and the channel were not taken: the Configuration still has no callsign, and
      // there is no output restart.
      QVERIFY(c.my_callsign().isEmpty());
      QVERIFY(!c.restart_audio_output());
      QVERIFY(impl_of(c).live_rig_data() == rig_before);
    });
  }

  // What the checks at OK let through: a port the list offers or one typed
  // by hand for the line methods, no port at all for VOX and CAT, the "CAT"
  // entry while the page offers it, and no choice where the system has no
  // devices.
  void ok_passes_the_checks_data()
  {
    QTest::addColumn<QByteArray>("lines");
    // For example, "USB" and "/dev/ttyACM7" are typed over the box, an empty string clears it, and
    // "-" leaves what the page shows.
    QTest::addColumn<QString>("ptt_port");  // typed over the PTT port; "-" leaves it
    QTest::addColumn<bool>("cat_offered");  // the page offers the "CAT" entry
    QTest::addColumn<bool>("no_devices");
    QTest::newRow("DTR on USB") << QByteArray {"PTTMethod=PTT_method_DTR\n"}
                                << QStringLiteral("USB") << false << false;
    QTest::newRow("RTS on a port typed by hand")
        << QByteArray {"PTTMethod=PTT_method_RTS\n"} << QStringLiteral("/dev/ttyACM7") << false
        << false;
    QTest::newRow("VOX without a port")
        << QByteArray {"PTTMethod=PTT_method_VOX\n"} << QString {} << false << false;
    // A network rig keys by CAT with no PTT port. Port 1 on the loopback only has to be a valid
    // place for the rig.
    QTest::newRow("CAT without a port")
        << QByteArray {"Rig=Hamlib NET rigctl\nCATNetworkPort=127.0.0.1:1\n"
                       "PTTMethod=PTT_method_CAT\n"}
        << QString {} << false << false;
    QTest::newRow("DTR on CAT offered")
        << QByteArray {"PTTMethod=PTT_method_DTR\n"} << QStringLiteral("CAT") << true << false;
    // The stored names are ones the row then takes away from the system, to show that they survive
    // an OK.
    QTest::newRow("no sound devices") << QByteArray {"SoundInName=Mic\nSoundOutName=Speakers\n"}
                                      << QStringLiteral("-") << false << true;
  }
  void ok_passes_the_checks()
  {
    QFETCH(QByteArray, lines);
    QFETCH(QString, ptt_port);
    QFETCH(bool, cat_offered);
    QFETCH(bool, no_devices);
    Station station {lines};
    // With no devices and no defaults at all, neither list has anything to offer.
    if (no_devices) {
      station.audio->set_devices(QAudio::AudioInput, {});
      station.audio->set_devices(QAudio::AudioOutput, {});
      station.audio->set_default(QAudio::AudioInput, {});
      station.audio->set_default(QAudio::AudioOutput, {});
    }
    station.run([&](Configuration &c) {
      QStringList told;
      QStringList listed;
      auto const result = open_dialog(
          c,
          [&](QDialog *dialog) {
            auto *box = child<QComboBox>(dialog, "PTT_port_combo_box");
            // The flags of the "CAT" entry are set to selectable and enabled under the flags role,
            // so the entry is offered though the stored rig does not offer it.
            if (cat_offered)
              box->setItemData(box->findText(QStringLiteral("CAT")),
                               int {Qt::ItemIsSelectable | Qt::ItemIsEnabled}, Qt::UserRole - 1);
            if (ptt_port != QLatin1String {"-"})
              box->setEditText(ptt_port);
            // The lists are read before OK, while the form still shows them.
            listed = items(child<QComboBox>(dialog, "sound_input_combo_box")) +
                     items(child<QComboBox>(dialog, "sound_output_combo_box"));
            // Any box OK brings up is told and closed.
            QTimer watch;
            // The timer's slot finds the active modal box, if any, and closes it with OK.
            QObject::connect(&watch, &QTimer::timeout, [&told] {
              if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                told << box->text();
                box->button(QMessageBox::Ok)->click();
              }
            });
            // An interval of 0 fires on each pass of an event loop, the one a modal box runs
            // included. That is why it is started before OK is pressed.
            watch.start(0);
            press(dialog, QDialogButtonBox::Ok);
          },
          QDialogButtonBox::Cancel);
      // OK passes without a single box, and exec returns Accepted.
      QCOMPARE(told, QStringList {});
      QCOMPARE(result, int {QDialog::Accepted});
      // With no devices both lists are empty, and OK still passes.
      if (no_devices)
        QCOMPARE(listed, QStringList {});
      // A typed or picked port reaches the rig as given, for example "/dev/ttyACM7" for the
      // hand-typed row.
      if (ptt_port != QLatin1String {"-"})
        QCOMPARE(impl_of(c).live_rig_data().ptt_port, ptt_port);
    });
    // Devices that are not there now are not forgotten.
    if (no_devices) {
      QCOMPARE(station.stored("SoundInName").toString(), QStringLiteral("Mic"));
      QCOMPARE(station.stored("SoundOutName").toString(), QStringLiteral("Speakers"));
    }
  }

  // OK with the rig parameters in force leaves the open rig alone, also
  // where the form cannot show the stored value; a changed parameter opens
  // the rig anew.
  void rig_is_reopened_only_for_a_change_data()
  {
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("edit");
    // How many times the rig link is started during the OK.
    QTest::addColumn<int>("starts");
    // The port the PTT box shows at first when none is stored.
    QByteArray const port {"PTTport=/dev/ttyUSB0\n"};
    // The port stored is the one the box shows, so the form offers nothing new to take.
    QTest::newRow("untouched") << port << QString {} << 0;
    // 300 is not in the baud list, and the rig must still not be reopened for it.
    QTest::newRow("baud rate the list lacks") << port + "CATSerialRate=300\n" << QString {} << 0;
    // 65541 is 65536 + 5, an interval of 5 in the low bits with a bit set above them, alongside a
    // PTT share flag. OK with the form as it shows them must leave the word as it is.
    QTest::newRow("poll word with option bits") << port + "Polling=65541\nRigShare_ptt=true\n"
                                                << QString {} << 0;
    // OK takes the port the box shows: the rig is to key on it now.
    QTest::newRow("no PTT port stored")
        << QByteArray {"PTTMethod=PTT_method_DTR\n"} << QString {} << 1;
    // "poll" sets the interval box to 9, and "RTS" clicks the RTS method. Each is a change that
    // starts the rig once.
    QTest::newRow("poll interval") << port << QStringLiteral("poll") << 1;
    QTest::newRow("PTT method") << port << QStringLiteral("RTS") << 1;
  }
  void rig_is_reopened_only_for_a_change()
  {
    QFETCH(QByteArray, lines);
    QFETCH(QString, edit);
    QFETCH(int, starts);
    Station station {lines};
    station.run([&](Configuration &c) {
      // The rig must be online before counting, so a start during OK is a reopening rather than a
      // first opening.
      QVERIFY(c.transceiver_online());
      // impl_of hands out a const view. The link is cast only so the test can connect to its
      // signal and ask whether it is active.
      auto &link = *const_cast<RigLink *>(impl_of(c).m_rig.get());
      int started {0};
      // The link itself is the context of the connection, so the connection goes when the link
      // goes.
      QObject::connect(&link, &RigLink::start_transceiver, &link, [&started] { ++started; });
      QCOMPARE(open_dialog(c,
                           [&](QDialog *dialog) {
                             if (edit == QLatin1String {"poll"})
                               child<QSpinBox>(dialog, "CAT_poll_interval_spin_box")->setValue(9);
                             else if (edit == QLatin1String {"RTS"})
                               child<QAbstractButton>(dialog, "PTT_RTS_radio_button")->click();
                           }),
               int {QDialog::Accepted});
      // Then the link is still active after the OK, whether it was reopened or not.
      QCOMPARE(started, starts);
      QVERIFY(link.active());
    });
  }

  // A baud rate the list does not offer is kept through OK until the
  // operator chooses another.
  void baud_rate_the_list_cannot_show_is_kept()
  {
    // The rate is not among the ones the list shows, so the box cannot show it.
    Station station {"CATSerialRate=300\n"};
    station.run([](Configuration &c) {
      // Twice: the first OK must not have taken the rate the box shows.
      open_dialog(c, [](QDialog *) {});
      open_dialog(c, [](QDialog *) {});
    });
    // After two plain OKs the rate stored is still 300.
    QCOMPARE(station.stored("CATSerialRate").toInt(), 300);
    // Choosing a rate by hand replaces it. setCurrentText picks the list item whose text is
    // "9600".
    station.run([](Configuration &c) {
      open_dialog(c, [](QDialog *dialog) {
        child<QComboBox>(dialog, "CAT_serial_baud_combo_box")
            ->setCurrentText(QStringLiteral("9600"));
      });
    });
    QCOMPARE(station.stored("CATSerialRate").toInt(), 9600);
  }

  // Stored values the form shows otherwise, or not at all, go through OK
  // as they are.
  void values_the_form_cannot_show_are_kept_data()
  {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("others");
    // For example, the first row writes "Rig=Icom IC-7300\nCATSerialPort=\n", a serial rig with an
    // empty port.
    QTest::newRow("no serial port")
        << QByteArray {"CATSerialPort"} << QByteArray {} << QByteArray {"Rig=Icom IC-7300\n"};
    QTest::newRow("calibration finer than the box")
        << QByteArray {"CalibrationIntercept"} << QByteArray {"1.234"} << QByteArray {};
    QTest::newRow("baud rate") << QByteArray {"CATSerialRate"} << QByteArray {"300"}
                               << QByteArray {"Rig=Icom IC-7300\nCATSerialPort=/dev/ttyUSB0\n"};
  }
  void values_the_form_cannot_show_are_kept()
  {
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, others);
    // The others come first and the key last, each key on a line of its own.
    Station station {others + key + "=" + value + "\n"};
    station.run([](Configuration &c) { open_dialog(c, [](QDialog *) {}); });
    // The stored value must read back exactly as written, so an empty value reads back as an empty
    // string.
    QCOMPARE(station.stored(key.constData()).toString(), QString::fromLatin1(value));
  }

  // PTT on a line of the CAT port itself: that line is not forced, whatever
  // its choice shows.
  void ptt_on_the_cat_port_forces_no_line()
  {
    // A first run only looks the serial rig up in the table, which is reached through a
    // Configuration. The file is then rewritten with that rig, DTR forced high, and PTT on DTR at
    // COM3.
    Station station;
    QString rig;
    station.run([&](Configuration &c) { rig = serial_rig(c); });
    test_support::write_file(station.ini(), "[Configuration]\nRig=" + rig.toUtf8() +
                                                "\nCATSerialPort=/dev/ttyUSB0\nCATForceDTR=true\n"
                                                "DTR=true\nPTTMethod=PTT_method_DTR\n"
                                                "PTTport=COM3\n");
    station.run([](Configuration &c) {
      open_dialog(c, [](QDialog *dialog) {
        auto *dtr = child<QComboBox>(dialog, "force_DTR_combo_box");
        // While PTT keys on COM3, a port other than the CAT port, the DTR choice is the
        // operator's.
        QVERIFY(dtr->isEnabled());
        // Choosing the CAT port's own place puts PTT on a line of the CAT port.
        choose(child<QComboBox>(dialog, "PTT_port_combo_box"), QStringLiteral("/dev/ttyUSB0"));
        // The choice is greyed and still shows forced high (index 1), yet the file gets
        // CATForceDTR false below.
        QVERIFY(!dtr->isEnabled());
        QCOMPARE(dtr->currentIndex(), 1);
      });
    });
    QCOMPARE(station.stored("PTTport").toString(), QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(station.stored("CATForceDTR").toBool(), false);
  }

  // A TCI rig with its audio: the device lists hold the radio's audio only,
  // mono; the switch is in force at once, Cancel or not, and the sound
  // cards in force stay the settings.
  void tci_audio_takes_the_device_lists()
  {
    // A TCI rig keying by CAT, with an output of the system's stored by name.
    Station station {"Rig=TCI Client RX1\nPTTMethod=PTT_method_CAT\nSoundOutName=Headset\n"};
    station.run([](Configuration &c) {
      QStringList listed;
      QStringList channels;
      open_dialog(
          c,
          [&](QDialog *dialog) {
            auto *tci = child<QCheckBox>(dialog, "tci_audio_check_box");
            QVERIFY(!tci->isHidden());
            // The click goes 4 pixels in from the left edge and halfway down, where the indicator
            // is drawn, rather than at the middle of a box that may be wider than its indicator
            // and text.
            QTest::mouseClick(tci, Qt::LeftButton, {}, QPoint {4, tci->height() / 2});
            QVERIFY(tci->isChecked());
            // Refresh rebuilds the device lists with the switch now on.
            child<QPushButton>(dialog, "refresh_push_button")->click();
            listed = items(child<QComboBox>(dialog, "sound_input_combo_box")) +
                     items(child<QComboBox>(dialog, "sound_output_combo_box"));
            // Only the offered channels are listed, so with TCI audio each side offers just Mono.
            channels = enabled_items(child<QComboBox>(dialog, "sound_input_channel_combo_box")) +
                       enabled_items(child<QComboBox>(dialog, "sound_output_channel_combo_box"));
          },
          QDialogButtonBox::Cancel);
      QCOMPARE(listed, (QStringList {QStringLiteral("TCI audio"), QStringLiteral("TCI audio")}));
      QCOMPARE(channels, (QStringList {QStringLiteral("Mono"), QStringLiteral("Mono")}));
      // The switch is in force although the dialog was cancelled.
      QVERIFY(c.tci_audio());
      QVERIFY(impl_of(c).live_rig_data().has(TF::tci_audio));
      // A plain OK afterwards asks for no output restart, and the output in force is still
      // Headset.
      open_dialog(c, [](QDialog *) {});
      QVERIFY(!c.restart_audio_output());
      QCOMPARE(impl_of(c).m_audioOutputDevice.name, QStringLiteral("Headset"));
    });
    // TCI audio is stored on, and the sound card name stored stays Headset.
    QCOMPARE(station.stored("TCIAudio").toBool(), true);
    QCOMPARE(station.stored("SoundOutName").toString(), QStringLiteral("Headset"));
  }

  // The rig chosen decides the dummy and TCI flags by its exact name; a name
  // the rig table does not know cannot be made live.
  void rig_name_decides_the_flags_data()
  {
    QTest::addColumn<QString>("rig");
    // When this is true the row's name is added to the rig list by hand, since the table does not
    // have it.
    QTest::addColumn<bool>("stand_in");  // a name the table lacks, put into the list
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("dummy");
    QTest::addColumn<bool>("tci");
    QTest::newRow("None") << QStringLiteral("None") << false << true << true << false;
    QTest::newRow("TCI RX1") << QStringLiteral("TCI Client RX1") << false << true << false << true;
    QTest::newRow("TCI RX2") << QStringLiteral("TCI Client RX2") << false << true << false << true;
    // Lower case: the match is by exact name, so "none" is neither the "None" rig nor a dummy.
    QTest::newRow("none") << QStringLiteral("none") << true << false << false << false;
    QTest::newRow("tci client rx1")
        << QStringLiteral("tci client rx1") << true << false << false << false;
  }
  void rig_name_decides_the_flags()
  {
    QFETCH(QString, rig);
    QFETCH(bool, stand_in);
    QFETCH(bool, accepted);
    QFETCH(bool, dummy);
    QFETCH(bool, tci);
    // The run starts on a network rig, which is neither a dummy nor TCI, so every flag a row
    // expects comes from the rig chosen.
    Station station {"Rig=Hamlib NET rigctl\nCATNetworkPort=127.0.0.1:1\n"};
    station.run([&](Configuration &c) {
      QVERIFY(!c.is_dummy_rig());
      QVERIFY(!c.is_tci());
      QStringList told;
      auto const result = open_dialog(
          c,
          [&](QDialog *dialog) {
            auto *box = child<QComboBox>(dialog, "rig_combo_box");
            // Added at the end of the list, so choose can find a name the table does not have.
            if (stand_in)
              box->addItem(rig);
            choose(box, rig);
            // If the rig chosen greys the PTT method that is checked, CAT is checked instead where
            // it is offered, so the method at OK is one the page allows.
            auto *cat = child<QAbstractButton>(dialog, "PTT_CAT_radio_button");
            if (!child<QButtonGroup>(dialog, "PTT_method_button_group")
                     ->checkedButton()
                     ->isEnabled() &&
                cat->isEnabled())
              cat->click();
            // Any message box still open under the dialog after OK is read and closed. An unknown
            // name is expected to bring up "Rig failure" here.
            press(dialog, QDialogButtonBox::Ok);
            for (auto *box : dialog->findChildren<QMessageBox *>()) {
              told << box->text();
              box->close();
            }
          },
          QDialogButtonBox::Cancel);
      // A refused rig leaves the dialog open, and the Cancel given to open_dialog closes it with
      // Rejected.
      QCOMPARE(result, accepted ? int {QDialog::Accepted} : int {QDialog::Rejected});
      QCOMPARE(told, accepted ? QStringList {} : QStringList {QStringLiteral("Rig failure")});
      QCOMPARE(c.is_dummy_rig(), dummy);
      QCOMPARE(c.is_tci(), tci);
      // A refused rig leaves the network rig in force and in the file.
      QCOMPARE(c.rig_name(), accepted ? rig : QStringLiteral("Hamlib NET rigctl"));
    });
    QCOMPARE(station.stored("Rig").toString(),
             accepted ? rig : QStringLiteral("Hamlib NET rigctl"));
  }

  // OK takes the devices by name and the channels by number; what changed
  // asks for the stream of its direction to start again.
  void audio_choices_data()
  {
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("device");  // chosen in the list; empty leaves it
    // Set as the channel box's index, which is compared below with the AudioDevice channel in
    // force.
    QTest::addColumn<int>("channel");     // chosen; -1 leaves it
    // This device is taken out of the system's list after the choice and before OK.
    QTest::addColumn<QString>("gone");    // unplugged before OK
    QTest::addColumn<QString>("live");
    // The channel counts the entry in force is left with; an empty list stands for no device.
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<bool>("restart");
    // The counts of each device but the two named Twin.
    QList<int> const stereo {1, 2};
    QTest::newRow("output channel only")
        << QStringLiteral("output") << QString {} << 2 << QString {} << QStringLiteral("Speakers")
        << stereo << true;
    QTest::newRow("input channel only") << QStringLiteral("input") << QString {} << 1 << QString {}
                                        << QStringLiteral("Mic") << stereo << true;
    QTest::newRow("output device") << QStringLiteral("output") << QStringLiteral("Headset") << -1
                                   << QString {} << QStringLiteral("Headset") << stereo << true;
    QTest::newRow("the same device") << QStringLiteral("output") << QStringLiteral("Speakers") << -1
                                     << QString {} << QStringLiteral("Speakers") << stereo << false;
    // An output gone at OK stays chosen by name, with no device: the
    // system's default never goes on the air in its place.
    QTest::newRow("output gone") << QStringLiteral("output") << QStringLiteral("Headset") << -1
                                 << QStringLiteral("Headset") << QStringLiteral("Headset")
                                 << QList<int> {} << true;
    // An input gone at OK gives way to the default one, the input in force.
    QTest::newRow("input gone") << QStringLiteral("input") << QStringLiteral("Headset") << -1
                                << QStringLiteral("Headset") << QStringLiteral("Mic") << stereo
                                << false;
    // The device list holds two entries named Twin, one with counts {1} and one with {2}, and the
    // entry in force is expected to carry {2}.
    QTest::newRow("two of one name")
        << QStringLiteral("output") << QStringLiteral("Twin") << -1 << QString {}
        << QStringLiteral("Twin") << QList<int> {2} << true;
  }
  void audio_choices()
  {
    QFETCH(QString, direction);
    QFETCH(QString, device);
    QFETCH(int, channel);
    QFETCH(QString, gone);
    QFETCH(QString, live);
    QFETCH(QList<int>, counts);
    QFETCH(bool, restart);
    auto const input = direction == QLatin1String {"input"};
    // The devices of the other direction are left as the Station made them.
    auto const mode = input ? QAudio::AudioInput : QAudio::AudioOutput;
    Station station {"SoundInName=Mic\nSoundOutName=Speakers\n"};
    // Builds the direction's devices without the named one, followed by the two named Twin. For
    // example, devices("Headset") for the output gives Speakers, Twin and Twin.
    auto const devices = [&](QString const &without) {
      QList<AudioDeviceEntry> list;
      for (auto const &name :
           input ? QStringList {QStringLiteral("Mic"), QStringLiteral("Headset")}
                 : QStringList {QStringLiteral("Speakers"), QStringLiteral("Headset")})
        if (name != without)
          list << AudioDeviceEntry {name, {}, {1, 2}};
      list << AudioDeviceEntry {QStringLiteral("Twin"), {}, {1}}
           << AudioDeviceEntry {QStringLiteral("Twin"), {}, {2}};
      return list;
    };
    // The devices are set before run, so the Configuration starts with them.
    station.audio->set_devices(mode, devices({}));
    // Object names are built from this prefix, for example sound_output_combo_box and
    // sound_output_channel_combo_box.
    auto const prefix = input ? "sound_input" : "sound_output";
    station.run([&](Configuration &c) {
      // Nothing asks for a restart before the dialog, so every restart below comes from the OK.
      QVERIFY(!c.restart_audio_input());
      QVERIFY(!c.restart_audio_output());
      open_dialog(c, [&](QDialog *dialog) {
        if (!device.isEmpty())
          choose(child<QComboBox>(dialog, (QByteArray {prefix} + "_combo_box").constData()),
                 device);
        if (channel >= 0)
          child<QComboBox>(dialog, (QByteArray {prefix} + "_channel_combo_box").constData())
              ->setCurrentIndex(channel);
        // The device is unplugged from inside the dialog, after the choice and before open_dialog
        // presses OK.
        if (!gone.isEmpty())
          station.audio->set_devices(mode, devices(gone));
      });
      auto const &d = impl_of(c);
      auto const &entry = input ? d.m_audioInputDevice : d.m_audioOutputDevice;
      // For "output gone" the name in force is Headset with no counts; for "input gone" it is Mic,
      // the input already in force, with no restart.
      QCOMPARE(entry.name, live);
      QCOMPARE(entry.channel_counts, counts);
      QCOMPARE(input ? c.restart_audio_input() : c.restart_audio_output(), restart);
      // The other direction is left alone.
      QVERIFY(!(input ? c.restart_audio_output() : c.restart_audio_input()));
      // An untouched channel stays Mono.
      if (channel >= 0)
        QCOMPARE(int {input ? c.audio_input_channel() : c.audio_output_channel()}, channel);
      else
        QCOMPARE(input ? c.audio_input_channel() : c.audio_output_channel(), AudioDevice::Mono);
      // The window restarted what the OK asked for; an OK without a change
      // asks for nothing more.
      open_dialog(c, [](QDialog *) {});
      // The second OK changed nothing, so neither direction asks for a restart.
      QVERIFY(!c.restart_audio_input());
      QVERIFY(!c.restart_audio_output());
    });
    // The file holds the name in force, and the other direction keeps its stored device.
    QCOMPARE(station.stored(input ? "SoundInName" : "SoundOutName").toString(), live);
    QCOMPARE(station.stored(input ? "SoundOutName" : "SoundInName").toString(),
             input ? QStringLiteral("Speakers") : QStringLiteral("Mic"));
  }

  // A channel list offers what its device can take: an input never both
  // channels, an output both of a stereo device.
  void channel_lists_follow_the_device_data()
  {
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QStringList>("offered");
    // The channels of an input that takes one or two channels.
    QStringList const mono_left_right {QStringLiteral("Mono"), QStringLiteral("Left"),
                                       QStringLiteral("Right")};
    QTest::newRow("stereo input") << QStringLiteral("input") << QStringLiteral("Mic")
                                  << mono_left_right;
    QTest::newRow("stereo output") << QStringLiteral("output") << QStringLiteral("Speakers")
                                   << (mono_left_right + QStringList {QStringLiteral("Both")});
    // A device with counts {2} alone offers Left and Right, without Mono.
    QTest::newRow("two-channel-only input")
        << QStringLiteral("input") << QStringLiteral("Line in")
        << QStringList {QStringLiteral("Left"), QStringLiteral("Right")};
    QTest::newRow("mono output") << QStringLiteral("output") << QStringLiteral("Mono out")
                                 << QStringList {QStringLiteral("Mono")};
    // Other channel counts offer nothing of their own.
    QTest::newRow("four-channel input")
        << QStringLiteral("input") << QStringLiteral("Quad in") << QStringList {};
    // Counts {8, 2}: 8 offers nothing of its own, and 2 gives Left, Right and Both for an output.
    QTest::newRow("eight- and two-channel output")
        << QStringLiteral("output") << QStringLiteral("Octo out")
        << QStringList {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Both")};
  }
  void channel_lists_follow_the_device()
  {
    QFETCH(QString, direction);
    QFETCH(QString, device);
    QFETCH(QStringList, offered);
    Station station;
    // Each direction gets one device for each row's case, so choosing by name picks the case.
    station.audio->set_devices(QAudio::AudioInput, {{QStringLiteral("Mic"), {}, {1, 2}},
                                                    {QStringLiteral("Line in"), {}, {2}},
                                                    {QStringLiteral("Quad in"), {}, {4}}});
    station.audio->set_devices(QAudio::AudioOutput, {{QStringLiteral("Speakers"), {}, {1, 2}},
                                                     {QStringLiteral("Mono out"), {}, {1}},
                                                     {QStringLiteral("Octo out"), {}, {8, 2}}});
    auto const input = direction == QLatin1String {"input"};
    station.run([&](Configuration &c) {
      QStringList seen;
      open_dialog(
          c,
          [&](QDialog *dialog) {
            choose(child<QComboBox>(dialog,
                                    input ? "sound_input_combo_box" : "sound_output_combo_box"),
                   device);
            // Only the entries offered are compared, and entries flagged otherwise would show with
            // a question mark.
            seen =
                enabled_items(child<QComboBox>(dialog, input ? "sound_input_channel_combo_box"
                                                             : "sound_output_channel_combo_box"));
          },
          QDialogButtonBox::Cancel);
      // Compared after Cancel. The list is read inside the dialog, so Cancel has no part in what
      // it offers.
      QCOMPARE(seen, offered);
    });
  }

  // A device unplugged before Refresh. An input falls back to the default
  // device, which becomes the one in force, and its stream must start again.
  // An output does not: the system's default (its own sounds, another
  // program) must never go on the air in its place; it stays chosen by name,
  // with no device, until the operator picks another.
  void refresh_after_unplugging()
  {
    // Headset is stored for both directions and is present when the run starts.
    Station station {"SoundInName=Headset\nSoundOutName=Headset\n"};
    station.run([&](Configuration &c) {
      QCOMPARE(impl_of(c).m_audioOutputDevice.name, QStringLiteral("Headset"));
      QString shownIn;
      QString shownOut;
      open_dialog(
          c,
          [&](QDialog *dialog) {
            // Both Headsets go while the dialog is open, leaving Mic and Speakers.
            station.audio->set_devices(QAudio::AudioInput, {{QStringLiteral("Mic"), {}, {1, 2}}});
            station.audio->set_devices(QAudio::AudioOutput,
                                       {{QStringLiteral("Speakers"), {}, {1, 2}}});
            child<QPushButton>(dialog, "refresh_push_button")->click();
            shownIn = child<QComboBox>(dialog, "sound_input_combo_box")->currentText();
            shownOut = child<QComboBox>(dialog, "sound_output_combo_box")->currentText();
          },
          QDialogButtonBox::Cancel);
      // The input shows the default device and asks for a restart, though the dialog was
      // cancelled.
      QCOMPARE(shownIn, station.audio->default_device(QAudio::AudioInput).name);
      QVERIFY(c.restart_audio_input());
      // The output shows no choice, keeps Headset by name with no device, and asks for no restart.
      QCOMPARE(shownOut, QString {});
      QCOMPARE(impl_of(c).m_audioOutputDevice.name, QStringLiteral("Headset"));
      QVERIFY(c.audio_output_device().isNull());
      QVERIFY(!c.restart_audio_output());
    });
  }

  // A stored device that is gone at the start is told of. An input gives
  // way to the system's default one; an output never does (the system's
  // own sounds would go on the air): its list has no choice, its name is
  // kept and nothing is sent until the operator chooses.
  void device_gone_at_the_start()
  {
    // The devices lack Headset before the Configuration starts.
    Station station {"SoundInName=Headset\nSoundOutName=Headset\n"};
    station.audio->set_devices(QAudio::AudioInput, {{QStringLiteral("Mic"), {}, {1, 2}}});
    station.audio->set_devices(QAudio::AudioOutput, {{QStringLiteral("Speakers"), {}, {1, 2}}});
    // Each warning must be logged exactly as written: ignoreMessage fails the test if an ignored
    // message never comes.
    QTest::ignoreMessage(QtWarningMsg,
                         "Audio input device \"Headset\" is not available; the default device "
                         "is used");
    QTest::ignoreMessage(QtWarningMsg,
                         "Audio output device \"Headset\" is not available; nothing is sent "
                         "until one is chosen");
    station.run([&](Configuration &c) {
      QString input;
      int output {};
      open_dialog(
          c,
          [&](QDialog *dialog) {
            input = child<QComboBox>(dialog, "sound_input_combo_box")->currentText();
            // -1 means the output list has no current item at all.
            output = child<QComboBox>(dialog, "sound_output_combo_box")->currentIndex();
          },
          QDialogButtonBox::Cancel);
      QCOMPARE(input, QStringLiteral("Mic"));
      QCOMPARE(output, -1);
      QCOMPARE(impl_of(c).m_audioInputDevice.name, QStringLiteral("Mic"));
      QCOMPARE(impl_of(c).m_audioOutputDevice.name, QStringLiteral("Headset"));
      QVERIFY(c.audio_output_device().isNull());
    });
    // The input that gave way is stored as Mic, while the output keeps its stored name.
    QCOMPARE(station.stored("SoundInName").toString(), QStringLiteral("Mic"));
    QCOMPARE(station.stored("SoundOutName").toString(), QStringLiteral("Headset"));
  }

  // The PTT port list: the serial ports by place (no NULL modem ports),
  // then "USB" and "CAT", however often the form is filled.
  void ptt_port_list_data()
  {
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no port stored") << QByteArray {} << QStringLiteral("/dev/ttyUSB0");
    // A stored port the system does not list is still shown as the box's text.
    QTest::newRow("a port the system lacks")
        << QByteArray {"PTTport=/dev/ttyS9\n"} << QStringLiteral("/dev/ttyS9");
  }
  void ptt_port_list()
  {
    QFETCH(QByteArray, lines);
    QFETCH(QString, shown);
    Station station {lines};
    station.run([&](Configuration &c) {
      // Three openings, with OK only at the second: the list is checked after a Cancel, after an
      // OK, and after a Cancel that follows an OK, so no refill adds entries twice.
      for (int opening = 0; opening < 3; ++opening) {
        QStringList listed;
        QString text;
        open_dialog(
            c,
            [&](QDialog *dialog) {
              auto *box = child<QComboBox>(dialog, "PTT_port_combo_box");
              listed = items(box);
              text = box->currentText();
            },
            opening == 1 ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        // Two places from the three ports, NULL1 left out, followed by "USB" and "CAT", in this
        // order at every opening.
        QCOMPARE(listed, (QStringList {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("COM3"),
                                       QStringLiteral("USB"), QStringLiteral("CAT")}));
        QCOMPARE(text, shown);
      }
    });
    // What the box showed at OK is what the settings file holds.
    QCOMPARE(station.stored("PTTport").toString(), shown);
  }

  // The control lines show the stored forcing; OK stores the choice.
  void forced_lines_data()
  {
    QTest::addColumn<bool>("force");
    QTest::addColumn<bool>("high");
    QTest::addColumn<int>("index");
    // Not forced shows index 0 whatever level is stored.
    QTest::newRow("not forced, high") << false << true << 0;
    QTest::newRow("not forced, low") << false << false << 0;
    QTest::newRow("forced high") << true << true << 1;
    QTest::newRow("forced low") << true << false << 2;
  }
  void forced_lines()
  {
    QFETCH(bool, force);
    QFETCH(bool, high);
    QFETCH(int, index);
    auto const flag = [](bool on) { return on ? QByteArray {"true"} : QByteArray {"false"}; };
    Station station;
    QString rig;
    // A first run only looks the serial rig up in the table.
    station.run([&](Configuration &c) { rig = serial_rig(c); });
    QVERIFY(!rig.isEmpty());
    // DTR and RTS are forced alike, with RTS at the level opposite to DTR's.
    test_support::write_file(station.ini(),
                             "[Configuration]\nRig=" + rig.toUtf8() +
                                 "\nCATSerialPort=/dev/ttyUSB0\nCATForceDTR=" + flag(force) +
                                 "\nDTR=" + flag(high) + "\nCATForceRTS=" + flag(force) +
                                 "\nRTS=" + flag(!high) + "\n");
    // The RTS index expected. For example, forced high (index 1) has RTS stored low, so RTS shows
    // index 2; not forced shows 0.
    auto const opposite = force ? (high ? 2 : 1) : 0;
    station.run([&](Configuration &c) {
      open_dialog(c, [&](QDialog *dialog) {
        auto *dtr = child<QComboBox>(dialog, "force_DTR_combo_box");
        auto *rts = child<QComboBox>(dialog, "force_RTS_combo_box");
        QVERIFY(dtr->isEnabled());
        QCOMPARE(dtr->currentIndex(), index);
        QCOMPARE(rts->currentIndex(), opposite);
        // The operator turns the DTR choice round.
        dtr->setCurrentIndex((4 - index) % 3);
      });
    });
    // The same index the dialog was given. For example, index 0 gives 1, stored as CATForceDTR
    // true and DTR true, and index 1 gives 0, stored as CATForceDTR false.
    auto const chosen = (4 - index) % 3;
    QCOMPARE(station.stored("CATForceDTR").toBool(), chosen > 0);
    QCOMPARE(station.stored("DTR").toBool(), chosen == 1);
    // RTS was not touched, so it keeps its forcing and level.
    QCOMPARE(station.stored("CATForceRTS").toBool(), force);
    QCOMPARE(station.stored("RTS").toBool(), force && !high);
  }

  // The poll box shows the interval, the low 15 bits of the stored word.
  void poll_interval_shows_the_low_bits_data()
  {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QByteArray {"7"} << 7 << QStringLiteral("7 s");
    // 196613 is 3 × 65536 + 5, and its low 15 bits give 5.
    QTest::newRow("option bits above") << QByteArray {"196613"} << 5 << QStringLiteral("5 s");
    // A stored 0 shows as "0.5 s" rather than "0 s".
    QTest::newRow("every half second") << QByteArray {"0"} << 0 << QStringLiteral("0.5 s");
  }
  void poll_interval_shows_the_low_bits()
  {
    QFETCH(QByteArray, stored);
    QFETCH(int, value);
    QFETCH(QString, text);
    Station station {"Polling=" + stored + "\n"};
    station.run([&](Configuration &c) {
      open_dialog(
          c,
          [&](QDialog *dialog) {
            auto *poll = child<QSpinBox>(dialog, "CAT_poll_interval_spin_box");
            QCOMPARE(poll->value(), value);
            QCOMPARE(poll->text(), text);
          },
          QDialogButtonBox::Cancel);
      // The rig's poll seconds read the same low bits as the box shows, after a Cancel.
      QCOMPARE(impl_of(c).live_rig_data().poll_seconds(), quint32(value));
    });
  }

  // Cancel gives back the form of the settings in force, the audio choices
  // included, and changes nothing live.
  void cancel_restores_the_pages()
  {
    Station station;
    QString rig;
    station.run([&](Configuration &c) { rig = serial_rig(c); });
    // A serial rig on /dev/ttyUSB0 at 9600, DTR keying on COM3, polling at 5, rig split, Left
    // output on Speakers, with power and SWR requests on: a value for each field Shown reads.
    test_support::write_file(station.ini(),
                             "[Configuration]\nRig=" + rig.toUtf8() +
                                 "\nCATSerialPort=/dev/ttyUSB0\nCATSerialRate=9600\n"
                                 "PTTMethod=PTT_method_DTR\nPTTport=COM3\nPolling=5\n"
                                 "SplitMode=split_mode_rig\nAudioOutputChannel=Left\n"
                                 "SoundOutName=Speakers\nCATRequestPower=true\nCheckSWR=true\n");
    // What the pages show at one moment. Equality compares every field, so again == first shows
    // that Cancel gave each one back.
    struct Shown
    {
      QString rig, port, baud, ptt_port, output, label;
      int ptt {}, split {}, dtr {}, poll {}, channel {};
      bool power {}, swr_enabled {};
      bool operator==(Shown const &o) const
      {
        return rig == o.rig && port == o.port && baud == o.baud && ptt_port == o.ptt_port &&
               output == o.output && label == o.label && ptt == o.ptt && split == o.split &&
               dtr == o.dtr && poll == o.poll && channel == o.channel && power == o.power &&
               swr_enabled == o.swr_enabled;
      }
    };
    auto const shown = [](QDialog *dialog) {
      Shown s;
      s.rig = child<QComboBox>(dialog, "rig_combo_box")->currentText();
      s.port = child<QComboBox>(dialog, "CAT_port_combo_box")->currentText();
      s.label = child<QLabel>(dialog, "CAT_port_label")->text();
      s.baud = child<QComboBox>(dialog, "CAT_serial_baud_combo_box")->currentText();
      s.ptt_port = child<QComboBox>(dialog, "PTT_port_combo_box")->currentText();
      s.output = child<QComboBox>(dialog, "sound_output_combo_box")->currentText();
      s.ptt = child<QButtonGroup>(dialog, "PTT_method_button_group")->checkedId();
      s.split = child<QButtonGroup>(dialog, "split_mode_button_group")->checkedId();
      s.dtr = child<QComboBox>(dialog, "force_DTR_combo_box")->currentIndex();
      s.poll = child<QSpinBox>(dialog, "CAT_poll_interval_spin_box")->value();
      s.channel = child<QComboBox>(dialog, "sound_output_channel_combo_box")->currentIndex();
      s.power = child<QCheckBox>(dialog, "output_power_check_box")->isChecked();
      // Whether SWR is enabled, not whether it is checked: the TCI rig chosen below greys it.
      s.swr_enabled = child<QCheckBox>(dialog, "check_SWR_check_box")->isEnabled();
      return s;
    };
    station.run([&](Configuration &c) {
      // Live rig data is taken before the dialog, to show that Cancel hands the rig nothing.
      auto const rig_before = impl_of(c).live_rig_data();
      Shown first, edited, again;
      open_dialog(
          c,
          [&](QDialog *dialog) {
            first = shown(dialog);
            child<QComboBox>(dialog, "CAT_serial_baud_combo_box")
                ->setCurrentText(QStringLiteral("19200"));
            child<QAbstractButton>(dialog, "PTT_RTS_radio_button")->click();
            child<QComboBox>(dialog, "PTT_port_combo_box")
                ->setEditText(QStringLiteral("/dev/ttyUSB0"));
            child<QAbstractButton>(dialog, "split_emulate_radio_button")->click();
            child<QComboBox>(dialog, "force_DTR_combo_box")->setCurrentIndex(1);
            child<QSpinBox>(dialog, "CAT_poll_interval_spin_box")->setValue(30);
            child<QCheckBox>(dialog, "output_power_check_box")->setChecked(false);
            choose(child<QComboBox>(dialog, "sound_output_combo_box"), QStringLiteral("Headset"));
            child<QComboBox>(dialog, "sound_output_channel_combo_box")->setCurrentIndex(3);
            // The rig is chosen last, so the label and SWR state read next are the TCI rig's.
            choose(child<QComboBox>(dialog, "rig_combo_box"), QStringLiteral("TCI Client RX1"));
            edited = shown(dialog);
          },
          QDialogButtonBox::Cancel);
      // A second opening shows the form filled afresh from the settings in force.
      open_dialog(
          c, [&](QDialog *dialog) { again = shown(dialog); }, QDialogButtonBox::Cancel);
      QCOMPARE(first.rig, rig);
      QCOMPARE(first.port, QStringLiteral("/dev/ttyUSB0"));
      QCOMPARE(first.label, QStringLiteral("Serial Port:"));
      QCOMPARE(first.baud, QStringLiteral("9600"));
      QCOMPARE(first.ptt, int {TF::PTT_method_DTR});
      QCOMPARE(first.ptt_port, QStringLiteral("COM3"));
      QCOMPARE(first.split, int {TF::split_mode_rig});
      QCOMPARE(first.poll, 5);
      QCOMPARE(first.output, QStringLiteral("Speakers"));
      QCOMPARE(first.channel, int {AudioDevice::Left});
      QVERIFY(first.power && first.swr_enabled);
      // The edits did reach the form before Cancel: the label became the TCI one and SWR was
      // greyed.
      QCOMPARE(edited.label, QStringLiteral("TCI Server:"));
      QVERIFY(!edited.swr_enabled);
      // Cancel gave back every field, the PTT method and the audio choices included.
      QVERIFY(again == first);
      QVERIFY(impl_of(c).live_rig_data() == rig_before);
      // The TCI rig chosen and cancelled is not in force, and the output channel is still Left.
      QVERIFY(!c.is_tci());
      QVERIFY(!c.restart_audio_output());
      QCOMPARE(c.audio_output_channel(), AudioDevice::Left);
    });
  }

  // The rig decides which controls mean something.
  void rig_decides_the_controls()
  {
    // Power, SNR and SWR requests are all stored on, so every greyed control below is greyed by
    // the rig, not by a value left off.
    Station station {"CATRequestPower=true\nCATRequestSNR=true\nZOVI_vozazed\\CheckSWR=true\n"};
    station.run([&](Configuration &c) {
      open_dialog(
          c,
          [&](QDialog *dialog) {
            auto *rig = child<QComboBox>(dialog, "rig_combo_box");
            auto *power = child<QCheckBox>(dialog, "output_power_check_box");
            auto *swr = child<QCheckBox>(dialog, "check_SWR_check_box");
            // "None": no CAT, no mode or split, no power or meter requests.
            QCOMPARE(rig->currentText(), QStringLiteral("None"));
            QVERIFY(!child<QWidget>(dialog, "CAT_control_group_box")->isEnabled());
            QVERIFY(!child<QWidget>(dialog, "mode_group_box")->isEnabled());
            QVERIFY(!child<QWidget>(dialog, "split_operation_group_box")->isEnabled());
            QVERIFY(!child<QWidget>(dialog, "test_CAT_push_button")->isEnabled());
            // With no rig the power box is cleared as well as greyed.
            QVERIFY(!power->isChecked() && !power->isEnabled());
            QVERIFY(!swr->isEnabled());
            // The SWR box is greyed but keeps its stored check.
            QVERIFY(swr->isChecked());
            // A serial rig: the CAT controls and requests come back.
            choose(rig, serial_rig(c));
            QVERIFY(child<QWidget>(dialog, "CAT_control_group_box")->isEnabled());
            QVERIFY(child<QWidget>(dialog, "CAT_serial_port_parameters_group_box")->isEnabled());
            QVERIFY(power->isEnabled());
            // Checked here so that choosing the Kenwood can be seen to clear it.
            power->setChecked(true);
            QVERIFY(swr->isEnabled());
            // One whose link cannot ask for power or meters.
            auto const kenwood = rig_where(c, [](QString const &name, auto const &) {
              // The same first Kenwood TS-850 that rig_of_kind picks.
              return name.startsWith(QLatin1String {"Kenwood TS-850"});
            });
            QVERIFY(!kenwood.isEmpty());
            choose(rig, kenwood);
            QVERIFY(!power->isChecked() && !power->isEnabled());
            // Power is cleared and SWR greyed again for a rig whose link cannot ask for them.
            QVERIFY(!swr->isEnabled());
            // A TCI rig: its audio switch shows, the line methods go.
            QVERIFY(child<QWidget>(dialog, "tci_audio_check_box")->isHidden());
            choose(rig, QStringLiteral("TCI Client RX1"));
            // The TCI switch shows, DTR keying is greyed, and the port label names a TCI server.
            QVERIFY(!child<QWidget>(dialog, "tci_audio_check_box")->isHidden());
            QVERIFY(!child<QWidget>(dialog, "PTT_DTR_radio_button")->isEnabled());
            QCOMPARE(child<QLabel>(dialog, "CAT_port_label")->text(),
                     QStringLiteral("TCI Server:"));
          },
          QDialogButtonBox::Cancel);
    });
  }

  // What the Radio page lets the operator use, for each kind of rig and PTT
  // method: the rig is chosen in the list over a stored rig of another kind,
  // the method is the stored one. The rigs of the rig table are taken as
  // they are: CAT keying for all but "None", microphone data for the
  // network rig only, none keys PTT through the CAT port's lines, none
  // reports changes by itself.
  void rig_and_ptt_method_decide_the_controls_data()
  {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QStringList>("greyed");
    QTest::addColumn<QString>("label");
    // Turns a comma-separated list of short names into a list, skipping empty parts. For example,
    // off("Test PTT,Tx audio") gives two names.
    auto const off = [](char const *names) {
      return QString::fromLatin1(names).split(QLatin1Char(','), Qt::SkipEmptyParts);
    };
    // The line settings inside the CAT group grey with it.
    auto const none_off = off("CAT,monitor,CAT group,rig options,Test CAT,Tx audio,CAT port,"
                              "serial,force DTR,force RTS,mode,split");
    // With no rig, VOX and CAT keying also grey the PTT port and Test PTT, while DTR and RTS leave
    // them.
    QTest::newRow("None, VOX") << "none"
                               << "VOX" << QByteArray {} << none_off + off("PTT port,Test PTT")
                               << "Serial Port:";
    QTest::newRow("None, CAT") << "none"
                               << "CAT" << QByteArray {} << none_off + off("PTT port,Test PTT")
                               << "Serial Port:";
    QTest::newRow("None, DTR") << "none"
                               << "DTR" << QByteArray {} << none_off << "Serial Port:";
    QTest::newRow("None, RTS") << "none"
                               << "RTS" << QByteArray {} << none_off << "Serial Port:";
    QTest::newRow("serial, VOX") << "serial"
                                 << "VOX" << QByteArray {} << off("PTT port,Test PTT,Tx audio")
                                 << "Serial Port:";
    QTest::newRow("serial, CAT") << "serial"
                                 << "CAT" << QByteArray {} << off("PTT port,Test PTT,Tx audio")
                                 << "Serial Port:";
    QTest::newRow("serial, DTR") << "serial"
                                 << "DTR" << QByteArray {} << off("Test PTT,Tx audio")
                                 << "Serial Port:";
    QTest::newRow("serial, RTS") << "serial"
                                 << "RTS" << QByteArray {} << off("Test PTT,Tx audio")
                                 << "Serial Port:";
    // PTT on a line of the CAT port itself.
    QTest::newRow("serial, DTR on the CAT port")
        << "serial"
        << "DTR" << QByteArray {"PTTport=/dev/ttyUSB0\n"} << off("Test PTT,Tx audio,force DTR")
        << "Serial Port:";
    QTest::newRow("serial, RTS on the CAT port")
        << "serial"
        << "RTS" << QByteArray {"PTTport=/dev/ttyUSB0\n"} << off("Test PTT,Tx audio,force RTS")
        << "Serial Port:";
    // Hardware handshake on the CAT port also greys RTS keying and the RTS forcing.
    QTest::newRow("serial, DTR on the CAT port, hardware handshake")
        << "serial"
        << "DTR" << QByteArray {"PTTport=/dev/ttyUSB0\nCATHandshake=handshake_hardware\n"}
        << off("RTS,Test PTT,Tx audio,force DTR,force RTS") << "Serial Port:";
    QTest::newRow("serial, RTS on the CAT port, hardware handshake")
        << "serial"
        << "RTS" << QByteArray {"PTTport=/dev/ttyUSB0\nCATHandshake=handshake_hardware\n"}
        << off("RTS,Test PTT,Tx audio,force RTS") << "Serial Port:";
    QTest::newRow("serial, RTS elsewhere, hardware handshake")
        << "serial"
        << "RTS" << QByteArray {"CATHandshake=handshake_hardware\n"}
        << off("Test PTT,Tx audio,force RTS") << "Serial Port:";
    QTest::newRow("network, VOX") << "network"
                                  << "VOX" << QByteArray {}
                                  << off("PTT port,Test PTT,Tx audio,serial,force DTR,force RTS")
                                  << "Network Server:";
    QTest::newRow("network, CAT") << "network"
                                  << "CAT" << QByteArray {}
                                  << off("PTT port,Test PTT,serial,force DTR,force RTS")
                                  << "Network Server:";
    QTest::newRow("network, DTR") << "network"
                                  << "DTR" << QByteArray {}
                                  << off("Test PTT,Tx audio,serial,force DTR,force RTS")
                                  << "Network Server:";
    QTest::newRow("network, RTS") << "network"
                                  << "RTS" << QByteArray {}
                                  << off("Test PTT,Tx audio,serial,force DTR,force RTS")
                                  << "Network Server:";
    // A TCI rig greys the line methods and VOX, the serial settings and both forcings for every
    // method.
    auto const tci_off = off("VOX,DTR,RTS,Test PTT,Tx audio,serial,force DTR,force RTS");
    QTest::newRow("TCI, VOX") << "tci"
                              << "VOX" << QByteArray {} << tci_off + off("PTT port")
                              << "TCI Server:";
    QTest::newRow("TCI, CAT") << "tci"
                              << "CAT" << QByteArray {} << tci_off + off("PTT port")
                              << "TCI Server:";
    QTest::newRow("TCI, DTR") << "tci"
                              << "DTR" << QByteArray {} << tci_off << "TCI Server:";
    QTest::newRow("TCI, RTS") << "tci"
                              << "RTS" << QByteArray {} << tci_off << "TCI Server:";
    QTest::newRow("TS-850, VOX") << "ts850"
                                 << "VOX" << QByteArray {}
                                 << off("PTT port,rig options,Test PTT,Tx audio") << "Serial Port:";
    QTest::newRow("TS-850, CAT") << "ts850"
                                 << "CAT" << QByteArray {}
                                 << off("PTT port,rig options,Test PTT,Tx audio") << "Serial Port:";
    QTest::newRow("TS-850, DTR") << "ts850"
                                 << "DTR" << QByteArray {} << off("rig options,Test PTT,Tx audio")
                                 << "Serial Port:";
    QTest::newRow("TS-850, RTS") << "ts850"
                                 << "RTS" << QByteArray {} << off("rig options,Test PTT,Tx audio")
                                 << "Serial Port:";
  }
  void rig_and_ptt_method_decide_the_controls()
  {
    QFETCH(QString, kind);
    QFETCH(QString, method);
    QFETCH(QByteArray, lines);
    QFETCH(QStringList, greyed);
    QFETCH(QString, label);
    // The page's controls by short name; a name may stand for controls that
    // always go together.
    QMap<QString, QStringList> const controls {
        {"poll", {"CAT_poll_interval_label", "CAT_poll_interval_spin_box"}},
        {"CAT", {"PTT_CAT_radio_button"}},
        {"VOX", {"PTT_VOX_radio_button"}},
        {"DTR", {"PTT_DTR_radio_button"}},
        {"RTS", {"PTT_RTS_radio_button"}},
        {"PTT port", {"PTT_port_combo_box", "PTT_port_label", "rig_ptt_share_check_box"}},
        {"monitor", {"monitor_last_used_check_box"}},
        {"CAT group", {"CAT_control_group_box"}},
        {"rig options",
         {"rig_power_check_box", "rig_power_off_check_box", "S_meter_check_box",
          "output_power_check_box"}},
        {"Test CAT", {"test_CAT_push_button"}},
        {"Test PTT", {"test_PTT_push_button"}},
        {"Tx audio", {"TX_audio_source_group_box"}},
        {"CAT port", {"CAT_port_combo_box"}},
        {"serial", {"CAT_serial_port_parameters_group_box"}},
        {"force DTR", {"force_DTR_combo_box"}},
        {"force RTS", {"force_RTS_combo_box"}},
        {"mode", {"mode_group_box"}},
        {"split", {"split_operation_group_box"}}};

    Station station;
    QString rig;
    QString serial;
    station.run([&](Configuration &c) {
      rig = rig_of_kind(c, kind);
      serial = serial_rig(c);
    });
    QVERIFY(!rig.isEmpty() && !serial.isEmpty());
    // The stored rig is of another kind, None unless the row's kind is none, so choosing the row's
    // rig in the list is always a change.
    auto const stored = kind == QLatin1String {"none"} ? serial : QStringLiteral("None");
    // The stored PTT method is built from the row, for example PTT_method_DTR.
    test_support::write_file(station.ini(), "[Configuration]\nRig=" + stored.toUtf8() +
                                                "\nCATSerialPort=/dev/ttyUSB0\nPTTport=COM3\n"
                                                "PTTMethod=PTT_method_" +
                                                method.toLatin1() + "\nCATRequestPower=true\n" +
                                                lines);
    station.run([&](Configuration &c) {
      QStringList seen;
      QStringList mixed;
      bool tci_shown {};
      QVariant cat_flags;
      QString shown_label;
      open_dialog(
          c,
          [&](QDialog *dialog) {
            choose(child<QComboBox>(dialog, "rig_combo_box"), rig);
            // Choosing the rig leaves the stored method checked, so the row's method is the one in
            // force on the page.
            QCOMPARE(child<QButtonGroup>(dialog, "PTT_method_button_group")
                         ->checkedButton()
                         ->objectName(),
                     QStringLiteral("PTT_%1_radio_button").arg(method));
            // A short name counts as greyed when none of its controls is enabled, and as mixed
            // when only some are. For example, "PTT port" with its box and label enabled and its
            // share box greyed is mixed.
            for (auto it = controls.cbegin(); it != controls.cend(); ++it) {
              int on {0};
              for (auto const &name : *it)
                on += child<QWidget>(dialog, name.toLatin1().constData())->isEnabled();
              if (on == 0)
                seen << it.key();
              else if (on != it->size())
                mixed << it.key();
            }
            tci_shown = !child<QWidget>(dialog, "tci_audio_check_box")->isHidden();
            auto *ptt_port = child<QComboBox>(dialog, "PTT_port_combo_box");
            // The flags of the "CAT" PTT entry, read under the flags role.
            cat_flags =
                ptt_port->itemData(ptt_port->findText(QStringLiteral("CAT")), Qt::UserRole - 1);
            shown_label = child<QLabel>(dialog, "CAT_port_label")->text();
          },
          QDialogButtonBox::Cancel);
      // Both lists are sorted, because the map walks its short names in key order and the rows
      // list them in their own order.
      seen.sort();
      greyed.sort();
      QCOMPARE(seen, greyed);
      // No short name may be partly greyed: the controls under each one go together.
      QCOMPARE(mixed, QStringList {});
      QCOMPARE(tci_shown, kind == QLatin1String {"tci"});
      // No rig here keys PTT through the CAT port's lines.
      QCOMPARE(cat_flags, QVariant {0});
      QCOMPARE(shown_label, label);
    });
  }
};

QTEST_MAIN(TestSettingsRadio)
#include "tst_settings_radio.moc"
