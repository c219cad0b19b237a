// The camera button's photo: the flash, the capture after the camera has drawn, the framed photo
// on its panel, the file in the cache, and the panel's save, share and close.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "../../GameWorld.h"
#include "engine/audio/WavFile.h"
#include "engine/core/EventLog.h"
#include "engine/platform/ExternalLink.h"
#include "engine/platform/PngCodec.h"
#include "engine/platform/UserDirs.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Text.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIRect.h"
#include "engine/render/UISystem.h"
#include "engine/platform/LogCapture.h"
#include "game/services/ScreenShare.h"
#include "support/RecordingLauncher.h"

namespace {

namespace fs = std::filesystem;
using game::ScreenShare;

using testsupport::RecordingLauncher;

// Events of the given kind, in order.
class Events {
 public:
  // The callback keeps this object's address, which is why copying is barred and the destructor
  // must unregister it. Events logged before construction are not in the list.
  Events(engine::EventLog& log, std::string wanted) : log_(log), kind_(std::move(wanted)) {
    id_ = log_.listen([this](const std::string& kind, const nlohmann::json& fields) {
      if (kind == kind_) seen.push_back(fields);
    });
  }
  ~Events() { log_.unlisten(id_); }
  Events(const Events&) = delete;
  Events& operator=(const Events&) = delete;
  std::vector<nlohmann::json> seen;

 private:
  // Only referred to, so the log must outlive this object. In the tests the world is declared
  // first and therefore destroyed last.
  engine::EventLog& log_;
  std::string kind_;
  int id_ = 0;
};

// A button's element: 140 layout units square, sending CameraButton with `n`; `target` empty for
// the panel's own buttons.
std::string button(int n, const std::string& target) {
  // For n = 2 without a target this gives the name "CameraButton2" and the argument "2", a string
  // and not a number, and leaves the target key out altogether.
  return R"({ "name": "CameraButton)" + std::to_string(n) + R"(", "components": [
      { "type": "UIRect", "sizeDelta": [140, 140] }, { "type": "Image" },
      { "type": "Button", )" + (target.empty() ? "" : "\"target\": \"" + target + "\", ") +
         R"("message": "CameraButton", "argument": ")" + std::to_string(n) + R"(" } ] })";
}

struct Shape {
  engine::Vec2 screen{1920, 1080};
  bool panelScaler = false;  // the panel's canvas scales from the design's 1280 × 1920
};

// The day's camera with the photo component, a camera button on the interface, and the panel,
// on a recording backend; the user's folders below a scratch folder.
class PhotoWorld : public gametest::GameWorld {
 public:
  explicit PhotoWorld(Shape shape = {}) : backend(shape.screen) {
    // The screen size goes to input as well as to the backend; the photo's size and the panel's
    // layout are both checked against it.
    input.setScreenSize(static_cast<int>(shape.screen.x), static_cast<int>(shape.screen.y));
    world.setService(&dirs);
    render.install(runtime);
    ui.install(runtime);
    // The sound manager finds its clip by name through clips.json, so the file and the list are
    // both written before the scene that uses them is loaded.
    content.write("audio/camera.wav", testing_support::makeWav({}));
    content.write("audio/clips.json", R"({ "camera": "camera.wav" })");
    // Starts with a comma because it is spliced in behind the Canvas component; left empty, the
    // array stays valid JSON.
    const std::string scaler =
        shape.panelScaler ? R"(, { "type": "CanvasScaler", "referenceResolution": [1280, 1920] },
                               { "type": "ScaleLimiter" })"
                          : "";
    // The tests lean on several values here: the background's red of 0x33 is read back from the
    // photo, the flash has a colour of its own with alpha 0, and the panel and its notices start
    // hidden, so whatever shows later was switched on by the component.
    writeScene("Photo", R"({ "objects": [
      { "name": "SoundManager",
        "components": [ { "type": "SoundManager", "soundContainer": "audio/clips.json",
                          "effectSource": "SoundManager/Effects", "bgmSource": "SoundManager/BGM" } ],
        "children": [ { "name": "Effects", "components": [ { "type": "AudioSource", "channel": "effects" } ] },
                      { "name": "BGM", "components": [ { "type": "AudioSource", "channel": "music" } ] } ] },
      { "name": "MainGameManager" },
      { "name": "Main Camera",
        "components": [ { "type": "Camera", "backgroundColor": "#336699" },
                        { "type": "ScreenShare", "cameraObject": "PhotoPanel", "MainGameManager": "MainGameManager" } ] },
      { "name": "Hud", "components": [ { "type": "Canvas" } ],
        "children": [ )" + button(0, "Main Camera") + R"( ] },
      { "name": "PhotoPanel", "active": false,
        "components": [ { "type": "Canvas", "sortingOrder": 10 } )" + scaler + R"( ],
        "children": [
          { "name": "Photo", "active": false,
            "components": [ { "type": "UIRect" }, { "type": "Image" } ],
            "children": [ { "name": "Image", "components": [ { "type": "UIRect" }, { "type": "Image" } ] } ] },
          )" + button(1, "") + ", " + button(2, "") + ", " + button(3, "") + R"(,
          { "name": "PopupGallery", "active": false, "components": [ { "type": "UIRect" }, { "type": "Image" } ] },
          { "name": "ShareNotice", "active": false, "components": [ { "type": "UIRect" } ],
            "children": [ { "name": "Where", "components": [ { "type": "UIRect" }, { "type": "Text" } ] } ] },
          { "name": "Flash", "active": false,
            "components": [ { "type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                            { "type": "Image", "color": "#FFEEDD00", "raycastTarget": false } ] } ] } ] })");
    loadNow("Photo");
    share = world.find("Main Camera")->getComponent<ScreenShare>();
    step();  // starts: the panel's parts are found
  }

  // Finds hidden objects as well, which the tests need in order to ask whether the panel or a
  // notice is active.
  engine::GameObject* object(const std::string& name) { return world.find(name, true); }
  engine::Button* buttonNamed(const std::string& name) { return object(name)->getComponent<engine::Button>(); }
  // Clicks a button at the input stage of the next frame and runs that frame.
  void clickAndStep(const std::string& name) {
    // Going through the input hook places the click where a real press would arrive, ahead of the
    // rest of the frame. The hook is removed after one step, or the button would be clicked again
    // in every later frame.
    engine::Button* b = buttonNamed(name);
    runtime.hooks.input.push_back([b](engine::World&) { engine::UISystem::clickButton(*b); });
    step();
    runtime.hooks.input.pop_back();
  }
  void takePhoto() { clickAndStep("CameraButton0"); }

  fs::path tempFile() const { return home.path() / "cache" / ScreenShare::kTempFileName; }
  fs::path album() const { return home.path() / "pictures" / ScreenShare::kAlbum; }

  // Declared ahead of everything that uses it, so the scratch folder is made first and removed
  // last.
  testing_support::ScratchDir home;
  engine::UserDirs dirs = engine::UserDirs::under(home.path());
  engine::NullRenderBackend backend;
  engine::RenderSystem render{world, backend};
  engine::UISystem ui{world};
  // Takes note of the commands the photo code would start, so the tests can compare them word for
  // word.
  RecordingLauncher launcher;
  ScreenShare* share = nullptr;
};

// 09:05:02 on 7 March 2024, local time.
std::time_t localMoment() {
  // Years count from 1900 and months from 0, so 2 is March. With tm_isdst at -1, mktime works out
  // summer time itself, and the name built from this moment reads the same in whichever time zone
  // the test runs.
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 7;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 2;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

// Raw bytes, so that two reads can be compared for an exact match.
std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ScreenShareFlash, FiveFramesOfFlashWithTheCameraSoundThenItHides) {
  PhotoWorld w;
  struct Seen {
    uint64_t frame;
    bool active;
    float alpha;
  };
  // Recorded from the draw hook, because the flash has to be right at the moment a frame is drawn;
  // looking after each step could see a later state.
  std::vector<Seen> drawn;  // the flash as each frame draws it
  engine::GameObject* flash = w.object("Flash");
  auto* image = flash->getComponent<engine::UIImage>();
  w.runtime.hooks.draw.push_back([&](engine::World& world) {
    drawn.push_back({world.clock().frameCount(), flash->activeSelf(), image->color.a});
  });
  uint64_t soundFrame = 0;
  Events sounds(w.log, "sound");
  // A second listener, because Events keeps an event's fields but not the frame in which it came.
  const int id = w.log.listen([&](const std::string& kind, const nlohmann::json& f) {
    if (kind == "sound" && f["clip"] == "camera") soundFrame = w.world.clock().frameCount();
  });

  // One frame for the click and six more make the seven entries expected below: five with the
  // flash and two after it.
  w.takePhoto();
  w.step(6);
  w.log.unlisten(id);

  ASSERT_EQ(drawn.size(), 7u);
  // Up to full in two frames, then down by a quarter each frame. The sixth value would be 0, and
  // there the object is hidden instead.
  const float alphas[] = {0.5f, 1.0f, 0.75f, 0.5f, 0.25f};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(drawn[i].active);
    EXPECT_FLOAT_EQ(drawn[i].alpha, alphas[i]);
  }
  EXPECT_FALSE(drawn[5].active);
  EXPECT_FALSE(drawn[6].active);
  // The sound starts in the very frame that first shows the flash.
  EXPECT_EQ(soundFrame, drawn[0].frame);
  ASSERT_EQ(sounds.seen.size(), 1u);
  EXPECT_EQ(sounds.seen[0]["op"], "play");
  // Only the alpha flashes: the colour set in the scene stays.
  EXPECT_FLOAT_EQ(image->color.r, 1.0f);
  EXPECT_NEAR(image->color.g, 0xEE / 255.0f, 1e-6);
  EXPECT_NEAR(image->color.b, 0xDD / 255.0f, 1e-6);
}

TEST(ScreenShareCapture, WritesTheWholeScreenToTheCacheAndShowsItFramed) {
  // The frame is 67 % of the screen and the photo 64 % × 65 %, in screen pixels whatever the
  // panel's canvas scale: 1286.4 × 723.6 and 1228.8 × 702 on 1920 × 1080.
  struct Case {
    const char* what;
    Shape shape;
    bool drawing;
    engine::Vec2 frameLayout;  // the frame's rectangle in the panel's layout units
  };
  // The middle case checks the conversion to layout units. The panel's scale is 1080 / 1920 =
  // 0.5625, so 1286.4 px become 1286.4 / 0.5625 = 2286.93 units and 723.6 px become 1286.4. The
  // size on screen is the same in all three.
  const Case cases[] = {
      {"unscaled panel", {{1920, 1080}, false}, true, {1286.4f, 723.6f}},
      {"panel scaled by height (0.5625)", {{1920, 1080}, true}, true, {2286.93f, 1286.4f}},
      {"frames not drawn", {{1920, 1080}, false}, false, {1286.4f, 723.6f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhotoWorld w(c.shape);
    // With drawing off, the frame's usual drawing is skipped, yet a photo must still come out with
    // the camera's picture in it.
    w.runtime.drawing = c.drawing;
    Events photos(w.log, "photo");
    // One frame does it all: by its end the file is written, the event logged and the panel open.
    w.takePhoto();

    // The file: the screen's size, 24-bit RGB, the camera's clear colour of the read frame.
    const auto png = engine::loadPng(w.tempFile());
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->width(), 1920);
    EXPECT_EQ(png->height(), 1080);
    EXPECT_EQ(png->channels(), 3);
    EXPECT_EQ(w.share->filePath, w.tempFile());
    ASSERT_EQ(photos.seen.size(), 1u);
    EXPECT_EQ(photos.seen[0]["path"], w.tempFile().string());
    EXPECT_EQ(photos.seen[0]["op"], "capture");
    // The request is used up by the capture; left set, the next frame would take another photo.
    EXPECT_FALSE(w.share->_willTakeScreenShot);

    // The panel shows the photo, framed.
    EXPECT_TRUE(w.object("PhotoPanel")->activeSelf());
    EXPECT_TRUE(w.object("Photo")->activeSelf());
    auto* photoImage = w.object("Image")->getComponent<engine::UIImage>();
    // The sprite names a picture held by the render backend, not a file. The next check asks the
    // backend for it under the same name.
    EXPECT_EQ(photoImage->sprite(), "@ScreenSharePhoto");
    EXPECT_EQ(w.backend.pictureSize("@ScreenSharePhoto"), (engine::Vec2{1920, 1080}));
    // The sizeDelta is in layout units and changes with the canvas scale, while the screenRect
    // values below are in pixels and must not.
    const engine::Vec2 frame = w.object("Photo")->getComponent<engine::UIRect>()->sizeDelta;
    EXPECT_NEAR(frame.x, c.frameLayout.x, 0.05);
    EXPECT_NEAR(frame.y, c.frameLayout.y, 0.05);
    const auto frameOnScreen = engine::UISystem::screenRect(*w.object("Photo"));
    const auto photoOnScreen = engine::UISystem::screenRect(*w.object("Image"));
    ASSERT_TRUE(frameOnScreen && photoOnScreen);
    EXPECT_NEAR(frameOnScreen->w, 1286.4, 0.05);
    EXPECT_NEAR(frameOnScreen->h, 723.6, 0.05);
    EXPECT_NEAR(photoOnScreen->w, 1228.8, 0.05);
    EXPECT_NEAR(photoOnScreen->h, 702.0, 0.05);
  }
}

TEST(ScreenShareCapture, ASecondCaptureReplacesTheCacheFile) {
  PhotoWorld w;
  w.takePhoto();
  auto first = engine::loadPng(w.tempFile());
  ASSERT_TRUE(first.has_value());
  // The red part of the scene's background, #336699.
  EXPECT_EQ(first->pixel(0, 0)[0], 0x33);

  // A new clear colour tells the two photos apart: red goes from 0x33 to 0xFF. The first photo's
  // panel is still open when the second is taken.
  w.object("Main Camera")->getComponent<engine::Camera>()->backgroundColor = {1, 0, 0, 1};
  w.takePhoto();
  auto second = engine::loadPng(w.tempFile());
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->pixel(0, 0)[0], 0xFF);
  // Exactly one entry: the second photo takes over the first one's name, and no partly written
  // file is left beside it.
  EXPECT_EQ(w.home.entries(w.home.path() / "cache"), (std::vector<std::string>{ScreenShare::kTempFileName}));
}

TEST(ScreenShareClose, TheGalleryNoticeGoesFirstThenThePanelWithItsPicture) {
  PhotoWorld w;
  w.takePhoto();
  w.clickAndStep("CameraButton1");  // saved: the notice shows
  ASSERT_TRUE(w.object("PopupGallery")->activeSelf());

  // The first press takes away the notice alone. The photo must survive it, both in the component
  // and in the backend, because the panel still shows it.
  w.clickAndStep("CameraButton3");
  EXPECT_FALSE(w.object("PopupGallery")->activeSelf());
  EXPECT_TRUE(w.object("PhotoPanel")->activeSelf());
  EXPECT_FALSE(w.share->texture2D.empty());
  EXPECT_TRUE(w.backend.pictureSize("@ScreenSharePhoto").has_value());

  // Closing the panel also gives up the picture in both places, so photos do not pile up in
  // memory.
  w.clickAndStep("CameraButton3");
  EXPECT_FALSE(w.object("PhotoPanel")->activeSelf());
  EXPECT_TRUE(w.share->texture2D.empty());
  EXPECT_FALSE(w.backend.pictureSize("@ScreenSharePhoto").has_value());
  // The cache file stays until the next capture replaces it.
  EXPECT_TRUE(fs::exists(w.tempFile()));
}

TEST(ScreenShareClose, WithoutANoticeTheFirstPressClosesThePanel) {
  PhotoWorld w;
  w.takePhoto();
  w.clickAndStep("CameraButton3");
  EXPECT_FALSE(w.object("PhotoPanel")->activeSelf());
  EXPECT_TRUE(w.share->texture2D.empty());

  // Other numbers do nothing.
  w.takePhoto();
  // Only 0 to 3 have a meaning. These are sent directly, as no button in the scene carries them,
  // and must leave the panel and its photo alone.
  for (int n : {-1, 4, 99}) w.share->CameraButton(n);
  w.step();
  EXPECT_TRUE(w.object("PhotoPanel")->activeSelf());
  EXPECT_FALSE(w.share->texture2D.empty());
}

TEST(ScreenShareSave, TwoSavesInOneSecondKeepBothPhotos) {
  PhotoWorld w;
  // A fixed clock puts both saves in the same second, which forces the clash of names.
  w.share->now = localMoment;
  w.takePhoto();
  // Starts listening after the first photo, so the list begins with the save and not with a
  // capture.
  Events photos(w.log, "photo");
  w.clickAndStep("CameraButton1");
  const fs::path first = w.album() / "Screenshot_20240307-090502_Qiri.png";
  ASSERT_TRUE(fs::exists(first));
  const std::string firstBytes = fileBytes(first);
  EXPECT_TRUE(w.object("PopupGallery")->activeSelf());

  w.clickAndStep("CameraButton3");  // the notice goes
  // Green for the second photo, so that its file can be told from the first by one pixel.
  w.object("Main Camera")->getComponent<engine::Camera>()->backgroundColor = {0, 1, 0, 1};
  w.clickAndStep("CameraButton3");  // the panel goes
  w.takePhoto();
  w.clickAndStep("CameraButton1");  // the same second

  // The name already taken gets "-2" before its extension. It stands first in the expected list
  // because "-" comes before "." in byte order. The first file's bytes are compared next, since a
  // save must not overwrite an earlier photo.
  EXPECT_EQ(w.home.entries(w.album()),
            (std::vector<std::string>{"Screenshot_20240307-090502_Qiri-2.png", "Screenshot_20240307-090502_Qiri.png"}));
  EXPECT_EQ(fileBytes(first), firstBytes);
  const auto second = engine::loadPng(w.album() / "Screenshot_20240307-090502_Qiri-2.png");
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->pixel(0, 0)[1], 0xFF);
  ASSERT_EQ(photos.seen.size(), 3u);  // save, capture, save
  EXPECT_EQ(photos.seen[0]["path"], first.string());
  EXPECT_EQ(photos.seen[0]["op"], "save");
  EXPECT_EQ(photos.seen[2]["path"], (w.album() / "Screenshot_20240307-090502_Qiri-2.png").string());
  EXPECT_TRUE(w.launcher.runs.empty());
}

// Two ways for a save to fail. With a file in the album's place, the pictures folder still exists
// and is opened for the user. With a file in place of the pictures folder itself, there is nothing
// to open and no command is run. Neither shows the saved notice.
TEST(ScreenShareSave, NotGrantedOpensThePicturesFolderWhenTheDesktopCanShowIt) {
  struct Case {
    const char* what;
    bool picturesIsAFile;  // else the album's place is taken by a file
    bool folderShown;
  };
  const Case cases[] = {{"the album cannot be made", false, true}, {"no pictures folder", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhotoWorld w;
    testing_support::LogCapture log;
    if (c.picturesIsAFile) {
      w.home.write("pictures", "not a folder");
    } else {
      // This path has to be the one album() gives, or the file would not stand in the album's way.
      w.home.write("pictures/QiriArtScreenshots", "not a folder");
    }
    w.takePhoto();
    w.clickAndStep("CameraButton1");
    EXPECT_FALSE(w.object("PopupGallery")->activeSelf());
    if (c.folderShown) {
      // The folder opened is the parent, pictures, because the album inside it could not be made.
      EXPECT_EQ(w.launcher.runs,
                (std::vector<std::vector<std::string>>{{"xdg-open", (w.home.path() / "pictures").string()}}));
    } else {
      EXPECT_TRUE(w.launcher.runs.empty());
    }
  }
}

// Save and share are called directly, as their buttons sit on a panel that is still hidden.
// Without a photo both must do nothing: no album folder, no event, no command.
TEST(ScreenShareSave, NothingToSaveBeforeAPhoto) {
  PhotoWorld w;
  Events photos(w.log, "photo");
  w.share->CameraButton(1);
  w.share->CameraButton(2);
  w.step();
  EXPECT_FALSE(fs::exists(w.album()));
  EXPECT_TRUE(photos.seen.empty());
  EXPECT_TRUE(w.launcher.runs.empty());
}

TEST(ScreenShareShare, HandsTheCacheFileToTheDesktopOrSaysWhereItIs) {
  for (bool handler : {true, false}) {
    SCOPED_TRACE(handler ? "a desktop handler" : "no handler");
    PhotoWorld w;
    testing_support::LogCapture log;
    // A refusing launcher still notes the command, so the same run is expected in both rounds and
    // only the outcome differs.
    w.launcher.succeed = handler;
    w.takePhoto();
    w.clickAndStep("CameraButton2");
    // The cache file is handed over as it is; sharing does not need a save to the album first.
    EXPECT_EQ(w.launcher.runs, (std::vector<std::vector<std::string>>{{"xdg-open", w.tempFile().string()}}));
    engine::GameObject* notice = w.object("ShareNotice");
    EXPECT_EQ(notice->activeSelf(), !handler);
    if (!handler) {
      EXPECT_EQ(w.object("Where")->getComponent<engine::Text>()->text, w.tempFile().string());
      // The share notice closes like the gallery notice: one press for the notice, with the panel
      // left open.
      w.clickAndStep("CameraButton3");  // the notice goes first
      EXPECT_FALSE(notice->activeSelf());
      EXPECT_TRUE(w.object("PhotoPanel")->activeSelf());
    }
  }
}

// The parts are padded with zeros to a fixed width, 7 March as 0307 and 9:05:02 as 090502, so
// names sort in order of time.
TEST(ScreenShareNames, TheGalleryNameCarriesTheLocalDateAndTime) {
  EXPECT_EQ(ScreenShare::galleryFileName(localMoment()), "Screenshot_20240307-090502_Qiri.png");
}

}  // namespace
