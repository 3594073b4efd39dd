// The committed sceneries, templates and balance page are exactly what the generator writes from
// its inputs: regenerating reproduces every file byte for byte, and no file of the generator's
// folders is left over from an older run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/support/engine_fixture.h"
#include "tests/support/test_paths.h"
#include "tools/content_gen/generator.h"

namespace fs = std::filesystem;

namespace {

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class ContentDeterminism : public testing_support::EngineTest {};

TEST_F(ContentDeterminism, RegeneratingGivesTheCommittedFilesByteForByte) {
  const fs::path source = testing_support::SourceDir();
  testing_support::TempDir out;
  auto files = content::Generate(content::ReadInputs((source / "tools" / "content_gen" / "inputs").string(),
                                                     (source / "assets" / "vectors").string()));
  content::WriteFiles(files, out.str());
  std::set<std::string> written;
  for (const auto& f : files) {
    SCOPED_TRACE(f.path);
    written.insert(f.path);
    ASSERT_TRUE(fs::exists(source / f.path)) << "not committed; run content_gen";
    EXPECT_TRUE(Bytes(out.path() / f.path) == Bytes(source / f.path)) << "differs from what content_gen writes";
  }
  for (const char* folder : {"assets", "docs"})
    for (const auto& e : fs::recursive_directory_iterator(source / folder)) {
      if (!e.is_regular_file()) continue;
      std::string rel = fs::relative(e.path(), source).generic_string();
      if (content::IsGeneratedPath(rel)) {
        EXPECT_TRUE(written.count(rel)) << rel << " is left over: content_gen no longer writes it";
      }
    }
}

}  // namespace
