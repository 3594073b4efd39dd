#pragma once
// Plays the engine's sounding voices (AudioSource::ActiveVoices) through SDL2_mixer: a channel
// starts for each new voice, follows its volume, and stops when the voice is gone. Looping voices
// (the music) loop on their channel. With no audio device (a headless machine, CI) everything here
// quietly does nothing.
#include <cstdint>
#include <map>
#include <string>

struct Mix_Chunk;

namespace app::desktop {

class AudioMixer {
 public:
  AudioMixer() = default;
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Opens the audio device; false (with a log line) when there is none.
  bool Open();
  bool isOpen() const { return open_; }
  // Brings the channels in line with the voices sounding this frame.
  void Sync();

 private:
  Mix_Chunk* Chunk(const std::string& path);
  int FreeChannel();

  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;  // by file; nullptr for a file that would not load
  std::map<uint64_t, int> channels_;          // voice id -> channel
};

}  // namespace app::desktop
