#pragma once
// The stage of the selection command tests: one document with one page,
// named test objects of any kind below it, a selection, and the undo
// manager that executes, undoes and redoes the steps the commands return.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/document_services.h"
#include "document/app_state.h"
#include "document/pages/page_obj.h"
#include "document/zn_document.h"
#include "drawing/zn_link.h"
#include "foundation/undo/undo_action_hub.h"

namespace zn::test {

// A drawing object with a name and an object kind; clones keep both.
class TNamedLink : public TZnLink {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }
  TNamedLink() = default;
  TNamedLink(std::string name, int32_t kind) : Name(std::move(name)), Kind(kind) {}
  int32_t GetObjKind() const override { return Kind; }
  void Assign(const TZnLink& source) override {
    TZnLink::Assign(source);
    const auto& other = static_cast<const TNamedLink&>(source);
    Name = other.Name;
    Kind = other.Kind;
  }
  std::string Name;
  int32_t Kind = 300;
};
inline const TLinkClass TNamedLink::LinkClass{"TNamedLink", &TZnLink::LinkClass, []() -> TZnLink* {
                                                return new TNamedLink;
                                              }};

// A selection that takes any list as it is, links of several parents
// included, as a selection read from elsewhere may hold.
class TRawSelection final : public TReleaseObj, public IznLinkSelMan {
 public:
  int32_t GetCount() const override { return static_cast<int32_t>(List.size()); }
  TRef<IznLinkObj> GetItem(int32_t index) const override { return Supports<IznLinkObj>(List.at(index)); }
  TRef<IznLinkObj> GetSingle() const override { return List.size() == 1 ? GetItem(0) : nullptr; }
  uint32_t GetChecksum() const override { return 0; }
  const TInterfaceList& GetList() const override { return List; }
  void GetOnChange(TLinkSelChangeEvent&) const override {}
  void SetOnChange(const TLinkSelChangeEvent&) override {}
  void BeginUpdate() override {}
  void EndUpdate() override {}
  void SetList(const TInterfaceList& list) override { List = list; }
  void Clear() override { List.clear(); }
  void Add(IznLinkObj* link) override { List.emplace_back(link); }
  void Remove(IznLinkObj*) override {}
  void Toggle(IznLinkObj*) override {}
  TInterfaceList List;
};

class TDocumentState final : public TReleaseObj, public IAppState {
 public:
  TRef<IznLinkObj> GetDocByID(int32_t id) override {
    return Doc && Doc->GetID() == id ? TRef<IznLinkObj>(Doc) : nullptr;
  }
  TZnDocument* Doc = nullptr;
};

class SelectionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallDocumentServices();
    SetUndoActionHub(std::make_unique<TUndoActionHub>());
    doc = MakeRef<TZnDocument>();
    doc->SetDocID(1);
    page = doc->AddPage({210, 297});
    state->Doc = doc.get();
    SetAppState(state.get());
  }
  void TearDown() override {
    doc->Selection->Clear();
    doc->UndoMan->ClearUndo();
    doc->UndoMan->ClearRedo();
    SetAppState(nullptr);
    doc->Shutdown();
    doc.Reset();
    SetUndoActionHub(nullptr);
    GlobalServerRegistry()->SetDocServer(nullptr);
    RemoveDocumentServices();
  }

  // A new object below Parent (the page when null); borrowed.
  TNamedLink* Add(const std::string& name, TZnLink* parent = nullptr, int32_t kind = 300) {
    auto* link = new TNamedLink(name, kind);
    (parent ? parent : static_cast<TZnLink*>(page))->AddChild(link, -1, false);
    return link;
  }
  // Adds one object per letter of Names.
  std::vector<TNamedLink*> AddAll(const std::string& names, TZnLink* parent = nullptr) {
    std::vector<TNamedLink*> links;
    for (char c : names) links.push_back(Add(std::string(1, c), parent));
    return links;
  }
  static TInterfaceList ListOf(std::initializer_list<TZnLink*> links) {
    TInterfaceList list;
    for (TZnLink* link : links) list.emplace_back(static_cast<IznLinkObj*>(link));
    return list;
  }
  // The document's selection becomes Links (its same-parent rule applies).
  void Select(std::initializer_list<TZnLink*> links) { doc->Selection->SetList(ListOf(links)); }
  // The document's selection is replaced by one that keeps Links as given.
  void SelectRaw(std::initializer_list<TZnLink*> links) {
    doc->Selection->Clear();
    auto raw = MakeRef<TRawSelection>();
    raw->List = ListOf(links);
    doc->Selection = raw;
  }
  // Executes Step through the undo manager; false for no step.
  template <class TStep>
  bool Run(TRef<TStep> step) {
    if (!step) return false;
    doc->UndoMan->AddUndo(step.Detach(), true);
    return true;
  }
  void Undo() { doc->UndoMan->Undo(); }
  void Redo() { doc->UndoMan->Redo(); }

  // The tree below Link: names, a group's children in brackets.
  static std::string Tree(const TZnLink* link) {
    std::string text;
    for (int32_t i = 0; i < link->GetChildCount(); ++i) {
      const TZnLink* child = link->GetChildObj(i);
      const auto* named = dynamic_cast<const TNamedLink*>(child);
      text += named ? named->Name : "G";
      if (child->GetChildCount() > 0) text += "(" + Tree(child) + ")";
    }
    return text;
  }
  std::string Tree() const { return Tree(page); }

  TRef<TDocumentState> state = MakeRef<TDocumentState>();
  TRef<TZnDocument> doc;
  TznPageObj* page = nullptr;
};

}  // namespace zn::test
