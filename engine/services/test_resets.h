#pragma once
// One list of the resets that put the engine's and the game's static stores back to their start-up
// state, so each test begins (and leaves) as a fresh process would. Each store registers its reset
// once, in its own .cpp file:
//
//   REDOUBT_REGISTER_TEST_RESET(PlayerData::ResetForTests);
//
// testing_support::EngineTest runs them all before and after every test; a test that needs one store
// cleared midway still calls that store's own reset.
//
// Order: resets of the first rank (the world's objects) run before all others, since destroying
// objects sends their disable and destroy calls, which may reach any store. The rest run in an order
// that depends on the link and must not matter: a reset touches its own store only.
namespace engine {

enum class TestResetRank { Objects, Stores };

class TestResets {
 public:
  using Reset = void (*)();
  // Adds a reset; returns true so that it can initialise a namespace-scope constant.
  static bool Register(Reset reset, TestResetRank rank = TestResetRank::Stores);
  // Runs every registered reset, the objects rank first.
  static void RunAll();
};

}  // namespace engine

#define REDOUBT_TEST_RESET_CONCAT_INNER(a, b) a##b
#define REDOUBT_TEST_RESET_CONCAT(a, b) REDOUBT_TEST_RESET_CONCAT_INNER(a, b)
// Registers a store's reset (a function or a captureless lambda) from the store's own .cpp file.
#define REDOUBT_REGISTER_TEST_RESET(...)                                                         \
  [[maybe_unused]] static const bool REDOUBT_TEST_RESET_CONCAT(testResetRegistered_, __LINE__) = \
      ::engine::TestResets::Register(__VA_ARGS__)
