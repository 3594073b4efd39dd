/*
 * Passes each value unchanged to the engine's formatter, so rounding and digit grouping are
 * decided there.
 */
#include "game/core/ui/number_text.h"

#include "engine/services/text_format.h"

namespace game {

std::string N0(int64_t value) { return engine::Text::FormatN0(value); }

std::string N0Real(float value) { return engine::Text::FormatN0(value); }

std::string General(float value) { return engine::Text::FormatGeneral(value); }

}  // namespace game
