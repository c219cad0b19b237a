#pragma once
// The skin a customer kind wears on its figure: "character07" for kind 7. The day's customers
// and the result panel's guests read it here, so a guest wears the skin it wore at the stand.
#include <string>

namespace game {

std::string customerSkin(int customerKind);

}  // namespace game
