#pragma once
// The hero's fight as a player plays it from the campaign start, shared by the headless run and
// the desktop pictures: the record brings `hero` at level 1 against territory 3's two level-0
// Snipers; the hero and a Robot are sent, the hero walked in, selected and walked up to the nearer
// Sniper, which it then fights while the Robot fires at it from the path. Ability 1 is armed by its
// button and aimed at that Sniper (the tap on the tower flies the camera onto it), ability 2 at the
// ground in the new view once ability 1 has played, and ability 1 is armed again; 12 frames later,
// with its button part-way through its pulse, the world is dumped.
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

// Where ability 2 is aimed, in the view the first ability's tap flew the camera to: Vodo Zod's can
// and Zuzo Dadiva's quick sand on the path beside the Sniper, Zad Ara's napalm just short of the
// troop that stands firing at it, so that the front covers it once on its way.
inline const char* Ability2Tap(int hero) { return hero == 1 ? "tap 681 327\n" : "tap 730 330\n"; }

// Written to `scriptFile`; the run is at 0.05 s a frame. `frostDump` is written 2 s after
// ability 1's tap, while Zad Ara's drone holds the Sniper frozen; `dumpFile` at the end, 3 s after ability 2 was aimed.
inline void WriteScript(const std::string& scriptFile, const std::string& frostDump, const std::string& dumpFile,
                        int hero) {
  std::ofstream(scriptFile) << std::string(battle_run_test::kToTheAttack) + "click " + battle_run_test::kWidget +
                                   "SendHero\nframes 2\nclick " + battle_run_test::kWidget +
                                   "SendTroop1\nseconds 14\n"
                                   "click Canvas/BattleHud/HeroPanels/HeroSelectPanel/SelectButton\nframes 3\n"
                                   "tap 440 400\nseconds 10\n"
                                   "click " +
                                   kPanel + "Ability1\nframes 2\ntap 346 350\nseconds 2\ndump " + frostDump +
                                   "\nseconds 3\n"
                                   "click " +
                                   kPanel + "Ability2\nframes 2\n" + Ability2Tap(hero) +
                                   "seconds 3\n"
                                   "click " +
                                   kPanel +
                                   "Ability1\nframes 12\n"
                                   "dump " +
                                   dumpFile + "\n";
}

}  // namespace hero_abilities_script
