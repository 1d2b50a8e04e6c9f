#pragma once
// Folders of test data, found from the test executable's own place in the
// build tree. No absolute path is compiled in, so a test object does not
// depend on where the checkout lies and a compile cache shares it between
// checkouts. ZN_TEST_DATA_REL (and ZN_DICTIONARY_REL where a test needs the
// built dictionaries) is set by the build, relative to the executable's folder.
#include <filesystem>
#include <string>

namespace zn::test {

inline std::string FromExecutableFolder(const char* relative) {
  const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  return (folder / relative).lexically_normal().string();
}

// tests/data of the checkout, without a trailing slash.
inline const std::string& TestDataDir() {
  static const std::string dir = FromExecutableFolder(ZN_TEST_DATA_REL);
  return dir;
}

#ifdef ZN_DICTIONARY_REL
// The dictionaries the build made from the word list.
inline const std::string& DictionaryDir() {
  static const std::string dir = FromExecutableFolder(ZN_DICTIONARY_REL);
  return dir;
}
#endif

}  // namespace zn::test
