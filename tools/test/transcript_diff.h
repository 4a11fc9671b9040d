#pragma once

// The first place where a transcript differs from the accepted one, as a
// hunk of a unified diff.

#include <string>
#include <string_view>

namespace quel::walkthrough {

// Empty when the texts are the same; otherwise "--- accepted_label",
// "+++ actual_label" and the first hunk with three lines of context, and a
// last line saying so when more differences follow.
std::string first_difference(std::string_view accepted, std::string_view actual, std::string_view accepted_label,
                             std::string_view actual_label);

}  // namespace quel::walkthrough
