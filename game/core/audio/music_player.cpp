/*
 * Plays music and effects through the audio sources of a single MusicPlayer instance, which Start
 * sets up. Each static call names its sound by two member pointers, one to the clip and one to its
 * volume, and PlayMusic or PlayEffect applies them to the instance. Source is the common guard: it
 * gives nullptr when there is no instance or no such source, and the callers then return. Music
 * and effects have separate switches, checked before anything is played.
 */
#include "game/core/audio/music_player.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/test_resets.h"

namespace game {

namespace {

// Positions in sources, which follow the order of the AudioSource components on the object.
// Reordering those components would send sounds to the wrong source.
constexpr size_t kMusic = 0, kExplosions = 1, kShots = 2, kInterface = 3, kHeavyShot = 4;

}  // namespace

// Lists each clip beside its volume; a new sound needs both. sources is left out because Start
// fills it from the object.
void MusicPlayer::Fields(engine::FieldList<MusicPlayer>& f) {
  REDOUBT_FIELD(f, mainSceneMusic);
  REDOUBT_FIELD(f, mainSceneMusicVolume);
  REDOUBT_FIELD(f, battleMusic);
  REDOUBT_FIELD(f, battleMusicVolume);
  REDOUBT_FIELD(f, defenseExplosionSound);
  REDOUBT_FIELD(f, defenseExplosionVolume);
  REDOUBT_FIELD(f, troopExplosionSound);
  REDOUBT_FIELD(f, troopExplosionVolume);
  REDOUBT_FIELD(f, twPlaceSound);
  REDOUBT_FIELD(f, twPlaceVolume);
  REDOUBT_FIELD(f, sniperShotSound);
  REDOUBT_FIELD(f, sniperShotVolume);
  REDOUBT_FIELD(f, cannonShotSound);
  REDOUBT_FIELD(f, cannonShotVolume);
  REDOUBT_FIELD(f, machineGunShotSound);
  REDOUBT_FIELD(f, machineGunShotVolume);
  REDOUBT_FIELD(f, howitzerShotThrowSound);
  REDOUBT_FIELD(f, howitzerShotThrowVolume);
  REDOUBT_FIELD(f, howitzerShotExplosionSound);
  REDOUBT_FIELD(f, howitzerShotExplosionVolume);
  REDOUBT_FIELD(f, thunderShotSound);
  REDOUBT_FIELD(f, thunderShotVolume);
  REDOUBT_FIELD(f, robotShotSound);
  REDOUBT_FIELD(f, robotShotVolume);
  REDOUBT_FIELD(f, spiderBiteSound);
  REDOUBT_FIELD(f, spiderBiteVolume);
  REDOUBT_FIELD(f, tankShotSound);
  REDOUBT_FIELD(f, tankShotVolume);
  REDOUBT_FIELD(f, heavyShotSound);
  REDOUBT_FIELD(f, heavyShotVolume);
  REDOUBT_FIELD(f, panelOpendSound);
  REDOUBT_FIELD(f, panelOpendVolume);
  REDOUBT_FIELD(f, buttonClickedSound);
  REDOUBT_FIELD(f, buttonClickedVolume);
  REDOUBT_FIELD(f, coinCollectSound);
  REDOUBT_FIELD(f, coinCollectVolume);
  REDOUBT_FIELD(f, titCollectSound);
  REDOUBT_FIELD(f, titCollectVolume);
  REDOUBT_FIELD(f, coinReachedSound);
  REDOUBT_FIELD(f, coinReachedVolume);
  REDOUBT_FIELD(f, titReachedSound);
  REDOUBT_FIELD(f, titReachedVolume);
  REDOUBT_FIELD(f, pcCollectSound);
  REDOUBT_FIELD(f, pcCollectVolume);
  REDOUBT_FIELD(f, pcReachedSound);
  REDOUBT_FIELD(f, pcReachedVolume);
}

void MusicPlayer::Start() {
  // A later copy removes only its component, not its object, and returns before it can replace the
  // instance or its sources.
  if (instance) {
    engine::Destroy(this);
    return;
  }
  instance = this;
  sources.clear();
  // The order in which the components are returned fixes the indices that Source uses.
  for (engine::AudioSource* source : gameObject()->GetComponents<engine::AudioSource>()) sources.push_back(source);
  // Kept alive directly, not through the survivors' registry: a return to the loading scene
  // keeps the music going.
  engine::DontDestroyOnLoad(gameObject());
}

// The switches and the instance are static and outlast any one player, so they are put back by
// hand between tests.
void MusicPlayer::ResetForTests() {
  allowBcgMusic = true;
  allowEffects = true;
  instance.reset();
}
REDOUBT_REGISTER_TEST_RESET(MusicPlayer::ResetForTests);

engine::AudioSource* MusicPlayer::Source(size_t index) {
  MusicPlayer* player = instance.get();
  // With only three sources on the object, index 4 is out of range and the heavy shot is silent
  // while the rest still play.
  if (!player || index >= player->sources.size()) return nullptr;
  return player->sources[index].get();
}

// ---- background music ----

void MusicPlayer::PlayMusic(ClipField clip, VolumeField volume) {
  // The music switch is not checked here; both callers do that first. A source that is not null
  // also proves that the instance exists, so the dereferences below need no check of their own.
  engine::AudioSource* source = Source(kMusic);
  if (!source) return;
  source->Stop();
  source->clip = instance.get()->*clip;
  source->volume = instance.get()->*volume;
  source->Play();
}

void MusicPlayer::PlayMainSceneMusic() {
  if (!allowBcgMusic) return;
  engine::AudioSource* source = Source(kMusic);
  // Compares clips, not whether the source is playing. If mainSceneMusic is unset and the source
  // is empty, both are null and the call ends here.
  if (!source || source->clip == instance->mainSceneMusic) return;
  PlayMusic(&MusicPlayer::mainSceneMusic, &MusicPlayer::mainSceneMusicVolume);
}

void MusicPlayer::PlayBattleMusic() {
  if (!allowBcgMusic) return;
  // Has no test for the same clip, so a repeated call restarts the battle music.
  PlayMusic(&MusicPlayer::battleMusic, &MusicPlayer::battleMusicVolume);
}

void MusicPlayer::StopBcgMusic() {
  engine::AudioSource* source = Source(kMusic);
  if (!source) return;
  source->Stop();
  // A clip left here would make PlayMainSceneMusic take the music as already running and return
  // without playing.
  source->clip = nullptr;
}

// ---- effects ----

void MusicPlayer::PlayEffect(size_t sourceIndex, ClipField clip, VolumeField volume) {
  // The switch is read only when a sound starts, so turning it off does not stop an effect that is
  // already playing.
  if (!allowEffects) return;
  engine::AudioSource* source = Source(sourceIndex);
  if (!source) return;
  engine::AudioClip* sound = instance.get()->*clip;
  if (!sound) return;  // the scene data gave this sound no clip
  const float level = instance.get()->*volume;
  // Shots leave the source's clip and volume unassigned, so one shot does not replace another that
  // is still sounding.
  if (sourceIndex == kShots) {
    source->PlayOneShot(sound, level);
    return;
  }
  source->clip = sound;
  // Set on every play because sounds with different volumes share a source; otherwise a sound
  // would play at the level of the one before it.
  source->volume = level;
  source->Play();
}

void MusicPlayer::PlayDefenseExplosionSound() {
  PlayEffect(kExplosions, &MusicPlayer::defenseExplosionSound, &MusicPlayer::defenseExplosionVolume);
}
void MusicPlayer::PlayTroopExplosionSound() {
  PlayEffect(kExplosions, &MusicPlayer::troopExplosionSound, &MusicPlayer::troopExplosionVolume);
}
void MusicPlayer::PlayPlaceTowersSound() {
  PlayEffect(kExplosions, &MusicPlayer::twPlaceSound, &MusicPlayer::twPlaceVolume);
}
void MusicPlayer::PlaySniperShotSound() {
  PlayEffect(kShots, &MusicPlayer::sniperShotSound, &MusicPlayer::sniperShotVolume);
}
void MusicPlayer::PlayCannonShotSound() {
  PlayEffect(kShots, &MusicPlayer::cannonShotSound, &MusicPlayer::cannonShotVolume);
}
void MusicPlayer::PlayMachineGunShotSound() {
  PlayEffect(kShots, &MusicPlayer::machineGunShotSound, &MusicPlayer::machineGunShotVolume);
}
void MusicPlayer::PlayHowitzerShotThrowSound() {
  PlayEffect(kShots, &MusicPlayer::howitzerShotThrowSound, &MusicPlayer::howitzerShotThrowVolume);
}
void MusicPlayer::PlayHowitzerShotExplosionSound() {
  // Goes out as a shot, not on the explosions source, so it neither cuts off a defence or troop
  // explosion nor is cut off by one.
  PlayEffect(kShots, &MusicPlayer::howitzerShotExplosionSound, &MusicPlayer::howitzerShotExplosionVolume);
}
void MusicPlayer::PlayThunderShotSound() {
  PlayEffect(kShots, &MusicPlayer::thunderShotSound, &MusicPlayer::thunderShotVolume);
}
void MusicPlayer::PlayRobotShotSound() {
  PlayEffect(kShots, &MusicPlayer::robotShotSound, &MusicPlayer::robotShotVolume);
}
void MusicPlayer::PlaySpiderBiteSound() {
  PlayEffect(kShots, &MusicPlayer::spiderBiteSound, &MusicPlayer::spiderBiteVolume);
}
void MusicPlayer::PlayTankShotSound() { PlayEffect(kShots, &MusicPlayer::tankShotSound, &MusicPlayer::tankShotVolume); }
void MusicPlayer::PlayHeavyShotSound() {
  // Has a source to itself, so only another heavy shot cuts it off.
  PlayEffect(kHeavyShot, &MusicPlayer::heavyShotSound, &MusicPlayer::heavyShotVolume);
}
void MusicPlayer::PlayPanelOpendSound() {
  // Both MenuPopUpAnimation and UIDialogAnimation call this on opening. It shares its source with
  // button and collect sounds, so a click just before is cut off.
  PlayEffect(kInterface, &MusicPlayer::panelOpendSound, &MusicPlayer::panelOpendVolume);
}
void MusicPlayer::PlayButtonClickedSound() {
  PlayEffect(kInterface, &MusicPlayer::buttonClickedSound, &MusicPlayer::buttonClickedVolume);
}
void MusicPlayer::PlayCoinCollectSound() {
  PlayEffect(kInterface, &MusicPlayer::coinCollectSound, &MusicPlayer::coinCollectVolume);
}
void MusicPlayer::PlayTitCollectSound() {
  PlayEffect(kInterface, &MusicPlayer::titCollectSound, &MusicPlayer::titCollectVolume);
}
void MusicPlayer::PlayCoinReachedSound() {
  PlayEffect(kInterface, &MusicPlayer::coinReachedSound, &MusicPlayer::coinReachedVolume);
}
void MusicPlayer::PlayTitReachedSound() {
  PlayEffect(kInterface, &MusicPlayer::titReachedSound, &MusicPlayer::titReachedVolume);
}
void MusicPlayer::PlayPcCollectSound() {
  PlayEffect(kInterface, &MusicPlayer::pcCollectSound, &MusicPlayer::pcCollectVolume);
}
void MusicPlayer::PlayPcReachedSound() {
  PlayEffect(kInterface, &MusicPlayer::pcReachedSound, &MusicPlayer::pcReachedVolume);
}

REDOUBT_COMPONENT(MusicPlayer)

}  // namespace game
