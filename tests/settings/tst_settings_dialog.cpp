// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStringListModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <functional>
#include <memory>

#include "settings/configuration.h"
#include "settings/metatypes.h"
#include "settings/store/settings_store.h"
#include "tests/settings/stand_ins.h"
#include "tests/support/files.h"

// The settings dialog as the program builds it: the form on the dialog,
// its folders, its opening and closing.
namespace
{
  using Station = StandInStation;

  using stand_in::answer_next_dialog;
  using stand_in::dialog_of;
  using stand_in::press;

  // The macros page's controls on an open dialog.
  struct MacrosPage
  {
    // Each pointer is looked up by object name when the page is built and is null if the form has
    // no control of that name; the methods below use view without a check, so the names must match
    // the form.
    QLineEdit *line;
    QPushButton *add;
    QPushButton *remove;
    QListView *view;

    // The four look-ups depend only on object names, not on the current tab. Switching
    // configuration_tabs to index 4 is what this struct takes as opening the macros page, so that
    // the view is on the page in front.
    explicit MacrosPage(QDialog *dialog)
      : line {dialog->findChild<QLineEdit *>(QStringLiteral("add_macro_line_edit"))}
      , add {dialog->findChild<QPushButton *>(QStringLiteral("add_macro_push_button"))}
      , remove {dialog->findChild<QPushButton *>(QStringLiteral("delete_macro_push_button"))}
      , view {dialog->findChild<QListView *>(QStringLiteral("macros_list_view"))}
    {
      dialog->findChild<QTabWidget *>(QStringLiteral("configuration_tabs"))->setCurrentIndex(4);
    }

    // Reads column 0 of every row of the view's model, so it reports the page's own list as
    // edited, not the configuration's live list. On a fresh station it returns the five strings of
    // default_macros, in their order.
    QStringList shown() const
    {
      QStringList rows;
      for (int row = 0; row < view->model()->rowCount(); ++row)
        rows << view->model()->index(row, 0).data().toString();
      return rows;
    }

    // Clears first, so only the given rows end up selected; an empty list leaves no selection. The
    // current index is left alone, which lets a caller set the current row and the selection
    // separately.
    void select(QList<int> const &rows) const
    {
      view->selectionModel()->clearSelection();
      for (auto row : rows)
        view->selectionModel()->select(view->model()->index(row, 0), QItemSelectionModel::Select);
    }
  };

  // The five rows a fresh station shows on the macros page. Tests build expected lists from it,
  // and a first added row lands at index 5, just after these.
  QStringList const default_macros {QStringLiteral("@ TNX 73"), QStringLiteral("TU ^ 73"),
                                    QStringLiteral("@ &"), QStringLiteral("@ #"),
                                    QStringLiteral("@ R#")};

  // Shorthand for pressing the dialog's OK button through the same press helper the other tests
  // call with a button role.
  void press_ok(QDialog *dialog)
  {
    press(dialog, QDialogButtonBox::Ok);
  }
}

// QTest::addColumn and QFETCH need a registered metatype to carry the std::function column of
// round_trip_data through the data table.
Q_DECLARE_METATYPE(std::function<QVariant(Configuration const &)>)

class TestSettingsDialog : public QObject
{
  Q_OBJECT

private slots:
  // Runs once before any test. Test mode points QStandardPaths' writable locations at test-only
  // folders, so the AppLocalDataLocation folders these tests delete and block are never the
  // operator's real ones.
  void initTestCase()
  {
    QStandardPaths::setTestModeEnabled(true);
    register_types();
  }

  void the_form_is_built_on_the_dialog()
  {
    Station station;
    station.run([](Configuration &c) {
      auto *dialog = dialog_of(c);
      QVERIFY(dialog);
      QVERIFY(!dialog->isVisible());
      auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("configuration_tabs"));
      QVERIFY(tabs);
      // Twelve pages. opening_fits_the_screen walks every one of them and expects each to be a
      // scroll area.
      QCOMPARE(tabs->count(), 12);
      auto *box =
          dialog->findChild<QDialogButtonBox *>(QStringLiteral("configuration_dialog_button_box"));
      QVERIFY(box);
      QCOMPARE(box->button(QDialogButtonBox::Ok)->text(), QStringLiteral("&OK"));
      QCOMPARE(box->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("&Cancel"));
      // The rig list holds sixteen characters of its font, also once its
      // page sits in a scroll area that measured it.
      auto *rig = dialog->findChild<QComboBox *>(QStringLiteral("rig_combo_box"));
      QVERIFY(rig);
      // Worked example: if 'X' advances 9 pixels in the combo box's font, the minimum size hint
      // must be at least 144 pixels wide.
      auto const sixteen = 16 * rig->fontMetrics().horizontalAdvance(QLatin1Char('X'));
      QVERIFY2(
          rig->minimumSizeHint().width() >= sixteen,
          qPrintable(QStringLiteral("%1 < %2").arg(rig->minimumSizeHint().width()).arg(sixteen)));
      // Plain tool tips are folded to lines of 64 average characters; the
      // button box's three short lines stay as they are.
      QCOMPARE(box->toolTip(), QStringLiteral("Discard or apply configuration changes including\n"
                                              "resetting the radio interface and applying any\n"
                                              "soundcard changes"));
    });
  }

  // Every way of closing writes the dialog's place; the next start takes it.
  void closing_keeps_the_place_data()
  {
    // One row per way of dismissing the dialog without OK; the test body picks its action by this
    // string.
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel") << QStringLiteral("cancel");
    QTest::newRow("escape") << QStringLiteral("escape");
    QTest::newRow("close") << QStringLiteral("close");
  }
  void closing_keeps_the_place()
  {
    QFETCH(QString, how);
    Station station;
    station.run([&](Configuration &c) {
      answer_next_dialog([how](QDialog *dialog) {
        // The dialog is moved to a known place before closing, so the geometry written at close is
        // the one the next start must restore.
        dialog->move(40, 50);
        if (how == QLatin1String("cancel"))
          press(dialog, QDialogButtonBox::Cancel);
        else if (how == QLatin1String("escape"))
          QTest::keyClick(dialog, Qt::Key_Escape);
        else
          dialog->close();
      });
      // All three ways end exec with Rejected, and the dialog is hidden again afterwards.
      QCOMPARE(c.exec(), int {QDialog::Rejected});
      QVERIFY(!dialog_of(c)->isVisible());
    });
    // The file is read with the store's own format after the run has ended, so it holds what that
    // run wrote at closing.
    QSettings file {station.ini(), settings_store::format()};
    auto const geometry = file.value(QStringLiteral("Configuration/window/geometry")).toByteArray();
    QVERIFY(!geometry.isEmpty());
    station.run([&](Configuration &c) {
      // A throwaway dialog that restores the same bytes gives the position those bytes describe.
      // The second start's dialog must already stand there without being shown.
      QDialog probe;
      QVERIFY(probe.restoreGeometry(geometry));
      QCOMPARE(dialog_of(c)->pos(), probe.pos());
    });
  }

  // A folder that cannot be made stops the start with the operator's text
  // and the reason, for the caller to show; nothing is thrown from inside.
  void folder_failures_are_reported_data()
  {
    // The message column carries a %1 that the test fills with the blocked path.
    QTest::addColumn<QString>("blocker");  // a plain file where a folder must go
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("reason");
    QTest::newRow("temporary") << QStringLiteral("temp")
                               << QStringLiteral("Create temporary directory error: %1")
                               << QStringLiteral("Failed to create a temporary directory");
    QTest::newRow("save") << QStringLiteral("save")
                          << QStringLiteral("Cannot create directory \"%1\".")
                          << QStringLiteral("Failed to create save directory");
    QTest::newRow("samples") << QStringLiteral("save/samples")
                             << QStringLiteral("Cannot create directory \"%1\".")
                             << QStringLiteral("Failed to create save directory");
  }
  void folder_failures_are_reported()
  {
    QFETCH(QString, blocker);
    QFETCH(QString, message);
    QFETCH(QString, reason);
    Station station;
    QString blocked;
    // For the temporary folder the root is pointed at a path inside the station's folder. For the
    // others the parent of the blocker is made under the data folder and anything at the blocker's
    // path is removed. For "save/samples" that parent is "save"; for "save" it is ".", the data
    // folder itself.
    if (blocker == QLatin1String("temp")) {
      blocked = station.dir.filePath(QStringLiteral("not-a-folder"));
      station.services.temp_root = blocked;
    } else {
      QDir data {QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)};
      QVERIFY(data.mkpath(QFileInfo {blocker}.path()));
      blocked = data.absoluteFilePath(blocker);
      QFile::remove(blocked);
      QDir {blocked}.removeRecursively();
    }
    // A plain file where a folder must be made is what makes the creation fail in every row.
    QVERIFY(test_support::write_file(blocked, "a file, not a folder"));
    station.run([&](Configuration &c) {
      QCOMPARE(c.folder_failure_message(), message.arg(blocked));
      QCOMPARE(c.folder_failure_reason(), reason);
      // A failure caused by a file in the way is final for that start: no retry is offered.
      QVERIFY(!c.folder_failure_may_retry());
    });
    // With the blocker gone, a new station starts without a failure message and makes both save
    // and save/samples. So the failure left nothing behind that stops a later start.
    QFile::remove(blocked);
    Station fine;
    fine.run([](Configuration &c) { QVERIFY(c.folder_failure_message().isEmpty()); });
    QVERIFY(QDir {QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)}.exists(
        QStringLiteral("save/samples")));
  }

  // A temporary folder that is there but takes no file (another program
  // holds it): the operator may retry; a retry tests the same folder again
  // and, once it takes a file, the start goes on to the data folders.
  void held_temp_folder_may_be_retried()
  {
    Station station;
    QStringList probed;
    bool held = true;
    // The hook records every folder it is asked about and answers by the current value of held. It
    // captures held by reference, so setting held to false later changes the answer for the next
    // retry.
    station.services.temp_folder_takes_file = [&](QString const &folder) {
      probed << folder;
      return !held;
    };
    auto const data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // The data folder is emptied so that the check for "save" below sees only what this start
    // made.
    QDir {data}.removeRecursively();
    // Each ignoreMessage absorbs one warning. Two are queued because the first start and the first
    // retry both find the folder held; the last retry succeeds and warns no more.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Another application may be locking"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Another application may be locking"));
    station.run([&](Configuration &c) {
      auto const folder = c.temp_dir().absolutePath();
      auto const message =
          QStringLiteral("Create temporary directory error:\n%1\nAnother application may "
                         "be locking the directory")
              .arg(folder);
      // The first start probes the temporary folder exactly once, and the message names that
      // folder's absolute path.
      QCOMPARE(probed, QStringList {folder});
      QCOMPARE(c.folder_failure_message(), message);
      QCOMPARE(c.folder_failure_reason(),
               QStringLiteral("Failed to create a usable temporary directory"));
      QVERIFY(c.folder_failure_may_retry());
      // Nothing after the temporary folder was made while it failed.
      QVERIFY(!QDir {data}.exists(QStringLiteral("save")));

      c.retry_folders();
      // A retry probes the same folder again rather than choosing a new one, and the message and
      // retry offer stay as they were.
      QCOMPARE(probed, (QStringList {folder, folder}));
      QCOMPARE(c.folder_failure_message(), message);
      QVERIFY(c.folder_failure_may_retry());

      held = false;
      c.retry_folders();
      // The third probe succeeds. The failure is cleared, retry is no longer offered, and the
      // start goes on to make save/samples.
      QCOMPARE(probed.size(), 3);
      QVERIFY(c.folder_failure_message().isEmpty());
      QVERIFY(!c.folder_failure_may_retry());
      QVERIFY(QDir {data}.exists(QStringLiteral("save/samples")));
    });
  }

  // The labels' accelerators reach their controls, and the keyboard walks
  // the dialog in the order an operator fills it in.
  void buddies_and_focus_chain()
  {
    Station station;
    station.run([](Configuration &c) {
      auto *dialog = dialog_of(c);
      // Pairs a label's object name with the object name its buddy must have, so each label's
      // accelerator reaches that control.
      struct Buddy
      {
        char const *label;
        char const *control;
      };
      Buddy const buddies[] = {
          {"callsign_label", "callsign_line_edit"},
          {"grid_label", "grid_line_edit"},
          {"label_121", "region_combo_box"},
          {"label_5", "type_2_msg_gen_combo_box"},
          {"label", "CW_id_interval_spin_box"},
          {"rig_label", "rig_combo_box"},
          {"CAT_poll_interval_label", "CAT_poll_interval_spin_box"},
          {"CAT_port_label", "CAT_port_combo_box"},
          {"CAT_baud_label", "CAT_serial_baud_combo_box"},
          {"force_DTR_label", "force_DTR_combo_box"},
          {"force_RTS_label", "force_RTS_combo_box"},
          {"PTT_port_label", "PTT_port_combo_box"},
          {"sound_input_label", "sound_input_combo_box"},
          {"sound_output_label", "sound_output_combo_box"},
          {"save_path_label", "save_path_select_push_button"},
          {"eqsluser_label", "eqsluser_edit"},
          {"eqslpasswd_label", "eqslpasswd_edit"},
          {"eqslnick_label", "eqslnick_edit"},
          {"udp_server_label", "udp_server_line_edit"},
          {"label_6", "udp_server_port_spin_box"},
          {"label_7", "calibration_intercept_spin_box"},
          {"label_8", "calibration_slope_ppm_spin_box"},
          {"label_2", "sbNtrials"},
          {"label_9", "sbNpreampass"},
          {"label_10", "sbNsingdecatt"},
          {"label_4", "sbAggressive"},
          {"label_24", "sbHarmonics"},
          {"label_19", "sbNtrialsRXF10"},
      };
      // Each label must exist and have a buddy, and the buddy's name must match. The label's name
      // is the failure text, so a failing pair names itself.
      for (auto const &b : buddies) {
        auto *label = dialog->findChild<QLabel *>(QLatin1String {b.label});
        QVERIFY2(label, b.label);
        QVERIFY2(label->buddy(), b.label);
        QCOMPARE(label->buddy()->objectName(), QLatin1String {b.control});
      }

      char const *const chain[] = {"configuration_tabs",
                                   "callsign_line_edit",
                                   "grid_line_edit",
                                   "type_2_msg_gen_combo_box",
                                   "monitor_off_check_box",
                                   "CW_id_after_73_check_box",
                                   "CW_id_interval_spin_box",
                                   "rig_combo_box",
                                   "CAT_poll_interval_spin_box",
                                   "CAT_port_combo_box",
                                   "CAT_serial_baud_combo_box",
                                   "CAT_7_bit_radio_button",
                                   "CAT_8_bit_radio_button",
                                   "CAT_one_stop_bit_radio_button",
                                   "CAT_two_stop_bit_radio_button",
                                   "CAT_handshake_none_radio_button",
                                   "force_DTR_combo_box",
                                   "force_RTS_combo_box",
                                   "PTT_VOX_radio_button",
                                   "PTT_CAT_radio_button",
                                   "PTT_DTR_radio_button",
                                   "PTT_RTS_radio_button",
                                   "PTT_port_combo_box",
                                   "TX_source_data_radio_button",
                                   "TX_source_mic_radio_button",
                                   "mode_none_radio_button",
                                   "mode_USB_radio_button",
                                   "mode_data_radio_button",
                                   "split_none_radio_button",
                                   "split_rig_radio_button",
                                   "split_emulate_radio_button",
                                   "test_CAT_push_button",
                                   "test_PTT_push_button",
                                   "sound_input_combo_box",
                                   "sound_input_channel_combo_box",
                                   "sound_output_combo_box",
                                   "sound_output_channel_combo_box",
                                   "save_path_select_push_button",
                                   "add_macro_line_edit",
                                   "add_macro_push_button",
                                   "delete_macro_push_button",
                                   "macros_list_view",
                                   "prompt_to_log_check_box",
                                   "log_as_RTTY_check_box",
                                   "report_in_comments_check_box",
                                   "clear_DX_check_box",
                                   "psk_reporter_check_box",
                                   "udp_server_line_edit",
                                   "udp_server_port_spin_box",
                                   "accept_udp_requests_check_box",
                                   "udpWindowToFront",
                                   "udpWindowRestore",
                                   "frequencies_table_view",
                                   "calibration_intercept_spin_box",
                                   "calibration_slope_ppm_spin_box",
                                   "stations_table_view",
                                   "pbCQmsg",
                                   "pbMyCall",
                                   "pbTxMsg",
                                   "pbNewDXCC",
                                   "pbNewCall",
                                   "sbNtrials",
                                   "sbAggressive"};
      // Guards the list's length, so a name dropped or added by mistake fails here and is not
      // silently skipped by the walk below.
      QCOMPARE(int {sizeof chain / sizeof *chain}, 63);
      // The set of listed widgets lets the walk skip every widget left out of the list, whatever
      // its place in Qt's chain.
      QSet<QWidget *> in_chain;
      for (auto const *name : chain) {
        auto *w = dialog->findChild<QWidget *>(QLatin1String {name});
        QVERIFY2(w, name);
        in_chain.insert(w);
      }
      // Each member's next member of the chain, skipping the controls that
      // keep the place Qt gives them, is the next one of the list.
      for (size_t i = 0; i + 1 < sizeof chain / sizeof *chain; ++i) {
        // Qt's focus chain is circular, so the skipping loop ends once it reaches a listed widget.
        // Example: if a control not in the list sits between callsign_line_edit and
        // grid_line_edit, it is passed over and grid_line_edit is still found next.
        auto *w = dialog->findChild<QWidget *>(QLatin1String {chain[i]})->nextInFocusChain();
        while (!in_chain.contains(w))
          w = w->nextInFocusChain();
        QVERIFY2(w->objectName() == QLatin1String {chain[i + 1]},
                 qPrintable(QStringLiteral("%1 is followed by %2")
                                .arg(QLatin1String {chain[i]}, w->objectName())));
      }
    });
  }

  // Plain tool tips are folded to 64 average characters of the tool-tip
  // font once the form is built; rich ones are left as the form has them.
  void tool_tips_are_folded()
  {
    Station station;
    station.run([](Configuration &c) {
      auto *dialog = dialog_of(c);
      // The limit is measured in the tool-tip font, not the dialog's. With an average character
      // width of 7 pixels it is 448 pixels.
      QFontMetrics const metrics {QToolTip::font()};
      auto const limit = 64 * metrics.averageCharWidth();
      // A missing widget yields a visible "(no name)" text instead of a null dereference, so the
      // checks below fail with a readable message.
      auto const tip_of = [dialog](char const *name) {
        auto *w = dialog->findChild<QWidget *>(QLatin1String {name});
        return w ? w->toolTip() : QStringLiteral("(no %1)").arg(QLatin1String {name});
      };
      // A long plain one: several lines, none wider than the limit, the
      // words unchanged.
      auto const long_tip = tip_of("usStates_check_box");
      // At least two newlines means the long tip was folded into three or more lines.
      QVERIFY2(long_tip.count(QLatin1Char('\n')) >= 2, qPrintable(long_tip));
      for (auto const &line : long_tip.split(QLatin1Char('\n')))
        QVERIFY2(metrics.horizontalAdvance(line) <= limit, qPrintable(line));
      // simplified() turns the inserted newlines back into single spaces, so the folded tip can be
      // compared with its wording as one run.
      QVERIFY(long_tip.simplified().startsWith(
          QStringLiteral("Append the US state of a US station's grid square")));
      // Lines that fit already stay as they are.
      QCOMPARE(tip_of("configuration_dialog_button_box"),
               QStringLiteral("Discard or apply configuration changes including\n"
                              "resetting the radio interface and applying any\n"
                              "soundcard changes"));
      // A rich one keeps its html, unfolded.
      QCOMPARE(
          tip_of("waitAndReply_check_box"),
          QStringLiteral("<html><head/><body><p>While Enable Tx is off, a message to you "
                         "from the station in DX Call switches Enable Tx on, and the QSO goes "
                         "on. Enable Tx is switched off again after 8 periods (transmit and "
                         "receive).</p><p>Enable Tx is yellow while this can happen: AutoSeq "
                         "on and a callsign in DX Call. Halt Tx or Stop holds it until DX Call "
                         "changes or Enable Tx is switched on.</p></body></html>"));
      // And no plain tip anywhere is left wider than the limit.
      for (auto *w : dialog->findChildren<QWidget *>()) {
        auto const tip = w->toolTip();
        // Empty tips and anything Qt takes for rich text are skipped; only plain tips are held to
        // the limit.
        if (tip.isEmpty() || Qt::mightBeRichText(tip))
          continue;
        // A line without a space is allowed past the limit, because a single word cannot be
        // folded.
        for (auto const &line : tip.split(QLatin1Char('\n')))
          QVERIFY2(metrics.horizontalAdvance(line) <= limit || !line.contains(QLatin1Char(' ')),
                   qPrintable(w->objectName() + QStringLiteral(": ") + line));
      }
    });
  }

  // Every page scrolls in its own area; opened on the screen at hand (a
  // small one in the Xvfb run, 1024x600), the dialog stands inside the
  // screen's room and no page ever needs a horizontal scroll bar.
  void opening_fits_the_screen()
  {
    Station station;
    station.run([](Configuration &c) {
      auto *dialog = dialog_of(c);
      auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("configuration_tabs"));
      // Every page must be a QScrollArea named after its inner page plus "_scroll" and marked with
      // the settingsPage property.
      for (int i = 0; i < tabs->count(); ++i) {
        auto *scroll = qobject_cast<QScrollArea *>(tabs->widget(i));
        QVERIFY(scroll);
        QCOMPARE(scroll->objectName(), scroll->widget()->objectName() + QStringLiteral("_scroll"));
        QCOMPARE(scroll->property("settingsPage"), QVariant {true});
      }
      QStringList seen;
      QRect frame;
      QRect available;
      // The answer runs while the dialog is shown. It records the frame and the screen's free
      // area, then reports every page that needs sideways scrolling.
      answer_next_dialog([&](QDialog *shown) {
        // Processing events lets pending show and layout work finish before the geometry is read.
        QApplication::processEvents();
        frame = shown->frameGeometry();
        available = shown->screen()->availableGeometry();
        for (int i = 0; i < tabs->count(); ++i) {
          // Each page is made current and laid out before it is judged. It counts as too wide if
          // its horizontal bar is visible or its content is wider than the viewport.
          tabs->setCurrentIndex(i);
          QApplication::processEvents();
          auto *scroll = qobject_cast<QScrollArea *>(tabs->widget(i));
          if (scroll->horizontalScrollBar()->isVisible() ||
              scroll->widget()->width() > scroll->viewport()->width())
            seen << scroll->objectName();
        }
        // Rejecting ends the exec below; the results reach the test through the captured
        // variables.
        shown->reject();
      });
      c.exec();
      // A screen of 1024 pixels holds the widest page; on the offscreen
      // platform's 800 the wide pages scroll sideways, and the dialog still
      // fits.
      if (available.width() >= 1024)
        QVERIFY2(seen.isEmpty(), qPrintable(seen.join(QLatin1Char(' '))));
      else
        QVERIFY(!seen.isEmpty());
      // Logs the measured geometry so a run's output shows the sizes the checks were made against.
      qInfo("dialog %d,%d %dx%d on %dx%d", frame.x(), frame.y(), frame.width(), frame.height(),
            available.width(), available.height());
      QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4 outside %5x%6")
                                                         .arg(frame.x())
                                                         .arg(frame.y())
                                                         .arg(frame.width())
                                                         .arg(frame.height())
                                                         .arg(available.width())
                                                         .arg(available.height())));
    });
  }

  // OK takes what the operator typed into the settings file; the next
  // start shows it again.
  void ok_keeps_what_was_typed()
  {
    Station station;
    station.run([](Configuration &c) {
      answer_next_dialog([](QDialog *dialog) {
        // Each field is cleared, then typed key by key, so any per-key filtering on the field
        // applies as it would to an operator.
        auto *call = dialog->findChild<QLineEdit *>(QStringLiteral("callsign_line_edit"));
        auto *grid = dialog->findChild<QLineEdit *>(QStringLiteral("grid_line_edit"));
        call->clear();
        QTest::keyClicks(call, QStringLiteral("k1abc"));
        grid->clear();
        QTest::keyClicks(grid, QStringLiteral("fn42HK"));
        press(dialog, QDialogButtonBox::Ok);
      });
      QCOMPARE(c.exec(), int {QDialog::Accepted});
      // Typed as "k1abc", the callsign is already upper case when read back right after OK.
      QCOMPARE(c.my_callsign(), QStringLiteral("K1ABC"));
    });
    QSettings file {station.ini(), settings_store::format()};
    QCOMPARE(file.value(QStringLiteral("Configuration/MyCall")).toString(),
             QStringLiteral("K1ABC"));
    // Worked example: "fn42HK" typed gives "FN42hk" stored, with the first four characters upper
    // case and the last two lower case.
    QCOMPARE(file.value(QStringLiteral("Configuration/MyGrid")).toString(),
             QStringLiteral("FN42hk"));
    station.run([](Configuration &c) {
      // A new start fills the field from the file, so the typed value survives a restart.
      auto *call = dialog_of(c)->findChild<QLineEdit *>(QStringLiteral("callsign_line_edit"));
      QCOMPARE(call->text(), QStringLiteral("K1ABC"));
    });
  }

  // Cancel after edits leaves the settings file as it was, byte for byte
  // (the dialog's place aside, which every closing keeps).
  void cancel_changes_nothing()
  {
    Station station;
    // The file is seeded with a callsign and a port, so the dialog has stored values to cancel
    // edits against.
    QVERIFY(test_support::write_file(station.ini(),
                                     "[Configuration]\nMyCall=W1AW\nUDPServerPort=2237\n"));
    // Two starts settle what a first start adds of its own.
    station.run([](Configuration &) {});
    station.run([](Configuration &) {});
    // The snapshot is taken after the two settling starts, so only the cancelled session can
    // change it.
    auto const before = test_support::read_file(station.ini());
    station.run([](Configuration &c) {
      answer_next_dialog([](QDialog *dialog) {
        // Three different kinds of control are edited (line edit, spin box, check box) before the
        // dialog is rejected.
        dialog->findChild<QLineEdit *>(QStringLiteral("callsign_line_edit"))
            ->setText(QStringLiteral("K9XX"));
        dialog->findChild<QSpinBox *>(QStringLiteral("udp_server_port_spin_box"))->setValue(2299);
        dialog->findChild<QAbstractButton *>(QStringLiteral("psk_reporter_check_box"))->toggle();
        dialog->reject();
      });
      QCOMPARE(c.exec(), int {QDialog::Rejected});
      QCOMPARE(c.my_callsign(), QStringLiteral("W1AW"));
    });
    // Only the geometry key is dropped before the byte compare, and sync writes that removal to
    // disk first.
    QSettings settle {station.ini(), settings_store::format()};
    settle.remove(QStringLiteral("Configuration/window/geometry"));
    settle.sync();
    auto after = test_support::read_file(station.ini());
    QCOMPARE(after, before);
  }

  // A server change reaches the rest of the program once; an unchanged one
  // says nothing.
  void server_changes_are_told_once()
  {
    Station station;
    station.run([](Configuration &c) {
      // The spies are attached before exec, so they count every signal emitted by both OK presses.
      QSignalSpy port {&c, &Configuration::udp_server_port_changed};
      QSignalSpy server {&c, &Configuration::udp_server_changed};
      answer_next_dialog([](QDialog *dialog) {
        // The single port signal shows 2240 differed from the value in force. The server name is
        // left alone, so its signal stays at zero. The second OK, with nothing edited, adds no
        // port signal.
        dialog->findChild<QSpinBox *>(QStringLiteral("udp_server_port_spin_box"))->setValue(2240);
        press(dialog, QDialogButtonBox::Ok);
      });
      c.exec();
      QCOMPARE(port.count(), 1);
      QCOMPARE(server.count(), 0);
      answer_next_dialog([](QDialog *dialog) { press(dialog, QDialogButtonBox::Ok); });
      c.exec();
      QCOMPARE(port.count(), 1);
      QCOMPARE(c.udp_server_port(), Configuration::port_type {2240});
    });
  }

  // A style changed at OK gives every window of the program the main
  // window's size limits again, the dialog among them.
  void style_change_fits_every_window()
  {
    Station station;
    station.run([](Configuration &c) {
      QStringList fitted;
      // The fitter is replaced by a recorder of object names, so the test sees which windows would
      // be refitted.
      c.set_size_limits_fitter([&fitted](QWidget *w) { fitted << w->objectName(); });
      answer_next_dialog([](QDialog *dialog) {
        // Toggling flips the dark-style box whatever it started at, so OK always sees a change of
        // style.
        dialog->findChild<QAbstractButton *>(QStringLiteral("useDarkStyle_check_box"))->toggle();
        press(dialog, QDialogButtonBox::Ok);
      });
      c.exec();
      QVERIFY2(fitted.contains(QStringLiteral("configuration_dialog")),
               qPrintable(fitted.join(QLatin1Char(','))));
      fitted.clear();
      // An OK with no style change must refit nothing, which is why the list is cleared first.
      answer_next_dialog([](QDialog *dialog) { press(dialog, QDialogButtonBox::Ok); });
      c.exec();
      QVERIFY(fitted.isEmpty());
    });
  }

  // One round trip per group of controls: the form shows the setting in
  // force, OK takes the edit (also in the next start), Cancel does not.
  void round_trip_data()
  {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QVariant>("edit");
    // The live column reads the value in force from the configuration, so it can be called after
    // each exec and again in a new start.
    QTest::addColumn<std::function<QVariant(Configuration const &)>>("live");
    using F = std::function<QVariant(Configuration const &)>;
    QTest::newRow("counter switch") << QStringLiteral("answerCQCount_checkBox") << QVariant {false}
                                    << F {[](auto const &c) { return c.answerCQCount(); }};
    QTest::newRow("counter count") << QStringLiteral("sbSentRR7373Counter") << QVariant {7}
                                   << F {[](auto const &c) { return c.nSentRR7373Counter(); }};
    QTest::newRow("wait and reply") << QStringLiteral("waitAndReply_check_box") << QVariant {true}
                                    << F {[](auto const &c) { return c.wait_and_reply(); }};
    QTest::newRow("phantom mark") << QStringLiteral("phantomDecodeRoverMark_check_box")
                                  << QVariant {false}
                                  << F {[](auto const &c) { return c.phantomDecodeRoverMark(); }};
    QTest::newRow("decoder passes") << QStringLiteral("sbNpreampass") << QVariant {2}
                                    << F {[](auto const &c) { return c.npreampass(); }};
    // The combo's index is compared with the integer value of the setting, so index 2 must stand
    // for the value 2.
    QTest::newRow("type 2 messages")
        << QStringLiteral("type_2_msg_gen_combo_box") << QVariant {2}
        << F {[](auto const &c) { return static_cast<int>(c.type_2_msg_gen()); }};
    QTest::newRow("udp server") << QStringLiteral("udp_server_line_edit")
                                << QVariant {QStringLiteral("239.255.0.1")}
                                << F {[](auto const &c) { return c.udp_server_name(); }};
  }
  void round_trip()
  {
    QFETCH(QString, control);
    QFETCH(QVariant, edit);
    QFETCH(std::function<QVariant(Configuration const &)>, live);
    // Dispatches on the widget's kind. QAbstractButton is tried first, so check boxes take the
    // edit as a bool. A widget of any other kind is left unchanged, and the comparisons below then
    // fail.
    auto const set = [&](QDialog *dialog) {
      auto *w = dialog->findChild<QWidget *>(control);
      QVERIFY2(w, qPrintable(control));
      if (auto *box = qobject_cast<QAbstractButton *>(w))
        box->setChecked(edit.toBool());
      else if (auto *spin = qobject_cast<QSpinBox *>(w))
        spin->setValue(edit.toInt());
      else if (auto *line = qobject_cast<QLineEdit *>(w))
        line->setText(edit.toString());
      else if (auto *combo = qobject_cast<QComboBox *>(w))
        combo->setCurrentIndex(edit.toInt());
    };
    Station station;
    QVariant before;
    station.run([&](Configuration &c) {
      before = live(c);
      // The edit must differ from the setting in force; otherwise OK and Cancel could not be told
      // apart.
      QVERIFY(before != edit);
      answer_next_dialog([&](QDialog *dialog) {
        set(dialog);
        dialog->reject();
      });
      c.exec();
      // After Cancel the value in force is the one from before the edit.
      QCOMPARE(live(c), before);
      answer_next_dialog([&](QDialog *dialog) {
        // Cancel refilled the form with the setting in force.
        auto *w = dialog->findChild<QWidget *>(control);
        QVariant shown;
        if (auto *box = qobject_cast<QAbstractButton *>(w))
          shown = box->isChecked();
        else if (auto *spin = qobject_cast<QSpinBox *>(w))
          shown = spin->value();
        else if (auto *line = qobject_cast<QLineEdit *>(w))
          shown = line->text();
        else if (auto *combo = qobject_cast<QComboBox *>(w))
          shown = combo->currentIndex();
        // Both sides are compared as strings because the form gives a bool, int or string while
        // live gives its own QVariant. A checked box and a live true both read "true".
        QCOMPARE(shown.toString(), before.toString());
        set(dialog);
        press(dialog, QDialogButtonBox::Ok);
      });
      c.exec();
      // After OK the value in force is the edit, and a new start reads it back from the file.
      QCOMPARE(live(c).toString(), edit.toString());
    });
    station.run([&](Configuration &c) { QCOMPARE(live(c).toString(), edit.toString()); });
  }

  // eQSL sending is offered once user, password and nickname are typed;
  // the password goes to the keychain, never into the settings file.
  void eqsl_sending_needs_all_three()
  {
    Station station;
    station.run([](Configuration &c) {
      answer_next_dialog([](QDialog *dialog) {
        auto *send = dialog->findChild<QAbstractButton *>(QStringLiteral("eqsl_check_box"));
        // The send box starts disabled and stays so with user and password typed; only the
        // nickname enables it.
        QVERIFY(!send->isEnabled());
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("eqsluser_edit")),
                         QStringLiteral("K1ABC"));
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("eqslpasswd_edit")),
                         QStringLiteral("s3cret-word"));
        QVERIFY(!send->isEnabled());
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("eqslnick_edit")),
                         QStringLiteral("Home"));
        QVERIFY(send->isEnabled());
        send->setChecked(true);
        press(dialog, QDialogButtonBox::Ok);
      });
      c.exec();
      QVERIFY(c.send_to_eqsl());
    });
    // The raw file bytes are searched, so the password must not appear in any form or key.
    QVERIFY(!test_support::read_file(station.ini()).contains("s3cret-word"));
    station.run([](Configuration &c) {
      QVERIFY(c.send_to_eqsl());
      auto *password = dialog_of(c)->findChild<QLineEdit *>(QStringLiteral("eqslpasswd_edit"));
      QCOMPARE(password->text(), QStringLiteral("s3cret-word"));
      // The second start fills the password field again without the file holding it, and the field
      // keeps its masked echo mode.
      QCOMPARE(password->echoMode(), QLineEdit::Password);
    });
  }

  // OK never rewrites a value the operator did not touch: a callsign list
  // longer than its field can hold is kept whole.
  void ok_keeps_what_the_form_cannot_show()
  {
    Station station;
    QByteArray list;
    // Repeats a seven-byte entry until at least 33000 bytes: 4714 copies give 32998, so the loop
    // stops at 4715 copies, 33005 bytes.
    while (list.size() < 33000)
      list += "DL1ABC,";
    QVERIFY(test_support::write_file(station.ini(),
                                     "[Configuration]\nCallsignFilterList=\"" + list + "\"\n"));
    station.run([](Configuration &c) {
      answer_next_dialog([](QDialog *dialog) { press(dialog, QDialogButtonBox::Ok); });
      QCOMPARE(c.exec(), int {QDialog::Accepted});
    });
    QSettings file {station.ini(), settings_store::format()};
    // Only the length is compared; one byte lost or cut off changes it.
    QCOMPARE(file.value(QStringLiteral("Configuration/CallsignFilterList")).toString().size(),
             list.size());
  }

  // A font chosen and then cancelled with the dialog is not applied by a
  // later OK.
  void cancel_drops_a_chosen_font()
  {
    Station station;
    station.run([](Configuration &c) {
      auto const before = QApplication::font();
      answer_next_dialog([](QDialog *dialog) {
        // Queued before the click, because clicking opens a modal font chooser whose own event
        // loop then runs this. By then the chooser is the active modal widget.
        QTimer::singleShot(0, [] {
          auto *chooser = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
          QVERIFY(chooser);
          auto font = chooser->currentFont();
          font.setPointSize(31);
          chooser->setCurrentFont(font);
          // The chooser is accepted with a new size of 31 points, and then the settings dialog
          // itself is rejected.
          chooser->accept();
        });
        dialog->findChild<QPushButton *>(QStringLiteral("font_push_button"))->click();
        dialog->reject();
      });
      c.exec();
      answer_next_dialog([](QDialog *dialog) { press(dialog, QDialogButtonBox::Ok); });
      c.exec();
      // The later OK, with no edit, must leave the application font at its old size.
      QCOMPARE(QApplication::font().pointSize(), before.pointSize());
    });
  }

  // What may be typed: a refused key leaves the field as it was.
  void fields_refuse_what_they_cannot_hold_data()
  {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("call") << QStringLiteral("callsign_line_edit") << QStringLiteral("k1a!b/p")
                          << QStringLiteral("K1AB/P");
    // The row names state the rules: after "f", the second grid letter "s" lies past R and is
    // refused, leaving "F".
    QTest::newRow("grid field past R")
        << QStringLiteral("grid_line_edit") << QStringLiteral("fs") << QStringLiteral("F");
    QTest::newRow("grid in full") << QStringLiteral("grid_line_edit")
                                  << QStringLiteral("FN42hk12ab9") << QStringLiteral("FN42hk12ab");
    // The "a" is refused inside the digits, so the remaining eight digits are kept in order.
    QTest::newRow("log time") << QStringLiteral("logTime_line_edit") << QStringLiteral("2026a1213")
                              << QStringLiteral("20261213");
    QTest::newRow("content") << QStringLiteral("content_line_edit") << QStringLiteral("JPG;,GIF")
                             << QStringLiteral("JPG,GIF");
    QTest::newRow("countries") << QStringLiteral("countries_line_edit") << QStringLiteral("DL,*VK;")
                               << QStringLiteral("DL,*VK");
    QTest::newRow("callsigns") << QStringLiteral("callsigns_line_edit") << QStringLiteral("K1ABC/P")
                               << QStringLiteral("K1ABCP");
  }
  void fields_refuse_what_they_cannot_hold()
  {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    Station station;
    station.run([&](Configuration &c) {
      auto *edit = dialog_of(c)->findChild<QLineEdit *>(field);
      QVERIFY(edit);
      edit->clear();
      QTest::keyClicks(edit, typed);
      // Both sides are upper-cased, so fields that change case as typed and fields that keep it
      // are judged alike.
      QCOMPARE(edit->text().toUpper(), kept.toUpper());
    });
  }

  // The Radio page's choices carry the numbers of the values they stand for.
  void radio_choices_carry_their_numbers()
  {
    Station station;
    station.run([](Configuration &c) {
      struct Choice
      {
        char const *button;
        int id;
      };
      // Each button's name is paired with the id its QButtonGroup must give it.
      Choice const choices[] = {
          {"CAT_default_bit_radio_button", 9},  {"CAT_7_bit_radio_button", 7},
          {"CAT_two_stop_bit_radio_button", 2}, {"CAT_handshake_hardware_radio_button", 3},
          {"PTT_RTS_radio_button", 3},          {"TX_source_data_radio_button", 1},
          {"mode_data_radio_button", 2},        {"split_emulate_radio_button", 2},
      };
      for (auto const &choice : choices) {
        auto *button = dialog_of(c)->findChild<QAbstractButton *>(QLatin1String {choice.button});
        // A button outside any group fails here, before its id is read.
        QVERIFY2(button && button->group(), choice.button);
        QCOMPARE(button->group()->id(button), choice.id);
      }
    });
  }

  // The grid marker follows the call marker, the blue one the red: shown
  // only with it on, and kept as stored while it is off.
  void dependent_markers_follow_their_master()
  {
    Station station;
    // Call filtering starts off with grid filtering on, and the red and blue markers both start
    // on, so each dependent starts in a different state from its master.
    QVERIFY(test_support::write_file(
        station.ini(), "[Configuration]\ncallsignLogFiltering=false\ngridLogFiltering=true\n"
                       "redMarker=true\nblueMarker=true\n"));
    station.run([](Configuration &c) {
      answer_next_dialog([](QDialog *dialog) {
        auto *grid = dialog->findChild<QAbstractButton *>(QStringLiteral("gridNotif_check_box"));
        auto *call = dialog->findChild<QAbstractButton *>(QStringLiteral("callNotif_check_box"));
        auto *blue = dialog->findChild<QAbstractButton *>(QStringLiteral("blueMarker_check_box"));
        auto *red = dialog->findChild<QAbstractButton *>(QStringLiteral("redMarker_check_box"));
        // With the call marker off, the grid marker shows unchecked and disabled although its
        // stored value is true.
        QVERIFY(!grid->isChecked() && !grid->isEnabled());
        QVERIFY(blue->isChecked() && blue->isEnabled());
        // A real mouse click near the left edge toggles the box the way an operator would. Red
        // goes off, and blue follows: unchecked and disabled.
        QTest::mouseClick(red, Qt::LeftButton, {}, QPoint {4, red->height() / 2});
        QVERIFY(!blue->isChecked() && !blue->isEnabled());
        // Turning the call marker on enables the grid marker and shows its stored state, checked.
        QTest::mouseClick(call, Qt::LeftButton, {}, QPoint {4, call->height() / 2});
        QVERIFY(grid->isChecked() && grid->isEnabled());
        // These clicks are cancelled. The following OK, with nothing touched, must keep the grid
        // marker's stored true under a call marker that is off.
        dialog->reject();
      });
      c.exec();
      answer_next_dialog([](QDialog *dialog) { press(dialog, QDialogButtonBox::Ok); });
      c.exec();
      // Untouched, the grid marker keeps its stored state under a call
      // marker that is off.
      QVERIFY(c.gridNotif());
      QVERIFY(!c.callNotif());
    });
  }

  // A macro typed, upper-cased at Return and added; two rows apart
  // deleted; OK keeps the list, in order, in the settings file.
  void macros_ok_round_trip()
  {
    Station station;
    station.run([](Configuration &c) {
      answer_next_dialog([](QDialog *dialog) {
        // The page starts with the five default macros.
        MacrosPage page {dialog};
        QCOMPARE(page.shown(), default_macros);
        page.line->setFocus();
        // Characters no message may hold are refused as they are typed.
        QTest::keyClicks(page.line, QStringLiteral("cq te%st!"));
        QCOMPARE(page.line->text(), QStringLiteral("cq test"));
        QTest::keyClick(page.line, Qt::Key_Return);
        QCOMPARE(page.line->text(), QStringLiteral("CQ TEST"));
        // Adding empties the line, appends the row as row 5 and makes it current.
        page.add->click();
        QVERIFY(page.line->text().isEmpty());
        QCOMPARE(page.view->currentIndex().row(), 5);
        QCOMPARE(page.shown().last(), QStringLiteral("CQ TEST"));
        // Rows 1 and 3 ("TU ^ 73" and "@ #") are removed by one press of the delete button.
        page.select({1, 3});
        page.remove->click();
        QCOMPARE(page.shown(), (QStringList {QStringLiteral("@ TNX 73"), QStringLiteral("@ &"),
                                             QStringLiteral("@ R#"), QStringLiteral("CQ TEST")}));
        press_ok(dialog);
      });
      QCOMPARE(c.exec(), int {QDialog::Accepted});
    });
    QStringList const kept {QStringLiteral("@ TNX 73"), QStringLiteral("@ &"),
                            QStringLiteral("@ R#"), QStringLiteral("CQ TEST")};
    QSettings file {station.ini(), settings_store::format()};
    // The file keeps the macros as a string list under Configuration/Macros, in the page's order.
    QCOMPARE(file.value(QStringLiteral("Configuration/Macros")).toStringList(), kept);
    station.run([&kept](Configuration &c) {
      QCOMPARE(c.macros()->stringList(), kept);
      // A new start fills both the live list and the page from the file.
      QCOMPARE(MacrosPage {dialog_of(c)}.shown(), kept);
    });
  }

  // Cancel throws the page's edits away: the live list and the file stay,
  // and the next opening shows the live list again.
  void macros_cancel_round_trip()
  {
    Station station;
    // Two settling starts come before the snapshot, as in cancel_changes_nothing.
    station.run([](Configuration &) {});
    station.run([](Configuration &) {});
    auto const before = test_support::read_file(station.ini());
    station.run([](Configuration &c) {
      answer_next_dialog([](QDialog *dialog) {
        MacrosPage page {dialog};
        page.line->setText(QStringLiteral("QRZ"));
        page.add->click();
        page.select({0, 2});
        page.remove->click();
        // Five defaults plus one added, minus two deleted, leaves four rows.
        QCOMPARE(page.shown().size(), 4);
        dialog->reject();
      });
      QCOMPARE(c.exec(), int {QDialog::Rejected});
      // The live list still holds the defaults after Cancel.
      QCOMPARE(c.macros()->stringList(), default_macros);
      answer_next_dialog([](QDialog *dialog) {
        QCOMPARE(MacrosPage {dialog}.shown(), default_macros);
        dialog->reject();
      });
      c.exec();
    });
    // Only the geometry key is dropped before the byte compare.
    QSettings settle {station.ini(), settings_store::format()};
    settle.remove(QStringLiteral("Configuration/window/geometry"));
    settle.sync();
    QCOMPARE(test_support::read_file(station.ini()), before);
  }

  // "&Add" takes the line as it stands, an empty or blank one too, as a
  // new last row made current; the button and the context action delete
  // the selection, and the action alone falls back to the current row.
  void macro_rows_added_and_deleted_data()
  {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("by_action");
    QTest::addColumn<QStringList>("expected");
    // The defaults and the empty row added to them.
    auto const added = default_macros + QStringList {QString {}};
    // Rows are removed from the highest down, so earlier removals do not shift later indices. For
    // {0, 4}, "@ R#" goes first, then "@ TNX 73".
    auto const without = [&added](QList<int> rows) {
      auto list = added;
      std::sort(rows.begin(), rows.end(), std::greater<int> {});
      for (auto row : rows)
        list.removeAt(row);
      return list;
    };
    QTest::newRow("empty add") << QString {} << QList<int> {} << 5 << false << added;
    QTest::newRow("blank add") << QStringLiteral("   ") << QList<int> {} << 5 << false
                               << default_macros + QStringList {QStringLiteral("   ")};
    // The button removes only the selection: with none, nothing goes, even though row 2 is
    // current.
    QTest::newRow("button, no selection") << QString {} << QList<int> {} << 2 << false << added;
    QTest::newRow("button, first and last")
        << QString {} << QList<int> {0, 4} << 4 << false << without({0, 4});
    // The selection is given out of order; the expected list is built from the same rows, so order
    // does not matter.
    QTest::newRow("action, selection")
        << QString {} << QList<int> {3, 1} << 0 << true << without({1, 3});
    // The action with no selection falls back to the current row and removes row 2, "@ &".
    QTest::newRow("action, current row")
        << QString {} << QList<int> {} << 2 << true << without({2});
    // Current row -1 is an invalid index, so the action removes nothing.
    QTest::newRow("action, no row") << QString {} << QList<int> {} << -1 << true << added;
    // With the added row current, the action removes it and leaves the defaults.
    QTest::newRow("action, the added row")
        << QString {} << QList<int> {} << 5 << true << default_macros;
  }
  void macro_rows_added_and_deleted()
  {
    QFETCH(QString, typed);
    QFETCH(QList<int>, selected);
    QFETCH(int, current);
    QFETCH(bool, by_action);
    QFETCH(QStringList, expected);
    Station station;
    station.run([&](Configuration &c) {
      answer_next_dialog([&](QDialog *dialog) {
        MacrosPage page {dialog};
        page.line->setText(typed);
        page.add->click();
        // Add takes the line exactly as it stands, an empty or blank one too, as the sixth row.
        QCOMPARE(page.shown(), default_macros + QStringList {typed});
        QCOMPARE(page.view->currentIndex().row(), 5);
        QVERIFY(page.line->text().isEmpty());
        // NoUpdate moves the current row without touching the selection. select then sets the
        // selection, which clears the old one but leaves this current row.
        page.view->selectionModel()->setCurrentIndex(page.view->model()->index(current, 0),
                                                     QItemSelectionModel::NoUpdate);
        page.select(selected);
        if (by_action) {
          // The view carries exactly one action, "&Delete", which is triggered here in place of
          // the button.
          QCOMPARE(page.view->actions().size(), 1);
          QCOMPARE(page.view->actions().front()->text(), QStringLiteral("&Delete"));
          page.view->actions().front()->trigger();
        } else {
          page.remove->click();
        }
        QCOMPARE(page.shown(), expected);
        press_ok(dialog);
      });
      c.exec();
      QCOMPARE(c.macros()->stringList(), expected);
    });
  }

  // A row can be dragged but is no drop target, so a dragged row lands
  // between rows and never overwrites one; rows moved keep every macro.
  void macros_reorder_without_loss()
  {
    Station station;
    station.run([](Configuration &c) {
      answer_next_dialog([](QDialog *dialog) {
        MacrosPage page {dialog};
        auto *model = page.view->model();
        auto const first = model->index(0, 0);
        // Items can be dragged but do not accept drops; only the root does. So a drop lands
        // between rows and never onto one.
        QVERIFY(model->flags(first) & Qt::ItemIsDragEnabled);
        QVERIFY(!(model->flags(first) & Qt::ItemIsDropEnabled));
        QVERIFY(model->flags(QModelIndex {}) & Qt::ItemIsDropEnabled);

        // Moved rows keep every macro.
        QVERIFY(model->moveRows({}, 0, 1, {}, 2));
        QCOMPARE(page.shown(), (QStringList {QStringLiteral("TU ^ 73"), QStringLiteral("@ TNX 73"),
                                             QStringLiteral("@ &"), QStringLiteral("@ #"),
                                             QStringLiteral("@ R#")}));
        // Moving row 4 to position 0 brings "@ R#" to the top, still with all five rows.
        QVERIFY(model->moveRows({}, 4, 1, {}, 0));
        QCOMPARE(page.shown(), (QStringList {QStringLiteral("@ R#"), QStringLiteral("TU ^ 73"),
                                             QStringLiteral("@ TNX 73"), QStringLiteral("@ &"),
                                             QStringLiteral("@ #")}));
        press_ok(dialog);
      });
      c.exec();
      // OK keeps the reordered list as the configuration's live list.
      QCOMPARE(
          c.macros()->stringList(),
          (QStringList {QStringLiteral("@ R#"), QStringLiteral("TU ^ 73"),
                        QStringLiteral("@ TNX 73"), QStringLiteral("@ &"), QStringLiteral("@ #")}));
    });
  }

  // A row edited in place takes only the message characters, its letters
  // in upper case as the entry line gives them.
  void macro_edited_in_place_keeps_to_the_alphabet()
  {
    Station station;
    station.run([](Configuration &c) {
      answer_next_dialog([](QDialog *dialog) {
        MacrosPage page {dialog};
        // Row 1 holds "TU ^ 73", which the test edits in place.
        auto const row = page.view->model()->index(1, 0);
        page.view->setCurrentIndex(row);
        page.view->edit(row);
        // The delegate's editor is a line edit placed in the view's viewport, and it is frameless.
        auto *editor = page.view->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QVERIFY(!editor->hasFrame());
        editor->selectAll();
        // "%", "{" and "}" are refused as typed; the lower-case letters stay as typed in the
        // editor.
        QTest::keyClicks(editor, QStringLiteral("tu% 7{3}"));
        QCOMPARE(editor->text(), QStringLiteral("tu 73"));
        // Invoking the delegate's commitData emits it, so the view writes the editor's text into
        // the model just as ending the edit would.
        QMetaObject::invokeMethod(page.view->itemDelegate(), "commitData",
                                  Q_ARG(QWidget *, editor));
        // The model holds the row in upper case, though the editor showed lower case.
        QCOMPARE(page.shown().at(1), QStringLiteral("TU 73"));
        press_ok(dialog);
      });
      c.exec();
      QCOMPARE(c.macros()->stringList().at(1), QStringLiteral("TU 73"));
    });
  }
};

// QTEST_MAIN builds the QApplication and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSettingsDialog)
#include "tst_settings_dialog.moc"
