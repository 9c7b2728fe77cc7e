// SPDX-License-Identifier: GPL-3.0-or-later
// Expected contents of the main window form: the widget tree, the actions and
// the menus, written out from the design tables independently of the
// generator's own tables. Included once, by tst_mainwindow_form.cpp.

#include <QtGlobal>

namespace form_tables
{
  // A widget or layout: its class, the nearest named widget above it, the
  // layout holding it (empty when installed on or paged into a widget) and
  // its place there: index in a box layout, row and column in a grid.
  struct Node
  {
    // The object name of the widget or layout. The geometry, captions and toolTips tables name
    // their controls by it, and layouts names its layouts by it. Widgets and layouts share one
    // name space here: "gridLayout_3" and "centralWidget" sit in the same column. Because these
    // are const arrays at namespace scope, they have internal linkage, and each translation unit
    // that includes the header gets its own copy.
    const char *name;
    // The class as a string. Besides Qt widget and layout classes, it names three of the program's
    // own classes: DisplayText on decodedTextBrowser and decodedTextBrowser2, ReservedLabel on
    // PWRlabel and SWRlabel, and SignalMeter on signal_meter_widget. QStackedWidget, QTabWidget,
    // QSplitter and QGroupBox appear as containers whose children are listed with them as parent.
    const char *cls;
    // For anything placed in a layout, the parent is the named widget that owns the whole layout
    // chain, not the layout itself. So every entry inside layoutWidget1's layouts has parent
    // layoutWidget1, however deep it sits, even pbR2T, five layouts down. A layout installed
    // directly on a widget names that widget, as gridLayout_2 names DX_controls_widget.
    // centralWidget alone names MainWindow.
    const char *parent;
    // Empty in four kinds of row: centralWidget itself, a top layout installed on its widget
    // (modeButtonsLayout on modeButtonsWidget), a widget held directly by a QSplitter
    // (layoutWidget, layoutWidget1), and a page or tab owned by a QStackedWidget or QTabWidget
    // (page, page_2, tab, tab_2). Every other row names a layout that has its own earlier row.
    const char *layout;
    // The position in a box layout, or -1 when the holder is a grid or there is no holder.
    // Positions count every item the layout holds, including items with no row in this table. So
    // indices are not contiguous: horizontalLayout_3 lists 0, 2, 4, 5 and 6, verticalLayout_2
    // starts at 1, and widget_2 sits at 1 in verticalLayout_5 with nothing at 0.
    int index;
    // The grid row, or -1 outside a grid. Rows can skip as well: gridLayout_2 starts at row 1, and
    // gridLayout_9 goes from row 2 to row 4.
    int row;
    // The grid column, or -1 outside a grid. gridLayout_11 uses only columns 1 to 5, leaving
    // column 0 with no row here. gridLayout_3 uses only column 0, with buttonRowsLayout above the
    // splitter.
    int column;
  };

  // The rows run depth first in form order, and each container or layout comes before every row
  // that names it as parent or layout. So a single forward pass meets each holder before its
  // contents. Traced from pbR2T: item 0 of horizontalLayout_25, which is cell (2,0) of gridLayout,
  // which is item 1 of verticalLayout_4, which is item 1 of horizontalLayout_11, which is item 0
  // of verticalLayout_12, installed on layoutWidget1 in the splitter, which is cell (1,0) of
  // gridLayout_3 on centralWidget.
  const Node tree[] = {
      {"centralWidget", "QWidget", "MainWindow", "", -1, -1, -1},
      {"gridLayout_3", "QGridLayout", "centralWidget", "", -1, -1, -1},
      {"buttonRowsLayout", "QVBoxLayout", "centralWidget", "gridLayout_3", -1, 0, 0},
      {"modeButtonsWidget", "QWidget", "centralWidget", "buttonRowsLayout", 0, -1, -1},
      {"modeButtonsLayout", "QHBoxLayout", "modeButtonsWidget", "", -1, -1, -1},
      {"bandButtonsWidget", "QWidget", "centralWidget", "buttonRowsLayout", 1, -1, -1},
      {"bandButtonsLayout", "QHBoxLayout", "bandButtonsWidget", "", -1, -1, -1},
      {"splitter", "QSplitter", "centralWidget", "gridLayout_3", -1, 1, 0},
      {"layoutWidget", "QWidget", "splitter", "", -1, -1, -1},
      {"verticalLayout_7", "QVBoxLayout", "layoutWidget", "", -1, -1, -1},
      {"horizontalLayout_10", "QHBoxLayout", "layoutWidget", "verticalLayout_7", 0, -1, -1},
      {"decodedTextLabel", "QLabel", "layoutWidget", "horizontalLayout_10", 0, -1, -1},
      {"label_6", "QLabel", "layoutWidget", "horizontalLayout_10", 1, -1, -1},
      {"decodedTextBrowser", "DisplayText", "layoutWidget", "verticalLayout_7", 1, -1, -1},
      {"layoutWidget1", "QWidget", "splitter", "", -1, -1, -1},
      {"verticalLayout_12", "QVBoxLayout", "layoutWidget1", "", -1, -1, -1},
      {"horizontalLayout_11", "QHBoxLayout", "layoutWidget1", "verticalLayout_12", 0, -1, -1},
      {"verticalLayout_6", "QVBoxLayout", "layoutWidget1", "horizontalLayout_11", 0, -1, -1},
      {"verticalLayout_3", "QVBoxLayout", "layoutWidget1", "verticalLayout_6", 0, -1, -1},
      {"horizontalLayout_24", "QHBoxLayout", "layoutWidget1", "verticalLayout_3", 0, -1, -1},
      {"verticalLayout_15", "QVBoxLayout", "layoutWidget1", "horizontalLayout_24", 0, -1, -1},
      {"readFreq", "QPushButton", "layoutWidget1", "verticalLayout_15", 1, -1, -1},
      {"labDialFreq", "QLabel", "layoutWidget1", "horizontalLayout_24", 1, -1, -1},
      {"gridLayout_11", "QGridLayout", "layoutWidget1", "verticalLayout_3", 1, -1, -1},
      {"bandComboBox", "QComboBox", "layoutWidget1", "gridLayout_11", -1, 0, 1},
      {"line_2", "QFrame", "layoutWidget1", "gridLayout_11", -1, 0, 2},
      {"cbShowSpot", "QCheckBox", "layoutWidget1", "gridLayout_11", -1, 0, 3},
      {"line", "QFrame", "layoutWidget1", "gridLayout_11", -1, 0, 4},
      {"cbMenus", "QCheckBox", "layoutWidget1", "gridLayout_11", -1, 0, 5},
      {"verticalLayout_14", "QVBoxLayout", "layoutWidget1", "verticalLayout_6", 1, -1, -1},
      {"spotMsgLabel", "QLabel", "layoutWidget1", "verticalLayout_14", 0, -1, -1},
      {"horizontalLayout_22", "QHBoxLayout", "layoutWidget1", "verticalLayout_14", 1, -1, -1},
      {"spotEditLabel", "QLabel", "layoutWidget1", "horizontalLayout_22", 0, -1, -1},
      {"spotLineEdit", "QLineEdit", "layoutWidget1", "horizontalLayout_22", 1, -1, -1},
      {"propEditLabel", "QLabel", "layoutWidget1", "horizontalLayout_22", 2, -1, -1},
      {"propLineEdit", "QLineEdit", "layoutWidget1", "horizontalLayout_22", 3, -1, -1},
      {"DX_controls_widget", "QWidget", "layoutWidget1", "verticalLayout_6", 2, -1, -1},
      {"gridLayout_2", "QGridLayout", "DX_controls_widget", "", -1, -1, -1},
      {"pbSpotDXCall", "QPushButton", "DX_controls_widget", "gridLayout_2", -1, 1, 0},
      {"label_4", "QLabel", "DX_controls_widget", "gridLayout_2", -1, 1, 1},
      {"dxCallEntry", "QLineEdit", "DX_controls_widget", "gridLayout_2", -1, 2, 0},
      {"dxGridEntry", "QLineEdit", "DX_controls_widget", "gridLayout_2", -1, 2, 1},
      {"labAz", "QLabel", "DX_controls_widget", "gridLayout_2", -1, 3, 0},
      {"labDist", "QLabel", "DX_controls_widget", "gridLayout_2", -1, 3, 1},
      {"lookupButton", "QPushButton", "DX_controls_widget", "gridLayout_2", -1, 4, 0},
      {"addButton", "QPushButton", "DX_controls_widget", "gridLayout_2", -1, 4, 1},
      {"verticalLayout_4", "QVBoxLayout", "layoutWidget1", "horizontalLayout_11", 1, -1, -1},
      {"horizontalLayout", "QHBoxLayout", "layoutWidget1", "verticalLayout_4", 0, -1, -1},
      {"labUTC", "QLabel", "layoutWidget1", "horizontalLayout", 0, -1, -1},
      {"TxMinuteButton", "QPushButton", "layoutWidget1", "horizontalLayout", 1, -1, -1},
      {"gridLayout", "QGridLayout", "layoutWidget1", "verticalLayout_4", 1, -1, -1},
      {"TxFreqSpinBox", "QSpinBox", "layoutWidget1", "gridLayout", -1, 1, 0},
      {"rptSpinBox", "QSpinBox", "layoutWidget1", "gridLayout", -1, 1, 1},
      {"S_meter_button", "QPushButton", "layoutWidget1", "gridLayout", -1, 1, 2},
      {"horizontalLayout_25", "QHBoxLayout", "layoutWidget1", "gridLayout", -1, 2, 0},
      {"pbR2T", "QPushButton", "layoutWidget1", "horizontalLayout_25", 0, -1, -1},
      {"pbT2R", "QPushButton", "layoutWidget1", "horizontalLayout_25", 1, -1, -1},
      {"candListSpinBox", "QSpinBox", "layoutWidget1", "gridLayout", -1, 2, 1},
      {"HoundButton", "QPushButton", "layoutWidget1", "gridLayout", -1, 2, 2},
      {"RxFreqSpinBox", "QSpinBox", "layoutWidget1", "gridLayout", -1, 3, 0},
      {"verticalLayout_18", "QVBoxLayout", "layoutWidget1", "gridLayout", -1, 3, 1},
      {"pbTxMode", "QPushButton", "layoutWidget1", "verticalLayout_18", 0, -1, -1},
      {"DTCenterSpinBox", "QDoubleSpinBox", "layoutWidget1", "verticalLayout_18", 1, -1, -1},
      {"AutoTxButton", "QPushButton", "layoutWidget1", "gridLayout", -1, 3, 2},
      {"pbTxLock", "QPushButton", "layoutWidget1", "gridLayout", -1, 4, 0},
      {"cbShowWanted", "QCheckBox", "layoutWidget1", "gridLayout", -1, 4, 1},
      {"AutoSeqButton", "QPushButton", "layoutWidget1", "gridLayout", -1, 4, 2},
      {"gridLayout_10", "QGridLayout", "layoutWidget1", "horizontalLayout_11", 2, -1, -1},
      {"PWRlabel", "ReservedLabel", "layoutWidget1", "gridLayout_10", -1, 0, 0},
      {"outAttenuation", "QSlider", "layoutWidget1", "gridLayout_10", -1, 1, 0},
      {"SWRlabel", "ReservedLabel", "layoutWidget1", "gridLayout_10", -1, 2, 0},
      {"horizontalLayout_2", "QHBoxLayout", "layoutWidget1", "verticalLayout_12", 1, -1, -1},
      {"verticalLayout_9", "QVBoxLayout", "layoutWidget1", "horizontalLayout_2", 0, -1, -1},
      {"horizontalLayout_5", "QHBoxLayout", "layoutWidget1", "verticalLayout_9", 0, -1, -1},
      {"labWantCall", "QLabel", "layoutWidget1", "horizontalLayout_5", 0, -1, -1},
      {"wantedCall", "QLineEdit", "layoutWidget1", "horizontalLayout_5", 1, -1, -1},
      {"cbClearCallsign", "QCheckBox", "layoutWidget1", "horizontalLayout_5", 2, -1, -1},
      {"horizontalLayout_20", "QHBoxLayout", "layoutWidget1", "verticalLayout_9", 1, -1, -1},
      {"labWantPfx", "QLabel", "layoutWidget1", "horizontalLayout_20", 0, -1, -1},
      {"wantedPrefix", "QLineEdit", "layoutWidget1", "horizontalLayout_20", 1, -1, -1},
      {"horizontalLayout_23", "QHBoxLayout", "layoutWidget1", "verticalLayout_9", 2, -1, -1},
      {"labWantGrid", "QLabel", "layoutWidget1", "horizontalLayout_23", 0, -1, -1},
      {"wantedGrid", "QLineEdit", "layoutWidget1", "horizontalLayout_23", 1, -1, -1},
      {"cbClearGrid", "QCheckBox", "layoutWidget1", "horizontalLayout_23", 2, -1, -1},
      {"verticalLayout_13", "QVBoxLayout", "layoutWidget1", "verticalLayout_9", 3, -1, -1},
      {"horizontalLayout_21", "QHBoxLayout", "layoutWidget1", "verticalLayout_13", 0, -1, -1},
      {"labWantCountry", "QLabel", "layoutWidget1", "horizontalLayout_21", 0, -1, -1},
      {"wantedCountry", "QLineEdit", "layoutWidget1", "horizontalLayout_21", 1, -1, -1},
      {"verticalLayout", "QVBoxLayout", "layoutWidget1", "verticalLayout_9", 4, -1, -1},
      {"gridLayout_14", "QGridLayout", "layoutWidget1", "verticalLayout", 0, -1, -1},
      {"decodedTextLabel2", "QLabel", "layoutWidget1", "gridLayout_14", -1, 0, 0},
      {"label_7", "QLabel", "layoutWidget1", "gridLayout_14", -1, 0, 1},
      {"decodedTextBrowser2", "DisplayText", "layoutWidget1", "verticalLayout", 1, -1, -1},
      {"verticalLayout_2", "QVBoxLayout", "layoutWidget1", "horizontalLayout_2", 1, -1, -1},
      {"labelContest", "QLabel", "layoutWidget1", "verticalLayout_2", 1, -1, -1},
      {"timingLampLayout", "QHBoxLayout", "layoutWidget1", "verticalLayout_2", 2, -1, -1},
      {"labelRxTiming", "QLabel", "layoutWidget1", "timingLampLayout", 0, -1, -1},
      {"labelTxTiming", "QLabel", "layoutWidget1", "timingLampLayout", 1, -1, -1},
      {"labelPreset", "QLabel", "layoutWidget1", "verticalLayout_2", 3, -1, -1},
      {"tuneButton", "QPushButton", "layoutWidget1", "verticalLayout_2", 4, -1, -1},
      {"monitorButton", "QPushButton", "layoutWidget1", "verticalLayout_2", 5, -1, -1},
      {"bypassButton", "QPushButton", "layoutWidget1", "verticalLayout_2", 6, -1, -1},
      {"singleQSOButton", "QPushButton", "layoutWidget1", "verticalLayout_2", 7, -1, -1},
      {"AnsB4Button", "QPushButton", "layoutWidget1", "verticalLayout_2", 8, -1, -1},
      {"stopButton", "QPushButton", "layoutWidget1", "verticalLayout_2", 9, -1, -1},
      {"horizontalLayout_4", "QHBoxLayout", "layoutWidget1", "verticalLayout_12", 2, -1, -1},
      {"gridLayout_9", "QGridLayout", "layoutWidget1", "horizontalLayout_4", 0, -1, -1},
      {"enableTxButton", "QPushButton", "layoutWidget1", "gridLayout_9", -1, 0, 0},
      {"stopTxButton", "QPushButton", "layoutWidget1", "gridLayout_9", -1, 0, 1},
      {"logQSOButton", "QPushButton", "layoutWidget1", "gridLayout_9", -1, 1, 0},
      {"EraseButton", "QPushButton", "layoutWidget1", "gridLayout_9", -1, 1, 1},
      {"verticalLayout_19", "QVBoxLayout", "layoutWidget1", "gridLayout_9", -1, 2, 0},
      {"hintButton", "QPushButton", "layoutWidget1", "verticalLayout_19", 0, -1, -1},
      {"syncButton", "QPushButton", "layoutWidget1", "verticalLayout_19", 1, -1, -1},
      {"swlButton", "QPushButton", "layoutWidget1", "gridLayout_9", -1, 2, 1},
      {"AGCcButton", "QPushButton", "layoutWidget1", "gridLayout_9", -1, 4, 0},
      {"filterButton", "QPushButton", "layoutWidget1", "gridLayout_9", -1, 4, 1},
      {"DecodeButton", "QPushButton", "layoutWidget1", "gridLayout_9", -1, 5, 0},
      {"ClearDxButton", "QPushButton", "layoutWidget1", "gridLayout_9", -1, 5, 1},
      {"controls_stack_widget", "QStackedWidget", "layoutWidget1", "horizontalLayout_4", 1, -1, -1},
      {"page", "QWidget", "controls_stack_widget", "", -1, -1, -1},
      {"horizontalLayout_8", "QHBoxLayout", "page", "", -1, -1, -1},
      {"QSO_controls_widget", "QWidget", "page", "horizontalLayout_8", 0, -1, -1},
      {"horizontalLayout_6", "QHBoxLayout", "QSO_controls_widget", "", -1, -1, -1},
      {"tabWidget", "QTabWidget", "QSO_controls_widget", "horizontalLayout_6", 0, -1, -1},
      {"tab", "QWidget", "tabWidget", "", -1, -1, -1},
      {"verticalLayout_11", "QVBoxLayout", "tab", "", -1, -1, -1},
      {"verticalLayout_10", "QVBoxLayout", "tab", "verticalLayout_11", 0, -1, -1},
      {"horizontalLayout_3", "QHBoxLayout", "tab", "verticalLayout_10", 0, -1, -1},
      {"genStdMsgsPushButton", "QPushButton", "tab", "horizontalLayout_3", 0, -1, -1},
      {"label_8", "QLabel", "tab", "horizontalLayout_3", 2, -1, -1},
      {"direction1LineEdit", "QLineEdit", "tab", "horizontalLayout_3", 4, -1, -1},
      {"rrr1CheckBox", "QCheckBox", "tab", "horizontalLayout_3", 5, -1, -1},
      {"skipTx1", "QCheckBox", "tab", "horizontalLayout_3", 6, -1, -1},
      {"horizontalLayout_14", "QHBoxLayout", "tab", "verticalLayout_10", 1, -1, -1},
      {"tx1", "QLineEdit", "tab", "horizontalLayout_14", 0, -1, -1},
      {"txrb1", "QRadioButton", "tab", "horizontalLayout_14", 1, -1, -1},
      {"txb1", "QPushButton", "tab", "horizontalLayout_14", 2, -1, -1},
      {"horizontalLayout_15", "QHBoxLayout", "tab", "verticalLayout_10", 2, -1, -1},
      {"tx2", "QLineEdit", "tab", "horizontalLayout_15", 0, -1, -1},
      {"txrb2", "QRadioButton", "tab", "horizontalLayout_15", 1, -1, -1},
      {"txb2", "QPushButton", "tab", "horizontalLayout_15", 2, -1, -1},
      {"horizontalLayout_16", "QHBoxLayout", "tab", "verticalLayout_10", 3, -1, -1},
      {"tx3", "QLineEdit", "tab", "horizontalLayout_16", 0, -1, -1},
      {"txrb3", "QRadioButton", "tab", "horizontalLayout_16", 1, -1, -1},
      {"txb3", "QPushButton", "tab", "horizontalLayout_16", 2, -1, -1},
      {"horizontalLayout_17", "QHBoxLayout", "tab", "verticalLayout_10", 4, -1, -1},
      {"tx4", "QLineEdit", "tab", "horizontalLayout_17", 0, -1, -1},
      {"txrb4", "QRadioButton", "tab", "horizontalLayout_17", 1, -1, -1},
      {"txb4", "QPushButton", "tab", "horizontalLayout_17", 2, -1, -1},
      {"horizontalLayout_18", "QHBoxLayout", "tab", "verticalLayout_10", 5, -1, -1},
      {"tx5", "QComboBox", "tab", "horizontalLayout_18", 0, -1, -1},
      {"txrb5", "QRadioButton", "tab", "horizontalLayout_18", 1, -1, -1},
      {"txb5", "QPushButton", "tab", "horizontalLayout_18", 2, -1, -1},
      {"horizontalLayout_19", "QHBoxLayout", "tab", "verticalLayout_10", 6, -1, -1},
      {"tx6", "QLineEdit", "tab", "horizontalLayout_19", 0, -1, -1},
      {"txrb6", "QRadioButton", "tab", "horizontalLayout_19", 1, -1, -1},
      {"txb6", "QPushButton", "tab", "horizontalLayout_19", 2, -1, -1},
      {"tab_2", "QWidget", "tabWidget", "", -1, -1, -1},
      {"gridLayout_13", "QGridLayout", "tab_2", "", -1, -1, -1},
      {"verticalLayout_8", "QVBoxLayout", "tab_2", "gridLayout_13", -1, 0, 0},
      {"gridLayout_4", "QGridLayout", "tab_2", "verticalLayout_8", 0, -1, -1},
      {"horizontalLayout_12", "QHBoxLayout", "tab_2", "gridLayout_4", -1, 0, 0},
      {"label_9", "QLabel", "tab_2", "horizontalLayout_12", 0, -1, -1},
      {"directionLineEdit", "QLineEdit", "tab_2", "horizontalLayout_12", 2, -1, -1},
      {"rrrCheckBox", "QCheckBox", "tab_2", "horizontalLayout_12", 4, -1, -1},
      {"horizontalLayout_13", "QHBoxLayout", "tab_2", "gridLayout_4", -1, 0, 1},
      {"label_10", "QLabel", "tab_2", "horizontalLayout_13", 0, -1, -1},
      {"skipGrid", "QCheckBox", "tab_2", "horizontalLayout_13", 1, -1, -1},
      {"pbCallCQ", "QPushButton", "tab_2", "gridLayout_4", -1, 1, 0},
      {"pbAnswerCQ", "QPushButton", "tab_2", "gridLayout_4", -1, 1, 1},
      {"pbAnswerCaller", "QPushButton", "tab_2", "gridLayout_4", -1, 2, 0},
      {"pbSendReport", "QPushButton", "tab_2", "gridLayout_4", -1, 2, 1},
      {"pbSendRRR", "QPushButton", "tab_2", "gridLayout_4", -1, 3, 0},
      {"pbSend73", "QPushButton", "tab_2", "gridLayout_4", -1, 3, 1},
      {"gridLayout_12", "QGridLayout", "tab_2", "verticalLayout_8", 1, -1, -1},
      {"genMsg", "QLineEdit", "tab_2", "gridLayout_12", -1, 0, 0},
      {"rbGenMsg", "QRadioButton", "tab_2", "gridLayout_12", -1, 0, 1},
      {"freeTextMsg", "QComboBox", "tab_2", "gridLayout_12", -1, 1, 0},
      {"rbFreeText", "QRadioButton", "tab_2", "gridLayout_12", -1, 1, 1},
      {"page_2", "QWidget", "controls_stack_widget", "", -1, -1, -1},
      {"verticalLayout_5", "QVBoxLayout", "page_2", "", -1, -1, -1},
      {"widget_2", "QWidget", "page_2", "verticalLayout_5", 1, -1, -1},
      {"horizontalLayout_9", "QHBoxLayout", "widget_2", "", -1, -1, -1},
      {"WSPR_controls_widget", "QWidget", "widget_2", "horizontalLayout_9", 0, -1, -1},
      {"horizontalLayout_26", "QHBoxLayout", "WSPR_controls_widget", "", -1, -1, -1},
      {"verticalLayout_17", "QVBoxLayout", "WSPR_controls_widget", "horizontalLayout_26", 1, -1,
       -1},
      {"WSPRfreqSpinBox", "QSpinBox", "WSPR_controls_widget", "verticalLayout_17", 0, -1, -1},
      {"sbTxPercent", "QSpinBox", "WSPR_controls_widget", "verticalLayout_17", 1, -1, -1},
      {"band_hopping_group_box", "QGroupBox", "WSPR_controls_widget", "verticalLayout_17", 2, -1,
       -1},
      {"horizontalLayout_7", "QHBoxLayout", "band_hopping_group_box", "", -1, -1, -1},
      {"band_hopping_schedule_push_button", "QPushButton", "band_hopping_group_box",
       "horizontalLayout_7", 0, -1, -1},
      {"verticalLayout_16", "QVBoxLayout", "WSPR_controls_widget", "horizontalLayout_26", 2, -1,
       -1},
      {"cbUploadWSPR_Spots", "QCheckBox", "WSPR_controls_widget", "verticalLayout_16", 0, -1, -1},
      {"pbTxNext", "QPushButton", "WSPR_controls_widget", "verticalLayout_16", 1, -1, -1},
      {"cbNoOwnCall", "QCheckBox", "WSPR_controls_widget", "verticalLayout_16", 2, -1, -1},
      {"TxPowerComboBox", "QComboBox", "WSPR_controls_widget", "verticalLayout_16", 3, -1, -1},
      {"signal_meter_widget", "SignalMeter", "layoutWidget1", "horizontalLayout_4", 2, -1, -1},
  };

  // An action's checkability and its initial check state, kept in one value. NotCheckable marks a
  // plain command, such as actionOpen, which has no check state at all. Unchecked and Checked mark
  // a checkable action and say how it starts.
  enum Check
  {
    NotCheckable,
    Unchecked,
    // Menus of alternatives do not all start with one Checked entry. In the thread menu
    // actionMTAuto alone is Checked, and in FT4 effort actionFT4deep alone is. In the bandwidth
    // menu, the FT8 preset menu and the FT8 ensemble menu, every entry is Unchecked. Checked also
    // appears on independent toggles such as actionFT4BgTwoSlicings, actionMyCallRXFwindow,
    // actionVerify_Fox_online and actionShow_tooltips_main_window.
    Checked
  };

  // caption nullptr: the form sets none. slot: the signal wired by name, or empty.
  struct Action
  {
    // The action's object name, the same text that Menu entries list to place it. Some actions
    // appear in no menu row, for example actionDeviceSetup, actionGray1, actionFT8CallFirst and
    // actionCallPriorityAndSearchCQ_. The last one differs only by its trailing underscore from
    // actionCallPriorityAndSearchCQ, which menuAutoSeq does list.
    const char *name;
    // The action's text. It is nullptr exactly for the twenty-one language actions, from
    // actionEnglish to actionKorean, whose text the form leaves unset. No row holds an empty
    // caption. As in Qt, "&" marks a mnemonic ("Use dar&k style") and "&&" shows one literal
    // ampersand ("*.wav && *.c2"). Blanks count too: "1 member  (+7 msgs" has two, and
    // actionMyCallRXFwindow's caption ends in a blank.
    const char *caption;
    // The shortcut as key-sequence text, or "" for none. Shortcuts repeat across rows: F2 on both
    // actionSettings and actionDeviceSetup, and F7 on both actionOpen_vuvid_log_adi and
    // actionMessage_averaging. So a shortcut does not identify an action here.
    const char *shortcut;
    // Whether the action is checkable and how it starts, in the three-way form of Check.
    Check check;
    // Almost every row has enabled and visible both true. actionMessage_averaging,
    // actionInclude_averaging and actionInclude_correlation are disabled and hidden.
    // actionFT8deep4 is disabled but still visible.
    bool enabled;
    // Visibility as the form sets it. In this table it is false only on the three rows that are
    // also disabled.
    bool visible;
    // The slot column does not follow from the check state. actionUse_dark_style is checkable yet
    // wired on "triggered". actionExit, actionDeviceSetup and actionSave_reference_spectrum are
    // plain commands with no wired signal. Choices in menus of alternatives, such as actionFT8 or
    // actionBW3, carry "" while separate toggles such as actionFT8DeepOSD carry "toggled". So each
    // row has to be set from the form, not derived from the other columns.
    const char *slot;
  };

  // The rows are grouped roughly by menu: File and View commands, modes, bandwidths, FT8, FT4 and
  // FT2 presets and expert options, MSK144 and JT9, Save, AutoSeq, DXpedition, Misc, Help. These
  // groups are followed by actions that no menu row lists, then the thread and cycle choices and
  // the languages. The long captions, with their measured figures, double blanks and parentheses,
  // are part of each expected row, so rewording an action in the form needs the same text here.
  const Action actions[] = {
      {"actionOpen", "Open", "Ctrl+O", NotCheckable, true, true, "triggered"},
      {"actionOpen_next_in_directory", "Open next in directory", "F6", NotCheckable, true, true,
       "triggered"},
      {"actionDecode_remaining_files_in_directory", "Decode remaining files in directory",
       "Shift+F6", NotCheckable, true, true, "triggered"},
      {"actionConvert_bit_depth", "Convert bit depth (32/16)", "", NotCheckable, true, true,
       "triggered"},
      {"actionDelete_all_wav_files_in_SaveDir", "Delete all *.wav && *.c2 files in SaveDir", "",
       NotCheckable, true, true, "triggered"},
      {"actionErase_ALL_TXT", "Erase ALL.TXT", "", NotCheckable, true, true, "triggered"},
      {"actionErase_vuvid_log_adi", "Erase QSO LOG file vuvid_log.adi", "", NotCheckable, true,
       true, "triggered"},
      {"actionOpen_vuvid_log_adi", "Open vuvid_log.adi", "F7", NotCheckable, true, true,
       "triggered"},
      {"actionOpen_log_directory", "Open log directory", "", NotCheckable, true, true, "triggered"},
      {"actionExport_Cabrillo_log", "Export Cabrillo log...", "", NotCheckable, true, true,
       "triggered"},
      {"actionSettings", "Settings...", "F2", NotCheckable, true, true, "triggered"},
      {"actionExit", "Exit", "Alt+F4", NotCheckable, true, true, ""},
      {"actionWide_Waterfall", "Waterfall", "", NotCheckable, true, true, "triggered"},
      {"actionReception_map", "Reception map", "", NotCheckable, true, true, "triggered"},
      {"actionMode_buttons", "Mode buttons", "", Unchecked, true, true, "toggled"},
      {"actionBand_buttons", "Band buttons", "", Unchecked, true, true, "toggled"},
      {"actionBand_mode_buttons", "Band and mode buttons in one row", "", Unchecked, true, true,
       "toggled"},
      {"actionMessage_averaging", "Message averaging", "F7", NotCheckable, false, false, ""},
      {"actionFast_Graph", "Fast Graph", "", NotCheckable, true, true, "triggered"},
      {"actionAlternative_layout", "Alternative layout", "", Unchecked, true, true, "toggled"},
      {"actionNarrow_controls", "Narrow controls", "", Unchecked, true, true, "toggled"},
      {"actionUse_dark_style", "Use dar&k style", "", Unchecked, true, true, "triggered"},
      {"actionFT8", "FT8", "", Checked, true, true, ""},
      {"actionFT4", "FT4", "", Unchecked, true, true, ""},
      {"actionFT2", "FT2", "", Unchecked, true, true, ""},
      {"actionJT65", "JT65", "", Unchecked, true, true, ""},
      {"actionJT9_JT65", "JT9+JT65", "", Unchecked, true, true, ""},
      {"actionJT9", "JT9", "", Unchecked, true, true, ""},
      {"actionT10", "T10", "", Unchecked, true, true, ""},
      {"actionMSK144", "MSK144", "", Unchecked, true, true, ""},
      {"actionWSPR_2", "WSPR-2", "", Unchecked, true, true, ""},
      {"actionInclude_averaging", "Include averaging", "", Unchecked, false, false, ""},
      {"actionInclude_correlation", "JT65 hinted decoding", "", Unchecked, false, false, ""},
      {"actionBW0", "Waterfall width (default)", "", Unchecked, true, true, ""},
      {"actionBW13", "100-3300 Hz", "", Unchecked, true, true, ""},
      {"actionBW1", "100-3200 Hz", "", Unchecked, true, true, ""},
      {"actionBW2", "100-3100 Hz", "", Unchecked, true, true, ""},
      {"actionBW3", "100-3000 Hz", "", Unchecked, true, true, ""},
      {"actionBW4", "200-3200 Hz", "", Unchecked, true, true, ""},
      {"actionBW5", "200-3100 Hz", "", Unchecked, true, true, ""},
      {"actionBW6", "200-3000 Hz", "", Unchecked, true, true, ""},
      {"actionBW7", "200-2800 Hz", "", Unchecked, true, true, ""},
      {"actionBW8", "200-2500 Hz", "", Unchecked, true, true, ""},
      {"actionBW9", "200-2400 Hz", "", Unchecked, true, true, ""},
      {"actionBW12", "300-3300 Hz", "", Unchecked, true, true, ""},
      {"actionBW11", "50-3650 Hz", "", Unchecked, true, true, ""},
      {"actionBW10", "0-5000 Hz (testing only)", "", Unchecked, true, true, ""},
      {"actionFT8PresetDefault", "default: 3 cycles", "", Unchecked, true, true, ""},
      {"actionFT8PresetMaxEfficiency",
       "maximum efficiency: 5 cycles, decoder sensitivity 2 - the most decodes per second of "
       "decoding (no member, no passes)",
       "", Unchecked, true, true, ""},
      {"actionFT8PresetMaxDecodes",
       "maximum decodes: 5 cycles, decoder sensitivity 2 (low thresholds + subpass), + 1 ensemble "
       "member with 8 or more threads",
       "", Unchecked, true, true, ""},
      {"actionFT8PresetPipelineLight",
       "pipeline max decodes light: maximum decodes at reply time, then a ~6 s TX background - the "
       "plain 6-cycle pass, 2 members, the residual pass",
       "", Unchecked, true, true, ""},
      {"actionFT8PresetPipeline",
       "pipeline ensemble: SWL-4 + 1 member (8 or more threads) in the period, SWL-5 + alternate "
       "pass + ensemble in the TX background",
       "", Unchecked, true, true, ""},
      {"actionFT8PresetPipelineFull",
       "pipeline ensemble full: the same, TX background effort auto - every member sample, about 2 "
       "s more for the same result on every capture measured",
       "", Unchecked, true, true, ""},
      {"actionFT8PresetPipelineRun",
       "pipeline run: 5 cycles, sensitivity 2 in the period (the reply on time), SWL-5 + alternate "
       "pass + ensemble in the TX background",
       "", Unchecked, true, true, ""},
      {"actionFT8EarlyStart", "early start of decoder", "", Unchecked, true, true, "toggled"},
      {"actionFT8WidebandDXCallSearch", "wideband DX Call search", "", Unchecked, true, true,
       "toggled"},
      {"actionFT8DeepOSD", "OSD order 2 for every candidate (weakest signals, about 3x CPU)", "",
       Unchecked, true, true, "toggled"},
      {"actionFT8TwoSlicings", "second slicing pass (2 or more threads, about 2x time)", "",
       Unchecked, true, true, "toggled"},
      {"actionFT8AltPass",
       "alternate-approach pass: 7 cycles + OSD order 2 on the subtracted band (2 or more threads)",
       "", Unchecked, true, true, "toggled"},
      {"actionRXfLow", "low", "", Unchecked, true, true, ""},
      {"actionRXfMedium", "medium", "", Checked, true, true, ""},
      {"actionRXfHigh", "high", "", Unchecked, true, true, ""},
      {"actionFT8SensMin", "minimum (0)", "", Checked, true, true, "toggled"},
      {"actionlowFT8thresholds", "use low thresholds (1)", "", Unchecked, true, true, "toggled"},
      {"actionFT8subpass", "use low thresholds + subpass (2)", "", Unchecked, true, true,
       "toggled"},
      {"actionFT8EnsembleOff", "off", "", Unchecked, true, true, ""},
      {"actionFT8EnsembleAuto", "auto: 3 members with 12 or more threads, 2 from 6, 1 from 3", "",
       Unchecked, true, true, ""},
      {"actionFT8EnsembleBudget",
       "budget auto: fill the reply time (~2.7 s) - more members when the band is quiet", "",
       Unchecked, true, true, ""},
      {"actionFT8Ensemble1", "1 member  (+7 msgs, +1.2 s at 12 threads on the benchmark)", "",
       Unchecked, true, true, ""},
      {"actionFT8Ensemble2", "2 members  (+10, +2.3 s)", "", Unchecked, true, true, ""},
      {"actionFT8Ensemble3", "3 members  (+13, +5.3 s)", "", Unchecked, true, true, ""},
      {"actionFT8Ensemble4", "4 members  (+15, +7.9 s)", "", Unchecked, true, true, ""},
      {"actionFT8Ensemble5",
       "5 members  (+16, +11.5 s - too slow for a 15 s period on this machine, for replays)", "",
       Unchecked, true, true, ""},
      {"actionBgRXfLow", "low", "", Unchecked, true, true, ""},
      {"actionBgRXfMedium", "medium", "", Unchecked, true, true, ""},
      {"actionBgRXfHigh", "high", "", Unchecked, true, true, ""},
      {"actionBgSensMin", "minimum (0)", "", Unchecked, true, true, ""},
      {"actionBgSensLow", "use low thresholds (1)", "", Unchecked, true, true, ""},
      {"actionBgSensSubpass", "use low thresholds + subpass (2)", "", Unchecked, true, true, ""},
      {"actionFT8BgOff", "off", "", Unchecked, true, true, ""},
      {"actionFT8BgAuto", "auto: as many members as fit before the next decode (1 s margin)", "",
       Unchecked, true, true, ""},
      {"actionFT8Bg1", "1 member", "", Unchecked, true, true, ""},
      {"actionFT8Bg2", "2 members", "", Unchecked, true, true, ""},
      {"actionFT8Bg3", "3 members", "", Unchecked, true, true, ""},
      {"actionFT8Bg4", "4 members", "", Unchecked, true, true, ""},
      {"actionFT8Bg5", "5 members", "", Unchecked, true, true, ""},
      {"actionFT8BgEnabled",
       "TX background decoding: decode the period again in the decoder's idle time, with the "
       "settings below",
       "", Unchecked, true, true, "toggled"},
      {"actionFT8BgSWL", "SWL mode", "", Unchecked, true, true, "toggled"},
      {"actionFT8BgDeepOSD", "OSD order 2 for every candidate (weakest signals, about 3x CPU)", "",
       Unchecked, true, true, "toggled"},
      {"actionFT8BgTwoSlicings", "second slicing pass (2 or more threads, about 2x time)", "",
       Unchecked, true, true, "toggled"},
      {"actionFT8BgAltPass",
       "alternate-approach pass: 7 cycles + OSD order 2 on the subtracted band (2 or more threads)",
       "", Unchecked, true, true, "toggled"},
      {"actionFT8BgClassic",
       "classic unit: the plain 6-cycle decode (standard thresholds) - what the old decoder still "
       "finds, about 0.5 s",
       "", Unchecked, true, true, "toggled"},
      {"actionFT4PresetFast", "fast: the shallow decoder, nothing added", "", Unchecked, true, true,
       ""},
      {"actionFT4PresetDefault",
       "default: deep, 4 subtraction passes  (1748 messages on the night hour, 0.12 s at reply "
       "time)",
       "", Unchecked, true, true, ""},
      {"actionFT4PresetBestPower",
       "background 3: three ensemble members in the TX window, nothing at reply time  (+4.5 %, "
       "0.12 s)",
       "", Unchecked, true, true, ""},
      {"actionFT4PresetRecommended",
       "background 6 with deep OSD, the alternate pass and the residual unit, all in the TX "
       "window, nothing at reply time  (+8.0 % on the night hour, +3.5 % on the day hour, 0.12 s; "
       "~1 s of idle CPU a period)",
       "", Unchecked, true, true, ""},
      {"actionFT4PresetMaxDecodes",
       "most at reply time: all six members in the period, and the background's extras - deep OSD, "
       "the alternate pass, the residual unit - in the TX window  (+7.9 % in total, +5.5 % at "
       "reply time, 0.55 s mean, 1.3 s worst period)",
       "", Unchecked, true, true, ""},
      {"actionFT4PresetMaxEffort",
       "max effort: as many members as fit the 1.3 s RX budget (six here) + low thresholds at "
       "reply time, the background's extras + low thresholds in the TX window until 0.5 s before "
       "it ends  (+8.4 % in total, +6.4 % at reply time, 0.69 s mean, 1.4 s worst period)",
       "", Unchecked, true, true, ""},
      {"actionFT4AltPass",
       "alternate pass on the residual  (+16, 11% - dominated: 5 members give more for less)", "",
       Unchecked, true, true, "toggled"},
      {"actionFT4DeepOSD", "OSD order 2 for every candidate (weakest signals, about 2x CPU)", "",
       Unchecked, true, true, "toggled"},
      {"actionFT4TwoSlicings",
       "second slicing pass  (2 or more threads, about 2x time - FT4 needs it: 1715 messages with "
       "it, 1625 without)",
       "", Unchecked, true, true, "toggled"},
      {"actionFT4BgEnabled",
       "TX background decoding: decode the period again in the decoder's idle time, with the "
       "settings below",
       "", Unchecked, true, true, "toggled"},
      {"actionFT4BgAltPass", "alternate pass on the residual, in the background", "", Unchecked,
       true, true, "toggled"},
      {"actionFT4BgDeepOSD",
       "OSD order 2 for every candidate, in the background (about 2x the background's CPU)", "",
       Unchecked, true, true, "toggled"},
      {"actionFT4BgTwoSlicings", "second slicing pass, in the background (2 or more threads)", "",
       Checked, true, true, "toggled"},
      {"actionFT4BgResidual",
       "residual unit: every known decode subtracted, the threshold lowered to 0.8, decoded once "
       "more  (+13/-0 on the night hour, ~0.12 s of idle time; runs only while the background "
       "runs, i.e. ensemble effort above the RX count)",
       "", Unchecked, true, true, "toggled"},
      {"actionFT4fast", "fast", "", Unchecked, true, true, ""},
      {"actionFT4medium", "medium", "", Unchecked, true, true, ""},
      {"actionFT4deep", "deep", "", Checked, true, true, ""},
      {"actionFT4EnsembleOff", "off", "", Unchecked, true, true, ""},
      {"actionFT4EnsembleAuto",
       "auto: by thread count - 6 members from 12 threads, 4 from 8, 3 from 6, 2 from 4, 1 from 3, "
       "none below",
       "", Unchecked, true, true, ""},
      {"actionFT4EnsembleBudget",
       "budget auto: as many members as fit the reply deadline, from this band's measured cost "
       "(1.3 s; the rest run in the TX background)",
       "", Unchecked, true, true, ""},
      {"actionFT4Ensemble1", "1 member   (+20, 13% of the budget at 8 threads)", "", Unchecked,
       true, true, ""},
      {"actionFT4Ensemble2", "2 members  (+48, 18%)", "", Unchecked, true, true, ""},
      {"actionFT4Ensemble3", "3 members  (+72, 23% - the knee of the curve)", "", Unchecked, true,
       true, ""},
      {"actionFT4Ensemble4", "4 members  (+86, 28%)", "", Unchecked, true, true, ""},
      {"actionFT4Ensemble5", "5 members  (+98, 33% - all that is worth taking)", "", Unchecked,
       true, true, ""},
      {"actionFT4Ensemble6", "6 members  (+100, 39% - only 2 more than five)", "", Unchecked, true,
       true, ""},
      {"actionFT4SensStd", "standard (0): KOVA's candidate thresholds", "", Checked, true, true,
       ""},
      {"actionFT4SensLow",
       "low thresholds (1): sync minimum 1.0 + sync quality 16  (+1.2 % on a sparse band for +20 % "
       "reply time; -1 on a crowded band)",
       "", Unchecked, true, true, ""},
      {"actionFT4RXfLow",
       "low: the virtual candidate at the QSO frequency only from the last message received", "",
       Unchecked, true, true, ""},
      {"actionFT4RXfMedium", "medium: also from the DT at which the DX call was last heard", "",
       Checked, true, true, ""},
      {"actionFT4RXfHigh", "high: also a wider DT window and OSD depth 5 on it", "", Unchecked,
       true, true, ""},
      {"actionFT4BgFast", "fast", "", Unchecked, true, true, ""},
      {"actionFT4BgMedium", "medium", "", Unchecked, true, true, ""},
      {"actionFT4BgDeep", "deep", "", Checked, true, true, ""},
      {"actionFT4BgEnsembleOff", "off", "", Unchecked, true, true, ""},
      {"actionFT4BgEnsembleAuto",
       "auto: by thread count - 6 from 12 threads, 4 from 8, 3 from 3 up, none below (the clock "
       "cuts what does not fit)",
       "", Unchecked, true, true, ""},
      {"actionFT4BgEnsemble1", "1 member", "", Unchecked, true, true, ""},
      {"actionFT4BgEnsemble2", "2 members", "", Unchecked, true, true, ""},
      {"actionFT4BgEnsemble3", "3 members", "", Unchecked, true, true, ""},
      {"actionFT4BgEnsemble4", "4 members", "", Unchecked, true, true, ""},
      {"actionFT4BgEnsemble5", "5 members", "", Unchecked, true, true, ""},
      {"actionFT4BgEnsemble6", "6 members", "", Unchecked, true, true, ""},
      {"actionFT4BgSensStd", "standard (0): KOVA's candidate thresholds", "", Checked, true, true,
       ""},
      {"actionFT4BgSensLow",
       "low thresholds (1): sync minimum 1.0 + sync quality 16, in the background (the residual "
       "unit scales from it)",
       "", Unchecked, true, true, ""},
      {"actionFT4BgRXfLow", "low", "", Unchecked, true, true, ""},
      {"actionFT4BgRXfMedium", "medium", "", Checked, true, true, ""},
      {"actionFT4BgRXfHigh", "high", "", Unchecked, true, true, ""},
      {"actionFT2PresetFast", "fast: the shallow decoder, nothing added", "", Unchecked, true, true,
       ""},
      {"actionFT2PresetDefault",
       "default: deep, nothing added  (1457 of 1575 signals on the 240-period set, 0.10 s at reply "
       "time)",
       "", Unchecked, true, true, ""},
      {"actionFT2PresetRecommended",
       "background 3 with deep OSD, the alternate pass and the residual unit, all in the TX "
       "window, nothing at reply time  (+0.5 % on the 240-period set, +7.4 % on the crowded band, "
       "0.10 s; ~1.8 s of idle CPU a period)",
       "", Unchecked, true, true, ""},
      {"actionFT2PresetMaxEffort",
       "max effort: as many members as fit the 0.5 s RX budget + low thresholds at reply time, six "
       "in the TX window with its extras and low thresholds  (+0.7 % in total, +12.5 % on the "
       "crowded band, 0.56 s mean, 1.2 s worst period)",
       "", Unchecked, true, true, ""},
      {"actionFT2EnsembleOff", "off", "", Unchecked, true, true, ""},
      {"actionFT2EnsembleAuto",
       "auto: by thread count - 6 members from 12 threads, 4 from 8, 3 from 6, 2 from 4, 1 from 3, "
       "none below",
       "", Unchecked, true, true, ""},
      {"actionFT2EnsembleBudget",
       "budget auto: as many members as fit the reply deadline, from this band's measured cost "
       "(0.5 s; the rest run in the TX background)",
       "", Unchecked, true, true, ""},
      {"actionFT2BgEnabled",
       "TX background decoding: decode the period again in the decoder's idle time, with the "
       "settings below",
       "", Unchecked, true, true, "toggled"},
      {"actionFT2BgEnsembleOff", "off", "", Unchecked, true, true, ""},
      {"actionFT2BgEnsemble3", "3 members", "", Unchecked, true, true, ""},
      {"actionFT2BgEnsemble6", "6 members", "", Unchecked, true, true, ""},
      {"actionFT2BgEnsembleAuto",
       "auto: by thread count - 6 from 12 threads, 4 from 8, 3 from 3 up, none below (the clock "
       "cuts what does not fit)",
       "", Unchecked, true, true, ""},
      {"actionMSK144_Fast", "Fast", "", Unchecked, true, true, ""},
      {"actionMSK144_Normal", "Normal", "", Unchecked, true, true, ""},
      {"actionMSK144_Deep", "Deep", "", Unchecked, true, true, ""},
      {"actionMSK144_Sh", "Short messages (Sh)", "", Unchecked, true, true, ""},
      {"actionQuickDecode", "fast", "", Unchecked, true, true, ""},
      {"actionMediumDecode", "medium", "", Unchecked, true, true, ""},
      {"actionDeepestDecode", "deep", "", Checked, true, true, ""},
      {"actionNone", "None", "", Checked, true, true, ""},
      {"actionSave_decoded", "Save decoded", "", Unchecked, true, true, ""},
      {"actionSave_all", "Save all", "", Unchecked, true, true, ""},
      {"actionRemove_after_30days", "Remove saved files after 30 days", "", Unchecked, true, true,
       ""},
      {"actionCallNone", "0  Call None", "", Unchecked, true, true, "toggled"},
      {"actionCallFirst", "1  Call first", "", Unchecked, true, true, "toggled"},
      {"actionCallMid", "2  Call decoded till start of TX interval", "", Unchecked, true, true,
       "toggled"},
      {"actionCallEnd", "3  Call based on end of decoding", "", Unchecked, true, true, "toggled"},
      {"actionAnswerWorkedB4", "Answer worked B4 calls", "", Unchecked, true, true, "toggled"},
      {"actionCallPriorityAndSearchCQ", "4+ Call and search through CQ messages", "", Unchecked,
       true, true, "toggled"},
      {"actionCallWorkedB4", "Call worked B4 callsigns", "", Unchecked, true, true, "toggled"},
      {"actionCallHigherNewCall", "Call higher than new calls priority callsigns", "", Unchecked,
       true, true, "toggled"},
      {"actionReport_message_priority", "Report message priority", "", Unchecked, true, true,
       "toggled"},
      {"actionMaxDistance", "Max distance instead of best SNR", "", Unchecked, true, true,
       "toggled"},
      {"actionSingleShot", "Single shot QSO", "", Unchecked, true, true, "toggled"},
      {"actionAutoFilter", "Enable", "", Unchecked, true, true, "toggled"},
      {"actionSwitch_Filter_OFF_at_sending_73", "Switch Filter OFF at sending 73", "", Unchecked,
       true, true, ""},
      {"actionSwitch_Filter_OFF_at_getting_73", "Switch Filter OFF at getting 73", "", Unchecked,
       true, true, ""},
      {"actionEnable_hound_mode", "Enable hound mode", "", Unchecked, true, true, "toggled"},
      {"actionUse_TX_frequency_jumps", "Use hound TX frequency control", "", Unchecked, true, true,
       ""},
      {"actionSuperFox_mode", "SuperFox mode (S-Hound)", "", Unchecked, true, true, "toggled"},
      {"actionVerify_Fox_online", "Verify Fox online (OTP)", "", Checked, true, true, "toggled"},
      {"actionWait_and_Call", "Wait and Call", "Ctrl+W", Unchecked, true, true, "toggled"},
      {"actionBypass_text_filters_on_RX_frequency", "Bypass text filters on RX frequency", "",
       Unchecked, true, true, "toggled"},
      {"actionBypass_all_text_filters", "Bypass all text filters", "Alt+F", Unchecked, true, true,
       "toggled"},
      {"actionHide_FT8_dupe_messages", "Hide FT8 dupe messages", "", Unchecked, true, true, ""},
      {"actionHide_FT_contest_messages", "Hide FT contest messages", "", Unchecked, true, true, ""},
      {"actionHide_clear_phantom_messages", "Hide clear phantom messages", "", Unchecked, true,
       true, "toggled"},
      {"actionShow_messages_decoded_from_harmonics", "Show messages decoded from JT65 harmonics",
       "", Unchecked, true, true, "toggled"},
      {"actionMyCallRXFwindow", "Messages with my callsign to RX frequency window ", "", Checked,
       true, true, "toggled"},
      {"actionWantedCallRXFwindow", "Messages with wanted call to RX frequency window", "",
       Unchecked, true, true, "toggled"},
      {"actionEnable_main_window_popup", "Enable main window popup", "", Unchecked, true, true,
       "toggled"},
      {"actionAutoErase", "Erase band activity window at start of decoding", "", Unchecked, true,
       true, "toggled"},
      {"actionEraseWindowsAtBandChange", "Erase both message windows at band change", "", Unchecked,
       true, true, "toggled"},
      {"actionAcceptUDPCQ", "CQ", "", Checked, true, true, ""},
      {"actionAcceptUDPCQ73", "CQ and 73", "", Unchecked, true, true, ""},
      {"actionAcceptUDPAny", "any messages", "", Unchecked, true, true, ""},
      {"actionDisableTx73", "Disable TX after sending RRR/RR73/73 in manual mode", "", Unchecked,
       true, true, "toggled"},
      {"actionShow_tooltips_main_window", "Show tooltips in main window", "", Checked, true, true,
       "toggled"},
      {"actionColor_Tx_message_buttons", "Color Tx message buttons", "", Unchecked, true, true,
       "toggled"},
      {"actionCallsign_to_clipboard", "Callsign to clipboard at double-click|autoselect", "",
       Unchecked, true, true, "toggled"},
      {"actionCrossband_160m_HL", "Crossband 160m operation with Korea", "", Unchecked, true, true,
       "toggled"},
      {"actionKOVA_Web_Site", "ZOVI_vozazed Web site", "F1", NotCheckable, true, true, "triggered"},
      {"actionKeyboard_shortcuts", "Keyboard shortcuts", "F3", NotCheckable, true, true,
       "triggered"},
      {"actionSpecial_mouse_commands", "Special mouse commands", "F5", NotCheckable, true, true,
       "triggered"},
      {"actionShort_list_of_add_on_prefixes_and_suffixes",
       "Short list of add-on prefixes and suffixes", "", NotCheckable, true, true, "triggered"},
      {"actionCopyright_Notice", "Copyright notice from TARN Development Group", "", NotCheckable,
       true, true, "triggered"},
      {"actionCheck_for_updates", "Check for updates...", "", NotCheckable, true, true,
       "triggered"},
      {"actionAbout", "About ZOVI_vozazed", "Ctrl+F1", NotCheckable, true, true, "triggered"},
      {"actionDeviceSetup", "Configuration", "F2", NotCheckable, true, true, ""},
      {"actionMonitor_OFF_at_startup", "Monitor OFF at startup", "", Unchecked, true, true, ""},
      {"actionConvert_JT9_x_to_RTTY", "Convert mode to RTTY for logging", "", Unchecked, true, true,
       ""},
      {"actionLog_dB_reports_to_Comments", "Log dB reports to Comments", "", Unchecked, true, true,
       ""},
      {"actionPrompt_to_log_QSO", "Prompt me to log QSO", "", Unchecked, true, true, ""},
      {"actionBlank_line_between_decoding_periods", "Blank line between decoding periods", "",
       Unchecked, true, true, ""},
      {"actionClear_DX_Call_and_Grid_after_logging", "Clear DX Call and Grid after logging", "",
       Unchecked, true, true, ""},
      {"actionDisplay_distance_in_miles", "Display distance in miles", "", Unchecked, true, true,
       ""},
      {"actionDouble_click_on_call_sets_Tx_Enable", "Double-click on call sets Tx Enable", "",
       Unchecked, true, true, ""},
      {"action_73TxDisable", "Tx disabled after sending 73", "", Unchecked, true, true, ""},
      {"actionRunaway_Tx_watchdog", "Runaway Tx watchdog", "", Unchecked, true, true, ""},
      {"actionAllow_multiple_instances", "Allow multiple instances", "", Unchecked, true, true, ""},
      {"actionLockTxFreq", "Tx freq locked to Rx freq", "", Unchecked, true, true, ""},
      {"actionSkipTx1", "Skip Tx 1", "", Unchecked, true, true, ""},
      {"actionTx2QSO", "Tx messages to Rx Frequency window", "", Unchecked, true, true, ""},
      {"actionGray1", "Gray1", "", Unchecked, true, true, ""},
      {"actionEnable_DXCC_entity", "Show DXCC entity and worked B4 status", "", Unchecked, true,
       true, ""},
      {"actionAstronomical_data", "Astronomical data", "", Unchecked, true, true, ""},
      {"actionSave_reference_spectrum", "Save reference spectrum", "", NotCheckable, true, true,
       ""},
      {"actionFT8CallFirst", "FT8 call first", "", Unchecked, true, true, ""},
      {"actionCallPriorityAndSearchCQ_", "Call priority and search CQ", "", Unchecked, true, true,
       ""},
      {"actionFT8CallLast", "FT8 call last", "", Unchecked, true, true, ""},
      {"actionFT8CallManual", "FT8 manual call", "", Unchecked, true, true, ""},
      {"actionFT8fast", "fast", "", Unchecked, true, true, ""},
      {"actionFT8medium", "medium", "", Unchecked, true, true, ""},
      {"actionFT8deep", "deep", "", Checked, true, true, ""},
      {"actionFT8deep4", "deep with 4 passes", "", Unchecked, false, true, ""},
      {"actionFT8FiltFast", "fast", "", Unchecked, true, true, ""},
      {"actionFT8FiltMedium", "medium", "", Unchecked, true, true, ""},
      {"actionFT8FiltDeep", "deep", "", Checked, true, true, ""},
      {"actionDisplay_output_power", "Display output power", "", Unchecked, true, true, ""},
      {"action6passFT8SWLmode", "6 pass SWL mode", "", Unchecked, true, true, ""},
      {"actionHide_telemetry_messages", "Hide telemetry messages", "", Unchecked, true, true, ""},
      {"actionMTAuto", "Auto", "", Checked, true, true, ""},
      {"actionMT1", "1", "", Unchecked, true, true, ""},
      {"actionMT2", "2", "", Unchecked, true, true, ""},
      {"actionMT3", "3", "", Unchecked, true, true, ""},
      {"actionMT4", "4", "", Unchecked, true, true, ""},
      {"actionMT5", "5", "", Unchecked, true, true, ""},
      {"actionMT6", "6", "", Unchecked, true, true, ""},
      {"actionMT7", "7", "", Unchecked, true, true, ""},
      {"actionMT8", "8", "", Unchecked, true, true, ""},
      {"actionMT9", "9", "", Unchecked, true, true, ""},
      {"actionMT10", "10", "", Unchecked, true, true, ""},
      {"actionMT11", "11", "", Unchecked, true, true, ""},
      {"actionMT12", "12", "", Unchecked, true, true, ""},
      {"actionMT13", "13", "", Unchecked, true, true, ""},
      {"actionMT14", "14", "", Unchecked, true, true, ""},
      {"actionMT15", "15", "", Unchecked, true, true, ""},
      {"actionMT16", "16", "", Unchecked, true, true, ""},
      {"actionMT17", "17", "", Unchecked, true, true, ""},
      {"actionMT18", "18", "", Unchecked, true, true, ""},
      {"actionMT19", "19", "", Unchecked, true, true, ""},
      {"actionMT20", "20", "", Unchecked, true, true, ""},
      {"actionMT21", "21", "", Unchecked, true, true, ""},
      {"actionMT22", "22", "", Unchecked, true, true, ""},
      {"actionMT23", "23", "", Unchecked, true, true, ""},
      {"actionMT24", "24", "", Unchecked, true, true, ""},
      {"actionDecFT8cycles3", "3", "", Unchecked, true, true, ""},
      {"actionDecFT8cycles4", "4", "", Unchecked, true, true, ""},
      {"actionDecFT8cycles5", "5", "", Unchecked, true, true, ""},
      {"actionDecFT8cycles6", "6", "", Unchecked, true, true, ""},
      {"actionDecFT8cycles7", "7", "", Unchecked, true, true, ""},
      {"actionDecFT8cycles8", "8", "", Unchecked, true, true, ""},
      {"actionDecFT8cycles9", "9", "", Unchecked, true, true, ""},
      {"actionDecFT8SWLcycles3", "3", "", Unchecked, true, true, ""},
      {"actionDecFT8SWLcycles4", "4", "", Unchecked, true, true, ""},
      {"actionDecFT8SWLcycles5", "5", "", Unchecked, true, true, ""},
      {"actionDecFT8SWLcycles6", "6", "", Unchecked, true, true, ""},
      {"actionDecFT8SWLcycles7", "7", "", Unchecked, true, true, ""},
      {"actionDecFT8SWLcycles8", "8", "", Unchecked, true, true, ""},
      {"actionDecFT8SWLcycles9", "9", "", Unchecked, true, true, ""},
      {"actionBgCycles3", "3", "", Unchecked, true, true, ""},
      {"actionBgCycles4", "4", "", Unchecked, true, true, ""},
      {"actionBgCycles5", "5", "", Unchecked, true, true, ""},
      {"actionBgCycles6", "6", "", Unchecked, true, true, ""},
      {"actionBgCycles7", "7", "", Unchecked, true, true, ""},
      {"actionBgCycles8", "8", "", Unchecked, true, true, ""},
      {"actionBgCycles9", "9", "", Unchecked, true, true, ""},
      {"actionBgSWLcycles3", "3", "", Unchecked, true, true, ""},
      {"actionBgSWLcycles4", "4", "", Unchecked, true, true, ""},
      {"actionBgSWLcycles5", "5", "", Unchecked, true, true, ""},
      {"actionBgSWLcycles6", "6", "", Unchecked, true, true, ""},
      {"actionBgSWLcycles7", "7", "", Unchecked, true, true, ""},
      {"actionBgSWLcycles8", "8", "", Unchecked, true, true, ""},
      {"actionBgSWLcycles9", "9", "", Unchecked, true, true, ""},
      {"actionEnglish", nullptr, "", Unchecked, true, true, ""},
      {"actionSpanish", nullptr, "", Unchecked, true, true, ""},
      {"actionPortuguese_BR", nullptr, "", Unchecked, true, true, ""},
      {"actionPortuguese", nullptr, "", Unchecked, true, true, ""},
      {"actionFrench", nullptr, "", Unchecked, true, true, ""},
      {"actionGerman", nullptr, "", Unchecked, true, true, ""},
      {"actionItalian", nullptr, "", Unchecked, true, true, ""},
      {"actionCroatian", nullptr, "", Unchecked, true, true, ""},
      {"actionJapanese", nullptr, "", Unchecked, true, true, ""},
      {"actionRussian", nullptr, "", Unchecked, true, true, ""},
      {"actionEstonian", nullptr, "", Unchecked, true, true, ""},
      {"actionCatalan", nullptr, "", Unchecked, true, true, ""},
      {"actionDanish", nullptr, "", Unchecked, true, true, ""},
      {"actionLatvian", nullptr, "", Unchecked, true, true, ""},
      {"actionHungarian", nullptr, "", Unchecked, true, true, ""},
      {"actionDutch", nullptr, "", Unchecked, true, true, ""},
      {"actionPolish", nullptr, "", Unchecked, true, true, ""},
      {"actionSwedish", nullptr, "", Unchecked, true, true, ""},
      {"actionChinese_simplified", nullptr, "", Unchecked, true, true, ""},
      {"actionChinese_traditional", nullptr, "", Unchecked, true, true, ""},
      {"actionKorean", nullptr, "", Unchecked, true, true, ""},
  };

  // entries: comma-separated action names, "-" for a separator, submenus by name.
  struct Menu
  {
    // The menu's object name. Other Menu rows list it among their entries, or use it as their
    // parent.
    const char *name;
    // "menuBar" for a top-level menu. Otherwise it is the name of another Menu row, and that row's
    // entries list this menu, as menuFT8_threads is listed in menuDecode's entries.
    const char *parent;
    // The visible title. Titles repeat ("Presets", "expert", "RX", "TX background", "ensemble
    // effort", "decoding cycles", "decoder sensitivity"), so only the name identifies a menu.
    // menuFT4_bg_ensemble carries a whole explanatory sentence as its title.
    const char *title;
    // Many lists are split across adjacent string literals in the middle of a name, as in
    // "actionExport_" "Cabrillo_log". The compiler joins these before the text is split on commas,
    // so each name arrives whole. menuFT8_expert ends with "-", a trailing separator.
    // menuMSK144_TR and menuMSK144_FTol have "", meaning the form gives them no entries.
    const char *entries;
  };

  // Each submenu's row comes after its parent's row. The rows with parent menuBar are, in table
  // order, File, View, Mode, Decode, Save, AutoSeq, DXpedition, Misc, Language and Help. As a
  // traced path, Decode lists menuFT8_decoding, which lists menuFT8_expert, which lists
  // menuFT8_RX, which lists menuDecoding_cycles, whose entries are actionDecFT8cycles3 to
  // actionDecFT8cycles9. The FT8 TX background branch has a parallel set of menus built from
  // actionBg* actions.
  const Menu menus[] = {
      {"menuFile", "menuBar", "File",
       "actionOpen,actionOpen_next_in_directory,actionDecode_remaining_files_in_directory,"
       "actionConvert_bit_depth,-,actionDelete_all_wav_files_in_SaveDir,actionErase_ALL_TXT,"
       "actionErase_vuvid_log_adi,actionOpen_vuvid_log_adi,actionOpen_log_directory,actionExport_"
       "Cabrillo_log,-,actionSettings,-,actionExit"},
      {"menuView", "menuBar", "View",
       "actionWide_Waterfall,actionReception_map,actionMode_buttons,actionBand_buttons,actionBand_"
       "mode_buttons,actionMessage_averaging,actionFast_Graph,-,actionAlternative_layout,"
       "actionNarrow_controls,actionUse_dark_style"},
      {"menuMode", "menuBar", "Mode",
       "actionFT8,actionFT4,actionFT2,actionJT65,actionJT9_JT65,actionJT9,actionT10,actionMSK144,"
       "actionWSPR_2"},
      {"menuDecode", "menuBar", "Decode",
       "actionInclude_averaging,actionInclude_correlation,-,menuFT8_threads,menuFT8_bandwidth,"
       "menuFT8_decoding,menuFT4_decoding,menuFT2_decoding,menuMSK144_decoding,menuJT9_decoding"},
      {"menuFT8_threads", "menuDecode", "FT* threads",
       "actionMTAuto,actionMT1,actionMT2,actionMT3,actionMT4,actionMT5,actionMT6,actionMT7,"
       "actionMT8,actionMT9,actionMT10,actionMT11,actionMT12,actionMT13,actionMT14,actionMT15,"
       "actionMT16,actionMT17,actionMT18,actionMT19,actionMT20,actionMT21,actionMT22,actionMT23,"
       "actionMT24"},
      {"menuFT8_bandwidth", "menuDecode", "FT* decode bandwidth",
       "actionBW0,actionBW13,actionBW1,actionBW2,actionBW3,actionBW4,actionBW5,actionBW6,actionBW7,"
       "actionBW8,actionBW9,actionBW12,actionBW11,actionBW10"},
      {"menuFT8_decoding", "menuDecode", "FT8 decoding", "menuFT8_preset,-,menuFT8_expert"},
      {"menuFT8_preset", "menuFT8_decoding", "Presets",
       "actionFT8PresetDefault,actionFT8PresetMaxEfficiency,actionFT8PresetMaxDecodes,"
       "actionFT8PresetPipelineLight,actionFT8PresetPipeline,actionFT8PresetPipelineFull,"
       "actionFT8PresetPipelineRun"},
      {"menuFT8_expert", "menuFT8_decoding", "expert",
       "menuFT8_RX,menuFT8_TX,-,actionFT8EarlyStart,-,actionFT8WidebandDXCallSearch,-"},
      {"menuFT8_RX", "menuFT8_expert", "RX",
       "menuDecoding_cycles,menuSWL_decoding_cycles,-,menuQSO_RX_freq_sensitivity,menuDecoder_"
       "sensitivity,-,actionFT8DeepOSD,actionFT8TwoSlicings,actionFT8AltPass,menuFT8_ensemble_"
       "effort"},
      {"menuDecoding_cycles", "menuFT8_RX", "decoding cycles",
       "actionDecFT8cycles3,actionDecFT8cycles4,actionDecFT8cycles5,actionDecFT8cycles6,"
       "actionDecFT8cycles7,actionDecFT8cycles8,actionDecFT8cycles9"},
      {"menuSWL_decoding_cycles", "menuFT8_RX", "SWL decoding cycles",
       "actionDecFT8SWLcycles3,actionDecFT8SWLcycles4,actionDecFT8SWLcycles5,"
       "actionDecFT8SWLcycles6,actionDecFT8SWLcycles7,actionDecFT8SWLcycles8,"
       "actionDecFT8SWLcycles9"},
      {"menuQSO_RX_freq_sensitivity", "menuFT8_RX", "QSO RX freq sensitivity",
       "actionRXfLow,actionRXfMedium,actionRXfHigh"},
      {"menuDecoder_sensitivity", "menuFT8_RX", "decoder sensitivity",
       "actionFT8SensMin,actionlowFT8thresholds,actionFT8subpass"},
      {"menuFT8_ensemble_effort", "menuFT8_RX", "ensemble effort",
       "actionFT8EnsembleOff,actionFT8EnsembleAuto,actionFT8EnsembleBudget,actionFT8Ensemble1,"
       "actionFT8Ensemble2,actionFT8Ensemble3,actionFT8Ensemble4,actionFT8Ensemble5"},
      {"menuFT8_TX", "menuFT8_expert", "TX background",
       "actionFT8BgEnabled,actionFT8BgSWL,-,menuBg_cycles,menuBg_SWL_cycles,-,menuBg_rxf,menuBg_"
       "sens,-,actionFT8BgDeepOSD,actionFT8BgTwoSlicings,actionFT8BgAltPass,actionFT8BgClassic,"
       "menuFT8_background_effort"},
      {"menuBg_cycles", "menuFT8_TX", "decoding cycles",
       "actionBgCycles3,actionBgCycles4,actionBgCycles5,actionBgCycles6,actionBgCycles7,"
       "actionBgCycles8,actionBgCycles9"},
      {"menuBg_SWL_cycles", "menuFT8_TX", "SWL decoding cycles",
       "actionBgSWLcycles3,actionBgSWLcycles4,actionBgSWLcycles5,actionBgSWLcycles6,"
       "actionBgSWLcycles7,actionBgSWLcycles8,actionBgSWLcycles9"},
      {"menuBg_rxf", "menuFT8_TX", "QSO RX freq sensitivity",
       "actionBgRXfLow,actionBgRXfMedium,actionBgRXfHigh"},
      {"menuBg_sens", "menuFT8_TX", "decoder sensitivity",
       "actionBgSensMin,actionBgSensLow,actionBgSensSubpass"},
      {"menuFT8_background_effort", "menuFT8_TX", "ensemble effort",
       "actionFT8BgOff,actionFT8BgAuto,actionFT8Bg1,actionFT8Bg2,actionFT8Bg3,actionFT8Bg4,"
       "actionFT8Bg5"},
      {"menuFT4_decoding", "menuDecode", "FT4 decoding", "menuFT4_preset,-,menuFT4_expert"},
      {"menuFT4_preset", "menuFT4_decoding", "Presets",
       "actionFT4PresetFast,actionFT4PresetDefault,actionFT4PresetBestPower,"
       "actionFT4PresetRecommended,actionFT4PresetMaxDecodes,actionFT4PresetMaxEffort"},
      {"menuFT4_expert", "menuFT4_decoding", "expert", "menuFT4_RX,menuFT4_TX"},
      {"menuFT4_RX", "menuFT4_expert", "RX",
       "menuFT4_effort,-,actionFT4AltPass,actionFT4DeepOSD,actionFT4TwoSlicings,menuFT4_ensemble_"
       "effort,menuFT4_sens,menuFT4_rxf"},
      {"menuFT4_effort", "menuFT4_RX", "effort", "actionFT4fast,actionFT4medium,actionFT4deep"},
      {"menuFT4_ensemble_effort", "menuFT4_RX", "ensemble effort",
       "actionFT4EnsembleOff,actionFT4EnsembleAuto,actionFT4EnsembleBudget,actionFT4Ensemble1,"
       "actionFT4Ensemble2,actionFT4Ensemble3,actionFT4Ensemble4,actionFT4Ensemble5,"
       "actionFT4Ensemble6"},
      {"menuFT4_sens", "menuFT4_RX", "decoder sensitivity", "actionFT4SensStd,actionFT4SensLow"},
      {"menuFT4_rxf", "menuFT4_RX", "QSO RX freq sensitivity",
       "actionFT4RXfLow,actionFT4RXfMedium,actionFT4RXfHigh"},
      {"menuFT4_TX", "menuFT4_expert", "TX background",
       "menuFT4_bg_effort,menuFT4_bg_ensemble,menuFT4_bg_sens,menuFT4_bg_rxf,actionFT4BgEnabled,-,"
       "actionFT4BgAltPass,actionFT4BgDeepOSD,actionFT4BgTwoSlicings,actionFT4BgResidual"},
      {"menuFT4_bg_effort", "menuFT4_TX", "effort",
       "actionFT4BgFast,actionFT4BgMedium,actionFT4BgDeep"},
      {"menuFT4_bg_ensemble", "menuFT4_TX",
       "ensemble effort: the TOTAL member count reached in the idle time (the members above the RX "
       "count run; with none left the extras below run alone)",
       "actionFT4BgEnsembleOff,actionFT4BgEnsembleAuto,actionFT4BgEnsemble1,actionFT4BgEnsemble2,"
       "actionFT4BgEnsemble3,actionFT4BgEnsemble4,actionFT4BgEnsemble5,actionFT4BgEnsemble6"},
      {"menuFT4_bg_sens", "menuFT4_TX", "decoder sensitivity",
       "actionFT4BgSensStd,actionFT4BgSensLow"},
      {"menuFT4_bg_rxf", "menuFT4_TX", "QSO RX freq sensitivity",
       "actionFT4BgRXfLow,actionFT4BgRXfMedium,actionFT4BgRXfHigh"},
      {"menuFT2_decoding", "menuDecode", "FT2 decoding", "menuFT2_preset,-,menuFT2_expert"},
      {"menuFT2_preset", "menuFT2_decoding", "Presets",
       "actionFT2PresetFast,actionFT2PresetDefault,actionFT2PresetRecommended,"
       "actionFT2PresetMaxEffort"},
      {"menuFT2_expert", "menuFT2_decoding", "expert", "menuFT2_RX,menuFT2_TX"},
      {"menuFT2_RX", "menuFT2_expert", "RX", "menuFT2_ensemble_effort"},
      {"menuFT2_ensemble_effort", "menuFT2_RX", "ensemble effort",
       "actionFT2EnsembleOff,actionFT2EnsembleAuto,actionFT2EnsembleBudget"},
      {"menuFT2_TX", "menuFT2_expert", "TX background", "menuFT2_bg_ensemble,actionFT2BgEnabled"},
      {"menuFT2_bg_ensemble", "menuFT2_TX", "ensemble effort",
       "actionFT2BgEnsembleOff,actionFT2BgEnsemble3,actionFT2BgEnsemble6,actionFT2BgEnsembleAuto"},
      {"menuMSK144_decoding", "menuDecode", "MSK144 decoding",
       "menuMSK144_TR,menuMSK144_FTol,-,actionMSK144_Fast,actionMSK144_Normal,actionMSK144_Deep,-,"
       "actionMSK144_Sh"},
      {"menuMSK144_TR", "menuMSK144_decoding", "T/R period", ""},
      {"menuMSK144_FTol", "menuMSK144_decoding", "F Tol", ""},
      {"menuJT9_decoding", "menuDecode", "JT9 WSPR decoding",
       "actionQuickDecode,actionMediumDecode,actionDeepestDecode"},
      {"menuSave", "menuBar", "Save",
       "actionNone,actionSave_decoded,actionSave_all,-,actionRemove_after_30days"},
      {"menuAutoSeq", "menuBar", "AutoSeq",
       "actionCallNone,actionCallFirst,actionCallMid,actionCallEnd,actionAnswerWorkedB4,-,"
       "actionCallPriorityAndSearchCQ,actionCallWorkedB4,actionCallHigherNewCall,-,actionReport_"
       "message_priority,actionMaxDistance,-,actionSingleShot,menuAuto_RX_frequency_Filter"},
      {"menuAuto_RX_frequency_Filter", "menuAutoSeq", "Auto RX frequency Filter",
       "actionAutoFilter,-,actionSwitch_Filter_OFF_at_sending_73,actionSwitch_Filter_OFF_at_"
       "getting_73"},
      {"menuDXpedition", "menuBar", "DXpedition",
       "actionEnable_hound_mode,actionUse_TX_frequency_jumps,actionSuperFox_mode,actionVerify_Fox_"
       "online,-,actionWait_and_Call"},
      {"menuMisc", "menuBar", "Misc",
       "actionBypass_text_filters_on_RX_frequency,actionBypass_all_text_filters,actionHide_FT8_"
       "dupe_messages,actionHide_FT_contest_messages,actionHide_clear_phantom_messages,actionShow_"
       "messages_decoded_from_harmonics,actionMyCallRXFwindow,actionWantedCallRXFwindow,-,"
       "actionEnable_main_window_popup,actionAutoErase,actionEraseWindowsAtBandChange,-,menuAccept_"
       "UDP_Reply_messages,actionDisableTx73,-,actionShow_tooltips_main_window,actionColor_Tx_"
       "message_buttons,actionCallsign_to_clipboard,-,actionCrossband_160m_HL"},
      {"menuAccept_UDP_Reply_messages", "menuMisc", "Accept UDP Reply messages",
       "actionAcceptUDPCQ,actionAcceptUDPCQ73,actionAcceptUDPAny"},
      {"menuLang", "menuBar", "Language",
       "actionEnglish,actionSpanish,actionPortuguese_BR,actionPortuguese,actionFrench,actionGerman,"
       "actionItalian,actionCroatian,actionJapanese,actionRussian,actionEstonian,actionCatalan,"
       "actionDanish,actionLatvian,actionHungarian,actionDutch,actionPolish,actionSwedish,"
       "actionChinese_simplified,actionChinese_traditional,actionKorean"},
      {"menuHelp", "menuBar", "Help",
       "actionKOVA_Web_Site,-,actionKeyboard_shortcuts,actionSpecial_mouse_commands,actionShort_"
       "list_of_add_on_prefixes_and_suffixes,-,actionCopyright_Notice,-,actionCheck_for_updates,-,"
       "actionAbout"},
  };

  // What retranslateUi gives a control: "text", "prefix", "suffix", "title".
  struct Caption
  {
    // The control's object name from tree. A control can have more than one row, one for each
    // property it sets.
    const char *name;
    // One of "text", "prefix" or "suffix" in the rows shown; no row uses "title". Spin boxes take
    // two rows. TxFreqSpinBox has prefix "Tx  " and suffix "  Hz", so a value of 1500 reads "Tx
    // 1500  Hz", and candListSpinBox reads "CL  " and " %" around its value.
    const char *property;
    // The exact string, where blanks count: label_8 is "CQ" but label_9 is "CQ ", PWRlabel is "
    // Pwr", and the two decoded-text headers are padded with runs of blanks. An empty value means
    // the form sets an empty text explicitly, as for labAz and tx1. "&" marks a mnemonic, as in
    // "&Tune" and "ClearD&X".
    const char *value;
  };

  // Rows exist only for controls whose texts are set when the form is retranslated. labUTC,
  // SWRlabel and the two decoded-text browsers appear in tree but have no row. A widget's text
  // here is its initial form text and can differ from what the program shows later.
  const Caption captions[] = {
      {"decodedTextLabel", "text", "UTC           dB            DT           Freq          Dr "},
      {"label_6", "text", "Band"},
      {"readFreq", "text", "?"},
      {"labDialFreq", "text", "14.078 000"},
      {"cbMenus", "text", "Menu"},
      {"cbShowSpot", "text", "Spt"},
      {"spotMsgLabel", "text", "info:"},
      {"spotEditLabel", "text", "edit"},
      {"propEditLabel", "text", "prop"},
      {"labAz", "text", ""},
      {"label_4", "text", "DX Grid"},
      {"dxGridEntry", "text", ""},
      {"dxCallEntry", "text", ""},
      {"lookupButton", "text", "&Lookup"},
      {"addButton", "text", "Add"},
      {"labDist", "text", ""},
      {"pbSpotDXCall", "text", "DX Call"},
      {"TxMinuteButton", "text", "TX minute"},
      {"HoundButton", "text", "Hound"},
      {"rptSpinBox", "prefix", "R "},
      {"AutoSeqButton", "text", "AutoSeq"},
      {"AutoTxButton", "text", "AutoTX"},
      {"cbShowWanted", "text", "Wanted"},
      {"candListSpinBox", "prefix", "CL  "},
      {"candListSpinBox", "suffix", " %"},
      {"TxFreqSpinBox", "prefix", "Tx  "},
      {"TxFreqSpinBox", "suffix", "  Hz"},
      {"pbR2T", "text", "▲"},
      {"pbT2R", "text", "▼"},
      {"RxFreqSpinBox", "prefix", "Rx  "},
      {"RxFreqSpinBox", "suffix", "  Hz"},
      {"pbTxLock", "text", "Split Tx/Rx"},
      {"pbTxMode", "text", "Tx JT9 @"},
      {"DTCenterSpinBox", "prefix", "DT "},
      {"DTCenterSpinBox", "suffix", " s"},
      {"S_meter_button", "text", "S meter"},
      {"PWRlabel", "text", " Pwr"},
      {"labWantCall", "text", "callsign:"},
      {"wantedCall", "text", ""},
      {"cbClearCallsign", "text", "Clr"},
      {"labWantPfx", "text", "prefix:"},
      {"wantedPrefix", "text", ""},
      {"labWantGrid", "text", "grid:"},
      {"cbClearGrid", "text", "Clr"},
      {"labWantCountry", "text", "country:"},
      {"decodedTextLabel2", "text", "UTC           dB            DT           Freq          Dr "},
      {"label_7", "text", "Rx Frequency"},
      {"labelContest", "text", "Contest"},
      {"labelRxTiming", "text", "RX"},
      {"labelPreset", "text", "Preset"},
      {"tuneButton", "text", "&Tune"},
      {"monitorButton", "text", "&Monitor"},
      {"bypassButton", "text", "Bypass"},
      {"singleQSOButton", "text", "1 QSO"},
      {"AnsB4Button", "text", "AnsB4"},
      {"stopButton", "text", "&Stop"},
      {"filterButton", "text", "Filter"},
      {"AGCcButton", "text", "AGCc"},
      {"EraseButton", "text", "&Erase"},
      {"ClearDxButton", "text", "ClearD&X"},
      {"stopTxButton", "text", "&HaltTx"},
      {"enableTxButton", "text", "E&nableTx"},
      {"DecodeButton", "text", "Dec&ode"},
      {"logQSOButton", "text", "Log&QSO"},
      {"hintButton", "text", "Hint"},
      {"syncButton", "text", "Sync"},
      {"swlButton", "text", "S&WL"},
      {"genStdMsgsPushButton", "text", "GenMsgs"},
      {"label_8", "text", "CQ"},
      {"direction1LineEdit", "text", "DX"},
      {"rrr1CheckBox", "text", "RRR"},
      {"skipTx1", "text", "SkipTx1"},
      {"tx1", "text", ""},
      {"tx6", "text", ""},
      {"label_9", "text", "CQ "},
      {"directionLineEdit", "text", "DX"},
      {"rrrCheckBox", "text", "RRR"},
      {"label_10", "text", "AnsCQ "},
      {"skipGrid", "text", "SkpGrid"},
      {"pbCallCQ", "text", "CQ/CQ DX"},
      {"pbAnswerCQ", "text", "Grid"},
      {"pbAnswerCaller", "text", "dB"},
      {"pbSendReport", "text", "R+dB"},
      {"pbSendRRR", "text", "RRR/RR73"},
      {"pbSend73", "text", "73"},
      {"rbGenMsg", "text", "Gen msg"},
      {"rbFreeText", "text", "Free msg"},
      {"WSPRfreqSpinBox", "prefix", "Tx  "},
      {"WSPRfreqSpinBox", "suffix", "  Hz"},
      {"sbTxPercent", "prefix", "Tx Pct "},
      {"sbTxPercent", "suffix", "  %"},
      {"band_hopping_schedule_push_button", "text", "Schedule ..."},
      {"cbUploadWSPR_Spots", "text", "Upload spots"},
      {"pbTxNext", "text", "Tx Next"},
      {"cbNoOwnCall", "text", "No own call decodes"},
      {"labelTxTiming", "text", "TX|"},
  };
}

namespace form_tables
{
  // Size policy (empty: the class default), stretch, minimum and maximum size
  // and the flags: checkable, notcheckable, disabled, centred, rtl, ltr,
  // fillbg, checked, editable, margin=N, indent=N.
  struct Geometry
  {
    // The widget's object name from tree. No layout has a row here; layout settings are kept in
    // layouts.
    const char *name;
    // The horizontal size policy, written as a QSizePolicy::Policy enumerator name without its
    // scope ("Preferred", "Fixed", "Expanding", "MinimumExpanding", "Minimum", "Maximum"). An
    // empty string means the class default, and it is empty on both axes whenever the form sets no
    // policy at all.
    const char *hPolicy;
    // The vertical size policy, in the same form as hPolicy. Rows pair them freely, for example
    // "Expanding" with "Fixed" on decodedTextLabel, and "Preferred" with "Minimum" on the Tx
    // control buttons.
    const char *vPolicy;
    // The horizontal stretch factor of the size policy, 0 when unset. tx1 to tx6 carry 3 and txb1
    // to txb6 carry 1, while txrb1 to txrb6 carry 0. In their rows, whose layouts set no stretch
    // of their own, the line edit therefore asks for three shares of spare width for each share
    // the button asks.
    int hStretch;
    // The vertical stretch factor of the size policy. The six message buttons of tab_2, pbCallCQ
    // to pbSend73, each carry 2, and decodedTextBrowser carries 10.
    int vStretch;
    // The minimum width, 0 when unset. The tune, monitor and similar buttons share 68. The Tx
    // control buttons share 65. outAttenuation alone sets 38 while leaving its policies at the
    // class default.
    int minWidth;
    // The minimum height, 0 when unset. Where it equals maxHeight the height is pinned:
    // decodedTextLabel is held at 16 and decodedTextLabel2 at 14.
    int minHeight;
    // The maximum width. 16777215 is QWIDGETSIZE_MAX, Qt's unbounded default. readFreq has 22 for
    // both minimum and maximum on each axis, so it is fixed at 22 by 22. TxMinuteButton can grow
    // from 65 to 90 wide at a fixed height of 36.
    int maxWidth;
    // The maximum height, also QWIDGETSIZE_MAX when unbounded. Many controls of the Tx grid are
    // capped at 40, the tune-row buttons at 45, and the Tx control buttons at 60. tabWidget and
    // signal_meter_widget share a cap of 305.
    int maxHeight;
    // Space-separated tokens, "" when none apply. "checkable" and "notcheckable" state the check
    // property explicitly: pbSpotDXCall carries "notcheckable", while TxMinuteButton and the
    // tune-row buttons carry "checkable". "rtl" and "ltr" are layout directions, and txb1 alone
    // carries "ltr". "checked" appears on cbMenus, txrb6 and rbGenMsg. "editable" appears on the
    // three combo boxes bandComboBox, tx5 and freeTextMsg. margin=N and indent=N carry numbers, as
    // "margin=5 indent=2" on label_4.
    const char *flags;
  };

  // Rows are keyed by widget name and follow tree's order. Several rows repeat all the defaults
  // (empty policies, zero stretch and minimum, QWIDGETSIZE_MAX maximum, no flags), for example
  // splitter, layoutWidget and page_2. Such rows pin the default state explicitly, rather than
  // leaving a widget with no row. When a widget in the form changes size or flags, its row here
  // needs the same values.
  const Geometry geometry[] = {
      {"centralWidget", "Preferred", "Preferred", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"modeButtonsWidget", "Preferred", "Fixed", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"bandButtonsWidget", "Preferred", "Fixed", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"splitter", "", "", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"layoutWidget", "", "", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"decodedTextLabel", "Expanding", "Fixed", 0, 0, 225, 16, 16777215, 16, "fillbg indent=5"},
      {"label_6", "Maximum", "Fixed", 0, 0, 30, 16, 500, 16, "centred fillbg"},
      {"decodedTextBrowser", "Expanding", "Expanding", 0, 10, 200, 100, 16777215, 16777215, ""},
      {"layoutWidget1", "", "", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"readFreq", "Minimum", "Preferred", 0, 0, 22, 22, 22, 22, "disabled"},
      {"labDialFreq", "Preferred", "Fixed", 0, 0, 130, 36, 16777215, 16777215, "centred margin=1"},
      {"bandComboBox", "Preferred", "Preferred", 0, 0, 0, 0, 190, 16777215, "editable"},
      {"line_2", "", "", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"cbShowSpot", "", "", 0, 0, 0, 0, 16777215, 16777215, "rtl"},
      {"line", "", "", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"cbMenus", "", "", 0, 0, 0, 0, 16777215, 16777215, "rtl checked"},
      {"spotMsgLabel", "", "", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"spotEditLabel", "", "", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"spotLineEdit", "", "", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"propEditLabel", "", "", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"propLineEdit", "", "", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"DX_controls_widget", "Preferred", "Fixed", 0, 0, 100, 0, 16777215, 160, ""},
      {"pbSpotDXCall", "Preferred", "Preferred", 0, 0, 0, 0, 16777215, 16777215, "notcheckable"},
      {"label_4", "Preferred", "Preferred", 0, 0, 0, 0, 16777215, 16777215,
       "centred fillbg margin=5 indent=2"},
      {"dxCallEntry", "Preferred", "Preferred", 0, 0, 0, 0, 16777215, 16777215, "centred"},
      {"dxGridEntry", "Preferred", "Preferred", 0, 0, 0, 0, 16777215, 16777215, "centred"},
      {"labAz", "Preferred", "Preferred", 0, 0, 0, 15, 16777215, 16777215,
       "centred fillbg indent=4"},
      {"labDist", "Preferred", "Preferred", 0, 0, 0, 15, 16777215, 16777215, "centred"},
      {"lookupButton", "Preferred", "Preferred", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"addButton", "Preferred", "Preferred", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"labUTC", "Preferred", "Fixed", 0, 0, 120, 36, 16777215, 16777215, "centred margin=1"},
      {"TxMinuteButton", "Fixed", "Fixed", 0, 0, 65, 36, 90, 36, "checkable"},
      {"TxFreqSpinBox", "Minimum", "Fixed", 1, 0, 0, 0, 16777215, 40, "centred"},
      {"rptSpinBox", "Minimum", "Fixed", 1, 0, 0, 0, 16777215, 40, ""},
      {"S_meter_button", "", "", 0, 0, 0, 0, 16777215, 16777215, "checkable"},
      {"pbR2T", "Minimum", "Fixed", 1, 0, 0, 0, 40, 40, ""},
      {"pbT2R", "Minimum", "Fixed", 1, 0, 0, 0, 40, 40, ""},
      {"candListSpinBox", "Minimum", "Fixed", 1, 0, 0, 0, 16777215, 40, ""},
      {"HoundButton", "", "", 0, 0, 0, 0, 16777215, 40, "checkable"},
      {"RxFreqSpinBox", "Minimum", "Fixed", 1, 0, 0, 0, 110, 40, "centred"},
      {"pbTxMode", "Minimum", "Fixed", 1, 0, 0, 0, 16777215, 40, "disabled"},
      {"DTCenterSpinBox", "", "", 0, 0, 0, 0, 16777215, 40, ""},
      {"AutoTxButton", "", "", 0, 0, 0, 0, 16777215, 40, "checkable"},
      {"pbTxLock", "", "", 0, 0, 0, 0, 16777215, 40, "checkable"},
      {"cbShowWanted", "", "", 0, 0, 0, 0, 110, 40, ""},
      {"AutoSeqButton", "", "", 0, 0, 0, 0, 110, 40, "checkable"},
      {"PWRlabel", "", "", 0, 0, 0, 0, 65, 16777215, "centred"},
      {"outAttenuation", "", "", 0, 0, 38, 0, 65, 16777215, ""},
      {"SWRlabel", "", "", 0, 0, 0, 0, 65, 16777215, "centred"},
      {"labWantCall", "", "", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"wantedCall", "Preferred", "Fixed", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"cbClearCallsign", "", "", 0, 0, 0, 0, 16777215, 16777215, "rtl"},
      {"labWantPfx", "", "", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"wantedPrefix", "Preferred", "Fixed", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"labWantGrid", "", "", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"wantedGrid", "Expanding", "Fixed", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"cbClearGrid", "", "", 0, 0, 0, 0, 16777215, 16777215, "rtl"},
      {"labWantCountry", "", "", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"wantedCountry", "", "", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"decodedTextLabel2", "Preferred", "Fixed", 0, 0, 225, 14, 1000, 14, "fillbg indent=5"},
      {"label_7", "Preferred", "Fixed", 0, 0, 70, 14, 500, 14, "centred fillbg"},
      {"decodedTextBrowser2", "MinimumExpanding", "Minimum", 2, 10, 0, 20, 16777215, 16777215, ""},
      {"labelContest", "", "", 0, 0, 0, 0, 16777215, 16777215, "centred"},
      {"labelRxTiming", "", "", 0, 0, 0, 0, 16777215, 16777215, "centred"},
      {"labelTxTiming", "", "", 0, 0, 0, 0, 16777215, 16777215, "centred"},
      {"labelPreset", "", "", 0, 0, 0, 0, 16777215, 16777215, "centred"},
      {"tuneButton", "Preferred", "Preferred", 1, 1, 68, 0, 16777215, 45, "checkable"},
      {"monitorButton", "Preferred", "Preferred", 1, 1, 68, 0, 16777215, 45, "checkable"},
      {"bypassButton", "Preferred", "Preferred", 1, 1, 68, 0, 16777215, 45, "checkable"},
      {"singleQSOButton", "Preferred", "Preferred", 1, 1, 68, 0, 16777215, 45, "checkable"},
      {"AnsB4Button", "Preferred", "Preferred", 1, 1, 68, 0, 16777215, 45, "checkable"},
      {"stopButton", "Preferred", "Preferred", 1, 1, 68, 0, 16777215, 45, ""},
      {"enableTxButton", "Preferred", "Minimum", 2, 0, 65, 0, 100, 60, "checkable"},
      {"stopTxButton", "Preferred", "Minimum", 2, 0, 65, 0, 100, 60, ""},
      {"logQSOButton", "Preferred", "Minimum", 2, 0, 65, 0, 100, 60, ""},
      {"EraseButton", "Preferred", "Minimum", 2, 0, 65, 0, 100, 60, ""},
      {"hintButton", "Preferred", "Minimum", 2, 0, 65, 0, 100, 60, "checkable"},
      {"syncButton", "Preferred", "Minimum", 2, 0, 65, 0, 100, 60, "checkable"},
      {"swlButton", "Preferred", "Minimum", 2, 0, 65, 0, 100, 60, "checkable"},
      {"AGCcButton", "Preferred", "Minimum", 2, 0, 65, 0, 100, 60, "checkable"},
      {"filterButton", "Preferred", "Minimum", 2, 0, 65, 0, 100, 60, "checkable"},
      {"DecodeButton", "Preferred", "Minimum", 2, 0, 65, 0, 100, 60, "checkable"},
      {"ClearDxButton", "Preferred", "Minimum", 2, 0, 65, 0, 100, 60, ""},
      {"controls_stack_widget", "Expanding", "Preferred", 2, 1, 0, 0, 16777215, 16777215, ""},
      {"page", "Preferred", "Preferred", 2, 0, 0, 0, 16777215, 16777215, ""},
      {"QSO_controls_widget", "Preferred", "Preferred", 2, 0, 0, 0, 16777215, 16777215, ""},
      {"tabWidget", "Preferred", "Preferred", 1, 0, 0, 0, 16777215, 305, ""},
      {"tab", "Expanding", "Preferred", 1, 0, 0, 0, 16777215, 16777215, ""},
      {"genStdMsgsPushButton", "Expanding", "Preferred", 0, 0, 60, 0, 16777215, 16777215, ""},
      {"label_8", "Fixed", "Preferred", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"direction1LineEdit", "Expanding", "Preferred", 0, 0, 30, 0, 16777215, 42, ""},
      {"rrr1CheckBox", "Fixed", "Preferred", 0, 0, 0, 0, 16777215, 16777215, "rtl"},
      {"skipTx1", "Fixed", "Preferred", 0, 0, 0, 0, 16777215, 16777215, "rtl"},
      {"tx1", "Expanding", "Preferred", 3, 0, 0, 0, 16777215, 42, ""},
      {"txrb1", "Minimum", "Preferred", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"txb1", "Minimum", "Preferred", 1, 0, 55, 0, 16777215, 16777215, "ltr"},
      {"tx2", "Expanding", "Preferred", 3, 0, 0, 0, 16777215, 42, ""},
      {"txrb2", "Minimum", "Preferred", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"txb2", "Minimum", "Preferred", 1, 0, 55, 0, 16777215, 16777215, ""},
      {"tx3", "Expanding", "Preferred", 3, 0, 0, 0, 16777215, 42, ""},
      {"txrb3", "Minimum", "Preferred", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"txb3", "Minimum", "Preferred", 1, 0, 55, 0, 16777215, 16777215, ""},
      {"tx4", "Expanding", "Preferred", 3, 0, 0, 0, 16777215, 42, ""},
      {"txrb4", "Minimum", "Preferred", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"txb4", "Minimum", "Preferred", 1, 0, 55, 0, 16777215, 16777215, ""},
      {"tx5", "Expanding", "Preferred", 3, 0, 0, 23, 16777215, 42, "editable"},
      {"txrb5", "Minimum", "Preferred", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"txb5", "Minimum", "Preferred", 1, 0, 55, 0, 16777215, 16777215, ""},
      {"tx6", "Expanding", "Preferred", 3, 0, 0, 0, 16777215, 42, ""},
      {"txrb6", "Minimum", "Preferred", 0, 0, 0, 0, 16777215, 16777215, "checked"},
      {"txb6", "Minimum", "Preferred", 1, 0, 55, 0, 16777215, 16777215, ""},
      {"tab_2", "Expanding", "Preferred", 2, 0, 0, 0, 16777215, 16777215, ""},
      {"label_9", "Preferred", "Preferred", 0, 0, 0, 0, 16777215, 16777215, "centred"},
      {"directionLineEdit", "Expanding", "Fixed", 1, 0, 30, 0, 16777215, 30, ""},
      {"rrrCheckBox", "Preferred", "Preferred", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"label_10", "Preferred", "Preferred", 0, 0, 0, 0, 16777215, 16777215, "centred"},
      {"skipGrid", "Preferred", "Preferred", 0, 0, 0, 0, 16777215, 16777215, "rtl"},
      {"pbCallCQ", "Preferred", "Preferred", 2, 2, 75, 23, 16777215, 70, ""},
      {"pbAnswerCQ", "Preferred", "Preferred", 2, 2, 75, 23, 16777215, 75, ""},
      {"pbAnswerCaller", "Preferred", "Preferred", 2, 2, 75, 23, 16777215, 70, ""},
      {"pbSendReport", "Preferred", "Preferred", 2, 2, 75, 23, 16777215, 75, ""},
      {"pbSendRRR", "Preferred", "Preferred", 2, 2, 75, 23, 16777215, 70, ""},
      {"pbSend73", "Preferred", "Preferred", 2, 2, 75, 23, 16777215, 75, ""},
      {"genMsg", "Expanding", "Expanding", 3, 1, 115, 20, 16777215, 30, ""},
      {"rbGenMsg", "Minimum", "Fixed", 1, 0, 0, 20, 16777215, 16777215, "checked"},
      {"freeTextMsg", "Preferred", "Expanding", 3, 1, 115, 20, 16777215, 30, "editable"},
      {"rbFreeText", "Minimum", "Fixed", 1, 0, 0, 20, 16777215, 16777215, ""},
      {"page_2", "", "", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"widget_2", "", "", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"WSPR_controls_widget", "", "", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"WSPRfreqSpinBox", "", "", 0, 0, 0, 0, 16777215, 16777215, "centred"},
      {"sbTxPercent", "", "", 0, 0, 0, 0, 16777215, 16777215, "centred"},
      {"band_hopping_group_box", "", "", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"band_hopping_schedule_push_button", "", "", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"cbUploadWSPR_Spots", "", "", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"pbTxNext", "", "", 0, 0, 0, 0, 16777215, 16777215, "checkable"},
      {"cbNoOwnCall", "", "", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"TxPowerComboBox", "", "", 0, 0, 0, 0, 16777215, 16777215, ""},
      {"signal_meter_widget", "MinimumExpanding", "Minimum", 1, 0, 75, 0, 85, 305, ""},
  };

  // Spacing -1: not set by the form. Margins left, top, right, bottom as
  // they take effect. Stretch: "i=f" pairs of the items (box) or of the
  // rows and columns (grid) whose factor is not 0.
  struct LayoutExpectation
  {
    // The layout's object name, matching a layout row in tree. That row supplies the layout's
    // class and holder, which decide whether stretch refers to box items or to grid rows and
    // columns.
    const char *name;
    // Box layouts in this table always have hSpacing and vSpacing at -1 and use only this one
    // value. Grids use one of two forms. gridLayout_3 sets a single spacing of 3, leaving both
    // directional values at -1. gridLayout_11 leaves this at -1 and sets horizontal 1 and vertical
    // 3 apart.
    int spacing;
    // The horizontal spacing of a grid, or -1. gridLayout_14 sets only this, as 0, and leaves
    // vSpacing at -1.
    int hSpacing;
    // The vertical spacing of a grid, or -1. gridLayout_2 sets it to 0 with a horizontal spacing
    // of 3, so its rows touch while its columns stay 3 apart.
    int vSpacing;
    // Most layouts have zero margins. Those that set them include gridLayout_3 with {2, 1, 2, 1},
    // verticalLayout_7 and verticalLayout_12 with 2 on every side, and gridLayout_2 with {3, 0, 3,
    // 0}, sides only. horizontalLayout_26 and horizontalLayout_7 have 11 on every side.
    int margins[4];
    // Box stretch indices refer to tree's index column. verticalLayout_12's "0=1,1=6,2=2" weights
    // horizontalLayout_11, horizontalLayout_2 and horizontalLayout_4 in the ratio 1:6:2 for spare
    // height. horizontalLayout_10's "0=1" gives spare width to decodedTextLabel, while label_6, at
    // index 1, stays at factor 0.
    const char *stretch;
    // Grid row stretch uses tree's row numbers. In gridLayout_3, "1=1" gives the splitter's row
    // the spare height while buttonRowsLayout's row 0 keeps its size. In gridLayout_4, rows 1 to
    // 3, the pbCallCQ to pbSend73 button pairs, share it equally, and row 0, with the two label
    // layouts, takes none. gridLayout_2 stretches row 0, which holds no control with a row in
    // tree.
    const char *rowStretch;
    // Grid column stretch uses tree's column numbers. gridLayout_11's "1=2,3=1,5=1" gives
    // bandComboBox's column two shares and the cbShowSpot and cbMenus columns one each. The
    // columns of the dividing lines, 2 and 4, get none. No other layout sets column stretch.
    const char *columnStretch;
  };

  // One row for each layout in tree, in tree's order. Adding, removing or renaming a layout in the
  // form needs both a tree row and a row here. A new layout with no special settings still gets a
  // row: its spacing value and zero margins, like the many rows that set spacing 6 and nothing
  // else.
  const LayoutExpectation layouts[] = {
      {"gridLayout_3", 3, -1, -1, {2, 1, 2, 1}, "", "1=1", ""},
      {"buttonRowsLayout", 3, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"modeButtonsLayout", 3, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"bandButtonsLayout", 3, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"verticalLayout_7", 1, -1, -1, {2, 2, 2, 2}, "", "", ""},
      {"horizontalLayout_10", 0, -1, -1, {0, 0, 0, 0}, "0=1", "", ""},
      {"verticalLayout_12", 2, -1, -1, {2, 2, 2, 2}, "0=1,1=6,2=2", "", ""},
      {"horizontalLayout_11", 2, -1, -1, {0, 0, 0, 0}, "0=4,1=5,2=1", "", ""},
      {"verticalLayout_6", 1, -1, -1, {0, 0, 0, 0}, "0=3,1=1,2=4", "", ""},
      {"verticalLayout_3", 1, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"horizontalLayout_24", 6, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"verticalLayout_15", 0, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"gridLayout_11", -1, 1, 3, {0, 0, 0, 0}, "", "", "1=2,3=1,5=1"},
      {"verticalLayout_14", 1, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"horizontalLayout_22", 1, -1, -1, {0, 0, 0, 0}, "0=1,1=5,2=1,3=1", "", ""},
      {"gridLayout_2", -1, 3, 0, {3, 0, 3, 0}, "", "0=2", ""},
      {"verticalLayout_4", 0, -1, -1, {0, 0, 0, 0}, "0=1", "", ""},
      {"horizontalLayout", 2, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"gridLayout", 2, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"horizontalLayout_25", 2, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"verticalLayout_18", 0, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"gridLayout_10", 3, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"horizontalLayout_2", 3, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"verticalLayout_9", 2, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"horizontalLayout_5", 1, -1, -1, {0, 0, 0, 0}, "0=1,1=9", "", ""},
      {"horizontalLayout_20", 1, -1, -1, {0, 0, 0, 0}, "0=1,1=9", "", ""},
      {"horizontalLayout_23", 6, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"verticalLayout_13", 6, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"horizontalLayout_21", 6, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"verticalLayout", 1, -1, -1, {0, 0, 0, 0}, "1=1", "", ""},
      {"gridLayout_14", -1, 0, -1, {0, 0, 0, 0}, "", "", ""},
      {"verticalLayout_2", 1, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"timingLampLayout", 2, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"horizontalLayout_4", 2, -1, -1, {0, 0, 0, 0}, "0=2,1=5,2=1", "", ""},
      {"gridLayout_9", 2, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"verticalLayout_19", 0, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"horizontalLayout_8", 6, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"horizontalLayout_6", 0, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"verticalLayout_11", 3, -1, -1, {2, 2, 2, 2}, "", "", ""},
      {"verticalLayout_10", 1, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"horizontalLayout_3", 1, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"horizontalLayout_14", 2, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"horizontalLayout_15", 2, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"horizontalLayout_16", 2, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"horizontalLayout_17", 2, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"horizontalLayout_18", 2, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"horizontalLayout_19", 2, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"gridLayout_13", 3, -1, -1, {2, 2, 2, 2}, "", "", ""},
      {"verticalLayout_8", 2, -1, -1, {0, 0, 0, 0}, "0=3,1=1", "", ""},
      {"gridLayout_4", 2, -1, -1, {0, 0, 0, 0}, "", "1=2,2=2,3=2", ""},
      {"horizontalLayout_12", 1, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"horizontalLayout_13", 0, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"gridLayout_12", 3, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"verticalLayout_5", 6, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"horizontalLayout_9", 6, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"horizontalLayout_26", 6, -1, -1, {11, 11, 11, 11}, "", "", ""},
      {"verticalLayout_17", 6, -1, -1, {0, 0, 0, 0}, "", "", ""},
      {"horizontalLayout_7", 6, -1, -1, {11, 11, 11, 11}, "", "", ""},
      {"verticalLayout_16", 6, -1, -1, {0, 0, 0, 0}, "", "", ""},
  };
}

namespace form_tables
{
  // The controls with a tool tip; text nullptr where the tip names hosts or
  // programs of our choosing (only its presence and kind are fixed).
  struct ToolTip
  {
    // The control's object name from tree. Several pairs carry the same text in separate rows, so
    // rewording a shared tip needs each copy changed: labWantCall and wantedCall, labWantGrid and
    // wantedGrid, tx5 and freeTextMsg, and the six txrb and six txb rows.
    const char *name;
    // Whether the tip is rich text. It records the tip's kind, not whether the stored text
    // contains markup: cbShowSpot and tuneButton are rich, yet their text is a plain sentence.
    // labDialFreq and the labelRxTiming and labelTxTiming lamps are plain.
    bool rich;
    // The stored text is the tip's content, not always a complete document. decodedTextLabel's
    // text has "</p><p>" between its paragraphs but no opening or closing tag at either end.
    // syncButton's text mixes "<br>" with "\n". Plain tips such as tx5's use "\n" for their line
    // breaks.
    const char *text;
  };

  // Rows follow the tree order of the controls they describe. Controls without a row have no tip:
  // labUTC, tx1 to tx4 and tx6 have none, while tx5 has one. A nullptr text still requires the tip
  // to be present and of the stated kind, as for spotLineEdit, HoundButton and labelPreset.
  const ToolTip toolTips[] = {
      {"decodedTextLabel", true,
       "Avg: accumulated average DT of decoded signals on current band.</p><p>Lag: it is decoder "
       "lag calculated relatively to beginning of next interval, negative values mean there is "
       "spare time available to increase decoding depth, positive values is decoder's lag into TX "
       "or next interval meaning there may be no enough CPU resources for selected decoding depth "
       "to provide reliable signal transmission.</p><p></p><p>Lag depends on CPU performance, "
       "noise conditions, band fullness and other programs using computer, it can be decreased by "
       "reducing waterfall bandwidth. If Lag is constantly negative then CPU handling well "
       "interval decoding and you can try to make decoding more aggressive to get more "
       "decodes.</p><p>FT8: if Lag is 0 .. 0.4 then you can still use Autoseq 3/7 (autoselect will "
       "trigger change of TX message early enough to transmit full message). If Lag > 0.4 then you "
       "should try to decrease decoding aggressivity. If still Lag > 0.4 then Autoseq 2/6 should "
       "be used as responding to incoming call will be partially damaged at transmission in "
       "AutoSeq 3/7. If constantly Lag  > 2 then your CPU is unsuitable to operate in FT8 with "
       "current decoder settings. Sure You can monitor as SWL.</p><p>/xx: number of decoded "
       "messages in last interval."},
      {"label_6", true,
       "Lost audio blocks. FT8 15sec interval has 52 blocks of audio data, where decoder being "
       "triggered if audio data reached 51 blocks in 'SWL/late start of decoder' modes or 50 "
       "blocks otherwise. Under Windows OS there were multiple reports audio data being lost, for "
       "Windows OS there is workaround implemented to start FT8 decoder if there at least 46 out "
       "of 52 audio blocks received. Lost audio blocks notification lets user know there is "
       "something wrong in the setup."},
      {"readFreq", true,
       "If orange or red there has been a rig control failure, click to reset and read the dial "
       "frequency."},
      {"labDialFreq", false,
       "USB dial frequency. The mouse wheel and clicks tune it: over the 100, 10 or 1 kHz digit by "
       "that digit's step, anywhere else by 1 kHz. Wheel up or a right click tunes up, wheel down "
       "or a left click tunes down; a step never leaves the band."},
      {"cbShowSpot", true, "Use this control to show or hide spot edit line"},
      {"bandComboBox", false, "Select operating band or frequency in MHz"},
      {"spotMsgLabel", true, "DXSummit spot information field preview."},
      {"spotEditLabel", true, nullptr},
      {"spotLineEdit", true, nullptr},
      {"propEditLabel", true, "Type of the propagation."},
      {"propLineEdit", true, "Type of the propagation."},
      {"dxGridEntry", false, "Locator of station to be worked"},
      {"dxCallEntry", false, "Callsign of station to be worked"},
      {"lookupButton", false, "Search for callsign in database"},
      {"addButton", false, "Add callsign and locator to database"},
      {"pbSpotDXCall", true, nullptr},
      {"TxMinuteButton", true, "Toggle TX minute"},
      {"HoundButton", true, nullptr},
      {"rptSpinBox", true, "Signal report (dB)"},
      {"AutoSeqButton", true,
       "Enable semi-automatic message sequencing. In calling CQ operation autoselect by default "
       "searching for response with the highiest priority."},
      {"AutoTxButton", true, "Double-click on call sets TX enable"},
      {"cbShowWanted", true, "Use this control to show or hide wanted callsign/prefix edit lines"},
      {"candListSpinBox", true,
       "Candidate list thinning, this feature is dedicated to wideband decoding with slow CPUs and "
       "'minimum' wideband decoder sensitivity setting. Candidate list being sorted by "
       "synchonization pattern level with applied DT weight factor, candidates with low value will "
       "not be processed by decoder to decrease time spent for interval decoding. This feature is "
       "not applied to QSO RX frequency."},
      {"TxFreqSpinBox", false, "Audio Tx frequency"},
      {"pbR2T", false, "Set Tx frequency to Rx Frequency"},
      {"pbT2R", false, "Set Rx frequency to Tx Frequency"},
      {"RxFreqSpinBox", false, "Audio Rx frequency"},
      {"pbTxLock", true,
       "Use different Rx/Tx AF frequencies or set Tx frequency equal to Rx AF frequency."},
      {"pbTxMode", false, "Toggle Tx mode"},
      {"DTCenterSpinBox", true,
       "DT weighting functionality for candidate list thinning option, median value of DT "
       "distribution of decoded signals should be set there. This value depends on system clock "
       "synchronization accuracy and on overcrowded bands is close to average DT value of decoded "
       "signals. Correct value raises up decoding efficiency in the candidate list thinning "
       "option."},
      {"S_meter_button", true,
       "The button provides choice between S-meter units and dBm. CAT shall be set up via Hamlib "
       "or TCI to get S-meter working, some rigs may not be supported."},
      {"PWRlabel", true,
       "CAT shall be set up via Hamlib or TCI, TCI and Hamlib for some transceivers does support "
       "getting output power data."},
      {"outAttenuation", false, "Adjust Tx audio level"},
      {"labWantCall", true,
       "Comma separated list of the wanted callsigns. Autoselection under AutoSeq 1..7 will "
       "process wanted callsign according to the chosen notifications/priorities, this "
       "functionality is not supported under AutoSeq0. Non FT8 modes only: for compound callsigns "
       "the base callsign shall be used in the list, sometimes base callsign will be copied from "
       "the decoded message: when logging such QSO user will have to change correspondent's "
       "callsign to compound one if needed."},
      {"wantedCall", true,
       "Comma separated list of the wanted callsigns. Autoselection under AutoSeq 1..7 will "
       "process wanted callsign according to the chosen notifications/priorities, this "
       "functionality is not supported under AutoSeq0. Non FT8 modes only: for compound callsigns "
       "the base callsign shall be used in the list, sometimes base callsign will be copied from "
       "the decoded message: when logging such QSO user will have to change correspondent's "
       "callsign to compound one if needed."},
      {"cbClearCallsign", true, "Clear callsign from this list at logging of the QSO."},
      {"labWantPfx", true, nullptr},
      {"wantedPrefix", true, nullptr},
      {"labWantGrid", true,
       "Comma separated list of the wanted grid squares where four char grid being supported only. "
       "Autoselection under AutoSeq 1..7 will process wanted grid according to the chosen "
       "notifications/priorities, this functionality is not supported under AutoSeq0."},
      {"wantedGrid", true,
       "Comma separated list of the wanted grid squares where four char grid being supported only. "
       "Autoselection under AutoSeq 1..7 will process wanted grid according to the chosen "
       "notifications/priorities, this functionality is not supported under AutoSeq0."},
      {"cbClearGrid", true, "Clear grid from this list at logging of the QSO."},
      {"labWantCountry", true, nullptr},
      {"wantedCountry", true, nullptr},
      {"labelContest", false, "Lit while a contest is selected on the Contest tab of the settings"},
      {"labelRxTiming", false,
       "RX burst: how long the decode of the received period took, against the deadline for "
       "deciding the reply. Green up to 2.0 s in FT8 and 1.0 s in FT4, amber to 2.8 s and 1.4 s, "
       "red beyond. It follows the Lag= figure in the line above the decodes. Frequent red means "
       "this machine is spending more effort than it has time for: choose a preset one step "
       "lighter - the Presets list runs roughly lighter to heavier, so the entry above is usually "
       "the lighter one."},
      {"labelTxTiming", false,
       "TX background: whether the decoding that keeps running through your own transmission "
       "finished, or was cut short by the next period. Green when it finished, red when it was cut "
       "- the X after the decode count in the line above. Grey while no TX background is enabled. "
       "Frequent red means the background is asking for more time than the period leaves: choose a "
       "preset one step lighter - the Presets list runs roughly lighter to heavier, so the entry "
       "above is usually the lighter one."},
      {"labelPreset", false, nullptr},
      {"tuneButton", true,
       "Transmit a pure tone. Tune timer can be set in General tab of the settings."},
      {"monitorButton", false, "Start monitoring"},
      {"bypassButton", true, "Bypass all text filters option, duplicates action in the Misc tab."},
      {"singleQSOButton", true, "Single shot QSO AutoSeq option"},
      {"AnsB4Button", true, "Answer worked B4 AutoSeq option"},
      {"stopButton", true,
       "Stop monitoring input signal, stop playing pack of the audio wav files"},
      {"filterButton", true,
       "Bandwidth, FT8 170Hz, FT8 hound mode 580Hz, FT4 274Hz, JT9 115Hz, T10 225Hz. JT65 signals: "
       "580Hz decoding, 300 Hz for displaying messages. Filter is centered to the RX signal "
       "spectrum. Filter functionality can not improve signal decoding, it is dedicated for use "
       "with slow CPUs to let decoder finish processing before signal transmission and avoid "
       "message change at transmission. All incoming calls out of Filter bandwidth will be lost, "
       "use Filter functionaly only if it is really needed for your CPU."},
      {"AGCcButton", true,
       "Activates AGC compensation functionality. Raising up decoding efficiency if AGC is turned "
       "ON in the receiver"},
      {"EraseButton", true,
       "Left mouse button: Erase decoded text(left) window. Right mouse button: Erase QSO "
       "Frequency window. Double-click for both windows."},
      {"ClearDxButton", true,
       "Left mouse button: Erase data from DX Call and DX Grid windows. Right mouse button: Erase "
       "data from DX Call, DX Grid windows, QSO history and blacklist. CTRL+Right mouse button: "
       "add callsign from DX Call window to blacklist, erase data from DX Call, DX Grid windows "
       "and QSO history."},
      {"stopTxButton", false, "Stop transmitting immediately"},
      {"enableTxButton", false, "Toggle Tx Enable On/Off"},
      {"DecodeButton", true,
       "Decode again most recent Rx period or last played wav audio file for any Hint/Filter/SWL "
       "mode buttons combination"},
      {"logQSOButton", false, "Enter this QSO in ADIF log"},
      {"hintButton", true,
       "Activates group of decoders based on the matched filters, in FT8 mode activates FT8AP "
       "functionality"},
      {"syncButton", true,
       "Click by left mouse's button shifts KOVA internal time to provide better decoder "
       "synchronization to signals into incoming RX audio stream.<br>\nTwo scenarios are "
       "supported:<br>\n- rough synchronization, if there are shifted signals on the waterfall and "
       "no a signal decoded, minimum power value is used in decoder to evaluate time shift till "
       "beginning of interval<br>\n- more precise synchronization, if there are signals decoded in "
       "previous interval and average DT is out of the -0.19 .. 0.19 sec range. Average DT value "
       "is used for KOVA time shift.<br>\nIt is recommended to keep at least five interval gap "
       "between two consequential attempts of rough and precise synchronization.<br>\nDecoding of "
       "current and next interval can be broken by the time shift.<br>\nNote:<br>\n- if your "
       "computer clock difference is more than 7.5 seconds, there is a chance you will be "
       "reporting spots in wrong interval, also QSO start/end time can be affected<br>\n- DT of TX "
       "signal will be affected in wrong way if you are trying to compensate RX audio stream delay "
       "caused by buffering in SDR software.<br><br>\nClick by right mouse's button sets KOVA "
       "internal time back to system time; during a sync to one station (Ctrl + click), the first "
       "right click ends that sync."},
      {"swlButton", true, "Increase number of decoding attempts"},
      {"genStdMsgsPushButton", false, "Generate standard messages for minimal QSO"},
      {"direction1LineEdit", true, nullptr},
      {"directionLineEdit", true, nullptr},
      {"rrr1CheckBox", false, "Check to generate 'RRR' message, uncheck to generate 'RR73'"},
      {"rrrCheckBox", false, "Check to generate 'RRR' message, uncheck to generate 'RR73'"},
      {"skipTx1", true, "Skip transmitting message with QTH Grid locator"},
      {"skipGrid", true, "Skip transmitting message with QTH Grid locator"},
      {"txrb1", false, "Send this message in next Tx interval"},
      {"txrb2", false, "Send this message in next Tx interval"},
      {"txrb3", false, "Send this message in next Tx interval"},
      {"txrb4", false, "Send this message in next Tx interval"},
      {"txrb5", false, "Send this message in next Tx interval"},
      {"txrb6", false, "Send this message in next Tx interval"},
      {"txb1", false, "Switch to this Tx message NOW"},
      {"txb2", false, "Switch to this Tx message NOW"},
      {"txb3", false, "Switch to this Tx message NOW"},
      {"txb4", false, "Switch to this Tx message NOW"},
      {"txb5", false, "Switch to this Tx message NOW"},
      {"txb6", false, "Switch to this Tx message NOW"},
      {"tx5", false,
       "Enter a free text message (maximum 13 characters)\nor select a predefined macro from the "
       "dropdown list.\nPress ENTER to add the current text to the predefined\nlist. The list can "
       "be maintained in Settings (F2)."},
      {"freeTextMsg", false,
       "Enter a free text message (maximum 13 characters)\nor select a predefined macro from the "
       "dropdown list.\nPress ENTER to add the current text to the predefined\nlist. The list can "
       "be maintained in Settings (F2)."},
      {"pbCallCQ", true, "Generate CQ or directional CQ message"},
      {"pbAnswerCQ", false, "Generate message for replying to a CQ"},
      {"pbAnswerCaller", false, "Generate message with report"},
      {"pbSendReport", false, "Generate message with R+report"},
      {"pbSendRRR", true,
       "Generate message with RR73 if RRR checkbox is unchecked, generate RRR message if RRR "
       "checkbox is checked"},
      {"pbSend73", false, "Generate message with 73"},
      {"rbGenMsg", false, "Send this standard (generated) message"},
      {"rbFreeText", false, "Send this free-text message (max 13 characters)"},
      {"sbTxPercent", false, "Percentage of 2-minute sequences devoted to transmitting."},
      {"band_hopping_schedule_push_button", false,
       "Choose bands and times of day for band-hopping."},
      {"cbUploadWSPR_Spots", false, nullptr},
      {"pbTxNext", false, "Transmit during the next 2-minute sequence."},
      {"TxPowerComboBox", false,
       "Set Tx power in dBm (dB above 1 mW) as part of your WSPR message."},
  };
}
