#pragma once

#include "base/fixed_string.h"
#include "world/current_input.h"

namespace quel {

// Punctuation becomes AND, blanks shrink, a few two-word phrases become one.
void normalise_line(Line& input_line);
// Takes the next sentence off input_line into sentence; sets more_sentences
// and compound_command.
void next_sentence(CurrentInput& input);

}  // namespace quel
