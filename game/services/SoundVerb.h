#pragma once
// The action messages' "snd" verb, played through the sound service:
// snd/<clip>/<channel>/<play>/<loop>, channel 1 effects, 0 music; play 1 plays, anything else
// stops that channel. Music always loops.
//
//   addSoundVerb(reader_.addDelay(*this, listDelay));
#include "game/core/ActionMessage.h"

namespace game {

ActionMessageReader& addSoundVerb(ActionMessageReader& reader);

}  // namespace game
