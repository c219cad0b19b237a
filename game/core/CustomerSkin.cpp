/*
 * Formats a customer kind as a skin name, zero-padded to two digits.
 */
#include "game/core/CustomerSkin.h"

#include <cstdio>

namespace game {

std::string customerSkin(int customerKind) {
  char name[32];
  std::snprintf(name, sizeof name, "character%02d", customerKind);
  return name;
}

}  // namespace game
