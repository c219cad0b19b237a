#include "game/GameClasses.h"

#include "engine/data/ClassRegistry.h"
#include "game/core/GameManager.h"
#include "game/core/TransitionScript.h"
#include "game/deco/DecoAniEventScript.h"
#include "game/deco/DecoScript.h"
#include "game/deco/GuideEffectScript.h"
#include "game/deco/GuidePosScript.h"
#include "game/deco/GuideScript.h"
#include "game/deco/TouchEffect.h"
#include "game/frontend/AniScript.h"
#include "game/frontend/LocaleDropdown.h"
#include "game/frontend/MainMenuScript.h"
#include "game/frontend/MainResultScript.h"
#include "game/frontend/ResultVerdicts.h"
#include "game/frontend/MenuAniScript.h"
#include "game/frontend/PopupExitScript.h"
#include "game/frontend/PopupSetScript.h"
#include "game/frontend/PopupStoreExitScript.h"
#include "game/frontend/Splash.h"
#include "game/frontend/TitleManagerScript.h"
#include "game/making/BSomScript.h"
#include "game/making/BaseObjectScript.h"
#include "game/making/PaddleScript.h"
#include "game/making/SelectCandyScript.h"
#include "game/making/SomLoopScript.h"
#include "game/making/SugarEffectScript.h"
#include "game/making/SugarScript.h"
#include "game/shop/CustomerScript.h"
#include "game/shop/FirstDayCoach.h"
#include "game/making/SpinMeter.h"
#include "game/deco/GuideMarkers.h"
#include "game/shop/OrderColorMark.h"
#include "game/shop/VerdictMark.h"
#include "game/shop/MainGameScript.h"
#include "game/services/AppServicesStartup.h"
#include "game/services/SoundManager.h"
#include "game/services/CameraSizeUpdater.h"
#include "game/services/KeysWording.h"
#include "game/services/ScaleLimiter.h"
#include "game/services/ScreenShare.h"
#include "game/services/ShakeObject.h"
#include "game/services/ShakeUI.h"
#include "game/services/SliderClicker.h"

namespace game {

void registerGameClasses() {
  // Each game class adds itself here as it arrives: registry.add<T>("T").
  auto& registry = engine::ClassRegistry::instance();
  registry.add<GameManager>("GameManager");
  registry.add<TransitionScript>("TransitionScript");
  registry.add<SoundManager>("SoundManager");
  registry.add<AppServicesStartup>("AppServicesStartup");
  // The shop day and the making of a candy.
  registry.add<MainGameScript>("MainGameScript");
  registry.add<CustomerScript>("CustomerScript");
  registry.add<VerdictMark>("VerdictMark");
  registry.add<OrderColorMark>("OrderColorMark");
  registry.add<FirstDayCoach>("FirstDayCoach");
  registry.add<SpinMeter>("SpinMeter");
  registry.add<GuideMarkers>("GuideMarkers");
  registry.add<SelectCandyScript>("SelectCandyScript");
  registry.add<SugarScript>("SugarScript");
  registry.add<PaddleScript>("PaddleScript");
  registry.add<SugarEffectScript>("SugarEffectScript");
  registry.add<BSomScript>("BSomScript");
  registry.add<SomLoopScript>("SomLoopScript");
  registry.add<BaseObjectScript>("BaseObjectScript");
  registry.add<TouchEffect>("TouchEffect");
  // Decoration and touch guides.
  registry.add<DecoScript>("DecoScript");
  registry.add<DecoAniEventScript>("DecoAniEventScript");
  registry.add<GuideScript>("GuideScript");
  registry.add<GuidePosScript>("GuidePosScript");
  registry.add<GuideEffectScript>("GuideEffectScript");
  registry.add<PopupStoreExitScript>("PopupStoreExitScript");
  // The front end: splash, title, stage menu, popups and the day's result panel.
  registry.add<Splash>("Splash");
  registry.add<TitleManagerScript>("TitleManagerScript");
  registry.add<AniScript>("AniScript");
  registry.add<MainMenuScript>("MainMenuScript");
  registry.add<MenuAniScript>("MenuAniScript");
  registry.add<LocaleDropdown>("LocaleDropdown");
  registry.add<PopupExitScript>("PopupExitScript");
  registry.add<PopupSetScript>("PopupSetScript");
  registry.add<MainResultScript>("MainResultScript");
  registry.add<ResultVerdicts>("ResultVerdicts");
  // Photo, motion and layout.
  registry.add<ScreenShare>("ScreenShare");
  registry.add<ShakeObject>("ShakeObject");
  registry.add<ShakeUI>("ShakeUI");
  registry.add<KeysWording>("KeysWording");
  registry.add<CameraSizeUpdater>("CameraSizeUpdater");
  registry.add<ScaleLimiter>("ScaleLimiter");
  registry.add<SliderClicker>("SliderClicker");
}

}  // namespace game
