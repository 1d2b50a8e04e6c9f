#pragma once
// Applying an effect group template (read from a preset file or from the
// effects buffer) to the selection, as one undo step "Apply Effect+Fill".
// The template itself goes into the document: it is inserted where the
// first selected object was, and the selected objects move into it. When
// the one selected object is an effect group already, its sources and its
// effects move into the template instead, except effects of kinds the
// template brings. With a fill in Attrs (a reference other than -1 and 0)
// the moved objects and everything below them inherit the group's fill.
#include <string>
#include <vector>

#include "document/fill_source.h"
#include "foundation/interface_list.h"
#include "foundation/undo/undo_record.h"

namespace zn {

class TznEffectGroup;

inline constexpr char kApplyEffectCaption[] = "Apply Effect+Fill";

// The step, or null when the template is empty and brings no fill, when
// the selection gives no target, or when nothing would change. Template
// must not be in a tree yet; the step holds it.
TRef<TZnUndo> ApplyEffectTemplate(TznEffectGroup& templ, const TGroupAttrs& attrs, const TInterfaceList& selection);

// Template's own fill from Attrs: its reference (when not -1) and matrix.
void TakeTemplateFill(TznEffectGroup& templ, const TGroupAttrs& attrs);

}  // namespace zn

namespace zn {

// The effect group the Lines describe (effect group text), with its fill,
// applied to Selection; null when the lines hold no group or the step
// would change nothing.
TRef<TZnUndo> ApplyEffectText(const std::vector<std::string>& lines, const TInterfaceList& selection);

}  // namespace zn
