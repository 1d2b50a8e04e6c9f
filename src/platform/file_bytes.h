#pragma once
// Reading a whole file into memory.
#include <string>

namespace zn {

// The bytes of the regular file FileName. False, Bytes emptied, when it is
// missing, no regular file or cannot be read to its end.
bool ReadFileBytes(const std::string& fileName, std::string& bytes);

}  // namespace zn
