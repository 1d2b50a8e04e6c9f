/*
 * Turns coloured pictures into the pale grey ones shown for disabled controls. MakeGrayIcons walks
 * a form's widgets and sends tool icons to MakeGrayIcon and the icons of plain buttons to
 * WithGrayDisabledPicture; both recolour a TBitmap32 made from the source and store the result
 * beside the original pictures. For each pixel GrayBitmap32 takes the intensity, then GrayLevel,
 * then TintChannel.
 */
#include "controls/core/gray_icon.h"

#include <QAbstractButton>
#include <QIcon>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "controls/core/bitmap_image.h"
#include "controls/core/multi_state_icon.h"
#include "drawing/qt_bridge.h"

namespace zn {

namespace {

constexpr TColor32 kGrayTint = 0xFF000000;

// Moves grey towards white by the strength of the tint: grey 200 with tint 128 gives 228, tint 0
// returns grey, and tint 255 gives 255.
uint8_t TintChannel(int32_t grey, uint8_t tint) {
  return uint8_t(std::lround(255.0 * (1.0 - (1.0 - grey / 255.0) * (1.0 - tint / 255.0))));
}

// Icon with a disabled picture of the grey look at the button's icon size.
QIcon WithGrayDisabledPicture(const QIcon& icon, const QSize& size) {
  const QImage picture = icon.pixmap(size, QIcon::Normal, QIcon::Off).toImage();
  if (picture.isNull()) return icon;
  TBitmap32 bitmap = BitmapFromImage(picture);
  GrayBitmap32(bitmap, kGrayTint);
  QIcon grey = icon;
  grey.addPixmap(QPixmap::fromImage(WrapBitmap(bitmap).copy()), QIcon::Disabled, QIcon::Off);
  return grey;
}

}  // namespace

// The curve falls as the value rises, so dark parts end up lightest; 128 gives 219.
int32_t GrayLevel(int32_t value) {
  const long level = std::lround(std::pow(0.8, value / 255.0) * 200.0 + 40.0);
  return int32_t(std::clamp<long>(level, 0, 255));
}

void GrayBitmap32(TBitmap32& bitmap, TColor32 tintColor) {
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    TColor32* row = bitmap.ScanLine(y);
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      const TColor32 c = row[x];
      // The weights add up to 256, so the shift keeps the range: white stays 255 and pure red
      // becomes 60.
      const int32_t intensity = (61 * RedComponent(c) + 174 * GreenComponent(c) + 21 * BlueComponent(c)) >> 8;
      const int32_t grey = GrayLevel(intensity);
      // The tinted grey is opaque, so blending it over the pixel replaces
      // the colour outright.
      row[x] = Color32(TintChannel(grey, RedComponent(tintColor)), TintChannel(grey, GreenComponent(tintColor)),
                       TintChannel(grey, BlueComponent(tintColor)),
                       uint8_t(std::lround(0.33 * AlphaComponent(c))));
    }
  }
}

void MakeGrayIcon(TMultiStateIcon* icon) {
  if (!icon || icon->Pic_Gray().Width() > 0) return;
  const TIconPicture& source = icon->Pic_On().Width() > 0 ? icon->Pic_On() : icon->Pic();
  if (!source.HasGraphic()) return;
  TBitmap32 bitmap = BitmapFromImage(source.Image());
  GrayBitmap32(bitmap, kGrayTint);
  icon->FillPicture(isGray, TIconPicture::FromIcon(WrapBitmap(bitmap).copy()));
}

void MakeGrayIcons(QWidget* control) {
  if (!control) return;
  for (QWidget* child : control->findChildren<QWidget*>()) {
    // Tested first, so a button that owns a tool icon gets its grey picture there and its QIcon is
    // left alone.
    if (auto* owner = dynamic_cast<IToolIconOwner*>(child)) {
      MakeGrayIcon(owner->ToolIcon());
    } else if (auto* button = qobject_cast<QAbstractButton*>(child); button && !button->icon().isNull()) {
      button->setIcon(WithGrayDisabledPicture(button->icon(), button->iconSize()));
    }
  }
}

}  // namespace zn
