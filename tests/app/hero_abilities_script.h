#pragma once
// The hero's fight as a player plays it from the campaign start, shared by the headless run and
// the desktop pictures: the record brings `hero` at level 1 against territory 3's two level-0
// Snipers; the hero is sent, walked in, selected and walked up to the nearer Sniper, which it
// then fights. Ability 1 is armed by its button and aimed at that Sniper (the tap on the tower flies
// the camera onto it), ability 2 at the path beside it in the new view, and ability 1 is armed
// again; 12 frames later, with its button part-way through its pulse, the world is dumped.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/services/json.h"
#include "tests/app/battle_run_fixture.h"

namespace hero_abilities_script {

inline const std::string kPanel = "Canvas/BattleHud/HeroPanels/HeroDeselectPanel/";

inline void WriteStart(const std::string& dataDir, const std::string& workDir, int hero) {
  battle_run_test::WriteStart(dataDir, workDir, engine::Json::array({0, 0, 3}));
  engine::Json record = battle_run_test::Decipher(dataDir + "/UnknownSavedGame.dat");
  record["PubManager"]["SelectedHero"] = hero;
  record["PubManager"]["Hero" + std::to_string(hero)]["Level"] = 1;
  battle_run_test::Encipher(record, workDir, dataDir + "/UnknownSavedGame.dat");
}

// Written to `scriptFile`; the run is at 0.05 s a frame.
inline void WriteScript(const std::string& scriptFile, const std::string& dumpFile) {
  std::ofstream(scriptFile) << std::string(battle_run_test::kToTheAttack) + "click " + battle_run_test::kWidget +
                                   "SendHero\nseconds 14\n"
                                   "click Canvas/BattleHud/HeroPanels/HeroSelectPanel/SelectButton\nframes 3\n"
                                   "tap 440 400\nseconds 10\n"
                                   "click " +
                                   kPanel +
                                   "Ability1\nframes 2\ntap 346 350\nseconds 3\n"
                                   "click " +
                                   kPanel +
                                   "Ability2\nframes 2\ntap 730 330\nseconds 1.2\n"
                                   "click " +
                                   kPanel +
                                   "Ability1\nframes 12\n"
                                   "dump " +
                                   dumpFile + "\n";
}

}  // namespace hero_abilities_script
