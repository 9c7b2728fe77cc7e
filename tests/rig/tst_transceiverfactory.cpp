// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>

#include <hamlib/rig.h>

#include <QDataStream>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "rig/enum_names.h"
#include "rig/hamlibtransceiver.h"
#include "rig/transceiverfactory.h"

using TF = TransceiverFactory;
using Pack = TF::ParameterPack;
using Change = std::function<void(Pack &)>;
// Declaring the std::function alias as a metatype lets it serve as a QTest data column, so each
// data row can carry a lambda that edits one pack field.
Q_DECLARE_METATYPE(Change)

class TestTransceiverFactory : public QObject
{
  Q_OBJECT

private:
  // Every settings file the tests write lives under this directory, so the files go away with the
  // test object and never touch the user's real configuration.
  QTemporaryDir dir_;

  // Builds the full path of a settings file inside the temporary directory, for example
  // "round_trip" becomes "<dir>/round_trip.ini".
  QString ini(char const *name) const { return dir_.filePath(QString {name} + ".ini"); }

private slots:
  // QtTest runs this once before the first test slot, so the directory check and the type
  // registration hold for every test below.
  void initTestCase()
  {
    QVERIFY(dir_.isValid());
    register_rig_types();
  }

  void rig_table_answers_the_radio_page()
  {
    TF const factory;
    QCOMPARE(QString {TF::basic_transceiver_name_}, QString {"None"});
    QVERIFY(factory.supported_transceivers().contains("None"));
    QCOMPARE(factory.supported_transceivers()["None"].model_number, 1);
    // The basic "None" entry reports no CAT PTT, and neither does a name missing from the table
    // (see the "No Such Rig" case below).
    QVERIFY(!factory.has_CAT_PTT("None"));

    QVERIFY(factory.has_CAT_PTT("Ham Radio Deluxe"));
    QVERIFY(factory.has_CAT_PTT("TCI Client RX2"));
    QVERIFY(factory.has_CAT_PTT("DX Lab Suite Commander"));
    QVERIFY(!factory.has_CAT_PTT("No Such Rig"));

    QCOMPARE(factory.CAT_port_type("TCI Client RX1"), 4);
    QCOMPARE(factory.CAT_port_type("DX Lab Suite Commander"), 2);
    // An unknown rig name gives port type 0 rather than failing, which is the same quiet answer
    // the PTT queries give for it.
    QCOMPARE(factory.CAT_port_type("No Such Rig"), 0);

    QVERIFY(factory.has_CAT_PTT_mic_data("Ham Radio Deluxe"));
    QVERIFY(!factory.has_CAT_PTT_mic_data("TCI Client RX1"));
    QVERIFY(!factory.has_CAT_indirect_serial_PTT("Ham Radio Deluxe"));
    QVERIFY(!factory.has_asynchronous_CAT("TCI Client RX1"));

    // the radio page lists rigs in name order
    auto const names = factory.supported_transceivers().keys();
    auto sorted = names;
    std::sort(sorted.begin(), sorted.end());
    // Compares the key order as returned with a sorted copy, so any reordering of the table's keys
    // fails here.
    QCOMPARE(names, sorted);
    QCOMPARE(factory.supported_transceivers()["TCI Client RX2"].model_number, 99901);
  }

  // One row per ParameterPack field, each changing only that field, so a field left out of
  // operator== makes its row fail.
  void pack_equality_sees_every_field_data()
  {
    QTest::addColumn<Change>("change");
    QTest::newRow("rig_name") << Change {[](Pack &p) { p.rig_name = "Ham Radio Deluxe"; }};
    QTest::newRow("serial_port") << Change {[](Pack &p) { p.serial_port = "/dev/ttyUSB0"; }};
    QTest::newRow("network_port") << Change {[](Pack &p) { p.network_port = "localhost:7809"; }};
    QTest::newRow("usb_port") << Change {[](Pack &p) { p.usb_port = "usb"; }};
    QTest::newRow("tci_port") << Change {[](Pack &p) { p.tci_port = "127.0.0.1:40001"; }};
    QTest::newRow("baud") << Change {[](Pack &p) { p.baud = 9600; }};
    QTest::newRow("data_bits") << Change {[](Pack &p) { p.data_bits = TF::eight_data_bits; }};
    QTest::newRow("stop_bits") << Change {[](Pack &p) { p.stop_bits = TF::two_stop_bits; }};
    QTest::newRow("handshake") << Change {[](Pack &p) { p.handshake = TF::handshake_hardware; }};
    QTest::newRow("force_dtr") << Change {[](Pack &p) { p.force_dtr = true; }};
    QTest::newRow("dtr_high") << Change {[](Pack &p) { p.dtr_high = true; }};
    QTest::newRow("force_rts") << Change {[](Pack &p) { p.force_rts = true; }};
    QTest::newRow("rts_high") << Change {[](Pack &p) { p.rts_high = true; }};
    QTest::newRow("ptt_type") << Change {[](Pack &p) { p.ptt_type = TF::PTT_method_RTS; }};
    QTest::newRow("audio_source") << Change {
        [](Pack &p) { p.audio_source = TF::TX_audio_source_rear; }};
    QTest::newRow("split_mode") << Change {[](Pack &p) { p.split_mode = TF::split_mode_emulate; }};
    QTest::newRow("ptt_port") << Change {[](Pack &p) { p.ptt_port = "/dev/ttyS1"; }};
    // The poll word holds both a flag bit and a seconds count, so equality is checked separately
    // for a change in each part.
    QTest::newRow("poll flag bit") << Change {[](Pack &p) { p.poll_interval |= TF::s_meter; }};
    QTest::newRow("poll interval") << Change {[](Pack &p) { p.poll_interval += 1; }};
  }

  void pack_equality_sees_every_field()
  {
    QFETCH(Change, change);
    Pack base;
    base.rig_name = TF::basic_transceiver_name_;
    // A nonzero interval gives the "poll interval" row a real change, from 5 to 6.
    base.poll_interval = 5;
    QVERIFY(base == base);
    Pack other {base};
    change(other);
    // Both operators are checked, because != could be written separately and disagree with ==.
    QVERIFY(!(base == other));
    QVERIFY(base != other);
  }

  void poll_word_keeps_interval_and_flags_apart()
  {
    Pack p;
    // The flags sit in high bits and 999 fits below them, so poll_seconds() must mask the flags
    // away to give back exactly 999.
    p.poll_interval = 999u | TF::s_meter | TF::tci_audio | TF::ptt_share;
    QCOMPARE(p.poll_seconds(), 999u);
    QVERIFY(p.has(TF::s_meter));
    QVERIFY(p.has(TF::tci_audio));
    QVERIFY(p.has(TF::ptt_share));
    QVERIFY(!p.has(TF::output_power));
    QVERIFY(!p.has(TF::rig_power));
    QVERIFY(!p.has(TF::rig_power_off));
    // Pins the bit position of ptt_share at 1 << 22, so a stored poll word keeps its meaning if
    // the flag list changes.
    QCOMPARE(quint32(TF::ptt_share), 1u << 22);
  }

  void enumerations_keep_names_and_numbers()
  {
    QCOMPARE(enum_to_qstring(TF::eight_data_bits), QString {"eight_data_bits"});
    // Pins the stored numbers of the default enumerators (9 and 3), since settings files may hold
    // these numbers.
    QCOMPARE(int(TF::default_data_bits), 9);
    QCOMPARE(enum_to_qstring(TF::default_stop_bits), QString {"default_stop_bits"});
    QCOMPARE(int(TF::default_stop_bits), 3);
    QCOMPARE(enum_to_qstring(TF::handshake_XonXoff), QString {"handshake_XonXoff"});
    QCOMPARE(enum_to_qstring(TF::PTT_method_RTS), QString {"PTT_method_RTS"});
    QCOMPARE(int(TF::PTT_method_RTS), 3);
    QCOMPARE(enum_to_qstring(TF::TX_audio_source_rear), QString {"TX_audio_source_rear"});
    QCOMPARE(enum_to_qstring(TF::split_mode_emulate), QString {"split_mode_emulate"});
    // Zero is not a DataBits enumerator, so its name comes back empty instead of some other
    // enumerator's name.
    QVERIFY(enum_to_qstring(static_cast<TF::DataBits>(0)).isEmpty());
  }

  // What the settings file holds is a variant of the registered type, written
  // through the name-based stream operators; it must come back unchanged.
  void settings_file_round_trip()
  {
    auto const path = ini("round_trip");
    {
      QSettings s {path, QSettings::IniFormat};
      s.setValue("CATDataBits", QVariant::fromValue(TF::eight_data_bits));
      s.setValue("CATStopBits", QVariant::fromValue(TF::two_stop_bits));
      s.setValue("CATHandshake", QVariant::fromValue(TF::handshake_hardware));
      s.setValue("PTTMethod", QVariant::fromValue(TF::PTT_method_DTR));
      s.setValue("TXAudioSource", QVariant::fromValue(TF::TX_audio_source_rear));
      s.setValue("SplitMode", QVariant::fromValue(TF::split_mode_rig));
    }
    QFile file {path};
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Checks that the enumerator's name appears as text in the file, which shows the value is
    // stored by name and not by number.
    QVERIFY(file.readAll().contains("ight_data_bits"));

    QSettings s {path, QSettings::IniFormat};
    QCOMPARE(enum_names::from_variant(s.value("CATDataBits"), TF::default_data_bits),
             TF::eight_data_bits);
    QCOMPARE(enum_names::from_variant(s.value("CATStopBits"), TF::default_stop_bits),
             TF::two_stop_bits);
    QCOMPARE(enum_names::from_variant(s.value("CATHandshake"), TF::handshake_default),
             TF::handshake_hardware);
    QCOMPARE(enum_names::from_variant(s.value("PTTMethod"), TF::PTT_method_VOX),
             TF::PTT_method_DTR);
    QCOMPARE(enum_names::from_variant(s.value("TXAudioSource"), TF::TX_audio_source_front),
             TF::TX_audio_source_rear);
    QCOMPARE(enum_names::from_variant(s.value("SplitMode"), TF::split_mode_none),
             TF::split_mode_rig);
    // A key that was never written gives the fallback passed in.
    QCOMPARE(enum_names::from_variant(s.value("Missing"), TF::default_stop_bits),
             TF::default_stop_bits);
  }

  // A stored variant whose name no longer names an enumerator reads as the
  // first enumerator, as every name-streamed setting does.
  void stored_unknown_name_reads_as_first_enumerator()
  {
    auto const written = ini("known_name");
    {
      QSettings s {written, QSettings::IniFormat};
      s.setValue("CATStopBits", QVariant::fromValue(TF::two_stop_bits));
      s.setValue("CATDataBits", QVariant::fromValue(TF::eight_data_bits));
    }
    QFile file {written};
    QVERIFY(file.open(QIODevice::ReadOnly));
    auto text = file.readAll();
    // same length, so the stored string stays well-formed
    QVERIFY(text.contains("two_stop_bits"));
    QVERIFY(text.contains("ight_data_bits"));
    // The replacement names have exactly as many characters as the originals (13 and 14), and
    // neither names an enumerator.
    text.replace("two_stop_bits", "six_stop_bits");
    text.replace("ight_data_bits", "ists_data_bits");
    // a new file: the settings library caches what it parsed per path
    auto const path = ini("unknown_name");
    QFile edited {path};
    QVERIFY(edited.open(QIODevice::WriteOnly));
    edited.write(text);
    edited.close();

    QSettings s {path, QSettings::IniFormat};
    // The stored variant has the right type but an unknown name, so it reads as the first
    // enumerator (one_stop_bit) and not as the default_stop_bits fallback passed in.
    QCOMPARE(enum_names::from_variant(s.value("CATStopBits"), TF::default_stop_bits),
             TF::one_stop_bit);
    QCOMPARE(enum_names::from_variant(s.value("CATDataBits"), TF::default_data_bits),
             TF::seven_data_bits);
  }

  // Hand edits and foreign values: whatever is not an enumerator gives the
  // setting's default, never a number outside the enumeration.
  void hand_edited_values_data()
  {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("expected");
    QTest::newRow("enumerator name") << QByteArray {"eight_data_bits"} << int(TF::eight_data_bits);
    // A bare number is accepted when it equals an enumerator's value, here 7 for seven_data_bits.
    QTest::newRow("enumerator number") << QByteArray {"7"} << int(TF::seven_data_bits);
    QTest::newRow("number no enumerator") << QByteArray {"0"} << int(TF::default_data_bits);
    // 4294967303 is 2^32 + 7, so cutting it to 32 bits would give the valid value 7; the expected
    // default shows the whole number is rejected.
    QTest::newRow("large number") << QByteArray {"4294967303"} << int(TF::default_data_bits);
    QTest::newRow("garbage") << QByteArray {"lots"} << int(TF::default_data_bits);
    QTest::newRow("empty") << QByteArray {} << int(TF::default_data_bits);
    // A stored variant that does not hold a DataBits value must give the default, even though it
    // is well formed.
    QTest::newRow("other type")
        << QByteArray {"@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x18TransceiverFactory::Nope\\0)"}
        << int(TF::default_data_bits);
    // A variant string too short to decode must also give the default and not throw or crash.
    QTest::newRow("broken variant")
        << QByteArray {"@Variant(\\0\\0)"} << int(TF::default_data_bits);
  }

  void hand_edited_values()
  {
    QFETCH(QByteArray, line);
    QFETCH(int, expected);
    // Each row gets its own file named after its data tag, because settings already parsed for a
    // path are cached.
    auto const path = ini(QTest::currentDataTag());
    QFile file {path};
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Configuration]\nCATDataBits=" + line + "\n");
    file.close();
    QSettings s {path, QSettings::IniFormat};
    // The raw line was written under a [Configuration] section, so the key must be read inside
    // that group.
    s.beginGroup("Configuration");
    QCOMPARE(int(enum_names::from_variant(s.value("CATDataBits"), TF::default_data_bits)),
             expected);
  }

  void variant_values_outside_the_enumeration_give_the_default()
  {
    // Even a variant of the correct enum type gives the default when its value, here 0, is not an
    // enumerator.
    QCOMPARE(enum_names::from_variant(QVariant::fromValue(static_cast<TF::StopBits>(0)),
                                      TF::default_stop_bits),
             TF::default_stop_bits);
    // A plain int that matches an enumerator value is accepted (2 gives two_stop_bits), while 5 is
    // not a SplitMode value and falls back.
    QCOMPARE(enum_names::from_variant(QVariant {2}, TF::default_stop_bits), TF::two_stop_bits);
    QCOMPARE(enum_names::from_variant(QVariant {5}, TF::split_mode_none), TF::split_mode_none);
    QCOMPARE(enum_names::from_variant(QVariant {}, TF::PTT_method_CAT), TF::PTT_method_CAT);
  }

  void stream_reading_falls_back_to_first_enumerator()
  {
    QByteArray bytes;
    {
      QDataStream os {&bytes, QIODevice::WriteOnly};
      // Three values are written in the order they are read back: a string that names no StopBits
      // enumerator, an empty string for the SplitMode, and a real Handshake.
      os << "three_stop_bits"
         << "" << TF::handshake_XonXoff;
    }
    QDataStream is {bytes};
    TF::StopBits stop {TF::two_stop_bits};
    TF::SplitMode split {TF::split_mode_emulate};
    TF::Handshake handshake {TF::handshake_default};
    is >> stop >> split >> handshake;
    // The read overwrites the starting values, so a name that is unknown or empty gives the first
    // enumerator, not whatever the variable held before.
    QCOMPARE(stop, TF::one_stop_bit);
    QCOMPARE(split, TF::split_mode_none);
    // The third value is still read correctly, which shows the two bad strings were each consumed
    // in full.
    QCOMPARE(handshake, TF::handshake_XonXoff);
  }

  // Two stations in one process (or a settings dialog built while another
  // lives) share Hamlib's back ends: one factory going away must not pull
  // them from under the other's rig, which may be polling in its thread.
  void backends_stay_while_any_factory_lives()
  {
    // The first factory is kept on the heap so that it can be destroyed at a chosen point while
    // other factories come and go.
    auto first = std::make_unique<TF>();
    {
      TF const second;
      QVERIFY(rig_get_caps(RIG_MODEL_DUMMY));
    }
    // Destroying the second factory left the back ends in place, because the first one still
    // lives.
    QVERIFY(HamlibTransceiver::backends_registered());
    QVERIFY(rig_get_caps(RIG_MODEL_DUMMY));
    first.reset();
    // Once the last factory is gone, the back ends are unregistered.
    QVERIFY(!HamlibTransceiver::backends_registered());
    // And they come back with the next factory.
    TF const third;
    QVERIFY(rig_get_caps(RIG_MODEL_DUMMY));
    QVERIFY(third.supported_transceivers().contains(QStringLiteral("None")));
  }

  // Runs last: once pinned, the back ends stay for the rest of the process.
  void an_abandoned_rig_keeps_the_backends()
  {
    {
      TF factory;
      // Turning off unregistering keeps the back ends registered after this factory is destroyed.
      factory.set_unregister_on_destruction(false);
    }
    QVERIFY(HamlibTransceiver::backends_registered());
    {
      TF const later;
    }
    // Even after a normal factory is created and destroyed, the back ends stay registered, so
    // nothing later in the process unregisters them.
    QVERIFY(HamlibTransceiver::backends_registered());
    QVERIFY(rig_get_caps(RIG_MODEL_DUMMY));
  }
};

// Runs the test slots in the order they are declared, with no GUI application object, which is why
// the pinning test must come last.
QTEST_GUILESS_MAIN(TestTransceiverFactory)

#include "tst_transceiverfactory.moc"
