#pragma once
// The stage of the page command tests: a document with named pages (one
// letter each) holding named objects, a host whose active page follows the
// selection as the application state's does, and scripted dialogs.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/app_dialogs.h"
#include "app/page_commands/page_commands.h"
#include "app/selection/selection_fixture.h"
#include "document/pages/page_list.h"

namespace zn::test {

class TPageHost final : public IPageCommandHost {
 public:
  TZnDocument* ActiveDocument() override { return Doc; }
  TznPageObj* ActivePage() override { return Page; }
  void ExecuteUndo(TRef<TZnUndo> step) override {
    if (!step) return;
    ++Steps;
    Doc->UndoMan->AddUndo(step.Detach(), true);
  }
  void SetSelection(const TInterfaceList& items) override {
    Selected = items;
    if (auto* page = dynamic_cast<TznPageObj*>(items.empty() ? nullptr : items.front().get()))
      Page = page;
    else
      Doc->Selection->SetList(items);
  }
  TZnDocument* Doc = nullptr;
  TznPageObj* Page = nullptr;
  TInterfaceList Selected;
  int32_t Steps = 0;
};

class TScriptedPageDialogs final : public IPageDialogs {
 public:
  TPageChoice SelectPage(int32_t mode, int32_t currentPage, TZnDocument*) override {
    Modes.push_back(mode);
    Current = currentPage;
    return Choice;
  }
  TRef<TPageData> EditPageSetup(TznPageObj*, int32_t tab) override {
    Tabs.push_back(tab);
    return Result;
  }
  TPageChoice Choice;
  TRef<TPageData> Result;
  std::vector<int32_t> Modes;
  std::vector<int32_t> Tabs;
  int32_t Current = -2;
};

class TScriptedAppDialogs final : public IAppDialogs {
 public:
  TMsgResult MessageBox(const std::string& text, const std::string&, TMsgKind, TMsgButtons) override {
    Messages.push_back(text);
    return TMsgResult::Ok;
  }
  std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                      const std::string& defaultValue) override {
    Prompts.push_back(caption + "|" + prompt + "|" + defaultValue);
    return Answer;
  }
  std::optional<std::string> OpenFileName(const TFileDialogRequest& request) override {
    OpenTitles.push_back(request.Title);
    return OpenAnswer;
  }
  std::optional<std::string> SaveFileName(const TFileDialogRequest&) override { return std::nullopt; }
  void CloseFlyouts() override { ++FlyoutCloses; }
  std::optional<std::string> Answer;
  std::optional<std::string> OpenAnswer;  // the file the open dialog gives
  std::vector<std::string> OpenTitles;
  std::vector<std::string> Messages;
  std::vector<std::string> Prompts;
  int32_t FlyoutCloses = 0;
};

class PageCommandFixture : public SelectionFixture {
 protected:
  void SetUp() override {
    SelectionFixture::SetUp();
    host.Doc = doc.get();
    host.Page = page;
    page->PageData->Name.SetText(u"A");
  }

  TPageCommandServices Services() {
    TPageCommandServices services;
    services.Host = &host;
    services.Dialogs = &dialogs;
    services.AppDialogs = &appDialogs;
    return services;
  }

  // Pages named by the letters after A; borrowed.
  void AddPages(const std::string& names) {
    for (char c : names) doc->AddPage({210, 297})->PageData->Name.SetText(std::u16string(1, char16_t(c)));
  }
  TznPageObj* Page(int32_t index) const { return doc->PageList->GetPage(index); }
  int32_t PageCount() const { return doc->PageList->GetPageCount(); }
  // Page I shows page Master as its master page.
  void ShowMaster(int32_t i, int32_t master) {
    Page(i)->PageData->Size.SetBool(kPageShowMasterSlot, true);
    Page(i)->PageData->Size.SetInt(kPageMasterIndexSlot, master);
  }
  // The page names in order, each followed by ">" and its master's name
  // when it shows one.
  std::string Pages() const {
    std::string text;
    for (int32_t i = 0; i < PageCount(); ++i) {
      if (!text.empty()) text += " ";
      text += NameOf(Page(i));
      if (const TznPageObj* master = Page(i)->GetMasterPage()) text += ">" + NameOf(master);
    }
    return text;
  }
  static std::string NameOf(const TznPageObj* page) {
    std::string name;
    for (char16_t c : page->PageData->Name.GetText()) name += static_cast<char>(c);
    return name.empty() ? "?" : name;
  }
  // The objects of page I by name.
  std::string Objects(int32_t i) const { return Tree(Page(i)); }

  TPageHost host;
  TScriptedPageDialogs dialogs;
  TScriptedAppDialogs appDialogs;
};

}  // namespace zn::test
