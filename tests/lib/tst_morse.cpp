// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/morse.h"
#include "lib/txdata.h"

#include <QtTest>

#include <algorithm>
#include <vector>

namespace
{

  // The list plus a guard zone behind it: morse must never write there.
  struct Keying
  {
    std::vector<int> cells = std::vector<int>(kova::icw_size + 16, -3);
    int count = 0;
    explicit Keying(const QByteArray &text)
    {
      count = morse(std::string_view(text.constData(), std::size_t(text.size())), cells.data());
    }
    bool guard_intact() const
    {
      return std::all_of(cells.begin() + kova::icw_size, cells.end(),
                         [](int c) { return c == -3; });
    }
    QString units() const  // keyed units from the first character on
    {
      QString s;
      for (int i = 6; i < count; ++i)
        s += QChar('0' + cells[std::size_t(i)]);
      return s;
    }
  };

}

class TestMorse : public QObject
{
  Q_OBJECT

private slots:
  void counts_data()
  {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("empty") << QByteArray() << 10;
    QTest::newRow("E") << QByteArray("E") << 14;
    QTest::newRow("QQ1QQQ") << QByteArray("QQ1QQQ") << 110;
    QTest::newRow("slash") << QByteArray("/") << 6 + 14 + 2 + 4;
    QTest::newRow("zero") << QByteArray("0") << 6 + 20 + 2 + 4;
  }
  void counts()
  {
    QFETCH(QByteArray, text);
    QFETCH(int, count);
    const Keying k(text);
    QCOMPARE(k.count, count);
    QVERIFY(k.guard_intact());
  }

  void keying()
  {
    const Keying e("E");
    for (int i = 0; i < kova::icw_size; ++i)
      QCOMPARE(e.cells[std::size_t(i)], i == 6 ? 1 : 0);

    // A, then the word space, then B: seven units off between the last dash
    // of A and the dot of B.
    QCOMPARE(Keying("A B").units(), QString("101110"
                                            "00"
                                            "00"
                                            "00"
                                            "1110101010"
                                            "00"
                                            "0000"));
    QCOMPARE(Keying("q1abc/p").cells, Keying("Q1ABC/P").cells);
  }

  // Characters with no Morse form are skipped, not keyed as garbage.
  void unknown_characters_skipped()
  {
    QCOMPARE(Keying("Q1#AB-C").cells, Keying("Q1ABC").cells);
    QCOMPARE(Keying(QByteArray("Q1\xe9"
                               "ABC"))
                 .count,
             Keying("Q1ABC").count);
  }

  // However long the text, the list stays inside its 250 elements and the
  // count leaves the last unit inside the list; only whole characters are sent.
  void long_text_is_bounded()
  {
    for (const QByteArray &text :
         {QByteArray(60, '0'), QByteArray("QQ1QQQ/QQ1QQQ/QQ1QQQ/QQ1QQQ"), QByteArray(200, ' ')}) {
      const Keying k(text);
      QVERIFY(k.guard_intact());
      QVERIFY2(k.count <= kova::icw_size - 1, qPrintable(QString::number(k.count)));
      QVERIFY(k.count >= 10);
      const QString u = k.units();
      QVERIFY(u.endsWith("000000"));  // two gap units and the final four
    }
    // Eleven zeros need 6 + 11 * 22 + 4 = 252: only ten fit.
    QCOMPARE(Keying(QByteArray(11, '0')).count, 6 + 10 * 22 + 4);
  }
};

QTEST_GUILESS_MAIN(TestMorse)
#include "tst_morse.moc"
