#pragma once
// The curve tools: small registered objects, one per tool id, each making
// the mouse editor of its tool for a curve object that takes it as its
// local editor (property 1284 names the tool). Start-up makes the ten tools
// once and registers them with the application state.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/api/edit_ids.h"
#include "app/api/editing_interfaces.h"
#include "document/curve_object/curve_mouse_editor.h"
#include "foundation/release_obj.h"

namespace zn {

class TGenericCurveEditor : public TRefObj, public ILocalCurveEditor, public IEditorID {
 public:
  explicit TGenericCurveEditor(int32_t toolID) { ID = toolID; }
  int32_t GetEditorID() override { return GetID(); }
  // Null here; each tool makes its editor with its id as the editor's ToolID.
  std::unique_ptr<TCurveMouseEditor> CreateMouseEditor(const TWorkSpace& /*workSpace*/) override { return nullptr; }
  void ReleaseMouseEditor(std::unique_ptr<TCurveMouseEditor> editor) override { editor.reset(); }
};

// Adds points to open contours and begins new ones (the node editor in its
// append kind).
class TCurveEditor_AppendNode : public TGenericCurveEditor {
 public:
  TCurveEditor_AppendNode() : TGenericCurveEditor(kToolAppendNode) {}
  std::unique_ptr<TCurveMouseEditor> CreateMouseEditor(const TWorkSpace& workSpace) override;
};

// The join, range and break tools share one editor, set up by the tool id.
class TCurveEditor_GenericJoiner : public TGenericCurveEditor {
 public:
  using TGenericCurveEditor::TGenericCurveEditor;
  std::unique_ptr<TCurveMouseEditor> CreateMouseEditor(const TWorkSpace& workSpace) override;
};

class TCurveEditor_Sketch : public TGenericCurveEditor {
 public:
  TCurveEditor_Sketch() : TGenericCurveEditor(kToolSketch) {}
  std::unique_ptr<TCurveMouseEditor> CreateMouseEditor(const TWorkSpace& workSpace) override;
};

class TCurveEditor_Slice : public TGenericCurveEditor {
 public:
  TCurveEditor_Slice() : TGenericCurveEditor(kToolKnife) {}
  std::unique_ptr<TCurveMouseEditor> CreateMouseEditor(const TWorkSpace& workSpace) override;
};

class TCurveEditor_Replace : public TGenericCurveEditor {
 public:
  TCurveEditor_Replace() : TGenericCurveEditor(kToolReplaceSection) {}
  std::unique_ptr<TCurveMouseEditor> CreateMouseEditor(const TWorkSpace& workSpace) override;
};

// The ten tools in registration order: append node, spiral, sharp and line
// join, reduce and delete range, break node, sketch, knife, replace section.
std::vector<TRef<TGenericCurveEditor>> MakeCurveTools();

}  // namespace zn
