#include "game/frontend/ResultVerdicts.h"

#include "engine/core/EventLog.h"
#include "engine/core/World.h"
#include "engine/platform/Localization.h"
#include "engine/render/Selectable.h"
#include "game/core/GameManager.h"
#include "game/services/SoundManager.h"
#include "game/services/UtilsScript.h"

namespace game {

std::string ResultVerdicts::scoreLine(const std::string& pattern, int right) {
  std::string line = pattern;
  if (const size_t at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, std::to_string(right));
  return line;
}

void ResultVerdicts::onEnable() {
  for (const auto& covered : Covered)
    if (engine::GameObject* object = covered.get()) object->setActive(false);
  for (const auto& idle : Idle)
    if (engine::GameObject* object = idle.get())
      if (auto* button = object->getComponent<engine::Selectable>()) button->interactable = false;
  const GameManager* gm = GameManager::Instance();
  if (!gm) return;
  int right = 0;
  nlohmann::json marks = nlohmann::json::array();
  for (int idx = 0; idx < kGuests; ++idx) {
    const bool good = gm->orderD[static_cast<size_t>(idx)].result == 1;
    right += good ? 1 : 0;
    marks.push_back(good);
    if (engine::GameObject* badge = ImageVerdicts[static_cast<size_t>(idx)].get())
      UtilsScript::ChangeImage(badge, good ? kRightBadge : kWrongBadge);
  }
  if (engine::Text* score = TextScore.get()) {
    const auto* l10n = world().service<engine::Localization>();
    score->key.clear();  // the number goes into the words, so the words are set here
    score->text = scoreLine(l10n ? l10n->text(kScoreKey) : std::string("{0} of 4 just right"), right);
  }
  const bool celebrate = right == kGuests;
  if (engine::GameObject* confetti = Celebration.get()) confetti->setActive(celebrate);
  if (celebrate)
    if (SoundManager* sound = SoundManager::Instance()) sound->Play("cheer", true, false, 0, nullptr, 1.0f);
  engine::EventLog::emit(world(), "resultVerdicts", {{"right", right}, {"marks", marks}, {"celebration", celebrate}});
}

void ResultVerdicts::describe(engine::ClassBuilder<ResultVerdicts>& c) {
  c.field("ImageVerdicts", &ResultVerdicts::ImageVerdicts)
      .field("TextScore", &ResultVerdicts::TextScore)
      .field("Celebration", &ResultVerdicts::Celebration)
      .field("Covered", &ResultVerdicts::Covered)
      .field("Idle", &ResultVerdicts::Idle);
}

}  // namespace game
