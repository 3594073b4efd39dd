#pragma once
// Sound clips by name. The clips are the files in the assets' sounds folder (name = file name
// without ".wav" / ".ogg"), found the first time any clip is asked for. A clip's length comes from
// the file's header; a clip whose length cannot be read, or a name with no file (data written
// before its sound), lasts kDefaultLength seconds.
#include <optional>
#include <string>
#include <string_view>

#include "engine/object/fields_fwd.h"

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, float length, std::string path)
      : name_(std::move(name)), length_(length), path_(std::move(path)) {}
  const std::string& name() const { return name_; }
  float length() const { return length_; }           // seconds
  const std::string& path() const { return path_; }  // the sound file; empty when there is none

 private:
  friend class AudioClips;
  std::string name_;
  float length_;
  std::string path_;
};

class AudioClips {
 public:
  static constexpr float kDefaultLength = 1.0f;

  // The clip of that name, or nullptr.
  static AudioClip* Find(std::string_view name);
  // As Find, but a name without a file becomes a clip of the default length (reported once).
  static AudioClip* Get(const std::string& name);
  // Registers (or replaces the length and file of) a clip. Clips live until the program ends,
  // so pointers to them stay valid.
  static AudioClip* Register(const std::string& name, float length, const std::string& path = "");
  // Registers every .wav and .ogg file in the folder; clips registered by name before keep theirs.
  static void AddFolder(const std::string& folder);
  // The play length of a WAV or Ogg Vorbis file; nothing when the file is unreadable or not one.
  static std::optional<float> ReadLength(const std::string& path);
  // Forgets every clip (their objects stay alive) and looks at the sounds folder again.
  static void ResetForTests();
};

// In a scene file a clip is its name; null for none.
template <>
struct FieldCodec<AudioClip*> {
  static void Read(AudioClip*& v, const Json& j, LoadContext& ctx);
  static void Write(AudioClip* const& v, Json& out, SaveContext&);
};

}  // namespace engine
