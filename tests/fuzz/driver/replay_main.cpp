// Replays saved fuzz inputs without libFuzzer:
//   fuzz_replay <target> <file or folder>...
// Every file named, and every file of every folder named (in name order), is
// handed to the target once, after one empty input. A folder that does not
// exist holds nothing. A crash or a failed check inside the target aborts the
// process, which fails the test that runs it.
#include "fuzz/driver/fuzz_registry.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> InputsOf(const fs::path& path) {
  std::vector<fs::path> files;
  if (fs::is_directory(path)) {
    for (const auto& entry : fs::directory_iterator(path))
      if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
  } else if (fs::is_regular_file(path)) {
    files.push_back(path);
  }
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fuzz_replay <target> <file or folder>...\n");
    return 2;
  }
  const auto& targets = zn::fuzz::FuzzTargets();
  const auto target = std::find_if(targets.begin(), targets.end(),
                                   [&](const auto& t) { return t.Name == argv[1]; });
  if (target == targets.end()) {
    std::fprintf(stderr, "fuzz_replay: no target named %s\n", argv[1]);
    return 2;
  }
  static const uint8_t kNothing = 0;
  target->Run(&kNothing, 0);
  size_t count = 1;
  for (int i = 2; i < argc; ++i) {
    for (const auto& file : InputsOf(argv[i])) {
      const std::vector<uint8_t> bytes = ReadFile(file);
      std::fprintf(stderr, "%s\n", file.filename().c_str());
      target->Run(bytes.data(), bytes.size());
      ++count;
    }
  }
  std::printf("%s: %zu inputs replayed\n", argv[1], count);
  return 0;
}
