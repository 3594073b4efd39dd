#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/object/fields.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "engine/services/test_resets.h"

namespace engine {
namespace {

struct Registry {
  std::map<std::string, AudioClip*, std::less<>> byName;
  // Every clip ever made; a reset only empties `byName`, so old pointers never dangle.
  std::vector<std::unique_ptr<AudioClip>> all;
  std::string scannedRoot;
  bool scanned = false;
};

// Created on first use and never deleted, so it can still be used while other static objects are
// being destroyed.
Registry& R() {
  static Registry* r = new Registry();
  return *r;
}

void ScanAssetsOnce() {
  const std::string& root = SceneLoader::assetsRoot();
  // A changed assets root causes another scan. Names already registered keep their clips, because
  // AddFolder skips them.
  if (R().scanned && R().scannedRoot == root) return;
  // Marked even when there is no sounds folder, so later lookups do not go to the disk again.
  R().scanned = true;
  R().scannedRoot = root;
  if (!root.empty() && std::filesystem::is_directory(root + "/sounds")) AudioClips::AddFolder(root + "/sounds");
}

// Builds the number byte by byte, whatever the machine's byte order: 44 AC 00 00 gives 0x44 + 0xAC
// * 256 = 44100. The top byte is widened before the shift so that it cannot run into an int's sign
// bit.
uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint64_t Le64(const unsigned char* p) { return Le32(p) | (uint64_t(Le32(p + 4)) << 32); }

// The length is data bytes over bytes per second: 176400 bytes at 88200 per second last 2 seconds.
// "fmt " has to come before "data", and at most 64 chunks are looked at.
std::optional<float> WavLength(std::ifstream& in) {
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) || std::memcmp(head + 8, "WAVE", 4))
    return std::nullopt;
  uint32_t byteRate = 0;
  // Walk the chunks: "fmt " gives the bytes per second, "data" the size of the samples.
  for (int guard = 0; guard < 64; ++guard) {
    unsigned char chunk[8];
    if (!in.read(reinterpret_cast<char*>(chunk), 8)) return std::nullopt;
    uint32_t size = Le32(chunk + 4);
    if (!std::memcmp(chunk, "fmt ", 4)) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
      byteRate = Le32(fmt + 8);
      // Skips what is left of the chunk after the 16 bytes read. Chunks are padded to an even
      // size, hence the extra byte for an odd one.
      in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
    } else if (!std::memcmp(chunk, "data", 4)) {
      if (byteRate == 0) return std::nullopt;
      return float(double(size) / double(byteRate));
    } else {
      in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
    }
  }
  return std::nullopt;
}

std::optional<float> OggVorbisLength(std::ifstream& in) {
  // The first page carries the identification header with the sample rate; the last page's
  // granule position is the number of samples in the stream.
  unsigned char first[64] = {};
  in.read(reinterpret_cast<char*>(first), sizeof first);
  // A file under 64 bytes makes the read fail, so the byte count decides. The clear() further down
  // removes that failure, without which the later seeks would not work.
  size_t got = size_t(in.gcount());
  if (got < 27 || std::memcmp(first, "OggS", 4)) return std::nullopt;
  // The page header is 27 bytes plus a segment table whose entry count is its last byte; with one
  // segment the packet starts at 28.
  size_t packet = 27 + size_t(first[26]);
  // The 16 bytes required here cover the sample rate, which sits at bytes 12 to 15 of the packet.
  if (packet + 16 > got || std::memcmp(first + packet, "\x01vorbis", 7)) return std::nullopt;
  uint32_t rate = Le32(first + packet + 12);
  if (rate == 0) return std::nullopt;
  in.clear();
  in.seekg(0, std::ios::end);
  std::streamoff fileSize = in.tellg();
  // An Ogg page is at most 65307 bytes, so the final 65536 bytes hold the whole last page.
  std::streamoff tail = std::min<std::streamoff>(fileSize, 65536);
  std::vector<unsigned char> buf(static_cast<size_t>(tail));
  in.seekg(fileSize - tail);
  if (!in.read(reinterpret_cast<char*>(buf.data()), tail)) return std::nullopt;
  // Searches backwards, so the last page is met first. It starts 14 bytes from the end, because
  // the position occupies bytes 6 to 13 of a page: in a 100-byte buffer the first try is 86, which
  // reads up to byte 99.
  for (size_t i = buf.size() >= 14 ? buf.size() - 13 : 0; i-- > 0;)
    if (!std::memcmp(&buf[i], "OggS", 4)) {
      uint64_t samples = Le64(&buf[i + 6]);
      return float(double(samples) / double(rate));
    }
  return std::nullopt;
}

}  // namespace

AudioClip* AudioClips::Find(std::string_view name) {
  ScanAssetsOnce();
  auto it = R().byName.find(name);
  return it == R().byName.end() ? nullptr : it->second;
}

AudioClip* AudioClips::Get(const std::string& name) {
  if (AudioClip* c = Find(name)) return c;
  LogWarning("Audio clip \"" + name + "\" has no sound file; it plays silent for " + std::to_string(kDefaultLength) +
             " s");
  // Registering the silent clip is what limits the warning to one per name.
  return Register(name, kDefaultLength);
}

AudioClip* AudioClips::Register(const std::string& name, float length, const std::string& path) {
  auto& r = R();
  if (auto it = r.byName.find(name); it != r.byName.end()) {
    // Changed in place, so whoever already holds the pointer, even to a silent clip, sees the new
    // length and file.
    it->second->length_ = std::max(0.0f, length);
    it->second->path_ = path;
    return it->second;
  }
  r.all.push_back(std::make_unique<AudioClip>(name, std::max(0.0f, length), path));
  r.byName[name] = r.all.back().get();
  return r.all.back().get();
}

void AudioClips::AddFolder(const std::string& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    // The comparison is case-sensitive: "hit.WAV" is passed over.
    std::string ext = entry.path().extension().string();
    if (entry.is_regular_file(ec) && (ext == ".wav" || ext == ".ogg")) files.push_back(entry.path());
  }
  if (ec) LogWarning("Cannot list the sounds in " + folder + ": " + ec.message());
  // Directory order is unspecified. Sorting makes the choice stable when two files share a name:
  // "hit.ogg" comes before "hit.wav" and takes it.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    if (R().byName.count(file.stem().string())) continue;
    std::optional<float> length = ReadLength(file.string());
    if (!length) LogWarning("Cannot read the length of " + file.string());
    Register(file.stem().string(), length.value_or(kDefaultLength), file.string());
  }
}

std::optional<float> AudioClips::ReadLength(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string ext = std::filesystem::path(path).extension().string();
  std::optional<float> length = ext == ".ogg" ? OggVorbisLength(in) : WavLength(in);
  // Written as a negated range so that NaN is refused as well as a million seconds or more from a
  // damaged header.
  if (length && !(*length >= 0 && *length < 1e6f)) return std::nullopt;
  return length;
}

void AudioClips::ResetForTests() {
  R().byName.clear();
  R().scanned = false;
}
REDOUBT_REGISTER_TEST_RESET(AudioClips::ResetForTests);

// An empty text means no clip, like null. A value of another type leaves the field as it was and
// warns.
void FieldCodec<AudioClip*>::Read(AudioClip*& v, const Json& j, LoadContext& ctx) {
  if (j.is_null())
    v = nullptr;
  else if (j.is_string() && !j.get_ref<const std::string&>().empty())
    v = AudioClips::Get(j.get<std::string>());
  else if (j.is_string())
    v = nullptr;
  else
    ctx.Warn("expected a clip name");
}

void FieldCodec<AudioClip*>::Write(AudioClip* const& v, Json& out, SaveContext&) { out = v ? Json(v->name()) : Json(); }

}  // namespace engine
