#pragma once
// A record of every Play, PlayOneShot and Stop call on an audio source, so tests and the headless
// runner can check what the game played. It keeps the most recent kCapacity calls.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

enum class AudioCall { Play, PlayOneShot, Stop };

struct AudioLogEntry {
  AudioCall call = AudioCall::Play;
  std::string clip;  // empty when there was none
  float volume = 1;  // the source's volume (times the one-shot's scale)
  bool loop = false;
  std::string object;   // the source's object's name
  int sourceIndex = 0;  // which of the object's audio sources, in their order
  double time = 0;      // real seconds since start-up
};

class AudioLog {
 public:
  static constexpr size_t kCapacity = 4096;
  static const std::deque<AudioLogEntry>& entries();
  static void Add(AudioLogEntry entry);
  // How many calls of that kind named the clip.
  static int Count(AudioCall call, std::string_view clip);
  static void Clear();
};

}  // namespace engine
