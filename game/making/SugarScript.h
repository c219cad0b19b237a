#pragma once
// One sugar object of the stand: a bin with one sugar (four plain bins and a rainbow bin), or
// the button that deals the plain colours anew. It keeps the six colour codes of its sugar,
// draws the bin in them, answers the colour queries that tint the spun candy and the
// decoration, and turns a touch on the bin into the day's `selectSugar(objIndex)`.
//
// Colour codes, one per candy band (slot k tints the candy images "Image<k+1>"):
//   below 20  an index into the candy colour table (GameManager::getsomcolorColor)
//   20 and up rainbow colour code - 20 (GameManager::getRainbowColor)
//
// Scene data: a unique name, objKind "Sugar", objIndex "0".."5", a 2D collider over the bin and
// the four sprites ImageSugar (heap), ImageSugarLine (its outline), ImageMarkBG, ImageMark.
#include <array>
#include <string>

#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"
#include "game/core/Define.h"
#include "game/core/OrderData.h"
#include "game/making/StandPart.h"

namespace game {


// The touch, the day's controller and the relayed messages are StandPart's.
class SugarScript : public StandPart {
 public:
  static constexpr int kPlain = 0;
  static constexpr int kRainbow = 1;
  static constexpr int kRainbowCodeBase = 20;

  // --- scene data ----------------------------------------------------------------------------
  // objKind "Sugar"; objIndex: its index in the day's SugarObject list, "0".."5".
  int SugarKind = 0;     // 0 plain, 1 rainbow; other kinds draw nothing
  // Plain: the colour index (written by setColor). Rainbow: the pattern 0, 1 or 2.
  int SugarSubKind = 0;
  std::array<int, Define::PARTMAXCOUNT> SugarColorIdxs{};  // colour code per slot
  engine::Handle<engine::GameObject> ImageSugar;
  engine::Handle<engine::GameObject> ImageSugarLine;
  engine::Handle<engine::GameObject> ImageMarkBG;
  engine::Handle<engine::GameObject> ImageMark;

  // --- operations ----------------------------------------------------------------------------
  void setSugarKind(int Kind, int SubKind);
  int getSugarKind() const { return SugarKind; }
  // Fills the slots for the present kind and pattern and redraws the bin. `Idx` is the plain
  // colour index 0..10 (not used for rainbow sugar). Rainbow patterns:
  //   0  each slot an independent random plain colour 0..9
  //   1  rainbow 0, 1, 2, 3, 4, 5
  //   2  rainbow 0, 0, 4, 4, 1, 1
  void setColor(int Idx);
  engine::Color getColor(int Idx) const;
  OrderData::CandyColors getColors() const;
  // Rainbow: the rainbow outline; plain: the outline of slot 0's colour; else opaque black.
  engine::Color getLineColor() const;
  // Plain: the colour index; rainbow: -1; else 0.
  int getColorIdx() const;

  // The symbol that tells colour index `colourIdx` apart without its colour (shape, not hue):
  // "MainGame/sugar/sugarMark<idx + 1>"; -1 (rainbow) gives the rainbow arc, sugarMark12.
  static std::string markPicture(int colourIdx);

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<SugarScript>& c);
};

}  // namespace game
