#pragma once
// The camera button's photo: a flash with the "camera" sound, a capture of the frame the camera
// has just drawn, the photo shown framed in a panel and written to the cache, and from the panel
// a save to the pictures folder, a share, and close.
//
// Put it on the camera that draws the scene; it captures in that camera's after-render callback.
// In a frame that is not drawn (headless runs without pictures) the capture happens at the end of
// the frame instead, from the backend's blank read, so a run without pictures still writes a
// photo of the screen's size.
//
// The panel (`cameraObject`, hidden in the scene data) has the direct children "Photo" (the frame,
// with the interface image "Image" as its direct child), "PopupGallery" (the notice after a save)
// and "Flash" (a full-screen image whose colour stays, only its alpha flashing), and may have
// "ShareNotice" (shown when nothing on the desktop can take a shared photo; its first text
// below shows where the photo is) and "SaveFailedNotice" (shown when a save is not granted).
// Buttons send "CameraButton" with their number:
//   0 take a photo   1 save   2 share   3 close: the notice shown first, else the whole panel
// Buttons inside the panel that send "CameraButton" and have no target are aimed at this
// component's object when it starts, so a panel template needs no reference to the camera.
//
// Capture: the whole screen as 24-bit RGB into `texture2D`, shown as the picture
// "@ScreenSharePhoto", written to <cache>/QiriTempImage.png (replaced each time); the frame is
// sized 67 % of the screen in each direction and the photo 64 % wide and 65 % high (screen pixels,
// converted to the panel's layout units by its canvas's scale). Save: the gallery album
// "QiriArtScreenshots", file "Screenshot_<yyyyMMdd-HHmmss>_Qiri.png" in local time; a second save
// within the same second keeps both photos (the saver adds "-2"). Granted shows the notice;
// otherwise the panel's "SaveFailedNotice" says so and nothing opens (a panel without one opens
// the pictures folder when the desktop can show it, else nothing happens).
// Each capture and each save records a `photo` event with the file's `path` (and `op`: capture
// or save).
//
// Scene fields: cameraObject, MainGameManager. Message: CameraButton (int).
//
//   { "name": "Main Camera", "components": [ { "type": "Camera" },
//       { "type": "ScreenShare", "cameraObject": "PhotoPanel", "MainGameManager": "MainGameManager" } ] }
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"
#include "engine/platform/Image.h"
#include "engine/render/UIImage.h"

namespace game {

class ScreenShare : public engine::Component {
 public:
  static constexpr const char* kTempFileName = "QiriTempImage.png";
  static constexpr const char* kAlbum = "QiriArtScreenshots";
  static constexpr const char* kFileNameFormat = "Screenshot_{0}_Qiri.png";
  static constexpr const char* kPictureName = "ScreenSharePhoto";  // shown as "@ScreenSharePhoto"
  static constexpr float kFrameScale = 0.67f;
  static constexpr float kPhotoWidthScale = 0.64f;
  static constexpr float kPhotoHeightScale = 0.65f;

  // --- scene data ----------------------------------------------------------------------------
  engine::Handle<engine::GameObject> cameraObject;     // the panel's root (scene data)
  engine::Handle<engine::GameObject> MainGameManager;  // the day's controller (scene data; unread)

  // --- run-time state ------------------------------------------------------------------------
  bool _willTakeScreenShot = false;          // a photo was asked for; taken after the next drawing
  std::filesystem::path filePath;            // the cache file of the last capture; empty before
  engine::Handle<engine::GameObject> photoObject;         // "Photo"
  engine::Handle<engine::GameObject> photoImageObject;    // "Photo/Image"
  engine::Handle<engine::GameObject> flashObject;         // "Flash"
  engine::Handle<engine::GameObject> popupGalleryObject;  // "PopupGallery"
  engine::Handle<engine::UIImage> flashImage;             // the image of "Flash"
  engine::Image texture2D;                   // the last capture; closing the panel destroys it
  engine::Handle<engine::GameObject> shareNoticeObject;   // "ShareNotice", when the panel has one
  engine::Handle<engine::GameObject> saveFailedObject;    // "SaveFailedNotice", when the panel has one

  // The present time for the saved file's name; empty: the system clock (tests set a fixed one).
  std::function<std::time_t()> now;

  // --- hooks ---------------------------------------------------------------------------------
  void onEnable() override;
  void onDisable() override;
  // Finds the panel's parts and aims the panel's own buttons here.
  void start() override;
  void onDestroy() override;

  // --- messages ------------------------------------------------------------------------------
  // 0 photo, 1 save, 2 share, 3 close; other numbers do nothing.
  void CameraButton(int param);

  // --- operations ----------------------------------------------------------------------------
  // "Screenshot_{0}_Qiri.png" with {0} the local date and time `t` as yyyyMMdd-HHmmss.
  static std::string galleryFileName(std::time_t t);

  // Whether the photo panel of the world's main camera shows.
  static bool panelShowing(const engine::World& world);

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<ScreenShare>& c);

 private:
  // --- run-time state ------------------------------------------------------------------------
  int afterRenderId_ = 0;

  // --- operations ----------------------------------------------------------------------------
  engine::Routine flash();
  engine::Routine captureIfNotDrawn();
  engine::Routine save();
  engine::Routine share();
  void afterRender();
  void capture();
  void framePhoto();
  void closePanel();
  std::filesystem::path cacheFolder() const;
};

}  // namespace game
