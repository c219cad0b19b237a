#pragma once
// A backend that writes down every call as a line of text, so tests can see what the mixer
// would have been told.
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace testing_support {

class RecordingBackend final : public engine::AudioBackend {
 public:
  std::vector<std::string> calls;

  void startClip(int channel, const engine::AudioClip& clip, bool loop) override {
    add(channel, "start " + clip.name + (loop ? " loop" : ""));
  }
  void stopClip(int channel) override { add(channel, "stop"); }
  void pauseClip(int channel) override { add(channel, "pause"); }
  void resumeClip(int channel) override { add(channel, "resume"); }
  void startOneShot(int channel, const engine::AudioClip& clip, float volumeScale) override {
    add(channel, "oneshot " + clip.name + " x" + number(volumeScale));
  }
  void stopOneShots(int channel) override { add(channel, "stop oneshots"); }
  void setVolume(int channel, float volume) override { add(channel, "volume " + number(volume)); }
  void setPitch(int channel, float pitch) override { add(channel, "pitch " + number(pitch)); }

  // The calls since the last take(), and forgets them.
  std::vector<std::string> take() { return std::exchange(calls, {}); }

 private:
  static std::string number(float v) {
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  }
  void add(int channel, const std::string& what) { calls.push_back(std::to_string(channel) + ": " + what); }
};

}  // namespace testing_support
