// The previews of a TrueType font object in the font pickers.
#include <QFont>
#include <QPainter>


#include "drawing/qt_bridge.h"
#include "text/font_obj_ttf.h"
#include "text/font_preview_render.h"

namespace zn {
namespace {

// Where the parts of the large preview go.
constexpr int32_t kStripX = 178;
constexpr int32_t kStripY = 360;
constexpr int32_t kNameX = 40;
constexpr int32_t kNameY = 365;
constexpr int32_t kTypefaceX = 17;
constexpr int32_t kFacesX = 190;
constexpr int32_t kInfoY = 391;
constexpr char kCaptionFace[] = "Ms Sans Serif";
// 8 points on a 96 dpi screen.
constexpr int32_t kCaptionPixels = 11;
constexpr QRgb kTtfCaptionGrey = 0xFF808080;
constexpr QRgb kCacheOnlyRed = 0xFFFF0000;

// The family word of a pitch-and-family byte (family in the high nibble).
const char* FamilyWord(uint8_t pitchAndFamily) {
  // Indexed by the high nibble: 0x22 gives 2, "Swiss", while 0x60 gives 6, which is past the table
  // and reads "(Unknown)".
  static const char* const kWords[] = {"Generic", "Roman", "Swiss", "Modern", "Script", "Decorative"};
  const int32_t family = pitchAndFamily >> 4;
  return family < 6 ? kWords[family] : "(Unknown)";
}

std::string FacesText(int32_t available) {
  // Each word brings its own separator, so the mask 5 (bits 0 and 2) yields "Normal, Italic, "
  // with the trailing comma kept, and an empty mask yields an empty text.
  static const char* const kFaces[] = {"Normal, ", "Bold, ", "Italic, ", "Bold + Italic, "};
  std::string text;
  for (int32_t bit = 0; bit < 4; ++bit)
    if (available & (1 << bit)) text += kFaces[bit];
  return text;
}

void Caption(QPainter& graphics, int32_t x, int32_t y, QRgb colour, const std::string& text) {
  graphics.setPen(QColor::fromRgba(colour));
  // The rectangle reaches from the given point to the grid's lower right corner, and Qt clips a
  // longer text there.
  graphics.drawText(QRect(x, y, kCharGridWidth - x, kCharGridHeight - y), Qt::AlignLeft | Qt::AlignTop,
                    QString::fromStdString(text));
}

}  // namespace

std::unique_ptr<TBitmap32> TZNFontObjTTF::GetPreviewBitmap(const std::string& cacheFolder) const {
  std::unique_ptr<TBitmap32> strip = CreatePreviewBitmap();
  // Only the face name is passed on, so the strip looks the same for each style of a family.
  DrawFontPreview(faceName_, cacheFolder, *strip);
  return strip;
}

std::unique_ptr<TBitmap32> TZNFontObjTTF::GetStyledPreview(const std::string& cacheFolder) const {
  std::unique_ptr<TBitmap32> grid = RenderCharGrid(faceName_, cacheFolder, styleIndex_);
  // The strip goes in before the captions, which are painted on top of it.
  GetPreviewBitmap(cacheFolder)->DrawTo(*grid, kStripX, kStripY);
  QImage image = WrapBitmap(*grid);
  // Declared after the image so that it is destroyed first: Qt requires a painter to end before
  // its paint device goes.
  QPainter graphics(&image);
  QFont caption(QString::fromUtf8(kCaptionFace));
  // A size in pixels keeps the captions in step with the fixed pixel positions above, whatever the
  // resolution of the device.
  caption.setPixelSize(kCaptionPixels);
  caption.setStyleHint(QFont::SansSerif);
  graphics.setFont(caption);
  Caption(graphics, kNameX, kNameY, cacheOnly_ ? kCacheOnlyRed : 0xFF000000, faceName_);
  Caption(graphics, kTypefaceX, kInfoY, kTtfCaptionGrey,
          std::string("Typeface: \"") + FamilyWord(metrics_.PitchAndFamily) + "\"");
  Caption(graphics, kFacesX, kInfoY, kTtfCaptionGrey, FacesText(AvailableStyles()));
  return grid;
}

}  // namespace zn
