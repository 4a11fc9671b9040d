#pragma once

#include <string_view>

namespace quel {

// Writes all the bytes to the descriptor, whatever signals interrupt it;
// false when it takes no more (a full disk, a file too large, a failing device).
bool write_all(int fd, std::string_view bytes);

}  // namespace quel
