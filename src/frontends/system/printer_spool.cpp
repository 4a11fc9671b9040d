#include "frontends/system/printer_spool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "base/file_writing.h"
#include "base/files.h"

namespace quel {
namespace {

constexpr std::string_view spool_file_name = "QUEL.PRN";
constexpr std::uint8_t io_error = 0x08;  // not selected, with the error bit

// The spool is an ordinary file of the game's directory and nothing else. A
// game archive can bring a QUEL.PRN of its own: a link is never followed
// (the transcript would land in the file it points to, or create it), a
// FIFO never waits for a reader, and a device or directory is no spool.
int open_spool(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Text reaches the file a line at a time, so that the rub-outs of the line
// editor (Backspace, blank, Backspace) can be taken back before the line is
// written: the transcript shows what the player finally typed. A line that
// cannot be written puts the printer in error, as a printer out of paper:
// it refuses every character until it is asked whether it is ready again
// (SCRIPT asks).
class SpoolPrinter : public Printer {
 public:
  ~SpoolPrinter() override {
    write_line("");
    close();
  }

  bool ready() override {
    failed_ = false;
    return open();
  }

  std::uint8_t print(char c) override {
    if (failed_ || !open()) return io_error;
    switch (c) {
      case '\r':
        break;
      case '\b':
        if (!line_.empty()) line_.pop_back();
        break;
      case '\n':
        if (!write_line("\n")) {
          failed_ = true;
          return io_error;
        }
        break;
      default:
        line_.push_back(c);
    }
    return printer_ready_status;
  }

  void set_directory(const std::filesystem::path& directory) override {
    if (directory == directory_) return;
    write_line("");
    close();
    directory_ = directory;
    failed_ = false;
  }

 private:
  bool open() {
    if (fd_ < 0) fd_ = open_spool(file_path(directory_, spool_file_name));
    return fd_ >= 0;
  }

  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  bool write_line(std::string_view ending) {
    line_ += ending;
    const std::string text = std::move(line_);
    line_.clear();
    if (text.empty()) return true;
    return open() && write_all(fd_, text);
  }

  std::filesystem::path directory_ = ".";
  int fd_ = -1;
  bool failed_ = false;
  std::string line_;
};

}  // namespace

std::unique_ptr<Printer> make_spool_printer() { return std::make_unique<SpoolPrinter>(); }

}  // namespace quel
