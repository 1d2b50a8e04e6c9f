#pragma once
// TTexture32_PropFormatter: shows a texture property (a local index of the
// current document's textures, or a texture fill reference to one) in the
// property inspector.
#include <QImage>

#include "resources/prop_formatter.h"
#include "resources/texture/texture_server.h"

namespace zn {

// The number the start-up registers the texture formatter under.
inline constexpr int32_t kTextureFormatterID = 102;

class TTexture32_PropFormatter : public TInterfacedObj, public IPropFormatter {
 public:
  // Icon: the texture icon drawn before the value (none when null).
  TTexture32_PropFormatter(TRef<ITextureServer> server, QImage icon = QImage());

  // The icon at (Left + 2, Top + 1), then the shown text 24 pixels right
  // and 1 up.
  void DrawValue(QPainter& canvas, const TRect& r, const TData* data, int32_t state,
                 const TProperty* prop = nullptr) override;
  // The value text, or "(None)" as the pick lists name no item when the
  // value names no texture or the document's unnamed blank one (an
  // effect's map that is not chosen yet).
  std::string ShownText(const TData* data);
  // The name of the active texture the value indexes (itself or as a
  // texture fill reference); empty without value, for a negative index or
  // one past the active list.
  std::string GetValueText(const TData* data, const TProperty* prop = nullptr) override;
  bool IsValueMixed(const TData* data, const TProperty* /*prop*/ = nullptr) override { return data && (data->Flags & kPropValueMixedFlag) != 0; }

 private:
  TRef<ITextureServer> server_;
  QImage icon_;
};

}  // namespace zn
