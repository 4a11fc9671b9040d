/*
 * Reads lines of text out of fixed-size records, from an open file or from bytes in memory. open()
 * and open_bytes() each drop the former source and work out the record count, which read_records()
 * checks against before it reads. fetch() hides which source is in use, and read_record() is a run
 * of one. Failed reads end in fail(), which throws with the file's name in front.
 */
#include "formats/description_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <string>
#include <utility>

#include "base/errors.h"

namespace quel {
namespace {

// A part record at the end is not counted: 200 bytes make 2 records. The cap keeps the cast within
// 32 bits.
std::int32_t whole_records(std::int64_t bytes) {
  return static_cast<std::int32_t>(std::min<std::int64_t>(bytes / description_record_size, INT32_MAX));
}

}  // namespace

DescriptionFile::~DescriptionFile() { close(); }

bool DescriptionFile::open(const std::filesystem::path& path) {
  close();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  // Asking the open descriptor, not the path, makes sure the file checked is the file read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  name_ = path.filename().string();
  size_ = static_cast<std::uint64_t>(info.st_size);
  record_count_ = whole_records(info.st_size);
  return true;
}

void DescriptionFile::open_bytes(std::string bytes, std::string name) {
  close();
  in_memory_ = true;
  bytes_ = std::move(bytes);
  name_ = std::move(name);
  // Taken from bytes_, since the parameter has been moved from.
  size_ = bytes_.size();
  record_count_ = whole_records(static_cast<std::int64_t>(bytes_.size()));
}

// Can be called repeatedly, as fd_ is reset to -1. name_ stays, so later messages can still name
// the file.
void DescriptionFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  in_memory_ = false;
  bytes_.clear();
  record_count_ = 0;
  size_ = 0;
}

void DescriptionFile::fail(const std::string& what) const { throw GameFileError(name_ + ": " + what); }

std::size_t DescriptionFile::fetch(char* buffer, std::size_t size, std::int64_t offset) const {
  if (in_memory_) {
    const auto at = static_cast<std::size_t>(offset);
    const std::size_t got = at < bytes_.size() ? std::min(size, bytes_.size() - at) : 0;
    std::copy_n(bytes_.data() + at, got, buffer);
    return got;
  }
  std::size_t got = 0;
  while (got < size) {
    // pread may give less than asked, so the loop goes on from got; a signal only repeats the
    // call. End of file and errors both stop it, and the caller sees just a short count.
    const ssize_t n = ::pread(fd_, buffer + got, size - got, static_cast<off_t>(offset) + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

Line DescriptionFile::read_record(int number) const {
  Line line;
  read_records(number, 1, [&](const Line& read) { line = read; });
  return line;
}

void DescriptionFile::read_records(int first, int count, const std::function<void(const Line&)>& use) const {
  // A text is a run of records: one positioned read fetches them all (up to
  // a buffer full), rather than one system call for every line.
  constexpr int records_per_read = 32;
  std::array<char, records_per_read * description_record_size> buffer;
  for (int done = 0; done < count;) {
    const int number = first + done;
    if (!is_open()) fail("the description file is not open");
    if (number < 0 || number >= record_count_) {
      fail("text line " + std::to_string(number) + " lies past the end of the file (" +
           std::to_string(record_count_) + " lines)");
    }
    // A run that crosses the end still hands over the lines before it: with 100 records, 20 from
    // record 90 gives 10, then the next round throws at 100.
    const int wanted = std::min({count - done, records_per_read, record_count_ - number});
    const std::size_t size = static_cast<std::size_t>(wanted) * description_record_size;
    const std::size_t got =
        fetch(buffer.data(), size, static_cast<std::int64_t>(number) * description_record_size);
    // A record read only in part is dropped here and fetched again from its start next round. No
    // whole record at all must throw, or the loop would never end.
    const int whole = static_cast<int>(got / description_record_size);
    if (whole == 0) fail("text line " + std::to_string(number) + " cannot be read");
    for (int i = 0; i < whole; ++i) {
      const char* record = buffer.data() + static_cast<std::size_t>(i) * description_record_size;
      // A length byte above 80 is cut to 80, so the text stays inside its own record.
      const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(record[0]), 80);
      use(Line(std::string_view(record + 1, length)));
    }
    done += whole;
  }
}

}  // namespace quel
