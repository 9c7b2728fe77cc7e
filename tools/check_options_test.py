#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The cases of check_options.py, on small trees in a temporary folder.

    /usr/bin/python3 tools/check_options_test.py

A small tree holds one row of each kind of option table (and rows of the
tables a dialog or window keeps of its own), the forms that show
them and a reader for each; every case changes one file of it and names the
fault the check must report (none for the tree as it is). One case works on
a copy of this tree: with one read of a ruled setting or of a ruled window
value taken out, the check must name that value.
"""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import check_options  # noqa: E402
from check_includes import tree_files  # noqa: E402

TOP = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))

SMALL_TREE = {
    'settings/setting_table.h': r'''
#define KOVA_CONFIGURATION_SETTINGS(X) \
  X(flag, forward, beep, m_beep, "Beep", false, 0, 0, false, "beep_check_box", alerts) \
  X(number, forward, tries, m_tries, "Tries", 3, 1, 8, 3, "", alerts)

#define KOVA_CONFIGURATION_RULED_SETTINGS(X) \
  X(my_grid, "MyGrid", "grid_line_edit", my_grid, messages) \
  X(font, "Font", "font_push_button", m_applicationFont, looks)

#define KOVA_CONFIGURATION_VIEWS(X) \
  X(int, counter, m_counter[0], alerts)
''',
    'mainwindow/cycle/window_settings.h': r'''
#define KOVA_WINDOW_COMMON_SETTINGS(X) \
  X(flag, bound, autoErase, autoErase, "AutoErase", false, 0, 0, false, "actionAutoErase", \
    decoder) \
  X(ranged, field, rxFreq, rxFreq, "RxFreq", 1500, 0, 5000, 1500, "RxFreqSpinBox", audio)

#define KOVA_WINDOW_MAIN_SETTINGS(X) \
  X(flag, field, showMenus, showMenus, "ShowMenus", true, 0, 0, true, "cbMenus", layout) \
  X(text, field, wantedCallList, wantedCallList, "WantedCallCommaList", QString {}, 0, 0, \
    QString {}, "wantedCall", wiring)

#define KOVA_WINDOW_COMMON_RULED_SETTINGS(X) \
  X(superFoxFreq, "SuperFoxFreq", "", superFoxFreq, hound) \
  X(mode, "Mode", "actionFT8", mode, modes) \
  X(dialFreq, "DialFreq", "labDialFreq", m_monitoredDial, dial)
''',
    'settings/configuration.ui': '''<ui version="4.0">
 <widget class="QDialog" name="configuration_dialog">
  <widget class="QCheckBox" name="beep_check_box"/>
  <widget class="QLineEdit" name="grid_line_edit"/>
  <widget class="QPushButton" name="font_push_button"/>
 </widget>
</ui>
''',
    'mainwindow/mainwindow.ui': '''<ui version="4.0">
 <widget class="QMainWindow" name="MainWindow">
  <widget class="QSpinBox" name="RxFreqSpinBox"/>
  <widget class="QCheckBox" name="cbMenus"/>
  <widget class="QLineEdit" name="wantedCall"/>
  <widget class="QLabel" name="labDialFreq"/>
  <widget class="QMenu" name="menuDecode">
   <addaction name="actionAutoErase"/>
  </widget>
 </widget>
 <action name="actionAutoErase"/>
 <action name="actionFT8"/>
</ui>
''',
    'settings/settings_read.cpp': '''void read() { m_beep = stored("Beep"); m_applicationFont = font(); }
''',
    'mainwindow/alerts.cpp': '''void Alerts::decoded()
{
  if (m_config->beep() && m_config->tries() > 1 && m_config->counter() > 0)
    ring();
}
''',
    'mainwindow/messages_cq.cpp': '''QString Messages::cq() const { return m_config.my_grid(); }
''',
    'settings/looks.cpp': '''void Looks::apply() { QApplication::setFont(m_applicationFont); }
''',
    'mainwindow/decoder.cpp': '''void Decoder::periodEnded() { if (m_common.autoErase) clear(); }
''',
    'mainwindow/mainwindow_state_bindings.cpp': '''void MainWindow::bindStationState()
{
  std::vector<Row> const rows = {
      check(ui->actionAutoErase, s, &S::autoErase, &S::setAutoErase, &S::autoEraseChanged),
  };
}
''',
    'mainwindow/audio.cpp': '''void Audio::apply(Common const &c) { show(c.rxFreq); }
''',
    'mainwindow/hound.cpp': '''void Hound::start() { follow(m_common.superFoxFreq); }
''',
    'mainwindow/mainwindow_apply.cpp': '''void MainWindow::apply(Common const &c)
{
  m_state.setMode(c.mode);
}
''',
    'mainwindow/modes.cpp': '''bool Modes::ft8() const { return m_state.mode() == "FT8"; }
''',
    'mainwindow/dial.cpp': '''void Dial::setMonitoredDial(quint64 hz) { m_monitoredDial = hz; }
void Dial::restore() { m_state.setDialFrequency(m_monitoredDial); }
''',
    'logbook/logqso_settings.h': r'''
#define KOVA_LOGQSO_SETTINGS(X) \\
  X(flag, check, saveTxPower, saveTxPower, "SaveTxPower", false, 0, 0, false, "cbTxPower", \\
    logqso) \\
  X(text, field, lastTxPower, lastTxPower, "TxPower", QString {}, 0, 0, QString {}, "", logqso)
''',
    'logbook/logqso.ui': '''<ui version="4.0">
 <widget class="QDialog" name="LogQSO">
  <widget class="QCheckBox" name="cbTxPower"/>
 </widget>
</ui>
''',
    'logbook/logqso.cpp': '''void LogQSO::load() { m_kept = readKept(*m_settings); }
void LogQSO::init()
{
  if (ui->cbTxPower->isChecked())
    ui->txPower->setText(m_kept.lastTxPower);
}
''',
    'logbook/logqso_accept.cpp': '''void LogQSO::accept() { m_kept.lastTxPower = ui->txPower->text(); }
''',
    'maps/reception_map_settings.h': r'''
#define KOVA_RECEPTION_MAP_SETTINGS(X) \\
  X(flag, action, showAges, showAges, "showAges", true, 0, 0, true, "", reception_map) \\
  X(port, field, feedPort, feedPort, "feedPort", 1883, 1, 65535, 1883, "", reception_map)
''',
    'maps/reception_map.cpp': '''void ReceptionMap::start()
{
  m_ages = makeAction(tr("Show age labels"), m_choices.showAges);
  m_feed->setServer(host, m_choices.feedPort);
}
void ReceptionMap::agesToggled(bool on) { m_choices.showAges = on; }
''',
    'mainwindow/bands/wspr_band_hopping.h': r'''
#define KOVA_WSPR_HOPPING_SETTINGS(X) \\
  X(ranged, field, grayLineDuration, grayLineDuration, "GrayLineDuration", 60, 1, 120, 60, "", \\
    wspr_band_hopping)
''',
    'mainwindow/bands/wspr_band_hopping.cpp': '''void Hopping::next() { grayline(m_values.grayLineDuration); }
''',
    'mainwindow/mainwindow_look.cpp': '''void MainWindow::createLook() { layout.showMenus = ui->cbMenus; }
''',
    'mainwindow/layout.cpp': '''void Layout::setup()
{
  connect(m_view.showMenus, &QCheckBox::toggled, this, &Layout::showMenus);
}
''',
    'mainwindow/wiring.cpp': '''void Wiring::setup()
{
  auto const wanted = [this](QLineEdit *field, int which) {
    connect(field, &QLineEdit::textChanged, this, [this, which](QString const &t) { on(which, t); });
  };
  wanted(ui->wantedCall, 0);
}
''',
}

# (case, file, text replaced, replacement, a fault the check must report;
# None where it must report none)
CASES = [
    ('the tree as it is', None, None, None, None),
    ('a settings row its reader does not read', 'mainwindow/alerts.cpp', 'm_config->beep()',
     'm_beep_shown', 'beep ("Beep"): not read by its reader "alerts"'),
    ('a ruled setting read through an accessor, no longer read',
     'mainwindow/messages_cq.cpp', 'm_config.my_grid()', 'QString {}',
     'my_grid ("MyGrid"): not read by its reader "messages"'),
    ('a ruled setting whose live member is acted on, no longer acted on',
     'settings/looks.cpp', 'm_applicationFont', 'QFont {}',
     'font ("Font"): not read by its reader "looks"'),
    ('a ruled setting read only in a comment', 'mainwindow/messages_cq.cpp',
     'return m_config.my_grid();', 'return {}; // m_config.my_grid()',
     'my_grid ("MyGrid"): not read'),
    ('a ruled setting read only where the settings are loaded', 'settings/looks.cpp',
     'QApplication::setFont(m_applicationFont);', '',
     'font ("Font"): not read by its reader "looks"'),
    ('a ruled setting without its reader column', 'settings/setting_table.h',
     'my_grid, messages)', 'my_grid)',
     'a row of KOVA_CONFIGURATION_RULED_SETTINGS has 4 columns, not 5'),
    ('a ruled setting whose reader has no source', 'settings/setting_table.h',
     'my_grid, messages)', 'my_grid, messenger)',
     'my_grid ("MyGrid"): its reader "messenger" has no source'),
    ('a window row only written', 'mainwindow/decoder.cpp', 'if (m_common.autoErase) clear();',
     'm_common.autoErase = true;', 'autoErase ("AutoErase"): not read by its reader "decoder"'),
    ('a bound window row read as the state value its action is bound to',
     'mainwindow/decoder.cpp', 'm_common.autoErase', 'm_state.autoErase()', None),
    ('a bound window row read as a state value its action is not bound to',
     'mainwindow/decoder.cpp', 'm_common.autoErase', 'm_state.autoEraseAsked()',
     'autoErase ("AutoErase"): not read by its reader "decoder"'),
    ('a settings row shown by a control no form has', 'settings/configuration.ui',
     'name="beep_check_box"', 'name="beep_checkbox"',
     'beep ("Beep"): its control "beep_check_box" is in no .ui file'),
    ('a ruled setting shown by a control no form has', 'settings/configuration.ui',
     'name="font_push_button"', 'name="font_button"',
     'font ("Font"): its control "font_push_button" is in no .ui file'),
    ('a bound window row whose action the form only places', 'mainwindow/mainwindow.ui',
     ' <action name="actionAutoErase"/>\n', '',
     'autoErase ("AutoErase"): its menu action "actionAutoErase" is not an action'),
    ('a bound window row shown by a widget, not an action', 'mainwindow/mainwindow.ui',
     '<action name="actionAutoErase"/>', '<widget class="QCheckBox" name="actionAutoErase"/>',
     'autoErase ("AutoErase"): its menu action "actionAutoErase" is not an action'),
    ('a window row shown by a widget of another form', 'mainwindow/mainwindow.ui',
     'name="RxFreqSpinBox"', 'name="RxFrequencySpinBox"',
     'rxFreq ("RxFreq"): "RxFreqSpinBox" is no widget or action of mainwindow/mainwindow.ui'),
    ('a log dialog flag whose check box is no longer read', 'logbook/logqso.cpp',
     'if (ui->cbTxPower->isChecked())', 'if (true)',
     'saveTxPower ("SaveTxPower"): not read by its reader "logqso"'),
    ('a log dialog value only written', 'logbook/logqso.cpp',
     'ui->txPower->setText(m_kept.lastTxPower);', 'ui->txPower->clear();',
     'lastTxPower ("TxPower"): not read by its reader "logqso"'),
    ('a log dialog row without its reader column', 'logbook/logqso_settings.h',
     '"", logqso)', '"")', 'a row of KOVA_LOGQSO_SETTINGS has 10 columns, not 11'),
    ('a log dialog flag whose check box its form no longer has', 'logbook/logqso.ui',
     'name="cbTxPower"', 'name="cbTxPowerKept"',
     'saveTxPower ("SaveTxPower"): its control "cbTxPower" is no object of logbook/logqso.ui'),
    ('a map choice only written when its action toggles', 'maps/reception_map.cpp',
     'tr("Show age labels"), m_choices.showAges', 'tr("Show age labels"), true',
     'showAges ("showAges"): not read by its reader "reception_map"'),
    ('a map choice claiming a form object, where the map builds its menu in code',
     'maps/reception_map_settings.h', 'true, "", reception_map', 'true, "cbTxPower", reception_map',
     'showAges ("showAges"): "cbTxPower" shows it, but its owner builds its widgets in code'),
    ('a hopping row whose reader has no source', 'mainwindow/bands/wspr_band_hopping.h',
     '    wspr_band_hopping)', '    wspr_hopping)',
     'grayLineDuration ("GrayLineDuration"): its reader "wspr_hopping" has no source'),
    ('a hopping value read only in a comment', 'mainwindow/bands/wspr_band_hopping.cpp',
     'grayline(m_values.grayLineDuration);', 'grayline(60); // m_values.grayLineDuration',
     'grayLineDuration ("GrayLineDuration"): not read by its reader "wspr_band_hopping"'),
    ('a window row shown by an object named only in a comment', 'mainwindow/mainwindow.ui',
     '<widget class="QSpinBox" name="RxFreqSpinBox"/>',
     '<!-- <widget class="QSpinBox" name="RxFreqSpinBox"/> -->',
     'rxFreq ("RxFreq"): "RxFreqSpinBox" is no widget or action'),
    ('the MainWindow group\'s table missing', 'mainwindow/cycle/window_settings.h',
     '#define KOVA_WINDOW_MAIN_SETTINGS(X)', '#define KOVA_WINDOW_MAIN(X)',
     'no table KOVA_WINDOW_MAIN_SETTINGS'),
    ('a MainWindow row whose view field no longer connects its toggle', 'mainwindow/layout.cpp',
     '&QCheckBox::toggled', '&QCheckBox::pressed',
     'showMenus ("ShowMenus"): not read by its reader "layout"'),
    ('a MainWindow row shown by a widget no form has', 'mainwindow/mainwindow.ui',
     'name="cbMenus"', 'name="cbMenu"',
     'showMenus ("ShowMenus"): "cbMenus" is no widget or action of mainwindow/mainwindow.ui'),
    ('a line edit handed to a helper that connects another signal', 'mainwindow/wiring.cpp',
     '&QLineEdit::textChanged', '&QLineEdit::returnPressed',
     'wantedCallList ("WantedCallCommaList"): not read by its reader "wiring"'),
    ('a line edit the helper is no longer given', 'mainwindow/wiring.cpp',
     'wanted(ui->wantedCall, 0);', 'ui->wantedCall->clear();',
     'wantedCallList ("WantedCallCommaList"): not read by its reader "wiring"'),
    ('a line edit whose helper connects another of its parameters', 'mainwindow/wiring.cpp',
     'connect(field,', 'connect(other,',
     'wantedCallList ("WantedCallCommaList"): not read by its reader "wiring"'),
    ('a ruled window value only written', 'mainwindow/hound.cpp',
     'follow(m_common.superFoxFreq);', 'm_common.superFoxFreq = 750;',
     'superFoxFreq ("SuperFoxFreq"): not read by its reader "hound"'),
    ('a ruled window value whose reader has no source', 'mainwindow/cycle/window_settings.h',
     'superFoxFreq, hound)', 'superFoxFreq, hound_control)',
     'superFoxFreq ("SuperFoxFreq"): its reader "hound_control" has no source'),
    ('a ruled window value without its reader column', 'mainwindow/cycle/window_settings.h',
     'superFoxFreq, hound)', 'superFoxFreq)',
     'a row of KOVA_WINDOW_COMMON_RULED_SETTINGS has 4 columns, not 5'),
    ('a ruled window value whose live member is only assigned', 'mainwindow/dial.cpp',
     'm_state.setDialFrequency(m_monitoredDial);', 'm_state.setDialFrequency(0);',
     'dialFreq ("DialFreq"): not read by its reader "dial"'),
    ('a ruled window value whose station state value is no longer read', 'mainwindow/modes.cpp',
     'm_state.mode()', 'm_state.band()', 'mode ("Mode"): not read by its reader "modes"'),
    ('a ruled window value the window no longer hands to the station state',
     'mainwindow/mainwindow_apply.cpp', 'm_state.setMode(c.mode);', 'm_state.setBand(c.band);',
     'mode ("Mode"): not read by its reader "modes"'),
    ('a ruled window value shown by a widget no form has', 'mainwindow/mainwindow.ui',
     'name="labDialFreq"', 'name="labDial"',
     'dialFreq ("DialFreq"): its control "labDialFreq" is no widget or action of '
     'mainwindow/mainwindow.ui'),
]


def write_tree(top, files):
    for path, text in files.items():
        full = os.path.join(top, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w', encoding='utf-8') as f:
            f.write(text)


def problems_of(top):
    return check_options.check(top, tree_files(top))[1]


class CheckOptionsCases(unittest.TestCase):
    def test_small_tree(self):
        for name, path, old, new, fault in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as top:
                files = dict(SMALL_TREE)
                if path:
                    self.assertIn(old, files[path], 'the case changes nothing')
                    files[path] = files[path].replace(old, new)
                write_tree(top, files)
                problems = problems_of(top)
                if fault is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertTrue(any(fault in p for p in problems),
                                    'expected "%s" among %s' % (fault, problems))
                    # One change, one fault: the others still pass.
                    self.assertEqual(len(problems), 1, problems)

    def test_this_tree_with_a_read_taken_out(self):
        # The real tables against the real sources: the transmit delay is
        # read by the transmit control alone, the SuperFox frequency by the
        # Hound control alone; without that read the check names the value.
        # (reader, its read, what replaces it, the fault)
        reads = [
            ('mainwindow/cycle/transmit_control.cpp', '->txDelay()', '->tx_delay_gone()',
             'tx_delay ("TxDelayInt"): not read by its reader "transmit_control"'),
            ('mainwindow/automation/hound_control.cpp', 'm_common.superFoxFreq', 'm_superFoxFreqGone',
             'superFoxFreq ("SuperFoxFreq"): not read by its reader "hound_control"'),
        ]
        with tempfile.TemporaryDirectory() as top:
            for path in tree_files(TOP):
                if path.endswith(('.h', '.cpp', '.ui')) and not path.startswith('tests/'):
                    os.makedirs(os.path.join(top, os.path.dirname(path)), exist_ok=True)
                    shutil.copyfile(os.path.join(TOP, path), os.path.join(top, path))
            self.assertEqual(problems_of(top), [])
            for reader, read, gone, fault in reads:
                with self.subTest(fault):
                    with open(os.path.join(top, reader), encoding='utf-8') as f:
                        text = f.read()
                    self.assertIn(read, text)
                    with open(os.path.join(top, reader), 'w', encoding='utf-8') as f:
                        f.write(text.replace(read, gone))
                    problems = problems_of(top)
                    self.assertEqual(len(problems), 1, problems)
                    self.assertIn(fault, problems[0])
                    with open(os.path.join(top, reader), 'w', encoding='utf-8') as f:
                        f.write(text)


if __name__ == '__main__':
    unittest.main()
