// The sound player from its shipped template, heard through the engine's audio log.
#include <string>
#include <vector>

#include "engine/audio/audio_log.h"
#include "engine/audio/audio_source.h"
#include "game/core/audio/music_player.h"
#include "game/core/loading/dont_destroy_on_load_manager.h"
#include "tests/game/core/anim/anim_fixture.h"

namespace {

using core_anim_test::AnimTest;
using engine::AudioCall;
using engine::AudioLog;
using game::MusicPlayer;

// Each test builds a scene with a player in it, calls the static functions of MusicPlayer, and
// then reads what reached the audio log and what state the sources are in. StartPlayer has to run
// before Source, which goes through the static instance. The log is shared as well and keeps
// growing, so a test clears it wherever it needs to count from zero.
class MusicPlayerTest : public AnimTest {
 protected:
  // A scene holding the shipped player; after one frame it has started.
  void StartPlayer(const std::string& sceneName = "LoadingScene") {
    Build(sceneName, R"({ "objects": [ { "template": "core/MusicPlayer", "name": "MusicPlayer" } ] })");
    Frames(1);
    // Drops whatever building and starting the scene logged, so the exact counts in the tests
    // cover only their own calls.
    AudioLog::Clear();
  }
  static engine::AudioSource* Source(size_t i) { return MusicPlayer::instance->sources.at(i).get(); }
  // Returns copies in log order, so the result stays valid after the log is cleared.
  static std::vector<engine::AudioLogEntry> Calls(AudioCall call) {
    std::vector<engine::AudioLogEntry> out;
    for (const auto& e : AudioLog::entries())
      if (e.call == call) out.push_back(e);
    return out;
  }
};

TEST_F(MusicPlayerTest, FirstPlayerServesEverySceneOutsideTheSurvivorRegistry) {
  StartPlayer();
  MusicPlayer* first = MusicPlayer::instance.get();
  ASSERT_NE(first, nullptr);
  // The player has left its own scene for the kept one, yet the registry checked next stays empty:
  // code that walks the registry will not find it.
  EXPECT_EQ(first->gameObject()->scene(), engine::World::keptAcrossLoads());
  EXPECT_TRUE(game::DontDestroyOnLoadManager::_ddolObjects.empty());
  ASSERT_EQ(first->sources.size(), 5u);
  EXPECT_TRUE(Source(0)->loop);  // the music source
  // The index into sources follows the order of the AudioSource components on the object, so
  // reordering them in the template would send sounds to the wrong source.
  EXPECT_EQ(Source(0), first->gameObject()->GetComponents<engine::AudioSource>()[0]);
  EXPECT_EQ(first->mainSceneMusic->name(), "music_loop");

  Build("MainScene", R"({ "objects": [ { "template": "core/MusicPlayer", "name": "MusicPlayer" } ] })");
  // The first player lives in the kept scene, so root 0 here is the new copy.
  engine::GameObject* copy = engine::World::activeScene()->GetRootGameObjects()[0];
  Frames(1);
  EXPECT_EQ(MusicPlayer::instance.get(), first);
  EXPECT_EQ(copy->GetComponent<MusicPlayer>(), nullptr);  // the copy removed its component only
  EXPECT_EQ(copy->GetComponents<engine::AudioSource>().size(), 5u);
  EXPECT_EQ(copy->scene(), engine::World::activeScene());
}

TEST_F(MusicPlayerTest, HomeMusicDoesNotRestartWhenItAlreadyPlays) {
  StartPlayer();
  MusicPlayer::PlayMainSceneMusic();
  Frames(120);
  MusicPlayer::PlayMainSceneMusic();
  EXPECT_EQ(AudioLog::Count(AudioCall::Play, "music_loop"), 1);
  // 120 frames of 1/60 s make 2 s; a restart by the second call would have put the position back
  // to 0. The tolerance absorbs the rounding of the summed steps.
  EXPECT_NEAR(Source(0)->time(), 2, 1e-3);
  EXPECT_FLOAT_EQ(Calls(AudioCall::Play)[0].volume, MusicPlayer::instance->mainSceneMusicVolume);

  // Battle music always starts over; the home music then starts again from its beginning.
  MusicPlayer::PlayBattleMusic();
  Frames(30);
  MusicPlayer::PlayBattleMusic();
  EXPECT_EQ(AudioLog::Count(AudioCall::Play, "battle_music"), 2);
  MusicPlayer::PlayMainSceneMusic();
  EXPECT_EQ(AudioLog::Count(AudioCall::Play, "music_loop"), 2);
  // No frame has run since the play call, so the position is exactly 0.
  EXPECT_EQ(Source(0)->time(), 0);
  // Both tracks share source 0, so starting one replaces the other and its position is lost.
  for (const auto& e : Calls(AudioCall::Play)) EXPECT_EQ(e.sourceIndex, 0);
}

TEST_F(MusicPlayerTest, MusicSwitchSilencesMusicUntilSwitchedOnAgain) {
  StartPlayer();
  MusicPlayer::PlayMainSceneMusic();
  Frames(60);
  // Switched off in the settings: stopped and emptied whatever the switch says.
  MusicPlayer::allowBcgMusic = false;
  MusicPlayer::StopBcgMusic();
  EXPECT_FALSE(Source(0)->isPlaying());
  EXPECT_EQ(Source(0)->clip, nullptr);
  MusicPlayer::PlayBattleMusic();
  MusicPlayer::PlayMainSceneMusic();
  EXPECT_EQ(AudioLog::Count(AudioCall::Play, "battle_music"), 0);
  EXPECT_FALSE(Source(0)->isPlaying());
  MusicPlayer::PlayDefenseExplosionSound();  // effects have their own switch
  EXPECT_EQ(AudioLog::Count(AudioCall::Play, "explosion"), 1);

  MusicPlayer::allowBcgMusic = true;
  MusicPlayer::PlayMainSceneMusic();
  // One play from before the switch-off and one from now; the request made while music was off
  // added none.
  EXPECT_EQ(AudioLog::Count(AudioCall::Play, "music_loop"), 2);
  EXPECT_EQ(Source(0)->time(), 0);
}

TEST_F(MusicPlayerTest, EachEffectPlaysItsClipOnItsSource) {
  StartPlayer();
  using Op = void (*)();
  // One row per effect: the function to call, the clip it must log and the index of its source,
  // which also decides the kind of call expected.
  struct Case {
    Op play;
    const char* clip;
    int source;
  } cases[] = {
      {MusicPlayer::PlayDefenseExplosionSound, "explosion", 1},
      {MusicPlayer::PlayTroopExplosionSound, "troop_explosion", 1},
      {MusicPlayer::PlayPlaceTowersSound, "building_placed", 1},
      {MusicPlayer::PlaySniperShotSound, "shot", 2},
      {MusicPlayer::PlayCannonShotSound, "cannon_shot", 2},
      {MusicPlayer::PlayMachineGunShotSound, "machine_gun_shot", 2},
      {MusicPlayer::PlayHowitzerShotThrowSound, "howitzer_throw", 2},
      {MusicPlayer::PlayHowitzerShotExplosionSound, "howitzer_explosion", 2},
      {MusicPlayer::PlayThunderShotSound, "thunder_shot", 2},
      {MusicPlayer::PlayRobotShotSound, "robot_shot", 2},
      {MusicPlayer::PlaySpiderBiteSound, "spider_bite", 2},
      {MusicPlayer::PlayTankShotSound, "tank_shot", 2},
      {MusicPlayer::PlayHeavyShotSound, "heavy_shot", 4},
      {MusicPlayer::PlayPanelOpendSound, "panel_opened", 3},
      {MusicPlayer::PlayButtonClickedSound, "button_click", 3},
      {MusicPlayer::PlayCoinCollectSound, "coin_collect", 3},
      {MusicPlayer::PlayTitCollectSound, "titanium_collect", 3},
      {MusicPlayer::PlayCoinReachedSound, "coin_reached", 3},
      {MusicPlayer::PlayTitReachedSound, "titanium_reached", 3},
      {MusicPlayer::PlayPcCollectSound, "power_cell_collect", 3},
      {MusicPlayer::PlayPcReachedSound, "power_cell_reached", 3},
  };
  for (const Case& c : cases) {
    AudioLog::Clear();
    c.play();
    // Stops the test here on failure, because entry 0 is read next.
    ASSERT_EQ(AudioLog::entries().size(), 1u) << c.clip;
    const engine::AudioLogEntry& e = AudioLog::entries()[0];
    EXPECT_EQ(e.clip, c.clip);
    EXPECT_EQ(e.sourceIndex, c.source) << c.clip;
    // Source 2 carries the shots that may overlap, so "cannon_shot" must be a one-shot, while
    // "heavy_shot" on source 4 is a plain play.
    EXPECT_EQ(e.call, c.source == 2 ? AudioCall::PlayOneShot : AudioCall::Play) << c.clip;
    EXPECT_EQ(e.object, "MusicPlayer");
  }
  // The last row played on source 3, so its volume is the one left there. Adding another source 3
  // effect after it would change the expected value.
  EXPECT_FLOAT_EQ(Source(3)->volume, MusicPlayer::instance->pcReachedVolume);
}

// Shots overlap; interface sounds cut each other off; the switch silences every effect.
TEST_F(MusicPlayerTest, ShotsOverlapInterfaceSoundsCutAndTheSwitchSilencesEffects) {
  StartPlayer();
  MusicPlayer::PlaySniperShotSound();
  MusicPlayer::PlayCannonShotSound();
  EXPECT_EQ(Source(2)->voices().size(), 2u);
  MusicPlayer::PlayCoinCollectSound();
  MusicPlayer::PlayTitCollectSound();
  // The titanium sound replaced the coin sound on the same source, leaving one voice where the two
  // shots left two.
  ASSERT_EQ(Source(3)->voices().size(), 1u);
  EXPECT_EQ(Source(3)->voices()[0].clip->name(), "titanium_collect");

  AudioLog::Clear();
  MusicPlayer::allowEffects = false;
  // These four calls cover one effect from each of the sources 2, 4, 3 and 1.
  MusicPlayer::PlaySniperShotSound();
  MusicPlayer::PlayHeavyShotSound();
  MusicPlayer::PlayButtonClickedSound();
  MusicPlayer::PlayPlaceTowersSound();
  EXPECT_TRUE(AudioLog::entries().empty());
  MusicPlayer::PlayMainSceneMusic();  // music has its own switch
  EXPECT_EQ(AudioLog::Count(AudioCall::Play, "music_loop"), 1);
}

TEST_F(MusicPlayerTest, NothingPlaysBeforeThePlayerStartsOrWithoutTheSource) {
  // Built by hand with only sources 0 and 1, and without StartPlayer, so no frame has run yet and
  // the log is not cleared. With playOnAwake off, the sources add no play of their own.
  Build("LoadingScene", R"({ "objects": [ { "name": "MusicPlayer", "components": [
      { "type": "AudioSource", "playOnAwake": false }, { "type": "AudioSource", "playOnAwake": false },
      { "type": "MusicPlayer", "mainSceneMusic": "music_loop", "defenseExplosionSound": "explosion",
        "heavyShotSound": "heavy_shot", "coinCollectSound": "coin_collect" } ] } ] })");
  MusicPlayer::PlayMainSceneMusic();
  MusicPlayer::PlayDefenseExplosionSound();
  MusicPlayer::StopBcgMusic();
  EXPECT_TRUE(AudioLog::entries().empty());

  Frames(1);
  MusicPlayer::PlayHeavyShotSound();    // source 4 missing
  MusicPlayer::PlayCoinCollectSound();  // source 3 missing
  EXPECT_TRUE(AudioLog::entries().empty());
  MusicPlayer::PlayDefenseExplosionSound();
  MusicPlayer::PlayMainSceneMusic();
  // Starting the music first stops source 0, and that stop is logged too: 1 + 2 = 3. This is why
  // the other tests count play calls by clip instead of taking the size of the log.
  EXPECT_EQ(AudioLog::entries().size(), 3u);  // the explosion, and the music's stop and play
}

}  // namespace
