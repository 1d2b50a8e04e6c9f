/*
 * Turns a stored texture index into the name and icon of an inspector row. DrawValue takes its
 * text from ShownText, which takes it from GetValueText, so drawing and queries share one lookup.
 * The name is read from the server's active list at each call and not kept here.
 */
#include "resources/texture/texture_prop_formatter.h"

#include <QPainter>

#include "geometry/fill/fill_kinds.h"

namespace zn {

TTexture32_PropFormatter::TTexture32_PropFormatter(TRef<ITextureServer> server, QImage icon)
    : server_(std::move(server)), icon_(std::move(icon)) {}

std::string TTexture32_PropFormatter::GetValueText(const TData* data, const TProperty*) {
  int32_t index;
  if (!data || !server_ || !data->GetInt(index)) return {};
  // Effects keep their textures as texture fill references.
  if (GetFillKind(index) == fkTexture) index &= kFillIndexMask;
  if (index < 0) return {};
  const TStoredTexture32* texture = server_->GetActiveTexture(index);
  return texture ? texture->GetName() : std::string();
}

void TTexture32_PropFormatter::DrawValue(QPainter& canvas, const TRect& r, const TData* data, int32_t,
                                        const TProperty*) {
  if (!icon_.isNull()) canvas.drawImage(r.Left + 2, r.Top + 1, icon_);
  // Left and right both move by 24, so the text box keeps the full row width and ends 24 pixels
  // past r.Right.
  DrawPropText(canvas, {r.Left + 24, r.Top - 1, r.Right + 24, r.Bottom - 1}, ShownText(data), 0);
}

std::string TTexture32_PropFormatter::ShownText(const TData* data) {
  const std::string text = GetValueText(data);
  return text.empty() ? kNoItemText : text;
}

}  // namespace zn
