#pragma once
// Decimal numbers from text, exactly as std::from_chars reads them: the whole text must be the
// number (no spaces, no leading '+', no hexadecimal), and only finite values are taken.
//
//   double seconds = 0;
//   if (engine::parseFiniteDouble("1.5", seconds)) wait(seconds);
#include <string_view>

namespace engine {

bool parseFiniteDouble(std::string_view text, double& out);
bool parseFiniteFloat(std::string_view text, float& out);

}  // namespace engine
