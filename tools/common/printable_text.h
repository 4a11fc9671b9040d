#pragma once

// Text for the author's terminal: whatever a message quotes from a source or
// a game, control characters are written as escapes (\u001B), so that no
// quoted text can move the cursor, clear the screen or end a message early.

#include <string>
#include <string_view>

namespace quel::authoring {

// UTF-8 text with its control characters (U+0000..U+001F, U+007F..U+009F)
// escaped, and any byte that is no part of a UTF-8 character as \xNN.
std::string printable_text(std::string_view text);

}  // namespace quel::authoring
