#pragma once
// Action messages: the short texts that the scenes' animation events (and a few controllers)
// hand to a scene controller to drive a day, a menu or a decoration.
//
//   "delay/5/nextani/MachineObject/capopen|snd/snd02/1/1/0"
//
// A text is messages separated by "|"; a message is fields separated by "/", field 0 the verb.
// Every controller reads the same grammar with its own table of verbs, so this reader holds the
// rules once:
//   - empty messages ("||", a leading or trailing "|") are skipped; empty fields stay;
//   - the verb must match exactly (case-sensitive); other verbs do nothing;
//   - messages are performed in text order, each completely before the next;
//   - a message with fewer fields than its verb needs, or a handler that reports a field it
//     cannot use (a number that does not parse, an index out of range), stops the rest of the
//     text; the messages before it keep their effect.
//
//   reader.add("aniend", 1, [this](const Fields&) { isPause = false; return Outcome::Next; })
//         .addDelay(*this, listDelay);
//   reader.read(msg);
//
// "delay/<tenths>/…" keeps the message's fields in the controller's `listDelay` and waits that
// many tenths of a second of game time; when the wait ends, a list of the form
// delay/<t>/nextani/<object>/<state> plays <state> from its start on the active object of that
// name. A later "delay" replaces the list, so overlapping waits all act on the latest one. The
// waits are routines of the controller and end with it.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class ActionMessageReader {
 public:
  using Fields = std::vector<std::string>;
  // What a handler tells the reader after its message.
  enum class Outcome { Next, Stop };
  using Handler = std::function<Outcome(const Fields& fields)>;
  struct Verb {
    std::string name;
    size_t minFields = 1;  // counting the verb
    Handler handler;
  };

  // Adds a verb, or replaces the handler of one already there.
  ActionMessageReader& add(std::string verb, size_t minFields, Handler handler);
  // The "delay" verb: the pending list is `listDelay`, the waits are routines of `owner`.
  ActionMessageReader& addDelay(engine::Component& owner, std::vector<std::string>& listDelay);

  // Performs the messages of `text`. False when a malformed message stopped the text.
  bool read(const std::string& text) const;

  const std::vector<Verb>& verbs() const { return verbs_; }
  const Verb* find(const std::string& verb) const;

  // Cuts `text` at every character of `separators`; empty pieces stay, so "a//b" gives "a", "",
  // "b" and "" gives one empty piece.
  static std::vector<std::string> split(const std::string& text, const std::string& separators);

  // Field conversions for handlers: the whole field must be a decimal integer (optional
  // leading minus) or a decimal number; false when it is not.
  static bool toInt(const std::string& field, int& out);
  static bool toFloat(const std::string& field, float& out);

  // The wait of a "delay" message: `seconds` of game time, then the pending list as it is at
  // that moment is performed. Start it as a routine of the controller that owns the list.
  static engine::Routine delay(engine::World& world, const std::vector<std::string>& listDelay, float seconds);
  // What a wait does when it ends: delay/<t>/nextani/<object>/<state> plays the state on the
  // active object of that name; any other list does nothing.
  static void performDelayed(engine::World& world, const std::vector<std::string>& listDelay);

  // Plays `state` from its start on the default layer of `object`'s keyframe animation; an
  // object that is null or has no keyframe animation is left alone.
  static void playState(engine::GameObject* object, const std::string& state);

 private:
  std::vector<Verb> verbs_;
};

}  // namespace game
