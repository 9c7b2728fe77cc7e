// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QApplication>

#include "core/fontstyle.h"
#include "core/helptextwindow.h"
#include "core/noninheritingprocess.h"

class TestFontStyle : public QObject
{
  Q_OBJECT

private slots:
  void stylesheet_data();
  void stylesheet();
  void names_are_not_substituted();
  void pixel_sized_font();
  void dynamic_property_restyles();
  void help_window();
  void decoder_process_runs();
};

void TestFontStyle::stylesheet_data()
{
  QTest::addColumn<int>("weight");
  QTest::addColumn<QString>("word");

  // Only these weights have a word; 57, between normal and demibold, gives an empty word after
  // font-weight.
  QTest::newRow("light") << 25 << "light";
  QTest::newRow("normal") << 50 << "normal";
  QTest::newRow("medium") << 57 << "";
  QTest::newRow("demibold") << 63 << "demibold";
  QTest::newRow("bold") << 75 << "bold";
  QTest::newRow("black") << 87 << "black";
}

void TestFontStyle::stylesheet()
{
  QFETCH(int, weight);
  QFETCH(QString, word);

  QFont font {"Courier", 12, weight};
  font.setStyleName("Bold");
  // The text is four declarations in fixed order, each line starting with a space and ending in a
  // newline.
  QCOMPARE(font_as_stylesheet(font),
           " font-family: Courier;\n font-size: 12pt;\n font-style: Bold;\n font-weight: " + word +
               ";\n");
}

void TestFontStyle::names_are_not_substituted()
{
  QFont font {"Mono %2 %4", 9, QFont::Normal};
  font.setStyleName("Book %3");
  // The %2, %3 and %4 in family and style names come out literally, so names are never taken as
  // QString::arg placeholders.
  QCOMPARE(font_as_stylesheet(font), QString {" font-family: Mono %2 %4;\n font-size: 9pt;\n "
                                              "font-style: Book %3;\n font-weight: normal;\n"});
}

void TestFontStyle::pixel_sized_font()
{
  QFont font {"DejaVu Sans"};
  font.setPixelSize(14);
  // A font sized in pixels reports point size -1, and the stylesheet writes that value as it is.
  QVERIFY(font_as_stylesheet(font).contains(" font-size: -1pt;\n"));
}

void TestFontStyle::dynamic_property_restyles()
{
  QWidget parent;
  parent.setStyleSheet("QLabel[state=\"on\"] { color: #ff0000; } QLabel { color: #0000ff; }");
  auto *label = new QLabel {"x", &parent};
  // Showing the parent applies its stylesheet before the colours are read.
  parent.show();
  QCOMPARE(label->palette().color(QPalette::WindowText), QColor {"#0000ff"});
  // Setting the property alone is not enough: the label must also pick up the colour of the
  // matching rule.
  update_dynamic_property(label, "state", "on");
  QCOMPARE(label->property("state").toString(), QString {"on"});
  QCOMPARE(label->palette().color(QPalette::WindowText), QColor {"#ff0000"});
}

void TestFontStyle::help_window()
{
  QCoreApplication::setApplicationName("KOVA");
  QFont font {"DejaVu Sans Mono", 11};
  HelpTextWindow window {"Keyboard Shortcuts", "<table><tr><td>F1</td><td>Help</td></tr></table>",
                         font};
  // The title joins the application name set above with the given title.
  QCOMPARE(window.windowTitle(), QString {"KOVA - Keyboard Shortcuts"});
  QVERIFY(window.isWindow());
  QCOMPARE(window.margin(), 10);
  QCOMPARE(window.backgroundRole(), QPalette::Base);
  QVERIFY(window.autoFillBackground());
  QCOMPARE(window.styleSheet(), font_as_stylesheet(font));
  QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
  QVERIFY(!window.minimumSize().isEmpty());
}

void TestFontStyle::decoder_process_runs()
{
  NonInheritingProcess process;
  // Needs a POSIX sh on the path; the 5000 ms wait bounds the test if it hangs.
  process.start("sh", {"-c", "echo ready"});
  QVERIFY(process.waitForFinished(5000));
  QCOMPARE(process.readAllStandardOutput(), QByteArray {"ready\n"});
}

QTEST_MAIN(TestFontStyle)
#include "tst_fontstyle.moc"
