// SPDX-License-Identifier: GPL-3.0-or-later
// The transmit encoder: a message the encoder refuses leaves no tones and no
// waveform behind, so nothing can be keyed on it; a good one fills both.

#include <algorithm>

#include <QtTest>

#include "lib/ft8v2/genft8.h"
#include "lib/txdata.h"
#include "mainwindow/station/tx_encode.h"

// Checks the transmit encoder from the outside: each case fills the shared tone array `itone`, and
// for FT8 also the waveform buffer `foxcom`, with a marker value, calls `tx_encode::encode`, and
// then reads both arrays back. Refused messages must come back with `ok` false, `msgSent` starting
// with `tx_encode::bad_message`, and every tone zeroed. Accepted ones must fill the tones: for FT8
// they are compared with a separate `genft8` call, and for MSK144 and the 72-bit modes they are
// checked against each mode's tone range. All messages first go through `message37`, the 37-byte
// form that `encode` takes.
class TestTxEncode : public QObject
{
  Q_OBJECT

private slots:
  void message_is_37_blank_padded_bytes()
  {
    // "CQ K1ABC FN42" is 13 characters, so 24 blanks are added; the 50-character input shows that
    // longer text is cut to 37 rather than kept whole.
    QCOMPARE(tx_encode::message37("CQ K1ABC FN42"),
             QByteArray {"CQ K1ABC FN42"}.leftJustified(37, ' '));
    QCOMPARE(tx_encode::message37(QString(50, 'A')).size(), 37);
  }

  void bad_messages_are_refused_data()
  {
    // Each row pairs a transmit mode with one message that the encoder must refuse in that mode.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("message");
    QTest::newRow("FT8 call outside the alphabet") << "FT8"
                                                   << "CQ K1A#C FN42";
    QTest::newRow("FT8 report out of range") << "FT8"
                                             << "0A1AA 0B2BB +400";
    QTest::newRow("FT4") << "FT4"
                         << "CQ K1ABC/. FN42";
    QTest::newRow("FT2") << "FT2"
                         << "CQ K1A#C FN42";
    QTest::newRow("WSPR without power") << "WSPR-2"
                                        << "Q1ABC FN42";
    // What the MSK144 receiver never reports is not sent either.
    QTest::newRow("MSK144 telemetry") << "MSK144"
                                      << "123456789ABCDEF012";
    QTest::newRow("MSK144 field day") << "MSK144"
                                      << "K1ABC W9XYZ 6A WI";
    QTest::newRow("MSK144 short message, report off the table") << "MSK144"
                                                                << "<K1ABC W9XYZ> R+05";
  }
  void bad_messages_are_refused()
  {
    QFETCH(QString, mode);
    QFETCH(QString, message);
    // Filling with 3 first means the all-zero check below only passes if `encode` cleared the
    // tones itself, not because they were already zero.
    std::fill(std::begin(itone), std::end(itone), 3);
    // The mode is given as both the transmit mode and the window mode, as it is in every call in
    // this file.
    auto const r = tx_encode::encode(mode, mode, tx_encode::message37(message), 1500.0f);
    QVERIFY(!r.ok);
    QVERIFY(r.msgSent.startsWith(tx_encode::bad_message));
    QVERIFY(std::all_of(std::begin(itone), std::end(itone), [](int t) { return t == 0; }));
  }

  void good_ft8_message_gives_tones_and_waveform()
  {
    // Zeroing the waveform first means the peak check only passes on samples that `encode` wrote.
    std::fill(std::begin(foxcom), std::end(foxcom), 0.0f);
    QByteArray const message = tx_encode::message37("CQ K1ABC FN42");
    auto const r = tx_encode::encode("FT8", "FT8", message, 1500.0f);
    QVERIFY(r.ok);
    QCOMPARE(r.msgSent.trimmed(), QStringLiteral("CQ K1ABC FN42"));
    QCOMPARE(r.msgSent.size(), 37);
    // The tones are the encoder's own.
    int reference[79];
    int i3 = 0, n3 = 0;
    std::string sent;
    int8_t bits[77];
    // The reference tones come from calling `genft8` directly on the same 37-byte message, so
    // `encode` must place exactly those 79 symbols in `itone`.
    QVERIFY(genft8(message.toStdString(), i3, n3, 0, sent, bits, reference));
    QVERIFY(std::equal(reference, reference + 79, itone));
    float peak = 0.0f;
    // 79 symbols of 7680 samples each; a peak above 0.5 shows a waveform of real amplitude was
    // written.
    for (int i = 0; i < 79 * 7680; ++i)
      peak = std::max(peak, std::abs(foxcom[i]));
    QVERIFY(peak > 0.5f);
  }

  void modes_without_an_encoder_here_send_nothing()
  {
    QVERIFY(tx_encode::handles("MSK144", "MSK144"));
    QVERIFY(tx_encode::handles("FT2", "FT2"));
    QVERIFY(tx_encode::handles("WSPR-2", "WSPR-2"));
    QVERIFY(tx_encode::handles("JT9", "JT9+JT65"));
    // ISCAT is not handled, and `encode` refuses it too, rather than returning `ok` with nothing
    // to send.
    QVERIFY(!tx_encode::handles("ISCAT", "ISCAT"));
    QVERIFY(
        !tx_encode::encode("ISCAT", "ISCAT", tx_encode::message37("CQ K1ABC FN42"), 1500.0f).ok);
  }

  // MSK144 sends 144-bit frames, and 40-bit frames for the short messages
  // (marked -40 in the tone after the frame); both keep to two tones.
  void msk144_frames_data()
  {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<bool>("shortFrame");
    QTest::newRow("standard") << "K1ABC W9XYZ EN37"
                              << "K1ABC W9XYZ EN37" << false;
    QTest::newRow("free text") << "TNX BOB 73 GL"
                               << "TNX BOB 73 GL" << false;
    QTest::newRow("short message") << "<K1ABC W9XYZ> R+06"
                                   << "<K1ABC W9XYZ> R+06" << true;
  }
  void msk144_frames()
  {
    QFETCH(QString, message);
    QFETCH(bool, shortFrame);
    // 7 is neither a two-tone value (0 or 1) nor the -40 marker, so any tone left unwritten fails
    // the checks.
    std::fill(std::begin(itone), std::end(itone), 7);
    auto const r = tx_encode::encode("MSK144", "MSK144", tx_encode::message37(message), 1500.0f);
    QVERIFY(r.ok);
    QTEST(r.msgSent.trimmed(), "sent");
    // A short message fills only 40 symbols, a standard one 144; only that many leading tones are
    // checked against the two-tone alphabet.
    int const frame = shortFrame ? 40 : 144;
    QVERIFY(std::all_of(itone, itone + frame, [](int t) { return t == 0 || t == 1; }));
    // For a 144-symbol frame, `itone[40]` lies inside the frame and must be a real tone, so it is
    // never -40.
    QCOMPARE(itone[40] == -40, shortFrame);
  }

  // The 72-bit modes encode the first 22 characters and report the message
  // type the sign-off and report rules read: 1 for a standard message, 6
  // for free text. Their tones stay in each mode's own alphabet.
  void seventy_two_bit_modes_data()
  {
    QTest::addColumn<QString>("modeTx");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<int>("type");
    // `symbols` is the number of leading tones to check; `highestTone` is the largest tone value
    // allowed in that mode.
    QTest::addColumn<int>("symbols");
    QTest::addColumn<int>("highestTone");
    QTest::newRow("JT65 standard") << "JT65"
                                   << "CQ K1ABC FN42"
                                   << "CQ K1ABC FN42" << 1 << 126 << 65;
    QTest::newRow("JT9 free text") << "JT9"
                                   << "TNX BOB 73 GL"
                                   << "TNX BOB 73 GL" << 6 << 85 << 8;
    QTest::newRow("T10 standard") << "T10"
                                  << "K1ABC W9XYZ -12"
                                  << "K1ABC W9XYZ -12" << 1 << 85 << 9;
  }
  void seventy_two_bit_modes()
  {
    QFETCH(QString, modeTx);
    QFETCH(QString, message);
    QFETCH(int, symbols);
    QFETCH(int, highestTone);
    // With -1 in every slot, any symbol `encode` leaves untouched fails the `t >= 0` check.
    std::fill(std::begin(itone), std::end(itone), -1);
    auto const r = tx_encode::encode(modeTx, modeTx, tx_encode::message37(message), 1270.0f);
    QVERIFY(r.ok);
    QTEST(r.msgSent.trimmed(), "sent");
    QTEST(r.msgType, "type");
    QCOMPARE(r.msgSent.size(), 37);
    QVERIFY(std::all_of(itone, itone + symbols, [=](int t) { return t >= 0 && t <= highestTone; }));
    // At least one tone above 1 shows the mode's wider alphabet was used, not only tones 0 and 1.
    QVERIFY(std::any_of(itone, itone + symbols, [=](int t) { return t > 1; }));
  }
};

// The appless main builds no application object; the encoder calls here need none.
QTEST_APPLESS_MAIN(TestTxEncode)
#include "tst_tx_encode.moc"
