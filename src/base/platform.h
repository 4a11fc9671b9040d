#pragma once

// The services of the machine that the game needs beside the screen: the
// clock, free disk space, and the program's own file.

#include <cstdint>
#include <filesystem>

namespace quel {

class Platform {
 public:
  virtual ~Platform() = default;
  virtual std::uint32_t clock_seed();
  // Free bytes on the file system that holds dir.
  virtual double free_disk_bytes(const std::filesystem::path& dir);
  // The program's own file, looked for after a disk swap: the running executable.
  virtual bool program_file_present();
};

}  // namespace quel
