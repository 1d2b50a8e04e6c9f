#pragma once
// A cut maker test's surroundings: a private spool folder, a fixed clock
// for spool file names, and the messages shown to the user.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cut_page_fake.h"
#include "output/cutting/cut_maker.h"
#include "output/cutting/cut_messages.h"
#include "support/temp_folder.h"

namespace zn::test {

class TRecordedMessages final : public ICutMessages {
 public:
  std::vector<std::string> Errors;
  void ShowError(std::string_view text) override { Errors.emplace_back(text); }
};

inline std::chrono::system_clock::time_point FixedCutClock() {
  return std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000));
}

class CutMakerTest : public ::testing::Test {
 protected:
  void SetUp() override { SetCutMessages(&Messages); }
  void TearDown() override { SetCutMessages(nullptr); }

  std::string SpoolFolder() const { return Temp / SpoolFolderName; }

  TRef<TCutMaker> Maker(TRef<ICutPageSource> page, int32_t mode = cmCut) {
    TRef<TCutMaker> maker = TCutMaker::Create(std::move(page), mode);
    maker->SpoolFolderOverride = SpoolFolder();
    maker->Clock = &FixedCutClock;
    return maker;
  }

  std::vector<std::string> SpoolFiles() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(SpoolFolder(), error))
      if (entry.path().extension() == ".Cut") names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TTempFolder Temp;
  std::string SpoolFolderName = "spool/";
  TRecordedMessages Messages;
};

}  // namespace zn::test
