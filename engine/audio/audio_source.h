#pragma once
// A sound source on an object. Headless nothing is heard: a source keeps which clips are sounding
// and since when, on real time (sounds go on while the game is paused), and every call is written
// to the AudioLog. The desktop game reads ActiveVoices() each frame and plays the same on its mixer.
// A clip stops by itself once its length has played, unless the source loops; a disabled source,
// or one on an inactive object, falls silent.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_log.h"
#include "engine/object/component.h"

namespace engine {

// One sound that is playing now.
struct AudioVoice {
  uint64_t id = 0;   // new for each Play or PlayOneShot; a mixer starts a channel for an unseen id
  int sourceId = 0;  // the source's instance id
  const AudioClip* clip = nullptr;
  float volume = 1;  // 0..1, with mute applied
  bool loop = false;
  bool oneShot = false;
  double startTime = 0;  // real seconds since start-up
  float position = 0;    // seconds into the clip now
};

class AudioSource : public Component {
 public:
  AudioClip* clip = nullptr;
  float volume = 1;  // 0..1
  bool loop = false;
  // Plays the clip when the object becomes active.
  bool playOnAwake = true;
  bool mute = false;

  // Plays the clip from its start, cutting off what the source played with Play before.
  void Play();
  // Plays a clip over whatever the source is playing, at volume times `volumeScale`.
  void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
  // Silences the clip and every one-shot of this source.
  void Stop();
  bool isPlaying() const;
  // Seconds into the clip started by Play; 0 when it is not playing.
  float time() const;
  std::vector<AudioVoice> voices() const;

  // Every voice of every active source, in the order the sources were made.
  static std::vector<AudioVoice> ActiveVoices();

  AudioSource();
  ~AudioSource() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Fields(FieldList<AudioSource>& f);

 private:
  struct Voice {
    uint64_t id;
    const AudioClip* clip;
    float volumeScale;
    double start;
    bool oneShot;
  };
  bool Sounding(const Voice& v, double now) const;
  void Record(AudioCall call, const AudioClip* c, float volume) const;
  void DropFinished();

  std::vector<Voice> voices_;  // the Play voice, if any, comes first
};

}  // namespace engine
