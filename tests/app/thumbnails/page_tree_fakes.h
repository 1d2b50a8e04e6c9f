/*
 * Lets tests compare the calls a page list makes as plain strings, such as "MovePage 3 0 1",
 * without a document behind it.
 */
#pragma once
// A page command owner that writes down every call as one line.
#include <string>
#include <vector>

#include "app/thumbnails/page_tree_commands.h"

namespace zn::test {

class TRecordedPageCommands final : public IPageTreeCommands {
 public:
  void GoToPage(int32_t index) override { Log("GoToPage", index); }
  void EditPageSetup(int32_t tab) override { Log("EditPageSetup", tab); }
  void SetPageBackground(int32_t index, int32_t master) override { Log("SetPageBackground", index, master); }
  void ClonePageOnto(int32_t source, int32_t target) override { Log("ClonePageOnto", source, target); }
  void NewPage() override { Calls.push_back("NewPage"); }
  void DeletePage(int32_t index) override { Log("DeletePage", index); }
  void MoveSelectionToPage(int32_t index, int32_t mode) override { Log("MoveSelectionToPage", index, mode); }
  // The flag is written as 1 for after and 0 for before the target page.
  void MovePage(int32_t from, int32_t to, bool after) override { Log("MovePage", from, to, after ? 1 : 0); }

  // Grows with each call in the order made, until a test clears it.
  std::vector<std::string> Calls;

 private:
  // Appends the values from left to right, each after one space.
  template <class... T>
  void Log(const char* name, T... values) {
    std::string line = name;
    ((line += " " + std::to_string(values)), ...);
    Calls.push_back(line);
  }
};

}  // namespace zn::test
