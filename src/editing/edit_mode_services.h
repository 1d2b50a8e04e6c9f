#pragma once
// What an edit mode needs from the program around it. Start-up fills it from
// the shell context; tests hand in fakes. Every pointer is borrowed and must
// outlive the modes; the optional ones may stay null.
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/undo/undo_record.h"

#include "drawing/preview/preview_services.h"
#include "editing/edit_mode_snapping.h"
#include "editing/edit_selection_rules.h"

namespace zn {

class IVirtualKeyboard;
class TData;
class TDataList;
class TDocumentLock;
class TFillStyle;
class TAppStatus;
class TGeoCurve;
class TZnDocument;
class TPropertyOrical;
class TWorkSpace;

struct TEditModeServices {
  // Required: time and timers (the overlay suspension), the live preview's
  // services, and the workspace that formats lengths.
  TPreviewServices Preview{};
  const TWorkSpace* WorkSpace = nullptr;
  // Optional: the application status whose undo tasks the mode follows, the
  // property oracle it invalidates and runs the delete action through, the
  // virtual keyboard.
  TAppStatus* Status = nullptr;
  TPropertyOrical* Oracle = nullptr;
  IVirtualKeyboard* Keyboard = nullptr;
  // Gives the keyboard focus to the status area's text field, if any.
  std::function<void()> FocusStatusEdit;
  // From the curve model: whether an object's curve has an open contour.
  TOpenContourTest HasOpenContour;
  // From the application state's settings: the arrow keys' nudge distance
  // (document units) and whether it follows the zoom.
  std::function<float()> NudgeDistance;
  std::function<bool()> NudgeByZoom;
  // From the application state: the objects being pasted (not in the
  // document) and their caption, and the tool id of the current creation
  // template.
  std::function<TInterfaceList()> PasteList;
  std::function<std::string()> PasteCaption;
  std::function<int32_t()> TemplateID;
  // From the application state: the registered curve tool with that id
  // (null for none), handed to the one selected object when property 1284
  // is set.
  std::function<TRef<IInterface>(int32_t toolID)> CurveTool;
  // From the text model: the current fill style new curves take (null:
  // none, then they are drawn unfilled).
  std::function<const TFillStyle*()> CurrentFillStyle;
  // From the application state: the zoom mode's sub-mode (0 zoom, 1 pan).
  std::function<int32_t()> ZoomSubMode;
  // From the text model: the text kind of a creation template that is a
  // text object, -1 for any other template.
  std::function<int32_t(IznLinkObj* templateLink)> TemplateTextKind;
  // From the text model: a new text placed at At, a clone of the text tool's
  // template (null: a new artistic text); null when none can be made.
  std::function<TRef<IEditable>(IznLinkObj* templateLink, const TPoint2D& at)> NewText;
  // From the text model: the character map's font (a global font
  // reference), which the text mode publishes and stores.
  std::function<int32_t()> SymbolFont;
  std::function<void(int32_t ref)> SetSymbolFont;
  // From the text model: the look of new text (Styles) and the text mode's
  // switches (Switches) as properties, which ids of them it takes, and a
  // change of one; true when taken.
  std::function<void(TDataList& list, bool onlyExisting, bool styles, bool switches)> PublishTextDefaults;
  std::function<bool(int32_t id)> TakesTextDefault;
  std::function<bool(const TData& data)> SetTextDefault;
  // From the selection commands: the step that cuts Curve out of the one
  // selected shape (or with Add unites it), and the step that appends Curve
  // to the one selected curve or image; null when they do not apply.
  std::function<TRef<TZnUndo>(const TZnDocument* doc, const TGeoCurve* curve, const std::string& caption, bool add)>
      PunchOutCurve;
  std::function<TRef<TZnUndo>(const TZnDocument* doc, const TGeoCurve* curve, const std::string& caption)>
      AppendCurveToObject;
  // From the application state's settings: the transform option (line
  // widths scale with transforms), the anchor of the selection properties
  // (0 to 8) and whether resizes keep the proportions.
  std::function<bool()> TransformOption;
  std::function<int32_t()> Anchor;
  std::function<bool()> KeepProportions;
  // The document lock under which painters read the objects; the preview
  // state of dragged objects changes only as its writer. Optional.
  TDocumentLock* DocumentLock = nullptr;
  // From the application state: the object mode's sub-mode (1: the marquee
  // takes what it touches, 0: only what it encloses) and the page size.
  std::function<int32_t()> ObjectSubMode;
  std::function<TPoint2D()> PageSize;
  // The snap switches; all on without.
  std::function<TSnapSwitches()> SnapSwitches;
  // From the application state: prepares the creation template of a tool
  // (the x and y guides pulled from the view's edges) and gives its object.
  std::function<TRef<IznLinkObj>(int32_t toolID)> PrepareToolTemplate;
  // From the application state: the current effect kind, which the effect
  // mode picks and a press on an effect makes current.
  std::function<int32_t()> EffectKind;
  std::function<void(int32_t kind)> SetEffectKind;
  // From the GUI: the context fly-out opens at the pointer.
  std::function<void()> ShowContextFlyout;
};

}  // namespace zn
