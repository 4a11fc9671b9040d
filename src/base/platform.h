#pragma once

// The services of the machine that the game needs beside the screen: the
// clock, free disk space, and the program's own file. Each front end hands
// the game its own.

#include <cstdint>
#include <filesystem>

namespace quel {

class Platform {
 public:
  virtual ~Platform() = default;
  virtual std::uint32_t clock_seed() = 0;
  // Free bytes on the file system that holds dir.
  virtual double free_disk_bytes(const std::filesystem::path& dir) = 0;
  // The program's own file, looked for after a disk swap.
  virtual bool program_file_present() = 0;
};

}  // namespace quel
