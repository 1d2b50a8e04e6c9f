#pragma once
// The align tool's view of the running application: the document editor's
// active document, selection and page, and the property oracle's published
// selection size.
#include "app/align/align_tool.h"

namespace zn {

class TDocEditor;
class TPropertyOrical;

class TEditorAlignToolHost final : public IAlignToolHost {
 public:
  // Oracle may be null: then the selection's extent is measured here.
  TEditorAlignToolHost(TDocEditor& editor, const TPropertyOrical* oracle) : editor_(editor), oracle_(oracle) {}

  TInterfaceList Selection() override;
  TRect2D PageRect() override;
  // The published value (165 or 166) when there is one; else, while
  // objects with bounds are selected, the width or height of their union.
  std::optional<float> PublishedSelectionExtent(bool horizontal) override;
  void ExecuteAlign(const std::string& caption, const TInterfaceList& objects, TAlignMatrices matrices) override;

 private:
  TDocEditor& editor_;
  const TPropertyOrical* oracle_;
};

}  // namespace zn
