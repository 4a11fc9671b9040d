#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/platform.h"

namespace quel {

// The machine's services on Linux: the system clock, the free space of the
// file system, the running executable as the program's own file, and
// standard error.
class SystemPlatform : public Platform {
 public:
  std::uint32_t clock_seed() override;
  double free_disk_bytes(const std::filesystem::path& dir) override;
  bool program_file_present() override;
  void report(std::string_view line) override;

  // Standard error that writes to the terminal the full screen is drawn on
  // would tear the screen: from now on the lines wait for
  // write_held_reports, once the terminal has been given back.
  void hold_reports() { holding_ = true; }
  void write_held_reports();

 private:
  bool holding_ = false;
  std::vector<std::string> held_;
};

}  // namespace quel
