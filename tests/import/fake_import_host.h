#pragma once
// A host for the import filters that answers dialogs from a queue and
// records what it was asked to show and place.
#include <string>
#include <vector>

#include "import/filters/import_host.h"

namespace zn::test {

class TFakeImportHost final : public IImportHost {
 public:
  void BeforeFileDialog() override { ++DialogNotices; }
  bool ShowOpenDialog(const std::string& filter, const std::string& title, const std::string& initialDir,
                      std::string& fileName) override {
    Filters.push_back(filter);
    Titles.push_back(title);
    InitialDirs.push_back(initialDir);
    if (Answers.empty()) return false;
    fileName = Answers.front();
    Answers.erase(Answers.begin());
    return true;
  }
  bool ShowFileListDialog(int32_t mode, const std::string& filter, const std::string& title,
                          const std::string& initialDir, std::string& fileName) override {
    ListModes.push_back(mode);
    return ShowOpenDialog(filter, title, initialDir, fileName);
  }
  bool HasActiveDocument() override { return ActiveDocument; }
  void PlaceBundle(TClipboardObject& bundle) override { Placed.push_back(TRef<TClipboardObject>(&bundle)); }
  void ShowWarning(const std::string& text) override { Warnings.push_back(text); }
  void SetBusy(bool busy) override { BusyCalls += busy ? 1 : -1; }
  bool AskYesNo(const std::string& question) override {
    Questions.push_back(question);
    return Yes;
  }
  std::optional<std::string> AskText(const std::string& caption, const std::string& prompt,
                                     const std::string&) override {
    Questions.push_back(caption + "|" + prompt);
    if (TextAnswers.empty()) return std::nullopt;
    std::string answer = TextAnswers.front();
    TextAnswers.erase(TextAnswers.begin());
    return answer;
  }

  bool ActiveDocument = true;
  std::vector<std::string> Answers;
  bool Yes = false;  // the answer to every yes/no question
  std::vector<std::string> TextAnswers;
  std::vector<std::string> Filters, Titles, InitialDirs, Warnings, Questions;
  std::vector<TRef<TClipboardObject>> Placed;
  std::vector<int32_t> ListModes;  // of the file-list dialogs shown
  int DialogNotices = 0;
  int BusyCalls = 0;  // back to 0 once every hourglass is gone
};

}  // namespace zn::test
