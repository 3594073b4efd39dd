#include "engine/services/test_resets.h"

#include <vector>

namespace engine {
namespace {

struct Entry {
  TestResets::Reset reset;
  TestResetRank rank;
};

// Built on first use: registrations run during static initialisation, in no fixed order of files.
std::vector<Entry>& Entries() {
  static auto* entries = new std::vector<Entry>();
  return *entries;
}

}  // namespace

bool TestResets::Register(Reset reset, TestResetRank rank) {
  Entries().push_back({reset, rank});
  return true;
}

void TestResets::RunAll() {
  for (TestResetRank rank : {TestResetRank::Objects, TestResetRank::Stores})
    for (const Entry& e : Entries())
      if (e.rank == rank) e.reset();
}

}  // namespace engine
