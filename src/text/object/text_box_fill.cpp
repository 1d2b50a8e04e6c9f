// The fill of a text object as the fill edit mode and the fill commands see
// it: the fill of its first character (the leading paragraph mark) stands
// for the whole text, so that a gradient or texture is placed once over the
// text and every character shows its part of it.
#include "text/object/text_box.h"

namespace zn {

TTextChar* TznTextBox::FirstFillChar(bool preview) const {
  TZNTextStream* stream = preview && PreviewStream ? PreviewStream.get() : TextStream.get();
  if (!stream || stream->GetCharCount() == 0) return nullptr;
  TTextChar* c = stream->GetChar(0);
  return c->FillStyle() ? c : nullptr;
}

int32_t TznTextBox::GetFillRef(bool preview) {
  const TTextChar* c = FirstFillChar(preview);
  return c ? c->FillStyle()->GetFillRef() : -1;
}

TRef<ISharedObj> TznTextBox::GetSharedStyle(bool preview) {
  const TTextChar* c = FirstFillChar(preview);
  return c ? c->FillStyle()->MakeSharedCopy() : nullptr;
}

void TznTextBox::GetFillPosInfo(bool preview, TFillPosInfo& info) {
  info = TFillPosInfo{};
  const TTextChar* c = FirstFillChar(preview);
  if (!c) return;
  const TFillStyle& fill = *c->FillStyle();
  info.FillRef = fill.GetFillRef();
  info.FillFlags = fill.GetFillFlags();
  info.Transparency = fill.GetTransparency();
  info.FillMatrix = fill.GetFillMatrix();
  const bool usePreview = preview && PreviewData;
  info.Bounds = usePreview ? GetPreviewLocalBounds() : GetLocalBounds();
  info.TextureBounds = SquareRect(info.Bounds);
  info.ObjectMatrix = usePreview ? GetPreviewPlacement() : GetPlacement();
}

bool TznTextBox::SetFillMatrix(const TAffineMatrix& m, bool preview) {
  TTextChar* c = FirstFillChar(preview);
  if (!c) return false;
  c->FillStyle()->SetFillMatrix(m);
  StylesChanged = true;
  return true;
}

bool TznTextBox::SetFillRef(int32_t ref, bool preview) {
  TTextChar* c = FirstFillChar(preview);
  if (!c) return false;
  c->FillStyle()->SetParam(kFillRefSlot, ref);
  StylesChanged = true;
  return true;
}

}  // namespace zn
