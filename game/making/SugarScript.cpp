/*
 * Turns a sugar kind and sub-kind into six colour codes and decodes those codes into colours
 * through GameManager. setSugarKind only stores the choice; setColor has to follow it to fill the
 * codes and repaint the bin, and until then getColor answers from the old codes. A kind that is
 * neither plain nor rainbow leaves codes and sprites as they were.
 */
#include "game/making/SugarScript.h"

#include "engine/platform/Random.h"
#include "game/core/GameManager.h"
#include "game/services/UtilsScript.h"

namespace game {
namespace {
constexpr std::array<int, Define::PARTMAXCOUNT> kRainbowPattern1{20, 21, 22, 23, 24, 25};
constexpr std::array<int, Define::PARTMAXCOUNT> kRainbowPattern2{20, 20, 24, 24, 21, 21};

// An unset handle is skipped, so a sugar object may lack some of these sprites.
void paint(const engine::Handle<engine::GameObject>& object, const std::string& path, engine::Color tint) {
  if (!object) return;
  UtilsScript::ChangeImage(object.get(), path);
  UtilsScript::ChangeColor(object.get(), tint);
}
}  // namespace

void SugarScript::setSugarKind(int Kind, int SubKind) {
  SugarKind = Kind;
  SugarSubKind = SubKind;
}

std::string SugarScript::markPicture(int colourIdx) {
  // Index 0 gives sugarMark1 and index 10 gives sugarMark11, so 12 stays free for rainbow as long
  // as plain indices end at 10.
  return "MainGame/sugar/sugarMark" + std::to_string(colourIdx < 0 ? 12 : colourIdx + 1);
}

void SugarScript::setColor(int Idx) {
  if (SugarKind == kRainbow) {
    switch (SugarSubKind) {
      case 0:
        // Slots are drawn independently, so colours may repeat, and each further call deals a new
        // set.
        for (int& code : SugarColorIdxs) code = engine::Random::of(world()).range(0, 10);
        break;
      case 1: SugarColorIdxs = kRainbowPattern1; break;
      case 2: SugarColorIdxs = kRainbowPattern2; break;
      // An unknown pattern keeps the codes already in the slots, while the bin is still painted as
      // rainbow below.
      default: break;
    }
    // White replaces the tint that a plain sugar may have left on the same sprite.
    paint(ImageSugar, "MainGame/sugar/sugar1_rainbow", engine::Color::white());
    paint(ImageSugarLine, "MainGame/sugar/sugar1line_rainbow", engine::Color::white());
    paint(ImageMarkBG, "MainGame/sugar/sugarmarkbg_rainbow", engine::Color::white());
    if (ImageMark) {
      ImageMark->setActive(true);
      UtilsScript::ChangeImage(ImageMark.get(), markPicture(-1));
    }
  } else if (SugarKind == kPlain) {
    // Fill the slots before painting: getColor(0) and getLineColor() below read slot 0.
    SugarColorIdxs.fill(Idx);
    // This overwrites any rainbow pattern number, so switching back to rainbow needs setSugarKind
    // with the pattern again.
    SugarSubKind = Idx;
    paint(ImageSugar, "MainGame/sugar/sugar1", getColor(0));
    paint(ImageSugarLine, "MainGame/sugar/sugar1line", getLineColor());
    paint(ImageMarkBG, "MainGame/sugar/sugarmarkbg", getColor(0));
    if (ImageMark) {
      ImageMark->setActive(true);
      UtilsScript::ChangeImage(ImageMark.get(), markPicture(Idx));
    }
  }
}

engine::Color SugarScript::getColor(int Idx) const {
  const GameManager* gm = GameManager::Instance();
  // `Idx` must be a slot from 0 to PARTMAXCOUNT - 1; it is not range-checked here.
  const int code = SugarColorIdxs[static_cast<size_t>(Idx)];
  // Code 7 is looked up as plain colour 7, code 24 as rainbow colour 24 - 20 = 4.
  return code < kRainbowCodeBase ? gm->getsomcolorColor(code) : gm->getRainbowColor(code - kRainbowCodeBase);
}

OrderData::CandyColors SugarScript::getColors() const {
  OrderData::CandyColors colors;
  for (int i = 0; i < Define::PARTMAXCOUNT; ++i) colors[static_cast<size_t>(i)] = getColor(i);
  return colors;
}

engine::Color SugarScript::getLineColor() const {
  const GameManager* gm = GameManager::Instance();
  if (SugarKind == kRainbow) return gm->getRainbowline();
  if (SugarKind == kPlain) return gm->getsomlineColor(SugarColorIdxs[0]);
  return engine::Color::black();
}

int SugarScript::getColorIdx() const {
  if (SugarKind == kPlain) return SugarColorIdxs[0];
  if (SugarKind == kRainbow) return -1;
  return 0;
}

void SugarScript::describe(engine::ClassBuilder<SugarScript>& c) {
  describePart(c);
  c.field("SugarKind", &SugarScript::SugarKind)
      .field("SugarSubKind", &SugarScript::SugarSubKind)
      .field("SugarColorIdxs", &SugarScript::SugarColorIdxs)
      .field("ImageSugar", &SugarScript::ImageSugar)
      .field("ImageSugarLine", &SugarScript::ImageSugarLine)
      .field("ImageMarkBG", &SugarScript::ImageMarkBG)
      .field("ImageMark", &SugarScript::ImageMark);
}

}  // namespace game
