/*
 * Draws a strip along the bottom of a view with a caption and two buttons, and tracks the pointer
 * over them. GetGeometry derives the rectangles from the current client area; Show builds the
 * layers and mouse zones from them, and SetButton asks for them again at each redraw. The zones
 * report to ZoneChanged, which draws the hover look, while SetApplyDown and SetCancelDown draw the
 * pressed one. ViewLayer must not be null; MouseWindow may be.
 */
#include "document/edit/edit_band.h"

#include <cmath>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "drawing/overlay/alpha_button.h"
#include "drawing/overlay/layer_factories.h"
#include "drawing/overlay/screen_zone.h"

namespace zn {
namespace {

constexpr int32_t kBandHeight = 44;
constexpr int32_t kBandIndent = 16;
constexpr int32_t kApplyRightGap = 32;
constexpr int32_t kButtonGap = 12;
constexpr int32_t kCaptionHeight = 32;
constexpr int32_t kCaptionLeft = 8;
constexpr int32_t kCaptionPadding = 28;
constexpr int32_t kCaptionTextX = 30;
constexpr TColor32 kCaptionTextColor = 0xFF00007F;
constexpr TColor32 kBorderColor = 0xFF4D4F51;  // RGB(77, 79, 81)
constexpr uint32_t kBackgroundAlpha = 0xEB;

// Serves both to measure and to draw the caption, so the width GetGeometry works out fits what
// CaptionBitmap paints.
QFont CaptionFont() {
  QFont font;
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// Width and height of the alpha button of Caption.
TPoint ButtonSize(const std::string& caption) {
  const TRect b = TAlphaButton(caption, 0).Bounds;
  return {b.Right - b.Left, b.Bottom - b.Top};
}

std::unique_ptr<TBitmap32> CaptionBitmap(const std::string& text, int32_t width) {
  auto bitmap = std::make_unique<TBitmap32>(width, kCaptionHeight);
  // The image wraps the bitmap's own memory at 4 bytes a pixel, so the painter writes straight
  // into the bitmap that is returned and nothing is copied back.
  QImage image(reinterpret_cast<uchar*>(bitmap->ScanLine(0)), width, kCaptionHeight, width * 4,
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setFont(CaptionFont());
  painter.setPen(QColor::fromRgba(kCaptionTextColor));
  const int32_t y = (kCaptionHeight - QFontMetrics(painter.font()).height()) / 2;
  // drawText takes the baseline, hence the ascent added to the top of the centred line. The
  // trailing space matches the text measured in GetGeometry.
  painter.drawText(kCaptionTextX, y + QFontMetrics(painter.font()).ascent(), QString::fromStdString(text + " "));
  return bitmap;
}

}  // namespace

TEditBand::TEditBand(IViewLayer* viewLayer, IMouseEditWindow* mouseWindow)
    : ViewLayer(viewLayer), MouseWindow(mouseWindow) {}

TEditBandGeometry TEditBand::GetGeometry() const {
  TEditBandGeometry g;
  const TRect client = ViewLayer->GetClientRect();
  // A client area of 0, 0, 800, 600 gives the band 16, 556, 800, 600.
  g.Band = {client.Left + kBandIndent, client.Bottom - kBandHeight, client.Right, client.Bottom};
  // Buttons are centred vertically, one pixel low.
  auto placed = [&](int32_t left, const TPoint& size) {
    const int32_t top = g.Band.Top + (g.Band.Bottom - g.Band.Top - size.Y) / 2 + 1;
    return TRect{left, top, left + size.X, top + size.Y};
  };
  const TPoint applySize = ButtonSize(ApplyCaption), cancelSize = ButtonSize(CancelCaption);
  // Buttons are laid out from the right: in a band ending at 800, an 80 wide Apply starts at 688
  // and a 70 wide Cancel at 606. Without Apply, Cancel takes over its left and top edges but keeps
  // its own size.
  g.Apply = placed(g.Band.Right - applySize.X - kApplyRightGap, applySize);
  if (ApplyVisible)
    g.Cancel = placed(g.Apply.Left - cancelSize.X - kButtonGap, cancelSize);
  else
    g.Cancel = {g.Apply.Left, g.Apply.Top, g.Apply.Left + cancelSize.X, g.Apply.Top + cancelSize.Y};
  const int32_t textWidth = QFontMetrics(CaptionFont()).horizontalAdvance(QString::fromStdString(Caption + " "));
  const int32_t top = g.Band.Top + (g.Band.Bottom - g.Band.Top - kCaptionHeight) / 2;
  const int32_t left = g.Band.Left + kCaptionLeft;
  g.Caption = {left, top, left + textWidth + kCaptionPadding, top + kCaptionHeight};
  // A long caption is cut short rather than run under the buttons.
  if (g.Cancel.Left < g.Caption.Right + 4) g.Caption.Right = left + kCaptionHeight;
  return g;
}

TBitmap32 TEditBand::MakeBackground(int32_t width, int32_t height) {
  TBitmap32 bitmap;
  if (width <= 0 || height <= 0) return bitmap;
  bitmap.SetSize(width, height);
  for (int32_t b = 0; b < height; ++b) {
    // t runs from 0 at the top row to 2 at the bottom one, and a single row gets 0 to avoid
    // dividing by zero. The grey falls from 235 towards 215, drops at the middle and rises from
    // 198 to 223: at height 44, row 21 gets 215 and row 22 gets 199.
    const float t = height > 1 ? 2.0f * static_cast<float>(b) / static_cast<float>(height - 1) : 0.0f;
    double grey;
    if (t < 1) {
      grey = t * 215.0 + (1 - t) * 235.0;
    } else {
      const float u = t - 1;
      grey = u * 223.0 + (1 - u) * 198.0;
    }
    const uint32_t g = static_cast<uint32_t>(std::nearbyint(grey));
    const TColor32 c = kBackgroundAlpha << 24 | g << 16 | g << 8 | g;
    for (int32_t x = 0; x < width; ++x) bitmap.SetPixel(x, b, c);
  }
  // The border is drawn last because it replaces the outermost gradient pixels.
  for (int32_t x = 0; x < width; ++x) {
    bitmap.SetPixel(x, 0, kBorderColor);
    bitmap.SetPixel(x, height - 1, kBorderColor);
  }
  for (int32_t y = 0; y < height; ++y) {
    bitmap.SetPixel(0, y, kBorderColor);
    bitmap.SetPixel(width - 1, y, kBorderColor);
  }
  return bitmap;
}

void TEditBand::SetButton(bool apply, int32_t style) {
  const TEditBandGeometry g = GetGeometry();
  const TRect& r = apply ? g.Apply : g.Cancel;
  auto layer = CreateButtonLayer(apply ? kBandApplyLayer : kBandCancelLayer, apply ? ApplyCaption : CancelCaption,
                                 style);
  // Moves the new layer to the button's place in the band; the position comes from the geometry at
  // this moment, not from the last Show.
  layer->MoveBy(r.Left, r.Top);
  layer->Scrolls = false;
  ViewLayer->SetLayer(apply ? kBandApplyLayer : kBandCancelLayer, std::move(layer));
}

void TEditBand::Show(bool visible) {
  std::unique_ptr<TLayerObject> background, caption;
  std::unique_ptr<TScreenZone> applyZone, cancelZone;
  const TEditBandGeometry g = GetGeometry();
  const auto handler = TZoneHandler::Bind<&TEditBand::ZoneChanged>(this);
  // Layer changes are bracketed by BeginUpdate and EndUpdate. Hiding takes the same path as
  // showing, with null passed for each layer and zone, so one call replaces whatever an earlier
  // one set.
  ViewLayer->BeginUpdate();
  if (visible) {
    auto strip = std::make_unique<TBitmap32>(MakeBackground(g.Band.Right - g.Band.Left, g.Band.Bottom - g.Band.Top));
    if (strip->Width() > 0) background = CreateBitmapLayer(kBandBackgroundLayer, std::move(strip), g.Band, false);
    caption = CreateBitmapLayer(kBandCaptionLayer, CaptionBitmap(Caption, g.Caption.Right - g.Caption.Left),
                                g.Caption, false);
    for (auto* layer : {background.get(), caption.get()})
      if (layer != nullptr) layer->Scrolls = false;
  }
  ViewLayer->SetLayer(kBandBackgroundLayer, std::move(background));
  if (visible && ApplyVisible) {
    // A disabled button is drawn with kButtonOff but still gets its zone, so ZoneChanged must keep
    // that flag when it redraws.
    SetButton(true, ApplyEnabled ? 0 : kButtonOff);
    applyZone = std::make_unique<TScreenZone>(kBandApplyZone, g.Apply, handler);
  } else {
    ViewLayer->SetLayer(kBandApplyLayer, nullptr);
  }
  if (visible && CancelVisible) {
    SetButton(false, CancelEnabled ? 0 : kButtonOff);
    cancelZone = std::make_unique<TScreenZone>(kBandCancelZone, g.Cancel, handler);
  } else {
    ViewLayer->SetLayer(kBandCancelLayer, nullptr);
  }
  ViewLayer->SetLayer(kBandCaptionLayer, std::move(caption));
  ViewLayer->EndUpdate();
  if (MouseWindow) {
    MouseWindow->SetZone(kBandApplyZone, std::move(applyZone));
    MouseWindow->SetZone(kBandCancelZone, std::move(cancelZone));
  }
}

bool TEditBand::SetApplyDown(bool down) {
  // Letting go returns the button to the hover look, not the plain one. A disabled button is not
  // redrawn, and the false result tells the caller so.
  if (ApplyEnabled) SetButton(true, kButtonHover | (down ? kButtonPressed : 0));
  return ApplyEnabled;
}

bool TEditBand::SetCancelDown(bool down) {
  if (CancelEnabled) SetButton(false, kButtonHover | (down ? kButtonPressed : 0));
  return CancelEnabled;
}

void TEditBand::ZoneChanged(int32_t oldZone, int32_t newZone) {
  if (oldZone == newZone) return;
  for (const int32_t zone : {kBandApplyZone, kBandCancelZone}) {
    if (oldZone != zone && newZone != zone) continue;
    const bool apply = zone == kBandApplyZone;
    const bool enabled = apply ? ApplyEnabled : CancelEnabled;
    // Entering from outside both zones sets kButtonHover, and leaving to outside clears it;
    // kButtonOff depends on the enabled state alone.
    SetButton(apply, (newZone == zone ? kButtonHover : 0) | (enabled ? 0 : kButtonOff));
    return;
  }
}

}  // namespace zn
