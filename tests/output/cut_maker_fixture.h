/*
 * Gives each cut maker test its own temporary spool folder, a clock that stands still and a
 * recorder for error messages. Maker() wires all three into a new TCutMaker, so a test finds the
 * job's effects in the fixture, and SpoolFiles() reads the written files back from disk.
 * TRecordedOutput serves code that takes TOutputServices instead: its callbacks append to vectors
 * that the test inspects afterwards.
 */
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
#include "output/output_services.h"
#include "support/temp_folder.h"

namespace zn::test {

class TRecordedMessages final : public ICutMessages {
 public:
  std::vector<std::string> Errors;
  // The view is copied, because the caller's text need not outlive the call.
  void ShowError(std::string_view text) override { Errors.emplace_back(text); }
};

// Output services that record what they start and show.
struct TRecordedOutput {
  struct TStart {
    std::string Program;
    std::vector<std::string> Arguments;
  };
  std::vector<TStart> Starts;
  std::vector<std::pair<std::string, TOutputMessageKind>> Shown;
  // Set to false to make StartProgram fail; the attempt is still recorded in Starts.
  bool StartWorks = true;

  // The callbacks capture this, so the record must stay in place for as long as the returned
  // services are used.
  TOutputServices Services(const std::string& spoolFolder, const std::string& cutSpooler = "/opt/cut-spooler") {
    TOutputServices services;
    services.Folders.CutSpool = spoolFolder;
    services.CutSpooler = cutSpooler;
    services.RipSpooler = "/opt/rip-spooler";
    services.StartProgram = [this](const std::string& program, const std::vector<std::string>& arguments,
                                   std::string& error) {
      Starts.push_back({program, arguments});
      if (!StartWorks) error = "no such file";
      return StartWorks;
    };
    services.ShowMessage = [this](const std::string& text, TOutputMessageKind kind) { Shown.emplace_back(text, kind); };
    return services;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& shown : Shown) texts.push_back(shown.first);
    return texts;
  }
};

// Two files of one job start from the same name, so the second must move on to a free one.
inline std::chrono::system_clock::time_point FixedCutClock() {
  return std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000));
}

class CutMakerTest : public ::testing::Test {
 protected:
  std::string SpoolFolder() const { return Temp / SpoolFolderName; }

  TRef<TCutMaker> Maker(TRef<ICutPageSource> page, int32_t mode = cmCut) {
    TRef<TCutMaker> maker = TCutMaker::Create(std::move(page), mode);
    maker->SpoolFolderOverride = SpoolFolder();
    maker->Clock = &FixedCutClock;
    maker->Messages = &Messages;
    return maker;
  }

  std::vector<std::string> SpoolFiles() const {
    std::vector<std::string> names;
    // With an error code, a spool folder that does not exist gives an empty list instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(SpoolFolder(), error))
      if (entry.path().extension() == ".Cut") names.push_back(entry.path().string());
    // Directory order is unspecified; sorting makes files[0] repeatable.
    std::sort(names.begin(), names.end());
    return names;
  }

  TTempFolder Temp;
  // The trailing slash is needed, since tests append file names directly to SpoolFolder().
  std::string SpoolFolderName = "spool/";
  TRecordedMessages Messages;
};

}  // namespace zn::test
