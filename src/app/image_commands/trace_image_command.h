#pragma once
// "Vectorize Image": traces the first selected image object in the
// "Vectorizer" dialog (with the default trace settings without one) and puts the traced curves (one curve object per region group,
// grouped when there are several) in the image's place, or above it when
// the dialog keeps the image, in one undo step.
#include <cstdint>
#include <string>
#include <vector>

#include "document/undo/link_change_undo.h"

namespace zn {

class IVectorizeDialog;
class TDocEditor;
class TZnDocument;

inline constexpr int32_t kActVectorizeImage = 500177;
inline constexpr char kVectorizeImageCaption[] = "Vectorize Image";

// The step, or null when no image is selected, Dialog (may be null) was
// cancelled or nothing could be traced.
TRef<TznUndo_LinkChange> VectorizeSelectedImage(const TZnDocument* doc, IVectorizeDialog* dialog);

// The developer console's "imp crvs": the curves of a tracer test text (its
// lines, curves inside groups included) as curve objects on Page, each
// filled with its colour of the text's first palette, in one step "Insert
// shapes"; null when the text holds no curve.
TRef<TznUndo_LinkChange> ImportTracerCurves(TZnLink* page, const std::vector<std::string>& lines);

void RegisterImageTraceCommands(TDocEditor& editor);

}  // namespace zn
