#include "engine/sdl/SdlMixer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kArea = "audio";

int mixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlMixer::SdlMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warning(kArea, std::string("no sound: SDL audio did not start: ") + SDL_GetError());
    return;
  }
  // Ogg support is optional for WAV files; say so once rather than fail every Ogg later.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
    log::warning(kArea, std::string("Ogg decoding unavailable: ") + Mix_GetError());
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log::warning(kArea, std::string("no sound: cannot open an audio device: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
}

SdlMixer::~SdlMixer() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [path, chunk] : chunks_) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixer::ensureChannel(int channel) {
  if (!open_ || channel < 0) return false;
  if (channel < static_cast<int>(channels_.size())) return true;
  const int voices = (channel + 1) * (kOneShotVoices + 1);
  if (Mix_AllocateChannels(voices) < voices) {
    log::errorOnce("sdl-mixer-voices", kArea, "cannot allocate " + std::to_string(voices) + " mixer voices");
    return false;
  }
  // Reserved voices are never taken by a Mix_PlayChannel(-1) from elsewhere.
  Mix_ReserveChannels(voices);
  for (int c = static_cast<int>(channels_.size()); c <= channel; ++c) {
    Mix_GroupChannels(firstOneShotVoice(c), firstOneShotVoice(c) + kOneShotVoices - 1, c);
    channels_.emplace_back();
    Mix_Volume(clipVoice(c), MIX_MAX_VOLUME);
    for (int v = 0; v < kOneShotVoices; ++v) Mix_Volume(firstOneShotVoice(c) + v, MIX_MAX_VOLUME);
  }
  return true;
}

Mix_Chunk* SdlMixer::chunkFor(const AudioClip& clip) {
  const std::string path = clip.file.string();
  const auto found = chunks_.find(path);
  if (found != chunks_.end()) return found->second;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    log::errorOnce("sdl-clip:" + path, kArea,
                   "cannot load sound '" + clip.name + "' from " + path + ": " + Mix_GetError());
  }
  chunks_.emplace(path, chunk);
  return chunk;
}

int SdlMixer::voicesSounding(int channel) const {
  if (!open_ || channel < 0 || channel >= static_cast<int>(channels_.size())) return 0;
  int count = 0;
  for (int v = clipVoice(channel); v < firstOneShotVoice(channel) + kOneShotVoices; ++v) {
    if (Mix_Playing(v) && !Mix_Paused(v)) ++count;
  }
  return count;
}

void SdlMixer::startClip(int channel, const AudioClip& clip, bool loop) {
  if (!ensureChannel(channel)) return;
  Mix_HaltChannel(clipVoice(channel));
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return;
  if (Mix_PlayChannel(clipVoice(channel), chunk, loop ? -1 : 0) < 0) {
    log::errorOnce("sdl-play:" + clip.name, kArea, "cannot play '" + clip.name + "': " + Mix_GetError());
  }
}

void SdlMixer::stopClip(int channel) {
  if (ensureChannel(channel)) Mix_HaltChannel(clipVoice(channel));
}

void SdlMixer::pauseClip(int channel) {
  if (ensureChannel(channel)) Mix_Pause(clipVoice(channel));
}

void SdlMixer::resumeClip(int channel) {
  if (ensureChannel(channel)) Mix_Resume(clipVoice(channel));
}

void SdlMixer::startOneShot(int channel, const AudioClip& clip, float volumeScale) {
  if (!ensureChannel(channel)) return;
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return;
  int voice = Mix_GroupAvailable(channel);
  if (voice < 0) {
    // Every voice of the group sounds: the oldest one-shot makes room.
    voice = Mix_GroupOldest(channel);
    if (voice < 0) return;
    Mix_HaltChannel(voice);
  }
  Channel& state = channels_[static_cast<size_t>(channel)];
  state.oneShotScales[static_cast<size_t>(voice - firstOneShotVoice(channel))] = volumeScale;
  Mix_Volume(voice, mixerVolume(state.volume * volumeScale));
  if (Mix_PlayChannel(voice, chunk, 0) < 0) {
    log::errorOnce("sdl-play:" + clip.name, kArea, "cannot play '" + clip.name + "': " + Mix_GetError());
  }
}

void SdlMixer::stopOneShots(int channel) {
  if (ensureChannel(channel)) Mix_HaltGroup(channel);
}

void SdlMixer::setVolume(int channel, float volume) {
  if (!ensureChannel(channel)) return;
  Channel& state = channels_[static_cast<size_t>(channel)];
  state.volume = volume;
  Mix_Volume(clipVoice(channel), mixerVolume(volume));
  for (int v = 0; v < kOneShotVoices; ++v) {
    Mix_Volume(firstOneShotVoice(channel) + v, mixerVolume(volume * state.oneShotScales[static_cast<size_t>(v)]));
  }
}

void SdlMixer::setPitch(int, float pitch) {
  if (open_ && pitch != 1.0f) {
    log::errorOnce("sdl-pitch", kArea, "the SDL mixer cannot change speed; playing at normal speed");
  }
}

}  // namespace engine
