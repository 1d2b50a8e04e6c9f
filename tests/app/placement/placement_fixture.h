#pragma once
// The stage of the placement command tests: the document editor on one open
// A4 document (210 x 297 mm) whose page holds rectangle curve objects, and
// the bounds of objects as short text for table comparisons.
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "app/doc_editor/doc_editor_fakes.h"
#include "app/placement/box_objects.h"
#include "app/placement/placement_scene.h"
#include "drawing/shapes/shape_interfaces.h"

namespace zn::test {

// "l,t,r,b" with two decimals at most, "-" for an object without bounds.
inline std::string BoundsText(const TZnLink* link) {
  const TRef<ISizeable> sizeable = Supports<ISizeable>(const_cast<TZnLink*>(link));
  if (!sizeable) return "-";
  const TRect2D r = sizeable->GetBounds(nullptr);
  std::string text;
  for (const float v : {r.Left, r.Top, r.Right, r.Bottom}) {
    char buf[32];
    const double rounded = std::round(v * 100.0) / 100.0;
    std::snprintf(buf, sizeof buf, "%g", rounded == 0 ? 0.0 : rounded);
    text += (text.empty() ? "" : ",") + std::string(buf);
  }
  return text;
}

class PlacementFixture : public DocEditorFixture {
 public:
  // What the editor is made with; a fixture fills it in before SetUp.
  TDocEditorServices editorServices;

  void SetUp() override {
    DocEditorFixture::SetUp();
    MakeEditor(editorServices);
    doc = OpenDocument();
    page = PageOf(doc);
    state->ActivePageSize = {210, 297};
  }

  // A rectangle curve object appended to Parent (the page when null).
  TZnLink* AddBox(const TRect2D& r, TZnLink* parent = nullptr) {
    TRef<TZnLink> link = MakeBoxObject(r);
    TZnLink* borrowed = link.get();
    (parent ? parent : static_cast<TZnLink*>(page))->AddChild(link.Detach(), -1, false);
    return borrowed;
  }
  void SelectLinks(const std::vector<TZnLink*>& links) {
    TInterfaceList list;
    for (TZnLink* link : links) list.emplace_back(static_cast<IznLinkObj*>(link));
    doc->Selection->SetList(list);
  }
  TPlacementScene Scene() const { return PlacementSceneOf(*state); }

  // The bounds of every child of Parent (the page when null), " | " between.
  std::string AllBounds(const TZnLink* parent = nullptr) const {
    const TZnLink* p = parent ? parent : page;
    std::string text;
    for (int32_t i = 0; i < p->GetChildCount(); ++i)
      text += (i ? " | " : "") + BoundsText(p->GetChildObj(i));
    return text;
  }
  // Hands Step to the document's undo manager; false for no step.
  bool Execute(TRef<TZnUndo> step) {
    if (!step) return false;
    editor->ExecuteUndo(std::move(step));
    return true;
  }
  // The caption of the last step done; empty when there is none.
  std::string LastCaption() const {
    const int32_t n = doc->UndoMan->GetUndoCount();
    return n > 0 ? doc->UndoMan->UndoList()[n - 1]->GetCaption() : std::string();
  }
  void Undo() { doc->UndoMan->Undo(); }
  void Redo() { doc->UndoMan->Redo(); }

  struct TActionCase {
    int32_t ActionID;
    bool Both;             // the two given objects selected, else the first alone
    const char* Expected;  // AllBounds() afterwards
  };
  // Runs each case's action, checks the result, undoes (back to the start)
  // and redoes (the result again), then undoes for the next case.
  void RunCases(TZnLink* a, TZnLink* b, std::span<const TActionCase> cases) {
    const std::string start = AllBounds();
    for (const TActionCase& c : cases) {
      SelectLinks(c.Both ? std::vector<TZnLink*>{a, b} : std::vector<TZnLink*>{a});
      ASSERT_TRUE(RunPublished(c.ActionID)) << c.ActionID;
      const std::string after = AllBounds();
      EXPECT_EQ(after, c.Expected) << c.ActionID;
      Undo();
      EXPECT_EQ(AllBounds(), start) << c.ActionID;
      Redo();
      EXPECT_EQ(AllBounds(), after) << c.ActionID;
      Undo();
    }
  }

  TZnDocument* doc = nullptr;
  TznPageObj* page = nullptr;
};

}  // namespace zn::test
