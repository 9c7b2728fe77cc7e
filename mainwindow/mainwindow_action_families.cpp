// SPDX-License-Identifier: GPL-3.0-or-later
// The menus whose actions are choices of one value (a thread count, a number
// of cycles, an effort, a language ...) are families: each member carries the
// value it stands for as its data, and one handler per family reads it.

#include <initializer_list>
#include <utility>
#include <vector>

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QVariant>

#include "core/bands.h"
#include "core/translations.h"
#include "mainwindow/logging.h"
#include "mainwindow/mainwindow.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

namespace
{
  // A member: the form's object name and the value the action stands for.
  struct Member
  {
    QString name;
    QVariant value;
  };
  using Members = std::vector<Member>;

  // stem1 ... stemN standing for their numbers, as in actionMT1 to actionMT24.
  Members numbered(char const *stem, int first, int last, Members members = {})
  {
    for (int n = first; n <= last; ++n)
      members.push_back({QLatin1String(stem) + QString::number(n), n});
    return members;
  }

  // Names standing for consecutive values from first, in the menu's order.
  Members counted(std::initializer_list<char const *> names, int first = 1)
  {
    Members members;
    for (auto const *name : names)
      members.push_back({QLatin1String(name), first++});
    return members;
  }

  Members languages()
  {
    Members members;
    for (auto const &code : translations::menu_codes())
      members.push_back({QLatin1String(translations::action_name(code)), code});
    return members;
  }
}

void MainWindow::setupActionFamilies()
{
  using Chosen = void (MainWindow::*)(QAction *);
  using Common = window_settings::Common;
  // How a family's marks behave: one member always checked; at most one
  // (the checked member may be unchecked by a click); or left to its handler.
  enum Marks
  {
    one,
    at_most_one,
    by_handler
  };
  // A family whose choice only keeps its value names the record's field the
  // chosen member's value goes to, instead of a handler.
  struct Family
  {
    Members members;
    Chosen chosen;
    Marks marks {one};
    int Common::*field {nullptr};
  };
  Family const families[] = {
      // The Mode menu: the station's mode switching runs the chosen entry.
      {{{"actionFT8", "FT8"},
        {"actionFT4", "FT4"},
        {"actionFT2", "FT2"},
        {"actionJT65", "JT65"},
        {"actionJT9_JT65", "JT9+JT65"},
        {"actionJT9", "JT9"},
        {"actionT10", "T10"},
        {"actionMSK144", "MSK144"},
        {"actionWSPR_2", "WSPR-2"}},
       nullptr},
      {languages(), &MainWindow::languageChosen},
      {counted({"actionNone", "actionSave_decoded", "actionSave_all"}, 0),
       &MainWindow::saveModeChosen},
      {counted({"actionQuickDecode", "actionMediumDecode", "actionDeepestDecode"}), nullptr, one,
       &Common::ndepth},
      {numbered("actionMT", 1, 24, {{"actionMTAuto", 0}}), nullptr, one, &Common::ft8Threads},
      {counted({"actionFT8PresetDefault", "actionFT8PresetMaxEfficiency",
                "actionFT8PresetMaxDecodes", "actionFT8PresetPipelineLight",
                "actionFT8PresetPipeline", "actionFT8PresetPipelineFull",
                "actionFT8PresetPipelineRun"},
               0),
       &MainWindow::ft8PresetChosen, at_most_one},
      {numbered("actionDecFT8cycles", 3, 9), nullptr, one, &Common::nft8Cycles},
      {numbered("actionDecFT8SWLcycles", 3, 9), nullptr, one, &Common::nft8SwlCycles},
      {counted({"actionRXfLow", "actionRXfMedium", "actionRXfHigh"}), nullptr, one,
       &Common::nft8QsoRxfSensitivity},
      // Their handlers go by name, on the checked state.
      {counted({"actionFT8SensMin", "actionlowFT8thresholds", "actionFT8subpass"}, 0), nullptr},
      {numbered("actionFT8Ensemble", 1, 5,
                {{"actionFT8EnsembleOff", 0},
                 {"actionFT8EnsembleAuto", -1},
                 {"actionFT8EnsembleBudget", -2}}),
       nullptr, one, &Common::ft8EnsembleEffort},
      {numbered("actionBgCycles", 3, 9), &MainWindow::ft8BgCyclesChosen},
      {numbered("actionBgSWLcycles", 3, 9), &MainWindow::ft8BgSwlCyclesChosen},
      {counted({"actionBgRXfLow", "actionBgRXfMedium", "actionBgRXfHigh"}),
       &MainWindow::ft8BgRxfSensitivityChosen},
      {counted({"actionBgSensMin", "actionBgSensLow", "actionBgSensSubpass"}, 0),
       &MainWindow::ft8BgSensitivityChosen},
      {numbered("actionFT8Bg", 1, 5, {{"actionFT8BgOff", 0}, {"actionFT8BgAuto", -1}}),
       &MainWindow::ft8BgEnsembleChosen},
      {counted({"actionFT4PresetFast", "actionFT4PresetDefault", "actionFT4PresetBestPower",
                "actionFT4PresetRecommended", "actionFT4PresetMaxDecodes",
                "actionFT4PresetMaxEffort"},
               0),
       &MainWindow::ft4PresetChosen},
      {counted({"actionFT4fast", "actionFT4medium", "actionFT4deep"}), nullptr, one,
       &Common::nft4Depth},
      {numbered("actionFT4Ensemble", 1, 6,
                {{"actionFT4EnsembleOff", 0},
                 {"actionFT4EnsembleAuto", -1},
                 {"actionFT4EnsembleBudget", -2}}),
       nullptr, one, &Common::ft4EnsembleEffort},
      {counted({"actionFT4SensStd", "actionFT4SensLow"}, 0), nullptr, one, &Common::ft4Sensitivity},
      {counted({"actionFT4RXfLow", "actionFT4RXfMedium", "actionFT4RXfHigh"}),
       &MainWindow::ft4RxfSensitivityChosen},
      {counted({"actionFT4BgFast", "actionFT4BgMedium", "actionFT4BgDeep"}), nullptr, one,
       &Common::ft4BgDepth},
      {numbered("actionFT4BgEnsemble", 1, 6,
                {{"actionFT4BgEnsembleOff", 0}, {"actionFT4BgEnsembleAuto", -1}}),
       nullptr, one, &Common::ft4BgEnsemble},
      {counted({"actionFT4BgSensStd", "actionFT4BgSensLow"}, 0), nullptr, one,
       &Common::ft4BgSensitivity},
      {counted({"actionFT4BgRXfLow", "actionFT4BgRXfMedium", "actionFT4BgRXfHigh"}),
       &MainWindow::ft4BgRxfSensitivityChosen},
      {counted({"actionFT2PresetFast", "actionFT2PresetDefault", "actionFT2PresetRecommended",
                "actionFT2PresetMaxEffort"},
               0),
       &MainWindow::ft2PresetChosen},
      {{{"actionFT2EnsembleOff", 0},
        {"actionFT2EnsembleAuto", -1},
        {"actionFT2EnsembleBudget", -2}},
       nullptr,
       one,
       &Common::ft2Ensemble},
      {{{"actionFT2BgEnsembleOff", 0},
        {"actionFT2BgEnsemble3", 3},
        {"actionFT2BgEnsemble6", 6},
        {"actionFT2BgEnsembleAuto", -1}},
       nullptr,
       one,
       &Common::ft2BgEnsemble},
      // Their handlers go by name, on the checked state.
      {counted({"actionCallNone", "actionCallFirst", "actionCallMid", "actionCallEnd"}, 0),
       nullptr},
      // None or one of the two; the handler also keeps the automatic filter.
      {counted({"actionSwitch_Filter_OFF_at_sending_73", "actionSwitch_Filter_OFF_at_getting_73"}),
       &MainWindow::switchFilterOffChosen, by_handler},
      {counted({"actionAcceptUDPCQ", "actionAcceptUDPCQ73", "actionAcceptUDPAny"}), nullptr, one,
       &Common::acceptUdpReply},
  };
  for (auto const &family : families) {
    auto *group = new QActionGroup {this};
    switch (family.marks) {
    case one:
      group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
      break;
    case at_most_one:
      group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
      break;
    case by_handler:
      group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
      break;
    }
    for (auto const &member : family.members) {
      auto *action = findChild<QAction *>(member.name);
      if (!action) {
        qCWarning(lcMainWindow, "The form has no action \"%s\"", qPrintable(member.name));
        continue;
      }
      action->setData(member.value);
      group->addAction(action);
    }
    if (family.chosen)
      connect(group, &QActionGroup::triggered, this, family.chosen);
    if (auto const field = family.field)
      connect(group, &QActionGroup::triggered, this,
              [this, field](QAction *action) { m_common.*field = action->data().toInt(); });
  }
  bindOptions();
  if (m_stationWindow)
    setupMsk144Menus();
}

// The MSK144 T/R periods and frequency tolerances are entries the station
// window adds to its empty form menus; with the three depths they are three
// more families. A period is remembered for the band of the dial.
void MainWindow::setupMsk144Menus()
{
  auto const family = [this](QMenu *menu, QString const &caption,
                             std::initializer_list<int> values) {
    auto *group = new QActionGroup {this};
    for (int value : values) {
      auto *action = menu->addAction(caption.arg(value));
      action->setCheckable(true);
      action->setData(value);
      group->addAction(action);
    }
    return group;
  };
  auto *periods = family(ui->menuMSK144_TR, tr("%1 s"), {5, 10, 15, 30});
  connect(periods, &QActionGroup::triggered, this, [this](QAction *action) {
    int const seconds = action->data().toInt();
    if (seconds == m_msk144Period)
      return;
    m_msk144Period = seconds;
    mskPeriodOfBand(m_state.dialFrequency()) = seconds;
    if (m_msk && m_msk->inMode())
      mskApplyPeriod();
  });
  auto *tolerances = family(ui->menuMSK144_FTol, tr("%1 Hz"),
                            {20, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500});
  connect(tolerances, &QActionGroup::triggered, this,
          [this](QAction *action) { m_common.msk144FTol = action->data().toInt(); });
  auto *depths = new QActionGroup {this};
  int depth = 1;
  for (auto *action : {ui->actionMSK144_Fast, ui->actionMSK144_Normal, ui->actionMSK144_Deep}) {
    action->setData(depth++);
    depths->addAction(action);
  }
  connect(depths, &QActionGroup::triggered, this,
          [this](QAction *action) { m_common.msk144Depth = action->data().toInt(); });
  connect(ui->actionMSK144_Sh, &QAction::triggered, this, [this](bool on) {
    if (m_msk)
      m_msk->shSet(on);
  });
}

int &MainWindow::mskPeriodOfBand(quint64 dialHz)
{
  auto const band = m_config ? m_config->bands()->find(dialHz) : QString {};
  if (band == QLatin1String("2m"))
    return m_common.msk144TrPeriod2m;
  if (band == QLatin1String("6m") || band == QLatin1String("4m"))
    return m_common.msk144TrPeriod6m;
  return m_common.msk144TrPeriod;
}

void MainWindow::mskMenuMark()
{
  auto const mark = [](QList<QAction *> const &actions, int value) {
    for (auto *action : actions)
      if (action->data().toInt() == value)
        action->setChecked(true);
  };
  mark(ui->menuMSK144_TR->actions(), m_msk144Period);
  mark(ui->menuMSK144_FTol->actions(), m_common.msk144FTol);
  mark(ui->actionMSK144_Fast->actionGroup()->actions(), m_common.msk144Depth);
  ui->actionMSK144_Sh->setChecked(m_common.msk144ShMsgs);
}
