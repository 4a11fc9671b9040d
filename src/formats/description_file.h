#pragma once

// The description file (.D$$): records of 81 bytes, a length byte and 80
// characters, one line of text each. Texts are read on demand, never held.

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

  bool open(const std::filesystem::path& path);  // false when it cannot be opened
  void close();
  bool is_open() const { return fd_ >= 0; }
  // Number of whole records in the file.
  std::int32_t record_count() const { return record_count_; }
  // Throws GameFileError when the record lies past the end or cannot be read.
  Line read_record(int number) const;
  // Hands the lines of records first .. first + count - 1 to use in order,
  // reading many records at a time; throws as read_record at the first
  // record that lies past the end or cannot be read.
  void read_records(int first, int count, const std::function<void(const Line&)>& use) const;

 private:
  [[noreturn]] void fail(const std::string& what) const;

  int fd_ = -1;
  std::int32_t record_count_ = 0;
  std::filesystem::path path_;
};

}  // namespace quel
