/*
 * Writes a 44-byte header and then the samples, splitting numbers into bytes low byte first, so
 * the result does not depend on the machine's byte order.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace sound_gen {
namespace {

void Put16(std::ofstream& out, uint16_t v) {
  const char b[2] = {char(v & 0xFF), char(v >> 8)};
  out.write(b, 2);
}

void Put32(std::ofstream& out, uint32_t v) {
  const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
  out.write(b, 4);
}

}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  out.write("RIFF", 4);
  // Counts what follows this field: 36 more header bytes plus the data, so 100 samples give 236.
  Put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);  // the format block's size
  Put16(out, 1);   // PCM
  Put16(out, 1);   // mono
  Put32(out, uint32_t(sampleRate));
  Put32(out, uint32_t(sampleRate) * 2);  // bytes per second
  Put16(out, 2);                         // bytes per frame
  Put16(out, 16);                        // bits per sample
  out.write("data", 4);
  Put32(out, dataBytes);
  for (float s : samples) {
    // Clamping comes first because a larger value would not fit 16 bits; -1 becomes -32767.
    long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put16(out, uint16_t(int16_t(v)));
  }
  // A failed write leaves its error set on the stream, so one check covers the earlier ones.
  return bool(out);
}

}  // namespace sound_gen
