#pragma once

// The description file (.D$$): records of 81 bytes, a length byte and 80
// characters, one line of text each. Opened from a path, texts are read on
// demand, never held; it can also be given as bytes in memory.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "base/fixed_string.h"

namespace quel {

inline constexpr int description_record_size = 81;

class DescriptionFile {
 public:
  DescriptionFile() = default;
  DescriptionFile(const DescriptionFile&) = delete;
  DescriptionFile& operator=(const DescriptionFile&) = delete;
  ~DescriptionFile();

  // False when it cannot be opened or is no ordinary file; opening never
  // waits (on a FIFO, say).
  bool open(const std::filesystem::path& path);
  // The file's bytes themselves, named as name in messages.
  void open_bytes(std::string bytes, std::string name);
  void close();
  bool is_open() const { return fd_ >= 0 || in_memory_; }
  // Number of whole records in the file.
  std::int32_t record_count() const { return record_count_; }
  // How many bytes the file held when it was opened.
  std::uint64_t size() const { return size_; }
  // Throws GameFileError when the record lies past the end or cannot be read.
  Line read_record(int number) const;
  // Hands the lines of records first .. first + count - 1 to use in order,
  // reading many records at a time; throws as read_record at the first
  // record that lies past the end or cannot be read.
  void read_records(int first, int count, const std::function<void(const Line&)>& use) const;

 private:
  [[noreturn]] void fail(const std::string& what) const;
  // Up to size bytes from offset into buffer; how many there were.
  std::size_t fetch(char* buffer, std::size_t size, std::int64_t offset) const;

  int fd_ = -1;
  bool in_memory_ = false;
  std::string bytes_;
  std::int32_t record_count_ = 0;
  std::uint64_t size_ = 0;
  std::string name_;
};

}  // namespace quel
