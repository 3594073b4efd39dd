#pragma once
// The game's one sound player. The first MusicPlayer that starts in a run becomes the instance,
// keeps its object alive across scene loads (by itself: it is not among the survivors that are
// destroyed before the loading scene is loaded again) and serves every later scene; the copies in
// later scenes remove their component. Other code plays a sound by calling one of the static
// operations at the moment the sound belongs to; none holds a reference to the player.
//
// The object carries at least five audio sources, in this order: 0 the background music, 1
// explosions and the tower-placed sound, 2 weapon and troop shots (one-shots, so shots overlap),
// 3 interface sounds, 4 the heavy troop's shot. On 1, 3 and 4 a new sound cuts off the last.
//
// Music obeys allowBcgMusic and effects obey allowEffects (both on at the start of a run; the
// settings set them). A call before the instance exists, without its source, or with its switch
// off, does nothing.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace game {

class MusicPlayer : public engine::Component {
 public:
  static inline bool allowBcgMusic = true;
  static inline bool allowEffects = true;
  static inline engine::Ref<MusicPlayer> instance;

  // The object's audio sources in their order, taken when the player starts.
  std::vector<engine::Ref<engine::AudioSource>> sources;

  // One clip and one volume per sound.
  engine::AudioClip* mainSceneMusic = nullptr;
  float mainSceneMusicVolume = 1;
  engine::AudioClip* battleMusic = nullptr;
  float battleMusicVolume = 1;
  engine::AudioClip* defenseExplosionSound = nullptr;
  float defenseExplosionVolume = 1;
  engine::AudioClip* troopExplosionSound = nullptr;
  float troopExplosionVolume = 1;
  engine::AudioClip* twPlaceSound = nullptr;
  float twPlaceVolume = 1;
  engine::AudioClip* sniperShotSound = nullptr;
  float sniperShotVolume = 1;
  engine::AudioClip* cannonShotSound = nullptr;
  float cannonShotVolume = 1;
  engine::AudioClip* machineGunShotSound = nullptr;
  float machineGunShotVolume = 1;
  engine::AudioClip* howitzerShotThrowSound = nullptr;
  float howitzerShotThrowVolume = 1;
  engine::AudioClip* howitzerShotExplosionSound = nullptr;
  float howitzerShotExplosionVolume = 1;
  engine::AudioClip* thunderShotSound = nullptr;
  float thunderShotVolume = 1;
  engine::AudioClip* robotShotSound = nullptr;
  float robotShotVolume = 1;
  engine::AudioClip* spiderBiteSound = nullptr;
  float spiderBiteVolume = 1;
  engine::AudioClip* tankShotSound = nullptr;
  float tankShotVolume = 1;
  engine::AudioClip* heavyShotSound = nullptr;
  float heavyShotVolume = 1;
  engine::AudioClip* panelOpendSound = nullptr;
  float panelOpendVolume = 1;
  engine::AudioClip* buttonClickedSound = nullptr;
  float buttonClickedVolume = 1;
  engine::AudioClip* coinCollectSound = nullptr;
  float coinCollectVolume = 1;
  engine::AudioClip* titCollectSound = nullptr;
  float titCollectVolume = 1;
  engine::AudioClip* coinReachedSound = nullptr;
  float coinReachedVolume = 1;
  engine::AudioClip* titReachedSound = nullptr;
  float titReachedVolume = 1;
  engine::AudioClip* pcCollectSound = nullptr;
  float pcCollectVolume = 1;
  engine::AudioClip* pcReachedSound = nullptr;
  float pcReachedVolume = 1;

  static void Fields(engine::FieldList<MusicPlayer>& f);

  // Background music, on source 0.
  // The home scene's music; when it is already on the source it keeps playing from where it is.
  static void PlayMainSceneMusic();
  // The battle music, always from its start.
  static void PlayBattleMusic();
  // Stops the music and empties the source, whatever the switch says, so the next
  // PlayMainSceneMusic starts from the beginning.
  static void StopBcgMusic();

  // Effects.
  static void PlayDefenseExplosionSound();       // source 1
  static void PlayTroopExplosionSound();         // source 1
  static void PlayPlaceTowersSound();            // source 1
  static void PlaySniperShotSound();             // source 2
  static void PlayCannonShotSound();             // source 2
  static void PlayMachineGunShotSound();         // source 2
  static void PlayHowitzerShotThrowSound();      // source 2
  static void PlayHowitzerShotExplosionSound();  // source 2
  static void PlayThunderShotSound();            // source 2
  static void PlayRobotShotSound();              // source 2
  static void PlaySpiderBiteSound();             // source 2
  static void PlayTankShotSound();               // source 2
  static void PlayHeavyShotSound();              // source 4
  static void PlayPanelOpendSound();             // source 3
  static void PlayButtonClickedSound();          // source 3
  static void PlayCoinCollectSound();            // source 3
  static void PlayTitCollectSound();             // source 3
  static void PlayCoinReachedSound();            // source 3
  static void PlayTitReachedSound();             // source 3
  static void PlayPcCollectSound();              // source 3
  static void PlayPcReachedSound();              // source 3

  void Start() override;

  // Both switches on, no instance.
  static void ResetForTests();

 private:
  using ClipField = engine::AudioClip* MusicPlayer::*;
  using VolumeField = float MusicPlayer::*;
  // The instance's source at that index, or nullptr.
  static engine::AudioSource* Source(size_t index);
  // Puts the clip on the music source and plays it from its start.
  static void PlayMusic(ClipField clip, VolumeField volume);
  static void PlayEffect(size_t sourceIndex, ClipField clip, VolumeField volume);
};

}  // namespace game
