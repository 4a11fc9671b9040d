/*
 * Reads single text lines from a file of fixed-size records, each a length byte followed by its
 * characters. The open descriptor and the record count belong together: open sets both, and close,
 * which the destructor also runs, resets both. Lines are fetched by number and can be asked for in
 * any order.
 */
#include "text/description_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <string>

#include "game/errors.h"

namespace quel {

DescriptionFile::~DescriptionFile() { close(); }

bool DescriptionFile::open(const std::filesystem::path& path) {
  // Closing first means that a failed open leaves no file open, not the previous one.
  close();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  path_ = path;
  // The division rounds down, so an incomplete record at the end is not counted.
  const auto records = static_cast<std::int64_t>(info.st_size) / description_record_size;
  record_count_ = static_cast<std::int32_t>(std::min<std::int64_t>(records, INT32_MAX));
  return true;
}

void DescriptionFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  record_count_ = 0;
}

Line DescriptionFile::read_record(int number) const {
  const std::string name = path_.filename().string();
  if (fd_ < 0) throw GameFileError(name + ": the description file is not open");
  if (number < 0 || number >= record_count_) {
    throw GameFileError(name + ": text line " + std::to_string(number) + " lies past the end of the file (" +
                        std::to_string(record_count_) + " lines)");
  }
  std::array<char, description_record_size> record{};
  const off_t offset = static_cast<off_t>(number) * description_record_size;
  std::size_t done = 0;
  // One pread may return fewer bytes than asked, so the loop continues where it stopped; reaching
  // the end of the file early is an error.
  while (done < record.size()) {
    const ssize_t got = ::pread(fd_, record.data() + done, record.size() - done, offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) throw GameFileError(name + ": text line " + std::to_string(number) + " cannot be read");
    done += static_cast<std::size_t>(got);
  }
  // Read as unsigned and capped, a length byte of 200 gives 80 characters, not a negative count.
  const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(record[0]), 80);
  return Line(std::string_view(record.data() + 1, length));
}

}  // namespace quel
