#include "frontends/system/printer_spool.h"

#include <cstdio>
#include <string>

#include "base/files.h"

namespace quel {
namespace {

constexpr std::string_view spool_file_name = "QUEL.PRN";
constexpr std::uint8_t io_error = 0x08;  // not selected, with the error bit

// Text reaches the file a line at a time, so that the rub-outs of the line
// editor (Backspace, blank, Backspace) can be taken back before the line is
// written: the transcript shows what the player finally typed.
class SpoolPrinter : public Printer {
 public:
  ~SpoolPrinter() override {
    write_line("");
    close();
  }

  bool ready() override { return open(); }

  std::uint8_t print(char c) override {
    if (!open()) return io_error;
    switch (c) {
      case '\r':
        break;
      case '\b':
        if (!line_.empty()) line_.pop_back();
        break;
      case '\n':
        if (!write_line("\n")) return io_error;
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
  }

 private:
  bool open() {
    if (!file_) file_ = std::fopen(file_path(directory_, spool_file_name).c_str(), "a");
    return file_ != nullptr;
  }

  void close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
  }

  bool write_line(std::string_view ending) {
    std::string text = line_ + std::string(ending);
    line_.clear();
    if (text.empty()) return true;
    if (!open()) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file_) == text.size();
    return std::fflush(file_) == 0 && written;
  }

  std::filesystem::path directory_ = ".";
  std::FILE* file_ = nullptr;
  std::string line_;
};

}  // namespace

std::unique_ptr<Printer> make_spool_printer() { return std::make_unique<SpoolPrinter>(); }

}  // namespace quel
