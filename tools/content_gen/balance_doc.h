#pragma once
// The balance page (docs/balance.md) and its charts (docs/balance/*.png), written from the same
// inputs and tables as the templates.
#include <vector>

#include "tools/content_gen/balance.h"
#include "tools/content_gen/generator.h"

namespace content {

std::vector<GeneratedFile> BalanceDocs(const Balance& balance, const Inputs& inputs);

}  // namespace content
