/*
 * Keeps the authored H, S, V and A numbers as given and parses the tint separately.
 */
#include "game/core/colorData.h"

namespace game {

colorData::colorData(int h, int s, int v, int a, const std::string& hex) : H(h), S(s), V(v), A(a) {
  engine::parseHtmlColor(hex.c_str(), Hex);
}

}  // namespace game
