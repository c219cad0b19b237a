/*
 * Builds one flat JSON object describing the game at the moment of the call. stateReport starts it
 * with the scene and time scale, then its helpers write into the same object, so a key used twice
 * would keep the later value. Scene controllers and popups are found by walking the world's
 * objects, managers through their registered instances.
 */
#include "app/StateReport.h"

#include "engine/audio/AudioChannel.h"
#include "engine/core/World.h"
#include "engine/platform/Localization.h"
#include "game/core/GameManager.h"
#include "game/core/TransitionScript.h"
#include "game/frontend/MainMenuScript.h"
#include "game/frontend/PopupExitScript.h"
#include "game/frontend/PopupSetScript.h"
#include "game/frontend/PopupStoreExitScript.h"
#include "game/frontend/TitleManagerScript.h"
#include "game/services/ScreenShare.h"
#include "game/services/SoundManager.h"
#include "game/shop/MainGameScript.h"

namespace app {
namespace {

// The class name of the popup that is open, or "".
std::string openPopup(const engine::World& world) {
  std::string open;
  world.forEachObject(
      [&](engine::GameObject& o) {
        if (o.getComponent<game::PopupExitScript>()) open = "PopupExitScript";
        else if (o.getComponent<game::PopupSetScript>()) open = "PopupSetScript";
        else if (o.getComponent<game::PopupStoreExitScript>()) open = "PopupStoreExitScript";
        // Returning false ends the walk, so the first popup found is the one named.
        return open.empty();
      },
      false);
  return open;
}

// The first object with one of the three controllers ends the walk. The day's fields come from
// MainGameScript alone; with another controller they are absent, not zero.
void addController(const engine::World& world, nlohmann::json& out) {
  world.forEachObject(
      [&](engine::GameObject& o) {
        if (const auto* mg = o.getComponent<game::MainGameScript>()) {
          out["isPause"] = mg->isPause;
          out["GuestCount"] = mg->GuestCount;
          out["gameState"] = game::MainGameScript::stateName(mg->gameState);
          out["guide"] = mg->guideObjName;
        } else if (const auto* menu = o.getComponent<game::MainMenuScript>()) {
          out["isPause"] = menu->isPause;
        } else if (const auto* title = o.getComponent<game::TitleManagerScript>()) {
          out["isPause"] = title->isPause;
        } else {
          return true;
        }
        return false;
      },
      false);
}

void addSound(nlohmann::json& out) {
  game::SoundManager* sound = game::SoundManager::Registered();
  if (!sound) return;
  if (const engine::AudioChannel* music = sound->musicChannel()) out["musicVolume"] = music->volume();
  if (const engine::AudioChannel* effects = sound->effectChannel()) out["effectVolume"] = effects->volume();
  // The muted flags need no channel, so they are written even when a volume above was skipped, but
  // not without a manager.
  out["musicMuted"] = game::SoundManager::bgmMuted.Value();
  out["effectMuted"] = game::SoundManager::effectMuted.Value();
}

}  // namespace

nlohmann::json stateReport(engine::World& world) {
  nlohmann::json out{{"scene", world.presentSceneName()}, {"timeScale", world.clock().timeScale}};
  if (const game::GameManager* gm = game::GameManager::Registered()) {
    out["GameStage"] = gm->GameStage;
    // Written as a number, unlike gameState, which goes out by name: a script's `until` compares
    // it as text such as "2".
    out["PopupKind"] = static_cast<int>(gm->PopupKind);
  }
  addController(world, out);
  if (const game::TransitionScript* transition = game::TransitionScript::Registered())
    out["TransitionMode"] = transition->TransitionMode;
  out["popup"] = openPopup(world);
  out["photo"] = game::ScreenShare::panelShowing(world);
  addSound(out);
  if (const auto* localization = world.service<engine::Localization>()) out["locale"] = localization->selectedCode();
  return out;
}

}  // namespace app
