#pragma once
// Stand-ins for the editing layer in the curve object's tests: a node
// editor whose mouse-up answer and change are set by the test, a curve tool
// that makes such editors, an edit mode that records the steps handed to it,
// and curves made of square contours.
#include <memory>
#include <string>
#include <vector>

#include "curves/curve_test_support.h"
#include "document/curve_object/curve_change.h"
#include "document/curve_object/curve_mouse_editor.h"
#include "document/curve_object/zn_curve_obj.h"
#include "foundation/undo/undo_record.h"

namespace zn::test {

// Square contours of 10 units from (0, 0) on, one beside the other.
inline std::unique_ptr<TBaseCurve> Squares(int count, const TAffineMatrix* matrix = nullptr) {
  std::vector<TControlPt> records;
  for (int i = 0; i < count; ++i) {
    const auto square = Square(20.0f * static_cast<float>(i), 0, 10);
    records.insert(records.end(), square.begin(), square.end());
  }
  return CurveOf(records, matrix);
}

// A closed contour of N nodes on a circle of radius 10 around (10, 10).
inline std::unique_ptr<TBaseCurve> Polygon(int n) {
  std::vector<TControlPt> records;
  for (int i = 0; i < n; ++i) {
    const double a = 6.283185307179586 * i / n;
    TControlPt r = Sharp(static_cast<float>(10 + 10 * std::cos(a)), static_cast<float>(10 + 10 * std::sin(a)));
    records.push_back(i == 0 ? Start(r, true) : r);
  }
  return CurveOf(records);
}

// A change that moves record Index of Curve to P, focusing (8 x Index)
// after it and BeforeCode before it.
inline TCurveChange MoveNodeChange(const TBaseCurve& curve, int32_t index, const TPoint2D& p, int32_t toolId,
                                   int32_t beforeCode = 0) {
  TCurveNode* node = curve.NewNodeAt(index).release();
  node->SaveBackup();
  node->SetPt(p);
  node->MarkIfChanged();
  auto change = std::make_unique<TControlPtChange>(0, node);
  change->ToolId = toolId;
  change->HitBefore = {beforeCode, -1};
  change->HitAfter = {8 * index, -1};
  return TCurveChange(std::move(change));
}

// A mouse editor that answers MouseUp with UpResult and leaves Staged as
// its pending change; it logs what the object tells it.
class TFakeMouseEditor final : public TCurveMouseEditor {
 public:
  explicit TFakeMouseEditor(std::vector<std::string>* log, int32_t toolId = kNodeEditorToolId) : log_(log) {
    ToolID = toolId;
  }
  void Attach(int32_t modeID, IViewLayer*, TBaseCurve* curve, IMouseEditWindow*) override {
    Curve = curve;
    Note("Attach " + std::to_string(modeID));
  }
  void Detach() override { Note("Detach"); }
  void SetHotSpot(int32_t code, float) override { HotSpot = code; }
  void ModeChanged(int32_t modeID) override { Note("ModeChanged " + std::to_string(modeID)); }
  void HideOverlays() override { Note("HideOverlays"); }
  void PublishProps(TDataList& list, uint8_t) override { list.SetInt(4711, ToolID, false); }
  bool MouseDown(uint8_t, const TMouseData&) override { return true; }
  uint8_t MouseUp(const TMouseData&) override {
    PendingChange = std::move(Staged);
    return UpResult;
  }
  // An action such as making nodes round leaves Change pending.
  void RunAction(TCurveChange change) {
    PendingChange = std::move(change);
    if (OnPendingUndo) OnPendingUndo(this);
  }

  uint8_t UpResult = 0;
  TCurveChange Staged;
  TBaseCurve* Curve = nullptr;
  int32_t HotSpot = -100;
  // The units the editor was made to write lengths in.
  const TWorkSpace* WorkSpace = nullptr;

 private:
  void Note(const std::string& what) {
    if (log_) log_->push_back((ToolID == kNodeEditorToolId ? "node " : "tool ") + what);
  }
  std::vector<std::string>* log_;
};

// The node editors the factory made, newest last (the objects own them).
inline std::vector<TFakeMouseEditor*>& MadeNodeEditors() {
  static std::vector<TFakeMouseEditor*> editors;
  return editors;
}
inline std::vector<std::string>& EditorLog() {
  static std::vector<std::string> log;
  return log;
}
inline std::unique_ptr<TCurveMouseEditor> MakeFakeNodeEditor(const TWorkSpace& workSpace) {
  auto editor = std::make_unique<TFakeMouseEditor>(&EditorLog());
  editor->WorkSpace = &workSpace;
  MadeNodeEditors().push_back(editor.get());
  return editor;
}

// A curve tool with id ToolId whose mouse editors are fakes.
class TFakeCurveTool final : public TInterfacedObj, public ILocalCurveEditor {
 public:
  explicit TFakeCurveTool(int32_t toolId) : ToolId(toolId) {}
  int32_t GetEditorID() override { return ToolId; }
  std::unique_ptr<TCurveMouseEditor> CreateMouseEditor(const TWorkSpace& workSpace) override {
    auto editor = std::make_unique<TFakeMouseEditor>(&EditorLog(), ToolId);
    editor->WorkSpace = &workSpace;
    Made = editor.get();
    return editor;
  }
  void ReleaseMouseEditor(std::unique_ptr<TCurveMouseEditor> editor) override {
    ++Released;
    if (editor.get() == Made) Made = nullptr;
  }
  int32_t ToolId;
  TFakeMouseEditor* Made = nullptr;
  int Released = 0;
};

// An edit mode of ModeID whose new objects go into Layer; it keeps the
// steps objects hand it outside a gesture.
class TFakeCurveMode final : public TInterfacedObj, public IEditMode {
 public:
  TFakeCurveMode(int32_t modeID, TZnLink* layer) : ModeID(modeID), Layer(layer) {}
  int32_t GetModeID() override { return ModeID; }
  TRef<IznLinkObj> GetLayerLink() override { return TRef<IznLinkObj>(Layer.get()); }
  TRef<IMouseEditWindow> GetMouseWindow() override { return nullptr; }
  TPreviewObj* GetPreview() override { return nullptr; }
  void HandleObjectChange(IInterface*, TZnUndo* undo, int32_t flags) override {
    Handed.push_back(TRef<TZnUndo>(undo));
    HandedFlags = flags;
  }
  void SuspendOverlay(int32_t) override {}

  int32_t ModeID;
  TRef<TZnLink> Layer;
  std::vector<TRef<TZnUndo>> Handed;
  int32_t HandedFlags = 0;
};

}  // namespace zn::test
