/*
 * Keeps audio calls in one process-wide queue, oldest first, which is created on first use and
 * never deleted.
 */
#include "engine/audio/audio_log.h"

#include <algorithm>

#include "engine/services/test_resets.h"

namespace engine {
namespace {

std::deque<AudioLogEntry>& Entries() {
  static std::deque<AudioLogEntry>* entries = new std::deque<AudioLogEntry>();
  return *entries;
}

}  // namespace

const std::deque<AudioLogEntry>& AudioLog::entries() { return Entries(); }

void AudioLog::Add(AudioLogEntry entry) {
  Entries().push_back(std::move(entry));
  // Trimmed after each addition, so call 4097 pushes out the first and Count covers only what is
  // left.
  if (Entries().size() > kCapacity) Entries().pop_front();
}

int AudioLog::Count(AudioCall call, std::string_view clip) {
  return int(std::count_if(Entries().begin(), Entries().end(),
                           [&](const AudioLogEntry& e) { return e.call == call && e.clip == clip; }));
}

void AudioLog::Clear() { Entries().clear(); }
REDOUBT_REGISTER_TEST_RESET(AudioLog::Clear);

}  // namespace engine
