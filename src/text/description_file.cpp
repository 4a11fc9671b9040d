#include "text/description_file.h"

// Not built yet.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace quel {

DescriptionFile::~DescriptionFile() { close(); }
bool DescriptionFile::open(const std::filesystem::path& path) { return false; }
void DescriptionFile::close() {}
Line DescriptionFile::read_record(int number) const { return {}; }

}  // namespace quel
