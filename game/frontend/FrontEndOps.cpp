/*
 * Supplies the front end's shared sound calls, stage write and menu verbs. The sound calls do
 * nothing without a SoundManager instance. The handlers made in addMenuVerbs keep references to
 * isPause and owner, so both must live as long as the reader can call them.
 */
#include "game/frontend/FrontEndOps.h"

#include "engine/core/EventLog.h"
#include "game/services/SoundManager.h"

namespace game::frontend {

void playButton() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play("button", true, false, 0, nullptr, 1.0f);
}

void playMusic(const std::string& clip, bool Loop) {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play(clip, false, Loop, 0, nullptr, 1.0f);
}

void setStage(GameManager& gm, int stage) {
  gm.GameStage = stage;
  engine::EventLog::emit(gm.world(), "stage", {{"GameStage", stage}});
}

void addMenuVerbs(ActionMessageReader& reader, engine::Component& owner, bool& isPause,
                  std::vector<std::string>& listDelay, std::function<void(int Val, const std::string& scene)> transition) {
  using Outcome = ActionMessageReader::Outcome;
  using Fields = ActionMessageReader::Fields;
  reader.addDelay(owner, listDelay)
      .add("aniend", 1,
           [&isPause](const Fields&) {
             isPause = false;
             return Outcome::Next;
           })
      .add("nextani", 3,
           [&owner](const Fields& f) {
             ActionMessageReader::playState(owner.world().find(f[1]), f[2]);
             return Outcome::Next;
           })
      .add("func", 2, [transition = std::move(transition)](const Fields& f) {
        if (f[1] != "transition") return Outcome::Next;
        // This verb is registered with two fields, so the length is checked before f[2] and f[3]
        // are read: "func/transition/none" has three and stops.
        if (f.size() < 4) return Outcome::Stop;
        // The numbers match Val in requestTransition, so an unknown mode becomes 0, a close.
        const int Val = f[2] == "open" ? 1 : f[2] == "none" ? 2 : 0;
        transition(Val, f[3]);
        return Outcome::Next;
      });
}

}  // namespace game::frontend
