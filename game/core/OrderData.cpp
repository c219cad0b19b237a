/*
 * Fills one order record in steps, with separate setters for the order, the sugar, the candy made
 * and the verdict. The setters store what they are given without range checks.
 */
#include "game/core/OrderData.h"

#include <algorithm>

namespace game {

OrderData::CandyColors OrderData::whiteBands() {
  CandyColors bands;
  bands.fill(engine::Color::white());
  return bands;
}

OrderData::OrderData(int customerKind, std::span<const engine::Color> color, int kind)
    : CustomerKind(customerKind), CandyKind(kind) {
  // Copies the smaller of the two sizes: a span of two colours sets bands 0 and 1 and leaves 2 to
  // 5 white.
  std::copy_n(color.begin(), std::min(color.size(), CandyColor.size()), CandyColor.begin());
}

void OrderData::Init() {
  CustomerKind = -1;
  CandyKind = -1;
  SugarKind = 0;
  CandyColor.fill(engine::Color::white());
}

void OrderData::setVal(int customerKind, int candyKind) {
  CustomerKind = customerKind;
  CandyKind = candyKind;
}

void OrderData::setSugarKind(int sugarKind, int sugarSubKind) {
  SugarKind = sugarKind;
  SugarSubKind = sugarSubKind;
}

void OrderData::setResult(int value) { result = value; }

void OrderData::setMake(int makeKind, CandyColors colors, engine::Color line) {
  MakeKind = makeKind;
  CandyColor = colors;
  lineColor = line;
}

}  // namespace game
