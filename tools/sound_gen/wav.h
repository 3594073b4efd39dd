#pragma once
// Writes mono 16-bit PCM WAV files.
#include <string>
#include <vector>

namespace sound_gen {

// Samples in -1..1 (clipped); returns false when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate);

}  // namespace sound_gen
