# Read by CTest after the discovered tests (tests/CMakeLists.txt): the three parts of the main
# tutorial's run (main_tutorial_run_test.cpp) as fixtures. Each part starts from the data folder the
# part before it left, so CTest runs them in order and each plays only its own part; a part whose
# part before failed does not run. `ctest -R` on a later part runs the parts before it too.
set(part1 "MainTutorialRun.ANewPlayerBuildsTheTeleportAndTheMineAndLoadsTheArmyWhichARestartResumes")
set(part2 "MainTutorialRun.TheFirstAttackBuysTerritoryOneAndItsLessonMarksATowerForTheArtillery")
set(part3 "MainTutorialRun.AtHomeTheSniperIsBuiltUpgradedAndDefendsThenItGuardsTerritoryOne")
set_tests_properties(${part1} PROPERTIES FIXTURES_SETUP main_tutorial_army_loaded)
set_tests_properties(${part2} PROPERTIES FIXTURES_REQUIRED main_tutorial_army_loaded
                     FIXTURES_SETUP main_tutorial_first_attack_won)
set_tests_properties(${part3} PROPERTIES FIXTURES_REQUIRED main_tutorial_first_attack_won)
