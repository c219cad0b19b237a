/*
 * Turns a "snd" action message into calls on the sound service, at normal pitch and without a
 * callback.
 */
#include "game/services/SoundVerb.h"

#include "game/services/SoundManager.h"

namespace game {

ActionMessageReader& addSoundVerb(ActionMessageReader& reader) {
  using Fields = ActionMessageReader::Fields;
  using Outcome = ActionMessageReader::Outcome;
  // The five fields include the verb: snd/button/1/1/0 plays "button" once on the effects channel.
  return reader.add("snd", 5, [](const Fields& fields) {
    int channel = 0, play = 0, loop = 0;
    // All three numbers are parsed before anything sounds, so a malformed message has no partial
    // effect.
    if (!ActionMessageReader::toInt(fields[2], channel) || !ActionMessageReader::toInt(fields[3], play) ||
        !ActionMessageReader::toInt(fields[4], loop))
      return Outcome::Stop;
    SoundManager* sound = SoundManager::Instance();
    // Without a service the message is passed over and reading goes on, as it does for a channel
    // other than 0 or 1.
    if (!sound) return Outcome::Next;
    if (channel == 1) {
      if (play == 1)
        sound->Play(fields[1], true, loop != 0, 0, nullptr, 1.0f);
      else
        sound->StopEffectPlay();
    } else if (channel == 0) {
      // The loop field is required but music always loops.
      if (play == 1)
        sound->Play(fields[1], false, true, 0, nullptr, 1.0f);
      else
        sound->StopPlay();
    }
    return Outcome::Next;
  });
}

}  // namespace game
