#include "game/services/ScreenShare.h"

#include <cstring>

#include "engine/core/EventLog.h"
#include "engine/core/World.h"
#include "engine/platform/GallerySaver.h"
#include "engine/platform/PngCodec.h"
#include "engine/platform/Share.h"
#include "engine/platform/UserDirs.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/render/Text.h"
#include "engine/render/UILayout.h"
#include "engine/render/UIRect.h"
#include "game/core/PlayerOptions.h"
#include "game/services/SoundManager.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The folders of the run: the world's (tests, headless runs) or the user's.
engine::UserDirs userDirs(const engine::World& world) {
  if (const engine::UserDirs* dirs = world.service<engine::UserDirs>()) return *dirs;
  return engine::UserDirs::fromEnvironment();
}

bool shown(const engine::Handle<engine::GameObject>& object) { return object && object->activeSelf(); }

void setActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->setActive(active);
}

// The same picture as 24-bit RGB (a backend that reads RGBA loses its alpha).
engine::Image toRgb(engine::Image image) {
  if (image.channels() == 3) return image;
  engine::Image rgb(image.width(), image.height(), 3);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) std::memcpy(rgb.pixel(x, y), image.pixel(x, y), 3);
  return rgb;
}

// Sets an element's rectangle to a size given in screen pixels, in the layout units of its canvas.
void sizeInScreenPixels(engine::GameObject* object, engine::Vec2 pixels) {
  if (!object) return;
  auto* rect = object->getComponent<engine::UIRect>();
  if (!rect) return;
  float scale = 1;  // screen px per layout unit; 1 outside a canvas
  if (auto g = engine::UILayout::geometry(*object); g && g->scale > 0) scale = g->scale;
  rect->sizeDelta = {pixels.x / scale, pixels.y / scale};
}

void recordPhoto(const engine::World& world, const char* op, const fs::path& path) {
  engine::EventLog::emit(world, "photo", {{"path", path.string()}, {"op", op}});
}

}  // namespace

std::string ScreenShare::galleryFileName(std::time_t t) {
  std::tm local{};
  ::localtime_r(&t, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string name = kFileNameFormat;
  name.replace(name.find("{0}"), 3, stamp);
  return name;
}

void ScreenShare::onEnable() {
  if (auto* camera = getComponent<engine::Camera>()) {
    engine::Handle<ScreenShare> self(this);
    afterRenderId_ = camera->addAfterRender([self] {
      if (ScreenShare* s = self.get()) s->afterRender();
    });
  }
}

void ScreenShare::onDisable() {
  if (auto* camera = getComponent<engine::Camera>(); camera && afterRenderId_) camera->removeAfterRender(afterRenderId_);
  afterRenderId_ = 0;
}

bool ScreenShare::panelShowing(const engine::World& world) {
  const engine::Camera* camera = engine::Camera::main(world);
  const auto* share = camera ? camera->gameObject().getComponent<ScreenShare>() : nullptr;
  return share && share->cameraObject && share->cameraObject->activeInHierarchy();
}

void ScreenShare::start() {
  engine::GameObject* panel = cameraObject.get();
  if (!panel) return;
  photoObject = panel->directChild("Photo");
  if (photoObject) photoImageObject = photoObject->directChild("Image");
  popupGalleryObject = panel->directChild("PopupGallery");
  flashObject = panel->directChild("Flash");
  if (flashObject) flashImage = flashObject->getComponent<engine::UIImage>();
  shareNoticeObject = panel->directChild("ShareNotice");
  saveFailedObject = panel->directChild("SaveFailedNotice");
  for (engine::Button* button : panel->getComponentsInChildren<engine::Button>(true))
    if (button->message == "CameraButton" && !button->target) button->target = &gameObject();
}

void ScreenShare::onDestroy() {
  if (texture2D.empty()) return;
  if (auto* backend = world().service<engine::RenderBackend>()) backend->removePicture(kPictureName);
}

void ScreenShare::CameraButton(int param) {
  switch (param) {
    case 0:
      // Reduced motion keeps the shutter's sound and takes the photo without the white flash.
      if (options::reduceMotion(world())) {
        if (SoundManager* sound = SoundManager::Instance()) sound->Play("camera", true, false, 0, nullptr, 1.0f);
      } else {
        startRoutine(flash());
      }
      _willTakeScreenShot = true;
      if (auto* camera = getComponent<engine::Camera>()) camera->requestDrawnFrame();
      // Drawn frames capture in the camera's after-render callback; this covers frames that are
      // not drawn (and a component that is not on a camera).
      startRoutine(captureIfNotDrawn());
      break;
    case 1:
      startRoutine(save());
      break;
    case 2:
      startRoutine(share());
      break;
    case 3:
      closePanel();
      break;
    default:
      break;
  }
}

engine::Routine ScreenShare::flash() {
  engine::UIImage* image = flashImage.get();
  const engine::Color color = image ? image->color : engine::Color::white();
  auto setAlpha = [this, color](float alpha) {
    if (engine::UIImage* i = flashImage.get()) i->color = {color.r, color.g, color.b, alpha};
  };
  if (SoundManager* sound = SoundManager::Instance()) sound->Play("camera", true, false, 0, nullptr, 1.0f);
  setActive(flashObject, true);
  setAlpha(0.5f);
  co_await engine::EndOfFrame{};
  setAlpha(1.0f);
  co_await engine::EndOfFrame{};
  for (int i = 0; i < 3; ++i) {
    setAlpha(0.75f - 0.25f * static_cast<float>(i));
    co_await engine::EndOfFrame{};
  }
  setActive(flashObject, false);
}

engine::Routine ScreenShare::captureIfNotDrawn() {
  co_await engine::EndOfFrame{};
  afterRender();
}

void ScreenShare::afterRender() {
  if (!_willTakeScreenShot) return;
  _willTakeScreenShot = false;
  capture();
  // Shown before the photo is sized: the panel's canvas settles its scale when it wakes.
  setActive(cameraObject, true);
  setActive(photoObject, true);
  framePhoto();
}

fs::path ScreenShare::cacheFolder() const {
  const std::optional<fs::path> cache = userDirs(world()).cacheDir();  // logs its failure
  return cache ? *cache : fs::path();
}

void ScreenShare::capture() {
  engine::RenderBackend* backend = world().service<engine::RenderBackend>();
  engine::Image shot = backend ? backend->readPixels() : engine::Image();
  if (shot.empty()) {
    // Nothing could be read: a black picture of the screen keeps the panel and the file going.
    const engine::Vec2 screen = engine::screenSize(world());
    shot = engine::Image(static_cast<int>(screen.x), static_cast<int>(screen.y), 3);
  }
  texture2D = toRgb(std::move(shot));

  // A photo that could not be written is not offered for sharing (nor an older one in its place).
  filePath.clear();
  if (const fs::path folder = cacheFolder(); !folder.empty()) {
    const fs::path file = folder / kTempFileName;
    if (engine::savePng(texture2D, file)) {
      filePath = file;
      recordPhoto(world(), "capture", filePath);
    }
  }

  if (backend) backend->setPicture(kPictureName, texture2D);
}

void ScreenShare::framePhoto() {
  const engine::Vec2 size{static_cast<float>(texture2D.width()), static_cast<float>(texture2D.height())};
  sizeInScreenPixels(photoObject.get(), {kFrameScale * size.x, kFrameScale * size.y});
  sizeInScreenPixels(photoImageObject.get(), {kPhotoWidthScale * size.x, kPhotoHeightScale * size.y});
  if (engine::GameObject* o = photoImageObject.get())
    if (auto* image = o->getComponent<engine::UIImage>()) image->setSprite(std::string("@") + kPictureName);
}

engine::Routine ScreenShare::save() {
  co_await engine::EndOfFrame{};
  if (texture2D.empty()) co_return;  // no photo on the panel: nothing to save
  const engine::GallerySaver gallery(userDirs(world()).roots().pictures);
  const std::time_t t = now ? now() : std::time(nullptr);
  const engine::GallerySaver::Result saved = gallery.save(texture2D, kAlbum, galleryFileName(t));
  if (saved.permission == engine::GallerySaver::Permission::Granted) {
    recordPhoto(world(), "save", saved.path);
    setActive(popupGalleryObject, true);
  } else if (engine::GameObject* notice = saveFailedObject.get()) {
    // A desktop has no settings page that grants a folder: a file manager opened without a word
    // leaves the player guessing. The notice says it; the folder is named in the log.
    notice->setActive(true);
    engine::EventLog::emit(world(), "photo", {{"op", "notSaved"}});
  } else if (gallery.canOpenSettings()) {
    gallery.openSettings();
  }
}

engine::Routine ScreenShare::share() {
  co_await engine::EndOfFrame{};
  if (filePath.empty()) co_return;  // no photo written yet
  const engine::ShareResult shared = engine::shareFile({filePath, "", "", ""});
  if (shared.handed) co_return;
  // Nothing on the desktop takes the photo: tell the player where it is.
  if (engine::GameObject* notice = shareNoticeObject.get()) {
    if (auto* text = notice->getComponentInChildren<engine::Text>(true)) text->text = shared.file.string();
    notice->setActive(true);
  }
}

void ScreenShare::closePanel() {
  if (shown(popupGalleryObject)) {
    setActive(popupGalleryObject, false);
    return;
  }
  if (shown(shareNoticeObject)) {
    setActive(shareNoticeObject, false);
    return;
  }
  if (shown(saveFailedObject)) {
    setActive(saveFailedObject, false);
    return;
  }
  if (!texture2D.empty()) {
    texture2D = engine::Image();
    if (auto* backend = world().service<engine::RenderBackend>()) backend->removePicture(kPictureName);
  }
  if (engine::GameObject* o = photoImageObject.get())
    if (auto* image = o->getComponent<engine::UIImage>()) image->setSprite("");
  setActive(cameraObject, false);
}

void ScreenShare::describe(engine::ClassBuilder<ScreenShare>& c) {
  c.field("cameraObject", &ScreenShare::cameraObject)
      .field("MainGameManager", &ScreenShare::MainGameManager)
      .message("CameraButton", &ScreenShare::CameraButton);
}

}  // namespace game
