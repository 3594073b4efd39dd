#pragma once
// Everything the generator writes, from its inputs: the sixty territory sceneries, the unit,
// building, effect and scenery templates, the balance tables, the balance page with its charts
// and every sprite. The same inputs always give the same bytes.
#include <string>
#include <vector>

#include "tools/content_gen/inputs.h"

namespace content {

struct GeneratedFile {
  std::string path;  // relative to the source tree's root, e.g. "assets/scenes/Territory0.json"
  std::string bytes;
};

std::vector<GeneratedFile> Generate(const Inputs& inputs);

// Writes the files under `root`, each whole, creating folders as needed.
void WriteFiles(const std::vector<GeneratedFile>& files, const std::string& root);

// The folders, name patterns and files the generator owns, so a stale file (a territory or template
// the inputs no longer make) can be told from hand-written ones.
bool IsGeneratedPath(const std::string& relativePath);

}  // namespace content
