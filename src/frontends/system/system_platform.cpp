/*
 * Answers from Linux for the seed, disk space and program file, and prefixes each message with
 * "quel: " before it goes to standard error or waits in held_.
 */
#include "frontends/system/system_platform.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace quel {

std::uint32_t SystemPlatform::clock_seed() {
  return static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

double SystemPlatform::free_disk_bytes(const std::filesystem::path& dir) {
  struct statvfs info {};
  if (statvfs(dir.c_str(), &info) != 0) return 0;
  // f_bavail counts blocks of f_frsize bytes: 1000 blocks of 4096 make 4096000. A failed query
  // gives 0.
  return static_cast<double>(info.f_bavail) * static_cast<double>(info.f_frsize);
}

bool SystemPlatform::program_file_present() { return access("/proc/self/exe", F_OK) == 0; }

void SystemPlatform::report(std::string_view line) {
  std::string text = "quel: ";
  text += line;
  text += '\n';
  if (holding_) {
    held_.push_back(std::move(text));
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

void SystemPlatform::write_held_reports() {
  // Reports made after this go straight out again.
  holding_ = false;
  for (const std::string& text : held_) std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
  held_.clear();
}

}  // namespace quel
