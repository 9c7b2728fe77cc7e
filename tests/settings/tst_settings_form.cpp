// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "form_pages/advanced_tab.h"
#include "form_pages/audio_tab.h"
#include "form_pages/contest_tab.h"
#include "form_pages/filters_tab.h"
#include "form_pages/frequencies_tab.h"
#include "form_pages/general_tab.h"
#include "form_pages/notifications_tab.h"
#include "form_pages/radio_tab.h"
#include "form_pages/reporting_tab.h"
#include "form_pages/scheduler_tab.h"
#include "form_pages/sequencing_tab.h"
#include "form_pages/tx_macros_tab.h"
#include "settings/configuration.h"
#include "settings/metatypes.h"
#include "settings/store/settings_store.h"
#include "tests/settings/stand_ins.h"
#include "ui_configuration.h"

// Registers the page-table type with Qt's metatype system, so that QTest::addColumn<FormRows> and
// QFETCH can carry a whole page's table as a single data column.
Q_DECLARE_METATYPE(FormRows)

namespace
{
  // The Advanced page's two pictures, the labels that show them and their sizes.
  struct Picture
  {
    // Object name of the QLabel on the form that shows this picture; advanced_pictures_data also
    // uses it as the data row's name.
    char const *label;
    // Qt resource path, which dialog_brings_the_pictures loads straight into a QImage with no
    // widget involved.
    char const *resource;
    // Pixel size expected both of the resource image itself and of the pixmap the form's label
    // shows.
    QSize size;
  };
  Picture const pictures[] = {
      {"label_11", ":/decpasses.png", QSize(319, 443)},
      {"label_13", ":/dtrange.png", QSize(209, 165)},
  };
}

// The settings form as uic builds it, against the pages' tables written out
// separately from the form's generator, so that a slip in either shows.
class TestSettingsForm : public QObject
{
  Q_OBJECT

private slots:
  // QTest calls init before each test function and each data row, so every test starts on a
  // freshly built form: a tab, focus or text change left by one test cannot reach the next.
  void init()
  {
    m_dialog = std::make_unique<QDialog>();
    m_ui = std::make_unique<Ui_configuration_dialog>();
    m_ui->setupUi(m_dialog.get());
  }
  void cleanup()
  {
    // The Ui struct only points at widgets that the dialog owns, so it is dropped first; resetting
    // the dialog then deletes the widgets themselves.
    m_ui.reset();
    m_dialog.reset();
  }

  void pages_stand_in_order_with_their_texts()
  {
    // Expected object name, tab text and tool tip of each tab, by tab position; an empty tip means
    // the tab has none.
    struct Page
    {
      char const *name;
      char const *text;
      char const *tip;
    };
    Page const pages[] = {
        {"general_tab", "Genera&l", "General station details and settings."},
        {"radio_tab", "&Radio", "Radio interface configuration settings."},
        {"audio_tab", "A&udio", "Audio interface settings"},
        {"sequencing_tab", "Sequencing", ""},
        {"tx_macros_tab", "Tx &Macros", "Canned free text messages setup"},
        {"reporting_tab", "Reportin&g", "Reporting and logging settings"},
        {"frequencies_tab", "Frequencies",
         "Default frequencies and band specific station details setup"},
        {"notifications_tab", "Notifications", ""},
        {"filters_tab", "Filters", ""},
        {"scheduler_tab", "Scheduler", ""},
        {"special_op_tab", "Contest", ""},
        {"advanced_tab", "Advanced", ""},
    };
    auto *tabs = m_ui->configuration_tabs;
    // The count is checked before the loop, so a missing or extra tab fails here rather than
    // through an index past the end of pages.
    QCOMPARE(tabs->count(), 12);
    // A freshly built form opens on its first tab, General.
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Settings"));
    for (int i = 0; i < 12; ++i) {
      QCOMPARE(tabs->widget(i)->objectName(), QString::fromUtf8(pages[i].name));
      QCOMPARE(tabs->tabText(i), QString::fromUtf8(pages[i].text));
      QCOMPARE(tabs->tabToolTip(i), QString::fromUtf8(pages[i].tip));
    }
  }

  // One data row per page table; page_objects runs once per row, and each row's name tells which
  // page failed.
  void page_objects_data()
  {
    QTest::addColumn<FormRows>("rows");
    QTest::newRow("general") << general_tab_rows;
    QTest::newRow("radio") << radio_tab_rows;
    QTest::newRow("audio") << audio_tab_rows;
    QTest::newRow("sequencing") << sequencing_tab_rows;
    QTest::newRow("tx macros") << tx_macros_tab_rows;
    QTest::newRow("reporting") << reporting_tab_rows;
    QTest::newRow("frequencies") << frequencies_tab_rows;
    QTest::newRow("notifications") << notifications_tab_rows;
    QTest::newRow("filters") << filters_tab_rows;
    QTest::newRow("scheduler") << scheduler_tab_rows;
    QTest::newRow("contest") << contest_tab_rows;
    QTest::newRow("advanced") << advanced_tab_rows;
  }
  void page_objects()
  {
    QFETCH(FormRows, rows);
    // Each row names an object and the class it must inherit; a row whose property is empty stops
    // after those two checks.
    for (auto const &row : rows) {
      auto const name = QString::fromUtf8(row.name);
      auto *object = m_dialog->findChild<QObject *>(name);
      // findChild searches recursively, so objects nested in layouts and group boxes on any page
      // are found by name alone.
      QVERIFY2(object, qPrintable(name + QStringLiteral(" is not on the form")));
      QVERIFY2(object->inherits(row.cls),
               qPrintable(name + QStringLiteral(" is a ") + object->metaObject()->className()));
      auto const property = QString::fromUtf8(row.property);
      if (property.isEmpty())
        continue;
      QString actual;
      // "items" is a pseudo-property: a combo box's entries joined with newlines, so entries "A"
      // and "B" compare against the value "A\nB".
      if (property == QLatin1String("items")) {
        auto *combo = qobject_cast<QComboBox *>(object);
        QVERIFY(combo);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
          items << combo->itemText(i);
        actual = items.join(QLatin1Char('\n'));
      } else if (property == QLatin1String("buttonGroup")) {
        auto *button = qobject_cast<QAbstractButton *>(object);
        QVERIFY(button);
        actual = button->group() ? button->group()->objectName() : QString {};
      } else {
        // Any other property is read through the meta-object system; an invalid QVariant means the
        // class has no such property, and this is reported instead of being compared as an empty
        // string.
        auto const value = object->property(row.property);
        QVERIFY2(value.isValid(), qPrintable(name + QStringLiteral(" has no ") + property));
        actual = value.toString();
      }
      // The message quotes both strings, so a difference such as a trailing space shows in the
      // failure output.
      QVERIFY2(actual == QString::fromUtf8(row.value),
               qPrintable(name + QLatin1Char('.') + property + QStringLiteral(": \"") + actual +
                          QStringLiteral("\", expected \"") + QString::fromUtf8(row.value) +
                          QLatin1Char('"')));
    }
  }

  // Return in the macro entry line hands the focus to its add button, and a
  // click on that button hands it back, so entering macros needs no mouse
  // trip back to the line.
  void macro_entry_and_add_button_pass_the_focus()
  {
    auto *line = m_ui->add_macro_line_edit;
    auto *add = m_ui->add_macro_push_button;
    m_ui->configuration_tabs->setCurrentWidget(m_ui->tx_macros_tab);
    line->setFocus();
    QCOMPARE(m_dialog->focusWidget(), line);
    // Text is typed first, so that Return acts on a line that holds something; the final check
    // shows the round trip leaves the text in place.
    QTest::keyClicks(line, QStringLiteral("CQ TEST"));
    QTest::keyClick(line, Qt::Key_Return);
    QCOMPARE(m_dialog->focusWidget(), add);
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(m_dialog->focusWidget(), line);
    QCOMPARE(line->text(), QStringLiteral("CQ TEST"));
  }

  // The Advanced page's pictures are resources of the settings library,
  // which reach a program only through the dialog's code asking for them: this
  // test asks nothing itself, so a dialog that forgot leaves them missing.
  void dialog_brings_the_pictures()
  {
    // Test mode points QStandardPaths at test locations, so constructing a Configuration reads and
    // writes none of the user's own directories.
    QStandardPaths::setTestModeEnabled(true);
    register_types();
    QTemporaryDir dir;
    auto const services = stand_in_services(dir.path());
    QSettings file {dir.filePath(QStringLiteral("kova.ini")), settings_store::format()};
    // Building the Configuration is the step under test; afterwards the pictures are looked up by
    // resource path alone.
    Configuration configuration {nullptr, &file, nullptr, services};
    // A resource that is not there gives a null QImage of size 0×0, which fails the comparison.
    for (auto const &picture : pictures)
      QCOMPARE(QImage(QString::fromUtf8(picture.resource)).size(), picture.size);
  }

  // The form shows each picture at its own size in its label, with no text.
  void advanced_pictures_data()
  {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QSize>("size");
    // One data row per picture, named after its label.
    for (auto const &picture : pictures)
      QTest::newRow(picture.label) << QString::fromUtf8(picture.label) << picture.size;
  }
  void advanced_pictures()
  {
    QFETCH(QString, label);
    QFETCH(QSize, size);
    // Built on the stack rather than using m_dialog, so the dialog and its Ui last only for this
    // data row.
    QDialog dialog;
    Ui_configuration_dialog ui;
    ui.setupUi(&dialog);
    auto *shown = dialog.findChild<QLabel *>(label);
    QVERIFY(shown);
    // Returns the label's pixmap by value; it is null when the label shows none.
    auto const pixmap = shown->pixmap(Qt::ReturnByValue);
    QVERIFY2(!pixmap.isNull(), qPrintable(label + QStringLiteral(" shows no picture")));
    QCOMPARE(pixmap.size(), size);
    // Part of the form's layout: each picture label may shrink to 50 pixels wide and to no height.
    QCOMPARE(shown->minimumSize(), QSize(50, 0));
    // The label carries the picture alone, with no fallback text.
    QVERIFY(shown->text().isEmpty());
  }

  // The three tables show no row numbers; their last column takes the
  // width left over (the contest table sizes its columns at construction).
  void tables_hide_their_row_numbers()
  {
    struct Table
    {
      char const *name;
      // Expected stretchLastSection of the horizontal header.
      bool stretch_last;
      // Expected cascadingSectionResizes of the horizontal header; only the stations table has it.
      bool cascading;
    };
    // Only the contest table keeps a last column that does not stretch.
    Table const tables[] = {{"frequencies_table_view", true, false},
                            {"stations_table_view", true, true},
                            {"contest_frequencies_table_view", false, false}};
    for (auto const &t : tables) {
      auto *view = m_dialog->findChild<QTableView *>(QLatin1String {t.name});
      // The table's name is the failure message, so a missing view is reported by name before it
      // is used.
      QVERIFY2(view, t.name);
      QVERIFY2(view->verticalHeader()->isHidden(), t.name);
      QCOMPARE(view->horizontalHeader()->stretchLastSection(), t.stretch_last);
      QCOMPARE(view->horizontalHeader()->cascadingSectionResizes(), t.cascading);
    }
  }

private:
  // Owned for one test at a time: created in init, released in cleanup.
  std::unique_ptr<QDialog> m_dialog;
  std::unique_ptr<Ui_configuration_dialog> m_ui;
};

// Creates the application object and runs every private slot of the class as a test, with its data
// function where one exists.
QTEST_MAIN(TestSettingsForm)
#include "tst_settings_form.moc"
