#pragma once

#include "base/platform.h"

namespace quel {

// The machine's services on Linux: the system clock, the free space of the
// file system, and the running executable as the program's own file.
class SystemPlatform : public Platform {
 public:
  std::uint32_t clock_seed() override;
  double free_disk_bytes(const std::filesystem::path& dir) override;
  bool program_file_present() override;
};

}  // namespace quel
