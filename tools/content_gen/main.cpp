// content_gen: writes the territory sceneries, templates, balance tables, the balance page and
// the sprites under the source tree from the inputs in tools/content_gen/inputs and the picture
// sources in assets/vectors.
//
//   content_gen [--inputs DIR] [--vectors DIR] [--root DIR]
#include <cstdio>
#include <exception>
#include <string>

#include "tools/content_gen/generator.h"

int main(int argc, char** argv) {
  std::string inputs = std::string(REDOUBT_SOURCE_DIR) + "/tools/content_gen/inputs";
  std::string vectors = std::string(REDOUBT_SOURCE_DIR) + "/assets/vectors";
  std::string root = REDOUBT_SOURCE_DIR;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--inputs" || a == "--vectors" || a == "--root") && i + 1 < argc) {
      (a == "--inputs" ? inputs : a == "--vectors" ? vectors : root) = argv[++i];
    } else {
      std::fprintf(stderr, "usage: content_gen [--inputs DIR] [--vectors DIR] [--root DIR]\n");
      return 2;
    }
  }
  try {
    auto files = content::Generate(content::ReadInputs(inputs, vectors));
    content::WriteFiles(files, root);
    std::printf("content_gen: wrote %zu files under %s\n", files.size(), root.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "content_gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
