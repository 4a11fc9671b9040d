#pragma once

// The services of the machine that the game needs beside the screen: the
// clock, free disk space, the program's own file, and standard error.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class Platform {
 public:
  virtual ~Platform() = default;
  virtual std::uint32_t clock_seed();
  // Free bytes on the file system that holds dir.
  virtual double free_disk_bytes(const std::filesystem::path& dir);
  // The program's own file, looked for after a disk swap: the running executable.
  virtual bool program_file_present();

  // One line on standard error, "quel: " in front.
  virtual void report(std::string_view line);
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
