#pragma once
// "Vectorize Image": traces the first selected image object with the
// default trace settings and replaces it by the traced curves (one curve
// object per region group, grouped when there are several) in one undo
// step.
#include <cstdint>

#include "document/undo/link_change_undo.h"

namespace zn {

class TDocEditor;
class TZnDocument;

inline constexpr int32_t kActVectorizeImage = 500177;
inline constexpr char kVectorizeImageCaption[] = "Vectorize Image";

// The step, or null when no image is selected or nothing could be traced.
TRef<TznUndo_LinkChange> VectorizeSelectedImage(const TZnDocument* doc);

void RegisterImageTraceCommands(TDocEditor& editor);

}  // namespace zn
