// Where the game's files go: the XDG rules with their defaults, the user's picture folder from
// user-dirs.dirs, and roots set by hand for tests and headless runs.
#include "engine/platform/UserDirs.h"

#include <gtest/gtest.h>
#include <map>

#include "LogCapture.h"
#include "ScratchDir.h"

namespace {

using engine::UserDirs;
using testing_support::ScratchDir;
namespace fs = std::filesystem;

engine::EnvironmentLookup fakeEnv(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](const std::string& name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

TEST(UserDirs, FollowsTheXdgVariablesAndTheirDefaults) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> env;
    fs::path data, cache;
  };
  const std::vector<Case> cases = {
      {"defaults under HOME", {{"HOME", "/home/ann"}},
       "/home/ann/.local/share/sugarspin", "/home/ann/.cache/sugarspin"},
      {"variables set",
       {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/srv/data"}, {"XDG_CACHE_HOME", "/tmp/c"}},
       "/srv/data/sugarspin", "/tmp/c/sugarspin"},
      {"empty variables count as unset",
       {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", ""}, {"XDG_CACHE_HOME", ""}},
       "/home/ann/.local/share/sugarspin", "/home/ann/.cache/sugarspin"},
      {"relative variables are ignored",
       {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "data"}, {"XDG_CACHE_HOME", "./cache"}},
       "/home/ann/.local/share/sugarspin", "/home/ann/.cache/sugarspin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const UserDirs dirs = UserDirs::fromEnvironment(fakeEnv(c.env));
    EXPECT_EQ(dirs.roots().data, c.data);
    EXPECT_EQ(dirs.roots().cache, c.cache);
  }
}

TEST(UserDirs, PicturesComeFromUserDirsFileWithHomeExpanded) {
  ScratchDir home;
  const std::string homeText = home.path().string();
  struct Case {
    const char* what;
    std::string file;  // contents of user-dirs.dirs; empty for no file
    fs::path pictures;
  };
  const std::vector<Case> cases = {
      {"no file", "", home.path() / "Pictures"},
      {"$HOME form", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home.path() / "Bilder"},
      {"absolute form", "XDG_PICTURES_DIR=\"/mnt/photos\"\n", "/mnt/photos"},
      {"among others, after comments",
       "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
       "  XDG_PICTURES_DIR=\"$HOME/사진\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n",
       home.path() / "사진"},
      {"escaped quote", "XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n", home.path() / "My \"Pics\""},
      {"commented out", "#XDG_PICTURES_DIR=\"$HOME/Old\"\n", home.path() / "Pictures"},
      {"unsupported relative form", "XDG_PICTURES_DIR=\"Pictures2\"\n", home.path() / "Pictures"},
      {"$HOMEX is not $HOME", "XDG_PICTURES_DIR=\"$HOMEX/p\"\n", home.path() / "Pictures"},
      {"unterminated quote", "XDG_PICTURES_DIR=\"$HOME/Half\n", home.path() / "Pictures"},
      {"the last line wins", "XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", home.path() / "B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir config;
    if (!c.file.empty()) config.write("user-dirs.dirs", c.file);
    const UserDirs dirs =
        UserDirs::fromEnvironment(fakeEnv({{"HOME", homeText}, {"XDG_CONFIG_HOME", config.path().string()}}));
    EXPECT_EQ(dirs.roots().pictures, c.pictures);
  }
}

TEST(UserDirs, TheConfigFileIsLookedForUnderHomeWhenXdgConfigHomeIsUnset) {
  ScratchDir home;
  home.write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
  const UserDirs dirs = UserDirs::fromEnvironment(fakeEnv({{"HOME", home.path().string()}}));
  EXPECT_EQ(dirs.roots().pictures, home.path() / "Fotos");
}

TEST(UserDirs, FoldersAreMadeOnDemandAndAFailureIsReportedNotThrown) {
  ScratchDir root;
  const UserDirs dirs = UserDirs::under(root.path());
  EXPECT_FALSE(fs::exists(root / "data"));
  ASSERT_EQ(dirs.dataDir(), root / "data");
  EXPECT_TRUE(fs::is_directory(root / "data"));
  EXPECT_EQ(dirs.cacheDir(), root / "cache");
  EXPECT_EQ(dirs.picturesDir(), root / "pictures");

  root.write("file", "not a folder");
  testing_support::LogCapture log;
  const UserDirs blocked(UserDirs::Roots{root / "file" / "data", root / "file" / "cache", root / "file"});
  EXPECT_EQ(blocked.dataDir(), std::nullopt);
  EXPECT_EQ(blocked.dataDir(), std::nullopt);
  EXPECT_EQ(blocked.picturesDir(), std::nullopt);
  EXPECT_EQ(log.count(engine::log::Level::Error), 2);  // once per folder
}

}  // namespace
