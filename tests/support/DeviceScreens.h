#pragma once
// The device screens the layout tests share (DeviceScreens.json beside this file): each a size
// in dp and a density, so that a test lays the game out at the device's physical pixels and
// measures what it finds back in dp.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testsupport {

// The least size of a touch target, both ways: 9 mm, 48 px at 160 dpi.
inline constexpr double kLeastTouchDp = 48;

struct DeviceScreen {
  std::string name;
  double dpWidth = 0, dpHeight = 0;
  double density = 1;  // physical px per dp

  int pxWidth() const { return static_cast<int>(std::lround(dpWidth * density)); }
  int pxHeight() const { return static_cast<int>(std::lround(dpHeight * density)); }
  double dp(double px) const { return px / density; }
  std::string describe() const {
    return name + " " + std::to_string(pxWidth()) + "x" + std::to_string(pxHeight()) + " px";
  }
};

inline const std::vector<DeviceScreen>& deviceScreens() {
  static const std::vector<DeviceScreen> all = [] {
    std::vector<DeviceScreen> out;
    std::ifstream in(std::filesystem::path(SUGAR_SOURCE_DIR) / "tests" / "support" / "DeviceScreens.json");
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) return out;
    for (const auto& d : doc.at("devices"))
      out.push_back({d.at("name"), d.at("dp").at(0), d.at("dp").at(1), d.at("density")});
    return out;
  }();
  return all;
}

}  // namespace testsupport
