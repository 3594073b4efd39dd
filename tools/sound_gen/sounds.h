#pragma once
// The makers of the game's sounds, one function per file in assets/sounds. Each returns its
// buffer before normalising; main.cpp sets the peak and writes the file.
#include "synth.h"

namespace sound_gen {

constexpr int kRate = 22050;

// weapon_sounds.cpp: what towers and troops fire, and what blows up, in a battle.
Buffer TroopExplosion();
Buffer CannonShot();
Buffer MachineGunShot();
Buffer HowitzerThrow();
Buffer HowitzerExplosion();
Buffer ThunderShot();
Buffer RobotShot();
Buffer SpiderBite();
Buffer TankShot();
Buffer HeavyShot();

// interface_sounds.cpp: panels and the resources that are picked up and fly to their counters.
Buffer PanelOpened();
Buffer TitaniumCollect();
Buffer CoinReached();
Buffer TitaniumReached();
Buffer PowerCellCollect();
Buffer PowerCellReached();

// battle_music.cpp
Buffer BattleMusic();

}  // namespace sound_gen
