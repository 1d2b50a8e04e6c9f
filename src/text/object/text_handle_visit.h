#pragma once
// The handle manager of a text's current layout (preview copies when they
// exist), set up and handed to a visitor: F is called with the manager of
// the text kind and answers what VisitHandleManager answers; Otherwise
// when there is no stream, no kind with handles or, for path text, no path.
#include <type_traits>

#include "text/object/text_box.h"
#include "text/object/text_handles.h"

namespace zn {

template <class T, class F>
T VisitHandleManager(const TznTextBox& text, int32_t level, T otherwise, F&& visit) {
  TZNTextStream* stream;
  TTextData* data;
  TAffineMatrix placement;
  text.GetCurrentData(stream, data, placement);
  if (!stream) return otherwise;
  const TTextParam& p = data->Params;
  switch (p.GetKind()) {
    case tkArtistic:
    case tkVertical: {
      TTextLayerMan_Text man;
      man.Setup(stream, placement);
      return visit(man);
    }
    case tkFrame: {
      TTextLayerMan_Textbox man;
      man.Setup(stream, placement, p.GetInt(kTextColumnsSlot), p.GetFloat(kTextColumnGapSlot),
                p.GetFloat(kTextBulletIndentSlot), level);
      man.Units = &text.ShownWorkSpace();
      return visit(man);
    }
    case tkArc: {
      TTextLayerMan_TextArc man;
      man.Setup(stream, placement, p.GetFloat(kTextRadiusSlot), p.GetFloat(kTextStartSlot));
      return visit(man);
    }
    case tkPath: {
      if (!text.GetPathCurve()) return otherwise;
      TTextLayerMan_TextPath man;
      man.Setup(stream, placement, text.GetPathCurve());
      return visit(man);
    }
    default:
      return otherwise;
  }
}

}  // namespace zn
