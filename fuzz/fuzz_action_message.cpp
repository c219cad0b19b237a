// Fuzz target: the action-message reader with verbs that read numbers and index fields the way
// the scene controllers do.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "game/core/ActionMessage.h"

using game::ActionMessageReader;
using Fields = ActionMessageReader::Fields;
using Outcome = ActionMessageReader::Outcome;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ActionMessageReader reader = [] {
    engine::log::setQuiet(true);
    ActionMessageReader r;
    r.add("aniend", 1, [](const Fields&) { return Outcome::Next; })
        .add("step", 2, [](const Fields& f) {
          int n = 0;
          return ActionMessageReader::toInt(f[1], n) ? Outcome::Next : Outcome::Stop;
        })
        .add("move", 3, [](const Fields& f) {
          float x = 0, y = 0;
          if (!ActionMessageReader::toFloat(f[1], x) || !ActionMessageReader::toFloat(f[2], y))
            return Outcome::Stop;
          return Outcome::Next;
        })
        .add("pick", 2, [](const Fields& f) {
          static const int table[4] = {1, 2, 3, 4};
          int i = 0;
          if (!ActionMessageReader::toInt(f[1], i) || i < 0 || i >= 4) return Outcome::Stop;
          return table[i] > 0 ? Outcome::Next : Outcome::Stop;
        });
    return r;
  }();
  reader.read(std::string(reinterpret_cast<const char*>(data), size));
  int n = 0;
  float x = 0;
  std::string field(reinterpret_cast<const char*>(data), size);
  ActionMessageReader::toInt(field, n);
  ActionMessageReader::toFloat(field, x);
  return 0;
}
