/*
 * Starts real programs and checks that arguments reach them unchanged and that a failed start
 * returns false with a reason.
 */
#include "platform/program_spawn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/temp_folder.h"

namespace zn {
namespace {

TEST(ProgramSpawn, ArgumentsArriveVerbatim) {
  test::TTempFolder temp;
  const std::string out = temp / "args.txt";
  const std::vector<std::string> args = {"a b", "\"quoted\"; touch " + temp / "injected", "$HOME", ""};
  // With -c, sh takes the first argument after the script as $0, here the output path, and the
  // rest as "$@". Writing to a .tmp file and renaming it means the loop below never sees a
  // half-written list.
  std::vector<std::string> argv = {"-c", "printf '%s\\n' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0\"", out};
  argv.insert(argv.end(), args.begin(), args.end());
  std::string error;
  ASSERT_TRUE(SpawnProgram("/bin/sh", argv, error)) << error;
  // The output may appear after the call returns, so wait up to 500 times 10 ms, about five
  // seconds.
  for (int k = 0; k < 500 && !std::filesystem::exists(out); ++k)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::vector<std::string> lines;
  std::ifstream file(out);
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  EXPECT_EQ(lines, args);
  // This file would exist if a shell had parsed the second argument.
  EXPECT_FALSE(std::filesystem::exists(temp / "injected"));
}

TEST(ProgramSpawn, ProgramsThatCannotStartSayWhy) {
  test::TTempFolder temp;
  const std::string plain = temp / "plain.txt";  // no execute permission
  test::WriteTextFile(plain, "#!/bin/sh\n");
  std::filesystem::permissions(plain, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  struct Case {
    std::string program;
    const char* says;
  };
  const Case cases[] = {
      {"", "Not an absolute program path"},
      {"sh", "Not an absolute program path"},
      {"/nonexistent/program", "No such file"},
      {plain, "Permission denied"},
      {temp.Path(), "Permission denied"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(SpawnProgram(c.program, {}, error)) << c.program;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace zn
