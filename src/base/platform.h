#pragma once

// The services of the machine that the game needs beside the screen: the
// clock, free disk space, the program's own file, and standard error. Each
// front end hands the game its own.

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace quel {

class Platform {
 public:
  virtual ~Platform() = default;
  virtual std::uint32_t clock_seed() = 0;
  // Free bytes on the file system that holds dir.
  virtual double free_disk_bytes(const std::filesystem::path& dir) = 0;
  // The program's own file, looked for after a disk swap.
  virtual bool program_file_present() = 0;
  // One line on standard error, "quel: " in front.
  virtual void report(std::string_view line) = 0;
};

}  // namespace quel
