/*
 * Models playback as voices with a start time and a clip, and derives everything else from the
 * real-time clock. Play and PlayOneShot add voices and log the call; the queries work out at that
 * moment which voices still sound and where they are. A finished voice may stay in the list until
 * the next play call removes it, so readers must filter with Sounding. Each source also enters a
 * global list for its lifetime, from which ActiveVoices gathers the voices of the enabled ones.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/log.h"
#include "engine/time/time.h"

namespace engine {

void AudioSource::Fields(FieldList<AudioSource>& f) {
  REDOUBT_FIELD(f, clip);
  REDOUBT_FIELD(f, volume);
  REDOUBT_FIELD(f, loop);
  REDOUBT_FIELD(f, playOnAwake);
  REDOUBT_FIELD(f, mute);
}

REDOUBT_COMPONENT(AudioSource)

namespace {

std::vector<AudioSource*>& Live() {
  static std::vector<AudioSource*>* live = new std::vector<AudioSource*>();
  return *live;
}

// Shared by all sources, so an id also tells voices of different sources apart. The first is 1.
uint64_t NextVoiceId() {
  static uint64_t next = 0;
  return ++next;
}

double Now() { return Time::realtimeAsDouble(); }

}  // namespace

AudioSource::AudioSource() { Live().push_back(this); }
AudioSource::~AudioSource() { std::erase(Live(), this); }

bool AudioSource::Sounding(const Voice& v, double now) const {
  if (!v.clip) return false;
  // `loop` is read now, not at the start: turning it off 5 seconds into a 2-second clip ends the
  // voice at once. One-shots do not loop.
  if (loop && !v.oneShot) return true;
  return now - v.start < double(v.clip->length());
}

void AudioSource::DropFinished() {
  double now = Now();
  std::erase_if(voices_, [&](const Voice& v) { return !Sounding(v, now); });
}

void AudioSource::Record(AudioCall call, const AudioClip* c, float vol) const {
  int index = 0;
  if (gameObject()) {
    auto all = gameObject()->GetComponents<AudioSource>();
    // The position among the object's audio sources; it stays 0 without an object.
    index = int(std::find(all.begin(), all.end(), this) - all.begin());
  }
  AudioLog::Add({call, c ? c->name() : std::string(), vol, call == AudioCall::Play && loop, name(), index, Now()});
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    LogWarning("Cannot play a disabled audio source on \"" + name() + "\"");
    return;
  }
  DropFinished();
  // Play restarts the source's main voice, so there is at most one, while one-shots carry on.
  // Without a clip the old voice still ends and the call is logged with an empty name.
  std::erase_if(voices_, [](const Voice& v) { return !v.oneShot; });
  if (clip) voices_.insert(voices_.begin(), Voice{NextVoiceId(), clip, 1.0f, Now(), false});
  Record(AudioCall::Play, clip, volume);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!oneShot) {
    LogWarning("PlayOneShot on \"" + name() + "\" was given no clip");
    return;
  }
  if (!isActiveAndEnabled()) {
    LogWarning("Cannot play a disabled audio source on \"" + name() + "\"");
    return;
  }
  DropFinished();
  voices_.push_back(Voice{NextVoiceId(), oneShot, volumeScale, Now(), true});
  // The log gets the plain product, neither clamped nor muted, unlike the volume voices() reports.
  Record(AudioCall::PlayOneShot, oneShot, volume * volumeScale);
}

// Ends one-shots too, and logs the current clip even if nothing was playing.
void AudioSource::Stop() {
  voices_.clear();
  Record(AudioCall::Stop, clip, volume);
}

bool AudioSource::isPlaying() const {
  double now = Now();
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return Sounding(v, now); });
}

float AudioSource::time() const {
  double now = Now();
  for (const Voice& v : voices_) {
    if (v.oneShot || !Sounding(v, now)) continue;
    double elapsed = now - v.start, length = v.clip->length();
    // A looping 2-second clip is at 1 after 5 seconds. The length test keeps fmod from dividing by
    // zero, which would give NaN.
    return float(loop && length > 0 ? std::fmod(elapsed, length) : elapsed);
  }
  return 0;
}

std::vector<AudioVoice> AudioSource::voices() const {
  std::vector<AudioVoice> out;
  double now = Now();
  for (const Voice& v : voices_) {
    if (!Sounding(v, now)) continue;
    double elapsed = now - v.start, length = v.clip->length();
    bool loops = loop && !v.oneShot;
    // Mute and volume are applied at query time, so changes reach voices already playing. A volume
    // of 0.8 with scale 2 gives 1.6, reported as 1.
    float heard = mute ? 0.0f : std::clamp(volume * v.volumeScale, 0.0f, 1.0f);
    float position = float(loops && length > 0 ? std::fmod(elapsed, length) : elapsed);
    out.push_back({v.id, GetInstanceID(), v.clip, heard, loops, v.oneShot, v.start, position});
  }
  return out;
}

std::vector<AudioVoice> AudioSource::ActiveVoices() {
  std::vector<AudioVoice> out;
  for (AudioSource* s : Live()) {
    if (!s->isActiveAndEnabled()) continue;
    std::vector<AudioVoice> v = s->voices();
    out.insert(out.end(), v.begin(), v.end());
  }
  return out;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

// Unlike Stop, this leaves no entry in the log.
void AudioSource::OnDisable() { voices_.clear(); }

}  // namespace engine
