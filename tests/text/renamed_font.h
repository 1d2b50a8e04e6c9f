#pragma once
// DejaVu Sans renamed in its name table: a family the host does not have,
// written as FileName into Folder. NewName has the length of "DejaVu Sans".
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/atomic_file.h"
#include "platform/file_bytes.h"

namespace zn::test {

inline std::string RenamedFontFile(const std::filesystem::path& folder, const std::string& newName,
                                   const std::string& fileName) {
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", bytes));
  const auto replaceAll = [&](const std::string& from, const std::string& to) {
    for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
      bytes.replace(at, from.size(), to);
  };
  const auto utf16 = [](const std::string& ascii) {
    std::string out;
    for (const char c : ascii) out += std::string(1, '\0') + c;
    return out;
  };
  replaceAll(utf16("DejaVu Sans"), utf16(newName));
  replaceAll("DejaVu Sans", newName);
  const std::filesystem::path file = folder / fileName;
  WriteFileAtomic(file.string(), bytes);
  return file.string();
}

}  // namespace zn::test
