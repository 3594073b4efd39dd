// Every sprite a scene or template names has its picture under assets/sprites, of a size a panel
// can draw (and, when it is sliced, with room for its middle), and every picture there is named by
// some scene or template: no panel falls back to a flat colour and no picture is dead weight.
// A sprite field holds a name as text; the fields are the ones whose key names a sprite, an image
// or a hero's renders ("sprite", "onButtonSprite", "tower1InfoSprites", "upgTitImg",
// "heroRenders", "loadingBcgImages", ...), where references are objects and never text.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "tests/game/content/content_checks.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;
using engine::Json;

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool IsSpriteKey(std::string key) {
  for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
  return key.find("sprite") != std::string::npos || EndsWith(key, "img") || EndsWith(key, "imgs") ||
         EndsWith(key, "images") || EndsWith(key, "renders");
}

// The sprite names in `j`, each with the first file that names it.
void CollectSprites(const Json& j, const std::string& file, std::map<std::string, std::string>& out) {
  if (j.is_object()) {
    for (const auto& [key, value] : j.items()) {
      if (IsSpriteKey(key)) {
        if (value.is_string() && !value.get<std::string>().empty()) out.emplace(value.get<std::string>(), file);
        if (value.is_array())
          for (const Json& e : value)
            if (e.is_string() && !e.get<std::string>().empty()) out.emplace(e.get<std::string>(), file);
      }
      CollectSprites(value, file, out);
    }
  } else if (j.is_array()) {
    for (const Json& e : j) CollectSprites(e, file, out);
  }
}

std::map<std::string, std::string> NamedSprites() {
  const fs::path assets = testing_support::SourceDir() / "assets";
  std::map<std::string, std::string> names;
  for (const char* folder : {"scenes", "templates"})
    for (const auto& e : fs::recursive_directory_iterator(assets / folder))
      if (e.is_regular_file() && e.path().extension() == ".json")
        CollectSprites(content_checks::ReadJson(e.path()), fs::relative(e.path(), assets).generic_string(), names);
  return names;
}

// The width and height a PNG's header gives; false when the file is no PNG.
bool PngSize(const fs::path& file, int& width, int& height) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[24] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(signature, signature + 8, head) || std::string(head + 12, head + 16) != "IHDR") return false;
  auto be32 = [&](int at) {
    return int(head[at]) << 24 | int(head[at + 1]) << 16 | int(head[at + 2]) << 8 | head[at + 3];
  };
  width = be32(16), height = be32(20);
  return true;
}

TEST(SpritePictures, EveryNamedSpriteHasAPictureOfAPlausibleSize) {
  const fs::path sprites = testing_support::SourceDir() / "assets" / "sprites";
  const Json borders = content_checks::ReadJson(sprites / "SpriteBorders.json");
  const auto names = NamedSprites();
  ASSERT_GT(names.size(), 40u) << "the collector finds the sprite fields";
  for (const auto& [name, file] : names) {
    SCOPED_TRACE(name + " (named in " + file + ")");
    int w = 0, h = 0;
    ASSERT_TRUE(PngSize(sprites / (name + ".png"), w, h)) << "no picture";
    EXPECT_GE(std::min(w, h), 24) << "too small to read";
    EXPECT_LE(std::max(w, h), 1024) << "larger than any panel draws it";
    if (borders.contains(name)) {
      const Json& b = borders[name];  // left, bottom, right, top
      ASSERT_EQ(b.size(), 4u);
      EXPECT_LT(b[0].get<int>() + b[2].get<int>(), w) << "the border leaves no middle across";
      EXPECT_LT(b[1].get<int>() + b[3].get<int>(), h) << "the border leaves no middle up";
    }
  }
  for (const auto& [name, border] : borders.items())
    EXPECT_TRUE(names.count(name)) << name << " has a border but no user";
}

TEST(SpritePictures, EveryPictureIsNamedBySomeSceneOrTemplate) {
  const auto names = NamedSprites();
  for (const auto& e : fs::directory_iterator(testing_support::SourceDir() / "assets" / "sprites")) {
    if (e.path().extension() != ".png") continue;
    const std::string name = e.path().stem().string();
    EXPECT_TRUE(names.count(name)) << e.path().filename().string() << " is named by no scene or template";
  }
}

}  // namespace
