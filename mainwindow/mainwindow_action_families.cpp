// SPDX-License-Identifier: GPL-3.0-or-later
// The menus whose actions are choices of one value (a thread count, a number
// of cycles, an effort, a language ...) are families: each member carries the
// value it stands for as its data, and one handler per family reads it.

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QVariant>

#include "core/bands.h"
#include "core/translations.h"
#include "mainwindow/cycle/window_logging.h"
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

  // The Decode menu's entries on the form.
  DecodeMenus::View decode_menus_view(QMainWindow &window, Ui::MainWindow const &ui)
  {
    DecodeMenus::View view;
    view.menuBar = window.menuBar();
    view.labelPreset = ui.labelPreset;
    view.swlButton = ui.swlButton;
    view.menuFT8_preset = ui.menuFT8_preset;
    view.menuFT8_RX = ui.menuFT8_RX;
    view.menuFT8_TX = ui.menuFT8_TX;
    view.menuFT8_threads = ui.menuFT8_threads;
    view.menuFT4_preset = ui.menuFT4_preset;
    view.menuFT4_RX = ui.menuFT4_RX;
    view.menuFT4_TX = ui.menuFT4_TX;
    view.menuFT2_preset = ui.menuFT2_preset;
    view.menuFT2_RX = ui.menuFT2_RX;
    view.menuFT2_TX = ui.menuFT2_TX;
    view.menuMSK144_TR = ui.menuMSK144_TR;
    view.menuMSK144_FTol = ui.menuMSK144_FTol;
    view.actionDecFT8cycles3 = ui.actionDecFT8cycles3;
    view.actionDecFT8SWLcycles3 = ui.actionDecFT8SWLcycles3;
    view.actionFT8SensMin = ui.actionFT8SensMin;
    view.actionlowFT8thresholds = ui.actionlowFT8thresholds;
    view.actionFT8subpass = ui.actionFT8subpass;
    view.actionRXfLow = ui.actionRXfLow;
    view.actionFT8DeepOSD = ui.actionFT8DeepOSD;
    view.actionFT8TwoSlicings = ui.actionFT8TwoSlicings;
    view.actionFT8AltPass = ui.actionFT8AltPass;
    view.actionFT8EnsembleOff = ui.actionFT8EnsembleOff;
    view.actionFT8EarlyStart = ui.actionFT8EarlyStart;
    view.actionFT8WidebandDXCallSearch = ui.actionFT8WidebandDXCallSearch;
    view.actionFT8BgEnabled = ui.actionFT8BgEnabled;
    view.actionFT8BgSWL = ui.actionFT8BgSWL;
    view.actionBgCycles3 = ui.actionBgCycles3;
    view.actionBgSWLcycles3 = ui.actionBgSWLcycles3;
    view.actionBgRXfLow = ui.actionBgRXfLow;
    view.actionBgSensMin = ui.actionBgSensMin;
    view.actionFT8BgDeepOSD = ui.actionFT8BgDeepOSD;
    view.actionFT8BgTwoSlicings = ui.actionFT8BgTwoSlicings;
    view.actionFT8BgAltPass = ui.actionFT8BgAltPass;
    view.actionFT8BgClassic = ui.actionFT8BgClassic;
    view.actionFT8BgOff = ui.actionFT8BgOff;
    view.actionFT4fast = ui.actionFT4fast;
    view.actionFT4AltPass = ui.actionFT4AltPass;
    view.actionFT4DeepOSD = ui.actionFT4DeepOSD;
    view.actionFT4TwoSlicings = ui.actionFT4TwoSlicings;
    view.actionFT4EnsembleOff = ui.actionFT4EnsembleOff;
    view.actionFT4SensStd = ui.actionFT4SensStd;
    view.actionFT4RXfLow = ui.actionFT4RXfLow;
    view.actionFT4BgEnabled = ui.actionFT4BgEnabled;
    view.actionFT4BgFast = ui.actionFT4BgFast;
    view.actionFT4BgDeepOSD = ui.actionFT4BgDeepOSD;
    view.actionFT4BgAltPass = ui.actionFT4BgAltPass;
    view.actionFT4BgTwoSlicings = ui.actionFT4BgTwoSlicings;
    view.actionFT4BgResidual = ui.actionFT4BgResidual;
    view.actionFT4BgEnsembleOff = ui.actionFT4BgEnsembleOff;
    view.actionFT4BgSensStd = ui.actionFT4BgSensStd;
    view.actionFT4BgRXfLow = ui.actionFT4BgRXfLow;
    view.actionFT2EnsembleOff = ui.actionFT2EnsembleOff;
    view.actionFT2BgEnabled = ui.actionFT2BgEnabled;
    view.actionFT2BgEnsembleOff = ui.actionFT2BgEnsembleOff;
    view.actionFT8PresetDefault = ui.actionFT8PresetDefault;
    view.actionFT8PresetMaxEfficiency = ui.actionFT8PresetMaxEfficiency;
    view.actionFT8PresetMaxDecodes = ui.actionFT8PresetMaxDecodes;
    view.actionFT8PresetPipelineLight = ui.actionFT8PresetPipelineLight;
    view.actionFT8PresetPipeline = ui.actionFT8PresetPipeline;
    view.actionFT8PresetPipelineFull = ui.actionFT8PresetPipelineFull;
    view.actionFT8PresetPipelineRun = ui.actionFT8PresetPipelineRun;
    view.actionFT4PresetFast = ui.actionFT4PresetFast;
    view.actionFT4PresetBestPower = ui.actionFT4PresetBestPower;
    view.actionFT4PresetRecommended = ui.actionFT4PresetRecommended;
    view.actionFT4PresetMaxDecodes = ui.actionFT4PresetMaxDecodes;
    view.actionFT4PresetMaxEffort = ui.actionFT4PresetMaxEffort;
    view.actionFT2PresetFast = ui.actionFT2PresetFast;
    view.actionFT2PresetRecommended = ui.actionFT2PresetRecommended;
    view.actionFT2PresetMaxEffort = ui.actionFT2PresetMaxEffort;
    view.actionMSK144_Fast = ui.actionMSK144_Fast;
    view.actionMSK144_Normal = ui.actionMSK144_Normal;
    view.actionMSK144_Deep = ui.actionMSK144_Deep;
    view.actionMSK144_Sh = ui.actionMSK144_Sh;
    return view;
  }

  using Chosen = std::function<void(QAction *)>;
  using Common = window_settings::Common;

  // How a family's marks behave: one member always checked; at most one
  // (the checked member may be unchecked by a click); or left to its handler.
  enum Marks
  {
    one,
    at_most_one,
    by_handler
  };

  // A family whose choice keeps its value names the record's field the
  // chosen member's value goes to, with or without a handler.
  struct Family
  {
    Members members;
    Chosen chosen;
    Marks marks {one};
    int Common::*field {nullptr};
  };

  // The window's families; language and filterOff are the window's own
  // handlers of two of them, decode makes a handler of the Decode menu's.
  std::vector<Family>
  action_families(Chosen const &language, Chosen const &filterOff,
                  std::function<Chosen(void (DecodeMenus::*)(QAction *))> const &decode)
  {
    return {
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
        {languages(), language},
        // Its handler is the File menu's.
        {counted({"actionNone", "actionSave_decoded", "actionSave_all"}, 0), nullptr},
        {counted({"actionQuickDecode", "actionMediumDecode", "actionDeepestDecode"}), nullptr, one,
         &Common::ndepth},
        {numbered("actionMT", 1, 24, {{"actionMTAuto", 0}}), nullptr, one, &Common::ft8Threads},
        {counted({"actionFT8PresetDefault", "actionFT8PresetMaxEfficiency",
                  "actionFT8PresetMaxDecodes", "actionFT8PresetPipelineLight",
                  "actionFT8PresetPipeline", "actionFT8PresetPipelineFull",
                  "actionFT8PresetPipelineRun"},
                 0),
         decode(&DecodeMenus::ft8PresetChosen), at_most_one},
        {numbered("actionDecFT8cycles", 3, 9), nullptr, one, &Common::nft8Cycles},
        {numbered("actionDecFT8SWLcycles", 3, 9), nullptr, one, &Common::nft8SwlCycles},
        {counted({"actionRXfLow", "actionRXfMedium", "actionRXfHigh"}), nullptr, one,
         &Common::nft8QsoRxfSensitivity},
        // Their handlers are the Decode menu's, on the checked state.
        {counted({"actionFT8SensMin", "actionlowFT8thresholds", "actionFT8subpass"}, 0), nullptr},
        {numbered("actionFT8Ensemble", 1, 5,
                  {{"actionFT8EnsembleOff", 0},
                   {"actionFT8EnsembleAuto", -1},
                   {"actionFT8EnsembleBudget", -2}}),
         nullptr, one, &Common::ft8EnsembleEffort},
        // The FT8 background's: the record keeps the value, then the
        // background's entries follow the record.
        {numbered("actionBgCycles", 3, 9), decode(&DecodeMenus::ft8BackgroundChosen), one,
         &Common::nft8BgCycles},
        {numbered("actionBgSWLcycles", 3, 9), decode(&DecodeMenus::ft8BackgroundChosen), one,
         &Common::nft8BgSwlCycles},
        {counted({"actionBgRXfLow", "actionBgRXfMedium", "actionBgRXfHigh"}),
         decode(&DecodeMenus::ft8BackgroundChosen), one, &Common::nft8BgQsoRxfSensitivity},
        {counted({"actionBgSensMin", "actionBgSensLow", "actionBgSensSubpass"}, 0),
         decode(&DecodeMenus::ft8BackgroundChosen), one, &Common::ft8BgSensitivity},
        {numbered("actionFT8Bg", 1, 5, {{"actionFT8BgOff", 0}, {"actionFT8BgAuto", -1}}),
         decode(&DecodeMenus::ft8BackgroundChosen), one, &Common::ft8BgEnsembleEffort},
        {counted({"actionFT4PresetFast", "actionFT4PresetDefault", "actionFT4PresetBestPower",
                  "actionFT4PresetRecommended", "actionFT4PresetMaxDecodes",
                  "actionFT4PresetMaxEffort"},
                 0),
         decode(&DecodeMenus::ft4PresetChosen)},
        {counted({"actionFT4fast", "actionFT4medium", "actionFT4deep"}), nullptr, one,
         &Common::nft4Depth},
        {numbered("actionFT4Ensemble", 1, 6,
                  {{"actionFT4EnsembleOff", 0},
                   {"actionFT4EnsembleAuto", -1},
                   {"actionFT4EnsembleBudget", -2}}),
         nullptr, one, &Common::ft4EnsembleEffort},
        {counted({"actionFT4SensStd", "actionFT4SensLow"}, 0), nullptr, one,
         &Common::ft4Sensitivity},
        {counted({"actionFT4RXfLow", "actionFT4RXfMedium", "actionFT4RXfHigh"}),
         decode(&DecodeMenus::ft4RxfSensitivityChosen)},
        {counted({"actionFT4BgFast", "actionFT4BgMedium", "actionFT4BgDeep"}), nullptr, one,
         &Common::ft4BgDepth},
        {numbered("actionFT4BgEnsemble", 1, 6,
                  {{"actionFT4BgEnsembleOff", 0}, {"actionFT4BgEnsembleAuto", -1}}),
         nullptr, one, &Common::ft4BgEnsemble},
        {counted({"actionFT4BgSensStd", "actionFT4BgSensLow"}, 0), nullptr, one,
         &Common::ft4BgSensitivity},
        {counted({"actionFT4BgRXfLow", "actionFT4BgRXfMedium", "actionFT4BgRXfHigh"}),
         decode(&DecodeMenus::ft4BgRxfSensitivityChosen)},
        {counted({"actionFT2PresetFast", "actionFT2PresetDefault", "actionFT2PresetRecommended",
                  "actionFT2PresetMaxEffort"},
                 0),
         decode(&DecodeMenus::ft2PresetChosen)},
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
        {counted(
             {"actionSwitch_Filter_OFF_at_sending_73", "actionSwitch_Filter_OFF_at_getting_73"}),
         filterOff, by_handler},
        {counted({"actionAcceptUDPCQ", "actionAcceptUDPCQ73", "actionAcceptUDPAny"}), nullptr, one,
         &Common::acceptUdpReply},
    };
  }

  // The family's members found on the window's form, marked as the family
  // marks, carrying their values, and their choice wired to the family's
  // handler or field.
  void join_family(MainWindow &window, Family const &family, Common &common)
  {
    auto *group = new QActionGroup {&window};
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
      auto *action = window.findChild<QAction *>(member.name);
      if (!action) {
        qCWarning(lcMainWindow, "The form has no action \"%s\"", qPrintable(member.name));
        continue;
      }
      action->setData(member.value);
      group->addAction(action);
    }
    // The record takes the value before the handler runs, which may read it.
    if (auto const field = family.field)
      QObject::connect(group, &QActionGroup::triggered, &window, [&common, field](QAction *action) {
        common.*field = action->data().toInt();
      });
    if (family.chosen)
      QObject::connect(group, &QActionGroup::triggered, &window, family.chosen);
  }
}

void MainWindow::setupActionFamilies()
{
  // The Decode menu's own handlers: the families call on it.
  m_decodeMenus = std::make_unique<DecodeMenus>(*this, decode_menus_view(*this, *ui), m_common,
                                                m_state, m_config.get());
  // The decoder session comes later, and the menus are refreshed before it.
  connect(m_decodeMenus.get(), &DecodeMenus::optionsChanged, this, [this] {
    if (m_decoderSession)
      m_decoderSession->updateTimingLamps();
  });

  // A handler of the window's own, or one of the Decode menu's, which may
  // be gone while the window is taken down.
  auto const own = [this](void (MainWindow::*handler)(QAction *)) -> Chosen {
    return [this, handler](QAction *action) { (this->*handler)(action); };
  };
  auto const decode = [this](void (DecodeMenus::*handler)(QAction *)) -> Chosen {
    return [this, handler](QAction *action) {
      if (auto *menus = m_decodeMenus.get())
        (menus->*handler)(action);
    };
  };
  for (auto const &family : action_families(own(&MainWindow::languageChosen),
                                            own(&MainWindow::switchFilterOffChosen), decode))
    join_family(*this, family, m_common);
  bindOptions();
  if (m_stationWindow) {
    m_decodeMenus->setupMsk144Menus(
        [this](int seconds) {
          m_state.setMsk144Period(seconds);
          if (m_msk && m_msk->inMode())
            mskApplyPeriod();
        },
        [this](bool on) {
          if (m_msk)
            m_msk->shSet(on);
        });
  }
}
