#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes settings/configuration.ui, the settings dialog's form, from the
frame below and one module per page in tabs/.

    python3 tools/settings_form/generate_form.py [output]

A page module (tabs/<page object name>.py, or the file PAGE_FILES names)
holds:
  TREE    the page's widget tree in the notation of tools/formgen/formtree.py,
          its root the page itself ("general_tab QWidget");
  TEXTS   object name -> {property: value}; the properties are written in
          the order of TEXT_PROPERTIES. A toolTip is a plain string (line
          feeds kept) or ('rich', words) for one html paragraph, or
          ('rich', [words, words]) for two; 'items' lists the entries of a
          combo box; 'styleSheet' is not translated, nor are the properties
          a 'notr' list names (file names, say);
  CUSTOM  optional: [(class, base class, header)] of custom widgets.
A page without a module is written empty.

Run it again after editing a page and commit both; tests/settings check
what uic makes of the result.
"""

import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), 'formgen'))

from formtree import (RICH_CLOSE, RICH_OPEN, Form, Node, Writer,  # noqa: E402
                      emit_custom_widgets, read_tree_lines, string, walk)

# index order: object name, tab text, tab tool tip (None: no tool tip)
PAGES = [
    ('general_tab', 'Genera&l', 'General station details and settings.'),
    ('radio_tab', '&Radio', 'Radio interface configuration settings.'),
    ('audio_tab', 'A&udio', 'Audio interface settings'),
    ('sequencing_tab', 'Sequencing', None),
    ('tx_macros_tab', 'Tx &Macros', 'Canned free text messages setup'),
    ('reporting_tab', 'Reportin&g', 'Reporting and logging settings'),
    ('frequencies_tab', 'Frequencies',
     'Default frequencies and band specific station details setup'),
    ('notifications_tab', 'Notifications', None),
    ('filters_tab', 'Filters', None),
    ('scheduler_tab', 'Scheduler', None),
    ('special_op_tab', 'Contest', None),
    ('advanced_tab', 'Advanced', None),
]

# Pages whose module is named after the tab rather than the page object.
PAGE_FILES = {'special_op_tab': 'contest_tab'}

BUDDIES = [
    ('callsign_label', 'callsign_line_edit'),
    ('grid_label', 'grid_line_edit'),
    ('label_121', 'region_combo_box'),
    ('label_5', 'type_2_msg_gen_combo_box'),
    ('label', 'CW_id_interval_spin_box'),
    ('rig_label', 'rig_combo_box'),
    ('CAT_poll_interval_label', 'CAT_poll_interval_spin_box'),
    ('CAT_port_label', 'CAT_port_combo_box'),
    ('CAT_baud_label', 'CAT_serial_baud_combo_box'),
    ('force_DTR_label', 'force_DTR_combo_box'),
    ('force_RTS_label', 'force_RTS_combo_box'),
    ('PTT_port_label', 'PTT_port_combo_box'),
    ('sound_input_label', 'sound_input_combo_box'),
    ('sound_output_label', 'sound_output_combo_box'),
    ('save_path_label', 'save_path_select_push_button'),
    ('eqsluser_label', 'eqsluser_edit'),
    ('eqslpasswd_label', 'eqslpasswd_edit'),
    ('eqslnick_label', 'eqslnick_edit'),
    ('udp_server_label', 'udp_server_line_edit'),
    ('label_6', 'udp_server_port_spin_box'),
    ('label_7', 'calibration_intercept_spin_box'),
    ('label_8', 'calibration_slope_ppm_spin_box'),
    ('label_2', 'sbNtrials'),
    ('label_9', 'sbNpreampass'),
    ('label_10', 'sbNsingdecatt'),
    ('label_4', 'sbAggressive'),
    ('label_24', 'sbHarmonics'),
    ('label_19', 'sbNtrialsRXF10'),
]

TAB_ORDER = [
    'configuration_tabs', 'callsign_line_edit', 'grid_line_edit', 'type_2_msg_gen_combo_box',
    'monitor_off_check_box', 'CW_id_after_73_check_box', 'CW_id_interval_spin_box',
    'rig_combo_box', 'CAT_poll_interval_spin_box', 'CAT_port_combo_box',
    'CAT_serial_baud_combo_box', 'CAT_7_bit_radio_button', 'CAT_8_bit_radio_button',
    'CAT_one_stop_bit_radio_button', 'CAT_two_stop_bit_radio_button',
    'CAT_handshake_none_radio_button', 'force_DTR_combo_box', 'force_RTS_combo_box',
    'PTT_VOX_radio_button', 'PTT_CAT_radio_button', 'PTT_DTR_radio_button',
    'PTT_RTS_radio_button', 'PTT_port_combo_box', 'TX_source_data_radio_button',
    'TX_source_mic_radio_button', 'mode_none_radio_button', 'mode_USB_radio_button',
    'mode_data_radio_button', 'split_none_radio_button', 'split_rig_radio_button',
    'split_emulate_radio_button', 'test_CAT_push_button', 'test_PTT_push_button',
    'sound_input_combo_box', 'sound_input_channel_combo_box', 'sound_output_combo_box',
    'sound_output_channel_combo_box', 'save_path_select_push_button', 'add_macro_line_edit',
    'add_macro_push_button', 'delete_macro_push_button', 'macros_list_view',
    'prompt_to_log_check_box', 'log_as_RTTY_check_box', 'report_in_comments_check_box',
    'clear_DX_check_box', 'psk_reporter_check_box', 'udp_server_line_edit',
    'udp_server_port_spin_box', 'accept_udp_requests_check_box', 'udpWindowToFront',
    'udpWindowRestore', 'frequencies_table_view', 'calibration_intercept_spin_box',
    'calibration_slope_ppm_spin_box', 'stations_table_view', 'pbCQmsg', 'pbMyCall', 'pbTxMsg',
    'pbNewDXCC', 'pbNewCall', 'sbNtrials', 'sbAggressive',
]

CONNECTIONS = [
    ('configuration_dialog_button_box', 'accepted()', 'configuration_dialog', 'accept()'),
    ('configuration_dialog_button_box', 'rejected()', 'configuration_dialog', 'reject()'),
    ('add_macro_line_edit', 'returnPressed()', 'add_macro_push_button', 'setFocus()'),
    ('add_macro_push_button', 'clicked()', 'add_macro_line_edit', 'setFocus()'),
]

# Set on the controls after everything else; the pages may not set them.
INITIAL_INDICES = [
    ('configuration_tabs', 0),
    ('type_2_msg_gen_combo_box', 1),
    ('CAT_serial_baud_combo_box', 0),
    ('PTT_port_combo_box', -1),
]

BUTTON_BOX_TIP = ('Discard or apply configuration changes including\n'
                  'resetting the radio interface and applying any\n'
                  'soundcard changes')

TEXT_PROPERTIES = ['toolTip', 'statusTip', 'whatsThis', 'title', 'text', 'html',
                   'placeholderText', 'prefix', 'suffix', 'specialValueText', 'inputMask',
                   'shortcut', 'styleSheet']
UNTRANSLATED = {'styleSheet', 'inputMask'}


def page_file(name):
    return 'tabs/%s.py' % PAGE_FILES.get(name, name)


def load_page(name):
    path = os.path.join(HERE, page_file(name))
    if not os.path.exists(path):
        return None
    spec = importlib.util.spec_from_file_location('page_' + name, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def tool_tip(value):
    if isinstance(value, str):
        return value
    kind, words = value
    if kind != 'rich':
        raise SystemExit('tool tip kind must be rich: %r' % (value,))
    if isinstance(words, str):
        words = [words]
    return RICH_OPEN + '</p><p>'.join(words) + RICH_CLOSE


class SettingsForm(Form):
    def __init__(self):
        super().__init__()
        self.page_texts = {}
        self.buddies = dict(BUDDIES)
        self.indices = dict(INITIAL_INDICES)

    def texts(self, node, depth, w):
        cap = self.page_texts.get(node.name, {})
        unknown = set(cap) - set(TEXT_PROPERTIES) - {'items', 'notr'}
        if unknown:
            raise SystemExit('%s: unknown text properties %s' % (node.name, sorted(unknown)))
        for key in TEXT_PROPERTIES:
            if key not in cap:
                continue
            value = tool_tip(cap[key]) if key == 'toolTip' else cap[key]
            notr = key in UNTRANSLATED or key in cap.get('notr', ())
            w.prop(depth, key, string(value, notr=notr))
        if node.name in self.buddies:
            w.prop(depth, 'buddy', '<cstring>%s</cstring>' % self.buddies[node.name])
        if node.name in self.indices:
            w.prop(depth, 'currentIndex', '<number>%d</number>' % self.indices[node.name])

    def emit_widget(self, node, depth, w, parent_cls=None):
        items = self.page_texts.get(node.name, {}).get('items')
        if not items:
            return super().emit_widget(node, depth, w, parent_cls)
        # Combo box entries follow the properties inside the widget element.
        super().emit_widget(node, depth, w, parent_cls)
        close = w.lines.pop()
        for item in items:
            w.out(depth + 1, '<item>')
            w.prop(depth + 2, 'text', string(item))
            w.out(depth + 1, '</item>')
        w.lines.append(close)

    def tab_attributes(self, node, depth, w):
        title, tip = {p[0]: p[1:] for p in PAGES}[node.name]
        w.out(depth, '<attribute name="title">')
        w.out(depth + 1, string(title))
        w.out(depth, '</attribute>')
        if tip is not None:
            w.out(depth, '<attribute name="toolTip">')
            w.out(depth + 1, string(tip))
            w.out(depth, '</attribute>')


def generate():
    form = SettingsForm()
    custom = []
    pages = []
    names = {}
    for name, title, tip in PAGES:
        module = load_page(name)
        if module is None:
            pages.append((name, title, tip, None))
            continue
        roots = read_tree_lines(module.TREE.splitlines(), page_file(name))
        if len(roots) != 1 or roots[0].name != name:
            raise SystemExit('%s: the tree must have the one root %s' % (page_file(name), name))
        for node in walk(roots[0]):
            if node.name is None:
                continue
            if node.name in names:
                raise SystemExit('%s is named twice (%s, %s)' % (node.name, names[node.name], name))
            names[node.name] = name
        for key in module.TEXTS:
            if key not in names or names[key] != name:
                raise SystemExit('%s: texts for %s, which the tree lacks' % (page_file(name), key))
        form.page_texts.update(module.TEXTS)
        for c in getattr(module, 'CUSTOM', []):
            if c not in custom:
                custom.append(c)
        pages.append((name, title, tip, roots[0]))
    missing = [n for pair in BUDDIES for n in pair if n not in names]
    if missing:
        print('note: %d named objects of the frame are on no page yet' % len(missing),
              file=sys.stderr)

    w = Writer()
    w.out(0, '<?xml version="1.0" encoding="UTF-8"?>')
    w.out(0, '<!-- generated by tools/settings_form/generate_form.py from its tables; '
          'do not edit -->')
    w.out(0, '<ui version="4.0">')
    w.out(1, '<class>configuration_dialog</class>')
    w.out(1, '<widget class="QDialog" name="configuration_dialog">')
    w.prop(2, 'geometry', '<rect><x>0</x><y>0</y><width>700</width><height>640</height></rect>')
    w.out(2, '<property name="sizePolicy">')
    w.out(3, '<sizepolicy hsizetype="Expanding" vsizetype="Preferred">')
    w.out(4, '<horstretch>0</horstretch>')
    w.out(4, '<verstretch>0</verstretch>')
    w.out(3, '</sizepolicy>')
    w.out(2, '</property>')
    w.prop(2, 'minimumSize', '<size><width>0</width><height>0</height></size>')
    w.prop(2, 'windowTitle', string('Settings'))
    w.out(2, '<layout class="QGridLayout" name="gridLayout_31">')
    w.prop(3, 'spacing', '<number>3</number>')
    w.out(3, '<item row="0" column="0">')
    w.out(4, '<widget class="QTabWidget" name="configuration_tabs">')
    w.prop(5, 'toolTip', string('Select tab to change configuration parameters.'))
    w.prop(5, 'currentIndex', '<number>0</number>')
    for name, title, tip, root in pages:
        if root is None:
            w.out(5, '<widget class="QWidget" name="%s">' % name)
            form.tab_attributes(Node(0, name + ' QWidget'), 6, w)
            w.out(5, '</widget>')
        else:
            form.emit_widget(root, 5, w, 'QTabWidget')
    w.out(4, '</widget>')
    w.out(3, '</item>')
    w.out(3, '<item row="1" column="0">')
    w.out(4, '<widget class="QDialogButtonBox" name="configuration_dialog_button_box">')
    w.prop(5, 'toolTip', string(BUTTON_BOX_TIP))
    w.prop(5, 'orientation', '<enum>Qt::Horizontal</enum>')
    w.prop(5, 'standardButtons', '<set>QDialogButtonBox::Cancel|QDialogButtonBox::Ok</set>')
    w.out(4, '</widget>')
    w.out(3, '</item>')
    w.out(2, '</layout>')
    w.out(1, '</widget>')
    if custom:
        emit_custom_widgets(custom, w)
    w.out(1, '<tabstops>')
    for name in TAB_ORDER:
        if name in names or name == 'configuration_tabs':
            w.out(2, '<tabstop>%s</tabstop>' % name)
    w.out(1, '</tabstops>')
    if any('pixmap' in n.props for _, _, _, r in pages if r for n in walk(r)):
        w.out(1, '<resources>')
        w.out(2, '<include location="../resources/settings.qrc"/>')
        w.out(1, '</resources>')
    else:
        w.out(1, '<resources/>')
    w.out(1, '<connections>')
    for sender, signal, receiver, slot in CONNECTIONS:
        if sender != 'configuration_dialog_button_box' and sender not in names:
            continue
        w.out(2, '<connection>')
        w.out(3, '<sender>%s</sender>' % sender)
        w.out(3, '<signal>%s</signal>' % signal)
        w.out(3, '<receiver>%s</receiver>' % receiver)
        w.out(3, '<slot>%s</slot>' % slot)
        w.out(2, '</connection>')
    w.out(1, '</connections>')
    if form.button_groups:
        w.out(1, '<buttongroups>')
        for g in form.button_groups:
            w.out(2, '<buttongroup name="%s"/>' % g)
        w.out(1, '</buttongroups>')
    w.out(0, '</ui>')
    return '\n'.join(w.lines) + '\n'


def main():
    root = os.path.dirname(os.path.dirname(HERE))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, 'settings',
                                                                'configuration.ui')
    text = generate()
    with open(target, 'w', encoding='utf-8') as f:
        f.write(text)


if __name__ == '__main__':
    main()
