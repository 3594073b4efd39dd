/*
 * Matches mixer channels to the engine's voices once per Sync call. A new voice gets its sound
 * from the file cache and a free channel, a known voice has its volume updated, and a vanished one
 * has its channel halted. The voice-to-channel map ties these steps together, and until Open
 * succeeds Sync returns at once.
 */
#include "app/desktop/audio_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/services/log.h"

namespace app::desktop {

AudioMixer::~AudioMixer() {
  if (!open_) return;
  // Channels stop before their chunks are freed, since a playing channel still reads its chunk.
  Mix_HaltChannel(-1);
  for (auto& [path, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {

// Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.7 gives 90.1 and so 90.
int Volume(const engine::AudioVoice& v) { return int(std::clamp(v.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

bool OpenDevice(std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    why = Mix_GetError();
    // Undoes the init so that a second attempt starts the subsystem anew and picks up the changed
    // driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

bool AudioMixer::Open() {
  std::string why;
  if (!OpenDevice(why)) {
    // No sound card (a server, CI): SDL's silent driver keeps the same code running.
    engine::Log("No audio device (" + why + "); sounds play silently");
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!OpenDevice(why)) {
      engine::Log("No sound: " + why);
      return false;
    }
  }
  Mix_AllocateChannels(32);
  open_ = true;
  return true;
}

Mix_Chunk* AudioMixer::Chunk(const std::string& path) {
  auto it = chunks_.find(path);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) engine::LogWarning("Cannot play " + path + ": " + Mix_GetError());
  // Failures are cached as nullptr, so a bad file is tried and warned about once.
  return chunks_[path] = chunk;
}

int AudioMixer::FreeChannel() {
  int count = Mix_AllocateChannels(-1);
  for (int c = 0; c < count; ++c)
    if (!Mix_Playing(c)) {
      bool taken = false;
      // A finished sound's voice may still be listed; reusing its channel would let that voice
      // change or halt the new sound.
      for (const auto& [id, channel] : channels_) taken = taken || channel == c;
      if (!taken) return c;
    }
  // Every channel busy: make room rather than drop the sound.
  Mix_AllocateChannels(count * 2);
  // Channels count from 0, so after growing from 32 to 64 the first new one is 32.
  return count;
}

void AudioMixer::Sync() {
  if (!open_) return;
  std::vector<engine::AudioVoice> voices = engine::AudioSource::ActiveVoices();
  std::set<uint64_t> sounding;
  for (const engine::AudioVoice& v : voices) {
    sounding.insert(v.id);
    auto it = channels_.find(v.id);
    if (it == channels_.end()) {
      if (!v.clip || v.clip->path().empty()) continue;
      Mix_Chunk* chunk = Chunk(v.clip->path());
      if (!chunk) continue;
      int channel = FreeChannel();
      // Set before playing, so the sound does not start at the volume the channel had before.
      Mix_Volume(channel, Volume(v));
      if (Mix_PlayChannel(channel, chunk, v.loop ? -1 : 0) < 0) continue;
      channels_.emplace(v.id, channel);
    } else {
      Mix_Volume(it->second, Volume(v));
    }
  }
  for (auto it = channels_.begin(); it != channels_.end();) {
    if (!sounding.count(it->first)) {
      Mix_HaltChannel(it->second);
      it = channels_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace app::desktop
