#pragma once
// One customer's order and what the player made for it. `GameManager::orderD` holds the day's
// records; the shop day fills them and the result panel reads them back.
#include <array>
#include <span>

#include "engine/core/Math.h"
#include "game/core/Define.h"

namespace game {

class OrderData {
 public:
  using CandyColors = std::array<engine::Color, Define::PARTMAXCOUNT>;

  int CustomerKind = 0;  // customer kind 1..8 of who orders; -1 once cleared for a new day
  int CandyKind = 0;     // goods number ordered, 1..17; -1 once cleared for a new day
  int MakeKind = 0;      // candy kind 0..11 the player made
  CandyColors CandyColor = whiteBands();  // the six bands of the candy made
  engine::Color lineColor = engine::Color::clear();  // its outline
  int SugarKind = 0;     // 0 plain sugar, 1 rainbow sugar
  int SugarSubKind = 0;  // colour index of the sugar used, -1 for rainbow
  int result = 0;        // 1 when the candy matched the order

  // Six white bands, everything else 0, no outline colour.
  OrderData() = default;
  // Copies the first six colours of `color` (fewer leave the rest white).
  OrderData(int CustomerKind, std::span<const engine::Color> color, int kind);

  // Clears the order for a new day: no customer, no goods, plain sugar, white bands. What was
  // made (MakeKind, lineColor, SugarSubKind, result) stays until the new day overwrites it.
  void Init();
  void setVal(int CustomerKind, int CandyKind);
  void setSugarKind(int SugarKind, int SugarSubKind);
  void setResult(int result);
  // Takes over the colours of a freshly built candy.
  void setMake(int MakeKind, CandyColors colors, engine::Color lineColor);

 private:
  static CandyColors whiteBands();
};

}  // namespace game
