/*
 * Holds the listing texts, bounds and colour conversions of the primitives, and the list that owns
 * them. Colours are turned into packed RGB when the primitive is created, so code that reads them
 * needs no knowledge of the source colour model. The list maps a line number to a slot by
 * subtracting the first line, and it checks the range on both reading and writing.
 */
#include "import/ai/ai_prims.h"

#include <array>
#include <cstdio>

#include "geometry/vector2d.h"
#include "import/ai/ai_colors.h"

namespace zn {
namespace {

// Each value is passed as a double, so the format may hold only floating-point conversions such as
// %f and %g. Results longer than 159 characters are cut off.
std::string Format(const char* format, auto... values) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, format, static_cast<double>(values)...);
  return buffer;
}

}  // namespace

// The names follow the order of TAiGroupType, whose value is the index; a value past the table
// gives an empty name.
std::string_view AiGroupTypeName(TAiGroupType type) {
  static constexpr std::array<std::string_view, 10> kNames = {
      "aigBeginGroup", "aigEndGroup", "aigBeginCompound", "aigEndCompound", "aigBeginClip",
      "aigEndClip",    "aigBeginText", "aigEndText",      "aigBeginIgnore", "aigEndIgnore"};
  return type < kNames.size() ? kNames[type] : std::string_view();
}

std::string TAiPrimMove::GetDescription() const { return Format("M: %.4f , %.4f", Point.X, Point.Y); }
void TAiPrimMove::IncludeInBounds(TRect2D& r) const { r = RectIncludePt(r, Point); }

std::string TAiPrimLine::GetDescription() const { return Format("L: %.4f , %.4f", Point.X, Point.Y); }
void TAiPrimLine::IncludeInBounds(TRect2D& r) const { r = RectIncludePt(r, Point); }

std::string TAiPrimCurve::GetDescription() const {
  return Format("C: %.4f , %.4f   %.4f , %.4f   %.4f , %.4f", Control1.X, Control1.Y, Control2.X, Control2.Y,
                EndPoint.X, EndPoint.Y);
}
// The control points enclose the curve, so the box holds it but can be larger: with ends at y 0
// and both controls at y 100 the curve reaches only 75, while the box reaches 100.
void TAiPrimCurve::IncludeInBounds(TRect2D& r) const {
  r = RectIncludePt(RectIncludePt(RectIncludePt(r, Control1), Control2), EndPoint);
}

std::string TAiPrimGroup::GetDescription() const { return std::string(AiGroupTypeName(GroupType)); }

std::string TAiPrimPath::GetDescription() const { return std::string(AiCmdName(Cmd)) + (Alt ? " [Alt]" : ""); }

std::unique_ptr<TAiPrimColor> TAiPrimColor::CreateGray(bool isStroke, float gray) {
  return std::make_unique<TAiPrimColor>(isStroke, AiGrayColor(gray));
}
std::unique_ptr<TAiPrimColor> TAiPrimColor::CreateRGB(bool isStroke, float r, float g, float b) {
  return std::make_unique<TAiPrimColor>(isStroke, AiRgbColor(r, g, b));
}
std::unique_ptr<TAiPrimColor> TAiPrimColor::CreateCMYK(bool isStroke, float c, float m, float y, float k) {
  return std::make_unique<TAiPrimColor>(isStroke, AiCmykColor(c, m, y, k));
}

// For example, 0xFF8000 reads "Clr: 255,128,0", with " Pen" added for a stroke colour.
std::string TAiPrimColor::GetDescription() const {
  std::string text = "Clr: " + std::to_string(Color >> 16 & 0xFF) + "," + std::to_string(Color >> 8 & 0xFF) + "," +
                     std::to_string(Color & 0xFF);
  return IsStroke ? text + " Pen" : text;
}

std::string TaiPrimPen::GetDescription() const { return Format("Pen: %g", Width); }

std::string TAiPrimText::GetDescription() const {
  // The text and font name stay outside Format, whose fixed buffer would cut long ones.
  return "Text: \"" + Text + "\" (" + FontName + ") " + Format("%.2f", FontSize);
}

TAiPrimImage::TAiPrimImage(const TAiRawImage& raw, bool flipped)
    : TAIPrim(apImage), Bitmap(raw.ToBitmap()), Bounds(raw.Bounds), Matrix(raw.Matrix) {
  // Brings the placement to the same y direction as the path points; Bounds are copied as they
  // are.
  if (!flipped) Matrix.DY = -Matrix.DY;
}

std::string TAiPrimImage::GetDescription() const {
  return "Image: " + std::to_string(Bitmap ? Bitmap->Width() : 0) + " x " +
         std::to_string(Bitmap ? Bitmap->Height() : 0);
}

TAIPrimList::TAIPrimList(int32_t firstLine, int32_t lastLine) : firstLine_(firstLine), lastLine_(lastLine) {
  if (lastLine >= firstLine) slots_.resize(size_t(int64_t(lastLine) - firstLine + 1));
}

// The list keeps ownership; the pointer is valid until the slot is filled again or the list is
// destroyed.
TAIPrim* TAIPrimList::Get(int32_t line) const {
  if (line < firstLine_ || line > lastLine_ || slots_.empty()) return nullptr;
  return slots_[size_t(int64_t(line) - firstLine_)].get();
}

void TAIPrimList::Put(int32_t line, std::unique_ptr<TAIPrim> prim) {
  if (line < firstLine_ || line > lastLine_ || slots_.empty()) return;  // Prim is dropped
  // The slot's former primitive is destroyed here, so pointers obtained from Get for this line
  // become invalid.
  slots_[size_t(int64_t(line) - firstLine_)] = std::move(prim);
}

}  // namespace zn
