// Every button and touchable of the stage menu and the day is at least 48 dp (9 mm) both ways on
// each device screen of the layout tests (tests/support/DeviceScreens.json): the game runs laid out
// at the device's physical pixels, reports the area a touch reaches each target through (an
// interface element's rectangle with its grown touch area, a collider's bounds), and that area,
// in dp, is measured. The settings popup's targets are measured in
// tests/game/frontend/SettingsTouchTargetsTest.
#include <gtest/gtest.h>

#include <set>

#include "RunSupport.h"
#include "support/DeviceScreens.h"

namespace {

using Json = nlohmann::json;
using testsupport::DeviceScreen;

std::string sizeText(const DeviceScreen& d) { return std::to_string(d.pxWidth()) + "x" + std::to_string(d.pxHeight()); }
}  // namespace

namespace testsupport {
void PrintTo(const DeviceScreen& d, std::ostream* out) { *out << d.describe(); }
}  // namespace testsupport

namespace {

std::vector<Json> run(const DeviceScreen& device, const std::string& name, const std::vector<std::string>& args,
                      const std::string& script) {
  const auto dir = play::scratchDir("touch-" + name + sizeText(device));
  play::writeFile(dir / "script.txt", script);
  std::vector<std::string> all = {"--headless", "--window", sizeText(device), "--script", (dir / "script.txt").string(),
                                  "--events", (dir / "events.jsonl").string()};
  all.insert(all.end(), args.begin(), args.end());
  const auto r = play::runGame(all);
  EXPECT_EQ(r.status, 0) << r.output;
  auto events = play::readEvents(dir / "events.jsonl");
  std::filesystem::remove_all(dir);
  return events;
}

std::string whereAll(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += "where " + n + "\n";
  return s;
}

// Each reported target's touch area, in dp, both ways; the names seen.
std::set<std::string> expectLargeEnough(const DeviceScreen& device, const std::vector<Json>& events) {
  std::set<std::string> seen;
  for (const Json& e : events) {
    double w = 0, h = 0;
    if (e["ev"] == "where") {
      EXPECT_TRUE(e.contains("touchW")) << "no touch area: " << e.dump();
      if (!e.contains("touchW")) continue;
      w = e["touchW"].get<double>();
      h = e["touchH"].get<double>();
    } else if (e["ev"] == "guide") {
      w = e["box"][2].get<double>();
      h = e["box"][3].get<double>();
    } else {
      continue;
    }
    seen.insert(e["object"].get<std::string>());
    EXPECT_GE(device.dp(w), testsupport::kLeastTouchDp) << "too narrow: " << e.dump();
    EXPECT_GE(device.dp(h), testsupport::kLeastTouchDp) << "too short: " << e.dump();
  }
  return seen;
}

class OnEveryDevice : public testing::TestWithParam<DeviceScreen> {};

TEST_P(OnEveryDevice, TheStageMenusTargetsAreLargeEnough) {
  const DeviceScreen& device = GetParam();
  const std::vector<std::string> targets = {"btnLeftArrow", "btnRightArrow", "btnSetting",     "btnStartGame",
                                            "btnDirectMove0", "btnDirectMove1", "btnDirectMove2", "btnDirectMove3",
                                            "btnDirectMove4", "Zumo"};
  const auto events = run(device, "menu", {"--scene", "Menu1Scene"}, "wait 2\n" + whereAll(targets) +
                                                                         "key escape\nwait 1\nwhere onConfirm\nwhere onCancel\n");
  const auto seen = expectLargeEnough(device, events);
  EXPECT_EQ(seen.size(), targets.size() + 2) << "a where step reported nothing";
}

// The goods, the corner buttons, the bins and deal-again, the chopsticks, the photo panel's
// buttons, the leave-the-day popup's, then every guide position of a candy made by the built-in
// player.
TEST_P(OnEveryDevice, TheDaysTargetsAreLargeEnough) {
  const DeviceScreen& device = GetParam();
  const std::string script =
      "until gameState value=GOODSSELECT 30\nwait 1\n" +
      whereAll({"btnExit", "CameraButton0", "Chopsticks", "btnSelect1", "btnSelect2", "btnSelect3", "btnSelect4"}) +
      "button btnSelect1\nuntil gameState value=STAY 10\nwait 2\n" +
      whereAll({"Sugar1", "Sugar2", "Sugar3", "Sugar4", "Sugar5", "SugarReroll"}) +
      "button CameraButton0\nwait 1\n" + whereAll({"CameraButton1", "CameraButton2", "CameraButton3"}) +
      "button CameraButton3\nwait 1\nbutton btnExit\nwait 1\n" + whereAll({"onConfirm", "onCancel"}) +
      "button onCancel\nwait 1\nplay good\nguides\nuntil gameState value=GIVE 60\n";
  const auto events = run(device, "day", {"--scene", "MainGameScene", "--stage", "4"}, script);
  const auto seen = expectLargeEnough(device, events);
  EXPECT_GE(seen.size(), 18u + 6u) << "the day's targets and at least six guide positions";
}

INSTANTIATE_TEST_SUITE_P(Devices, OnEveryDevice, testing::ValuesIn(testsupport::deviceScreens()),
                         [](const testing::TestParamInfo<DeviceScreen>& d) {
                           std::string name = "d" + std::to_string(d.index) + "_" + sizeText(d.param);
                           return name;
                         });

}  // namespace
