/*
 * Steps audio sources through frames of chosen length and checks them from two sides: the voices
 * sounding now and the log of calls made. The first tests use clips registered with a given
 * length. The last one writes small sound files byte by byte and checks that clip lengths are read
 * from their headers, with a default length where that fails.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_log.h"
#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_paths.h"

using namespace engine;

namespace {

class AudioTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The lengths are given here, and the frame steps in the tests are chosen around them: 10 s
    // and 0.3 s.
    music = AudioClips::Register("music", 10);
    shot = AudioClips::Register("shot", 0.3f);
  }
  AudioSource* MakeSource(AudioClip* clip = nullptr) {
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->clip = clip;
    return s;
  }
  AudioClip* music = nullptr;
  AudioClip* shot = nullptr;
};

TEST_F(AudioTest, PlayLastsTheClipsLengthOnRealTimeUnlessItLoops) {
  AudioSource* s = MakeSource(music);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  Time::timeScale = 0;  // a paused game still sounds
  Frames(5, 1.0f);
  EXPECT_NEAR(s->time(), 5, 1e-4f);
  // This brings the voice to exactly 10 s; reaching the length already ends it and sets its time
  // back to 0.
  Frames(5, 1.0f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);
  Time::timeScale = 1;

  s->loop = true;
  s->Play();
  Frames(25, 1.0f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 5, 1e-3f);  // wrapped around twice
  s->Stop();
  EXPECT_FALSE(s->isPlaying());

  // A clip that runs out by itself adds no entry, so the log holds two Play calls and one Stop.
  ASSERT_EQ(AudioLog::entries().size(), 3u);
  EXPECT_EQ(AudioLog::entries()[0].call, AudioCall::Play);
  EXPECT_FALSE(AudioLog::entries()[0].loop);
  EXPECT_TRUE(AudioLog::entries()[1].loop);
  EXPECT_EQ(AudioLog::entries()[2].call, AudioCall::Stop);
  EXPECT_EQ(AudioLog::Count(AudioCall::Play, "music"), 2);
  // The log's clock also runs on real time: the ten seconds before the second Play passed with the
  // time scale at 0.
  EXPECT_NEAR(AudioLog::entries()[1].time, 10, 1e-6);
}

TEST_F(AudioTest, OneShotsOverlapAndStopEndsEverything) {
  AudioSource* s = MakeSource(music);
  s->volume = 0.8f;
  s->loop = true;
  s->Play();
  s->PlayOneShot(shot, 0.5f);
  Frames(1, 0.1f);
  s->PlayOneShot(shot);
  std::vector<AudioVoice> voices = AudioSource::ActiveVoices();
  ASSERT_EQ(voices.size(), 3u);
  EXPECT_EQ(voices[0].clip, music);
  EXPECT_TRUE(voices[0].loop);
  // A one-shot's volume is the source's times its own scale: 0.8 x 0.5 = 0.4, and 0.8 for the one
  // played without a scale.
  EXPECT_FLOAT_EQ(voices[1].volume, 0.4f);
  EXPECT_FLOAT_EQ(voices[2].volume, 0.8f);
  EXPECT_TRUE(voices[1].oneShot && !voices[1].loop);
  EXPECT_NEAR(voices[1].position, 0.1f, 1e-5f);
  EXPECT_EQ(AudioLog::entries()[1].call, AudioCall::PlayOneShot);
  EXPECT_FLOAT_EQ(AudioLog::entries()[1].volume, 0.4f);

  // One-shots end on their own; Play restarts the music but leaves the one-shot alone.
  Frames(1, 0.25f);
  // The first one-shot has now run 0.35 s, past its 0.3 s, and is gone. The second is at 0.25 s
  // and still sounds beside the looping music.
  ASSERT_EQ(s->voices().size(), 2u);
  uint64_t musicVoice = s->voices()[0].id;
  s->Play();
  ASSERT_EQ(s->voices().size(), 2u);
  // The id tells a new voice from the old one, since the restarted music again stands first in the
  // list.
  EXPECT_NE(s->voices()[0].id, musicVoice);
  EXPECT_EQ(s->time(), 0);
  s->mute = true;
  // Mute reaches voices that are already sounding, without another frame.
  EXPECT_EQ(s->voices()[1].volume, 0);
  s->Stop();
  EXPECT_TRUE(AudioSource::ActiveVoices().empty());
  EXPECT_FALSE(s->isPlaying());

  s->PlayOneShot(nullptr);
  EXPECT_TRUE(LogBook::Contains("given no clip"));
}

TEST_F(AudioTest, SourcesOfAnObjectKeepTheirOrderAndFollowItsActiveState) {
  // The third source alone leaves out playOnAwake, and the default makes it start on creation. It
  // is at index 2, which the log entry must name.
  GameObject* player = SceneLoader::BuildObject(Json::parse(R"({"name": "MusicPlayer", "components": [
      {"type": "AudioSource", "playOnAwake": false, "loop": true},
      {"type": "AudioSource", "playOnAwake": false},
      {"type": "AudioSource", "clip": "shot", "volume": 0.5},
      {"type": "AudioSource", "playOnAwake": false, "mute": true},
      {"type": "AudioSource", "playOnAwake": false, "clip": null}]})"),
                                                nullptr, "test");
  std::vector<AudioSource*> sources = player->GetComponents<AudioSource>();
  ASSERT_EQ(sources.size(), 5u);
  EXPECT_TRUE(sources[0]->loop);
  EXPECT_TRUE(sources[3]->mute);
  ASSERT_EQ(AudioLog::entries().size(), 1u);  // the one that plays on creation
  EXPECT_EQ(AudioLog::entries()[0].sourceIndex, 2);
  EXPECT_EQ(AudioLog::entries()[0].object, "MusicPlayer");
  EXPECT_EQ(sources[2]->clip, shot);
  EXPECT_TRUE(sources[2]->isPlaying());

  sources[0]->clip = music;
  sources[0]->Play();
  EXPECT_EQ(AudioLog::entries().back().sourceIndex, 0);
  player->SetActive(false);
  EXPECT_FALSE(sources[0]->isPlaying());
  EXPECT_TRUE(AudioSource::ActiveVoices().empty());
  sources[1]->clip = shot;
  sources[1]->Play();
  EXPECT_FALSE(sources[1]->isPlaying());
  // This one entry dates from creation; the Play on the inactive object neither sounds nor is
  // logged.
  EXPECT_EQ(AudioLog::Count(AudioCall::Play, "shot"), 1);
  player->SetActive(true);
  EXPECT_TRUE(sources[2]->isPlaying());  // plays on becoming active again
  // It was playing when the object was hidden, but with playOnAwake false it does not resume.
  EXPECT_FALSE(sources[0]->isPlaying());
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  // The stream is a temporary that closes at the end of this statement, so the file is complete on
  // return. Binary mode keeps the bytes unchanged.
  std::ofstream(path, std::ios::binary) << bytes;
}
// Gives the lowest bytes of v, low byte first, as both sound formats store their numbers: 8000 in
// 4 bytes becomes 40 1F 00 00 in hex.
std::string Le(uint64_t v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xFF);
  return out;
}
std::string Wav(uint32_t byteRate, uint32_t dataBytes) {
  // A clip's length is the data size over the byte rate, so 8000 bytes at 16000 per second last
  // 0.5 s.
  std::string fmt = Le(1, 2) + Le(1, 2) + Le(8000, 4) + Le(byteRate, 4) + Le(2, 2) + Le(16, 2);
  // The LIST chunk has an odd size of 3 and a padding byte that its size does not count. A reader
  // that skips just 3 bytes would miss the data chunk.
  std::string body = "WAVE" + std::string("fmt ") + Le(16, 4) + fmt + "LIST" + Le(3, 4) + "abc" + '\0' + "data" +
                     Le(dataBytes, 4) + std::string(dataBytes, '\0');
  return "RIFF" + Le(body.size(), 4) + body;
}
// Makes a page with a single segment, whose size must fit in one byte, so packets have to stay
// below 255 bytes. The checksum field is left at zero.
std::string OggPage(int type, uint64_t granule, const std::string& packet) {
  return "OggS" + std::string(1, '\0') + char(type) + Le(granule, 8) + Le(1, 4) + Le(0, 4) + Le(0, 4) + char(1) +
         char(packet.size()) + packet;
}

TEST_F(AudioTest, ClipLengthsComeFromTheSoundFilesHeaders) {
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir.path() / "sounds");
  auto sounds = dir.path() / "sounds";
  WriteFile(sounds / "boom.wav", Wav(16000, 8000));
  std::string id = std::string("\x01vorbis", 7) + Le(0, 4) + char(2) + Le(44100, 4) + std::string(12, '\0');
  // The last page's granule counts samples: 88200 at 44100 per second is 2 s. The filler between
  // the pages means that the last one has to be searched for.
  WriteFile(sounds / "theme.ogg", OggPage(2, 0, id) + std::string(200, 'x') + OggPage(4, 88200, "end"));
  WriteFile(sounds / "broken.wav", "RIFF1234WAVEfmt ");
  // A byte rate of 0 would mean dividing by zero, so no length is expected for this file.
  WriteFile(sounds / "zero.wav", Wav(0, 10));
  WriteFile(sounds / "notes.txt", "not a sound");

  EXPECT_NEAR(AudioClips::ReadLength((sounds / "boom.wav").string()).value_or(-1), 0.5f, 1e-6f);
  EXPECT_NEAR(AudioClips::ReadLength((sounds / "theme.ogg").string()).value_or(-1), 2.0f, 1e-6f);
  EXPECT_FALSE(AudioClips::ReadLength((sounds / "broken.wav").string()));
  EXPECT_FALSE(AudioClips::ReadLength((sounds / "zero.wav").string()));
  EXPECT_FALSE(AudioClips::ReadLength((sounds / "missing.wav").string()));

  // The assets' sounds folder is read when a clip is first asked for.
  AudioClips::ResetForTests();
  SceneLoader::SetAssetsRoot(dir.str());
  ASSERT_NE(AudioClips::Find("boom"), nullptr);
  EXPECT_NEAR(AudioClips::Find("boom")->length(), 0.5f, 1e-6f);
  EXPECT_EQ(AudioClips::Find("boom")->path(), (sounds / "boom.wav").string());
  EXPECT_NEAR(AudioClips::Find("theme")->length(), 2.0f, 1e-6f);
  EXPECT_FLOAT_EQ(AudioClips::Find("broken")->length(), AudioClips::kDefaultLength);
  EXPECT_TRUE(LogBook::Contains("Cannot read the length"));
  // A sound file with a broken header still becomes a clip, but a text file does not.
  EXPECT_EQ(AudioClips::Find("notes"), nullptr);

  // A name without a file still plays, silently, for the default length.
  AudioClip* later = AudioClips::Get("not_recorded_yet");
  EXPECT_FLOAT_EQ(later->length(), AudioClips::kDefaultLength);
  // Get makes a missing clip and keeps it, so asking again returns the same object, while Find
  // gives null for an unknown name.
  EXPECT_EQ(AudioClips::Get("not_recorded_yet"), later);
  EXPECT_TRUE(LogBook::Contains("not_recorded_yet"));
}

}  // namespace
