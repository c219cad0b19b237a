#pragma once
// What the quit confirmation and the settings popup share: a popup's root object that is
// inactive while closed, the opener's callback, the back key, and closing without leaving.
//
// While a popup is open its opener is paused and the game clock stands still (time scale 0);
// the popup keeps working because key and button handling do not run on game time. Closing lets
// the clock run again and calls the opener back with 0. Every opening and closing is recorded as
// a `popup` event with the popup's kind (its class name) and `open`.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

namespace game {

class ModalPopup : public engine::Component {
 public:
  // The opener's handler; the result is 0 when the popup closed without leaving the scene.
  using Callback = std::function<void(int reval)>;

  // --- run-time state ------------------------------------------------------------------------
  Callback callback;  // replaced at every opening; may be empty

  // --- hooks ---------------------------------------------------------------------------------
  void onEnable() override;
  void onDisable() override;
  // The back key closes the popup as its cancel or exit button does; not the one that opened it
  // in this same frame.
  void update() override;

  // --- operations ----------------------------------------------------------------------------
  void SetCallback(Callback cal) { callback = std::move(cal); }

 protected:
  // --- hooks ---------------------------------------------------------------------------------
  // The class name recorded as the popup's kind.
  virtual const char* popupKind() const = 0;
  // What the back key does.
  virtual void onBack() = 0;

  // --- operations ----------------------------------------------------------------------------
  // Closing without leaving: the button sound, the clock running again, the popup's object
  // switched off, then the callback (when set) with 0.
  void closeWithoutLeaving();

 private:
  // --- run-time state ------------------------------------------------------------------------
  uint64_t openedFrame_ = 0;

  // --- operations ----------------------------------------------------------------------------
  void record(bool open) const;
};

}  // namespace game
