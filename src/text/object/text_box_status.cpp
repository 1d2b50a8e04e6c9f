// How a text object reacts to the document's update passes and to preview
// updates: when it lays itself out again, rebuilds its wrap shape or
// follows its path, and how it keeps the document's resource counts.
#include "document/fill_ref_use.h"
#include "document/link_document.h"
#include "foundation/resources/global_server.h"
#include "foundation/resources/local_server.h"
#include "foundation/text/utf_text.h"
#include "text/object/text_box.h"
#include "text/text_style.h"

namespace zn {
namespace {

// Status flags of a preview update.
constexpr TznStatusFlags kPlainPreview{lsNewSelFlag};
constexpr TznStatusFlags kPreviewStarting{lsNewSelFlag, lsChangingDrw, lsChangingGeo, lsChangingPos};
constexpr TznStatusFlags kPreviewChanged{lsNewSelFlag, lsChangedDrw, lsChangedGeo, lsChangedPos};
// Change bit of the path distance in the text parameters.
constexpr uint32_t kPathDistanceChange = 1u << kTextRadiusSlot;
// The layout settles in three runs: each may move the bounds the wrap shape
// and the path curve are built from.
constexpr int32_t kInitialLayoutRuns = 3;

bool ParamsDiffer(const TParamObj& a, const TParamObj& b) {
  uint32_t oldMask, newMask;
  return a.CompareValues(b.Slots, oldMask, newMask);
}

}  // namespace

std::string TznTextBox::GetDisplayName() const {
  std::string name = TznEditableShape::GetDisplayName();
  const std::u16string own = TextData->Name.GetText();
  if (!own.empty()) name += " (" + Utf16ToUtf8(own) + ")";
  return name;
}

uint8_t TznTextBox::GetStateIndex() const {
  const uint8_t index = TznEditableShape::GetStateIndex();
  const TGeoParamGeneric& g = TextData->Generic;
  if (index == 1 && (g.GetBool(kGenericLocked) || !g.GetBool(kGenericShown))) return 3;
  return index;
}

void TznTextBox::AddDrawBoundsToRedraw() { AddRedrawArea(GetDrawBounds(nullptr, 0)); }

void TznTextBox::StatusNotify(TznStatusFlag flag) {
  TznEditableShape::StatusNotify(flag);
  switch (flag) {
    case lsDeleting:
      UpdateResourceUsage(true);
      break;
    case lsAdded:
      InitialLayout();
      UpdateResourceUsage(false);
      break;
    case lsInvalidGizmos:
      if (PrepareWrapShape()) {
        AddDrawBoundsToRedraw();
        PackText(false);
        AddDrawBoundsToRedraw();
      }
      break;
    case lsInvalidSrcLink:
      // The wrap shape is rebuilt, and the text repacked, by the next
      // lsInvalidGizmos pass.
      if (WrapShapeOutdated()) {
        AddDrawBoundsToRedraw();
        DropWrapShape();
        ChangeStatus({lsInvalidGizmos}, true, true);
      }
      if (PathSourceMoved()) {
        AddDrawBoundsToRedraw();
        DropPathSourceCurve();
        DropPathCurve();
        PackText(false);
        AddDrawBoundsToRedraw();
      }
      break;
    default:
      break;
  }
}

void TznTextBox::InitialLayout() {
  if (LayoutDone || !TextStream) return;
  LayoutDone = true;
  TextStream->MeasureAll();
  TextStream->ResetKerning();
  TextStream->UpdateKerning();
  for (int32_t run = 0; run < kInitialLayoutRuns; ++run) PackText(false);
}

void TznTextBox::PreviewUpdated(bool starting) {
  TznEditableShape::PreviewUpdated(starting);
  if (!InPreview || !PreviewData) return;
  const bool plain = !AppliedEdit && !ParamsDiffer(PreviewData->Generic, TextData->Generic) &&
                     !ParamsDiffer(PreviewData->Params, TextData->Params);
  TRect2D bounds;
  TznStatusFlags flags;
  if (starting) {
    bounds = GetDrawBounds(nullptr, 0);
    flags = plain ? kPlainPreview : kPreviewStarting;
  } else {
    ReapplyStreamEdit(AppliedRedo);
    if (GetKind(true) == tkPath && (PreviewData->Params.ChangeMask & kPathDistanceChange) != 0) {
      DropPathCurve();
      PackText(true);
    }
    bounds = GetPreviewDrawBounds(nullptr, 0);
    flags = plain ? kPlainPreview : kPreviewChanged;
  }
  ChangeStatus(flags, true, true);
  if (!plain) AddRedrawArea(bounds);
}

void TznTextBox::UpdateResourceUsage(bool removing) {
  if (!TextStream) return;
  const TRef<IDocServerOwner> document = GetLinkDocument(this);
  TDocServer* servers = document ? document->GetDocServer() : nullptr;
  TLocalServer* fonts = servers ? servers->GetLocalServer(kFontServerID, false) : nullptr;
  if (!fonts) return;
  const int32_t delta = removing ? -1 : 1;
  for (int32_t i = 0; i < TextStream->GetCharCount(); ++i) {
    const TTextChar* c = TextStream->GetChar(i);
    if (const TTextStyle* style = c->TextStyle()) fonts->AddUsage(style->GetIntVar(kStyleFontEntry), delta);
    if (const TFillStyle* fill = c->FillStyle()) {
      const auto ref = static_cast<int32_t>(fill->GetFillRef());
      UpdateFillRefUse(this, removing ? ref : -1, removing ? -1 : ref);
    }
  }
}

}  // namespace zn
