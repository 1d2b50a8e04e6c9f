/*
 * Maps cursor ids to Qt shapes in one stateless switch, where several ids may share a shape.
 */
#include "drawing/view/cursor_ids.h"

namespace zn {

std::optional<Qt::CursorShape> SystemCursorShape(int16_t id) {
  switch (id) {
    // Id 0 yields a real shape, so an empty result can't be mistaken for the default cursor.
    case crDefault:
    case crArrow:
      return Qt::ArrowCursor;
    case crNone:
      return Qt::BlankCursor;
    case crCross:
      return Qt::CrossCursor;
    case crIBeam:
      return Qt::IBeamCursor;
    case crSizeNESW:
      return Qt::SizeBDiagCursor;
    case crSizeNS:
      return Qt::SizeVerCursor;
    case crSizeNWSE:
      return Qt::SizeFDiagCursor;
    case crSizeWE:
      return Qt::SizeHorCursor;
    case crUpArrow:
      return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait:
      return Qt::WaitCursor;
    case crDrag:
    case crMultiDrag:
      return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo:
      return Qt::ForbiddenCursor;
    case crHSplit:
      return Qt::SplitHCursor;
    case crVSplit:
      return Qt::SplitVCursor;
    case crAppStart:
      return Qt::BusyCursor;
    case crHelp:
      return Qt::WhatsThisCursor;
    case crHandPoint:
      return Qt::PointingHandCursor;
    case crSizeAll:
      return Qt::SizeAllCursor;
    // Positive ids end here, as does -5, which has no constant; the caller must handle the empty
    // result before setting a cursor.
    default:
      return std::nullopt;
  }
}

}  // namespace zn
