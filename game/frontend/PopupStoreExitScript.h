#pragma once
// The leave-the-shop confirmation of a running day. The day opens it (freezing the game clock
// and pausing itself); cancel, or Escape, closes it, lets the clock run again and calls the day
// back with 0; confirm leaves the day straight for the stage menu.
//
// Scene data: the popup's root object, inactive at start, with buttons "onConfirm" and
// "onCancel" sending those messages.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/data/ClassRegistry.h"

namespace game {

class PopupStoreExitScript : public engine::Component {
 public:
  // The opener's handler; the result is 0 when the popup closed without leaving the scene.
  using Callback = std::function<void(int)>;

  // --- run-time state ------------------------------------------------------------------------
  Callback callback;  // replaced at every opening; may be empty

  // --- hooks ---------------------------------------------------------------------------------
  void onEnable() override;
  void onDisable() override;
  // Escape closes the popup, as cancel does; not the Escape that opened it in this frame.
  void update() override;

  // --- messages ------------------------------------------------------------------------------
  void onCancel();
  void onConfirm();

  // --- operations ----------------------------------------------------------------------------
  void SetCallback(Callback cal) { callback = std::move(cal); }

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<PopupStoreExitScript>& c);

 private:
  // --- run-time state ------------------------------------------------------------------------
  uint64_t openedFrame_ = 0;

  // --- operations ----------------------------------------------------------------------------
  void record(bool open) const;
};

}  // namespace game
