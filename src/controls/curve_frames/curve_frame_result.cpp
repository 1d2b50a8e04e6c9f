/*
 * Wraps geometry in a curve object and hands it to the undo manager as an insert step, which puts
 * it on the page.
 */
#include "controls/curve_frames/curve_frame_result.h"

#include "app/selection/curve_conversion.h"
#include "document/curve_object/zn_curve_obj.h"
#include "document/undo/undo_builders.h"
#include "document/zn_document.h"

namespace zn {

bool InsertFrameResult(TZnDocument& doc, TZnLink& page, const TCompoundGeo* geo, const std::string& caption,
                       bool lineMode) {
  if (!geo || !doc.UndoMan) return false;
  const TRef<TZnLink> object = CurveObjsFromCompoundGeo(geo);
  if (!object) return false;
  // A group fails this cast, so its curves keep their fill styles.
  if (lineMode)
    if (auto* curve = dynamic_cast<TznCurveObj*>(object.get())) curve->GetFillData().FillStyle->SetLineMode(true);
  TRef<TznUndo_LinkChange> step = MakeInsertLinkUndo(object.get(), &page, false, caption, -1);
  if (!step) return false;
  doc.UndoMan->AddUndo(step.Detach(), true);
  return true;
}

}  // namespace zn
