#pragma once
// The primitives of the Illustrator reader: one per recognised line of a
// file (a path point, a painting operator, a colour, a pen width, a group
// marker, a text run or a raster image), kept in a TAIPrimList with one slot
// per line so that they stay in line order whichever pass found them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/affine_matrix.h"
#include "import/ai/ai_operators.h"
#include "import/ai/ai_raster.h"

namespace zn {

enum TAiPrimKind : uint8_t {
  apMove = 1, apLine = 2, apCurve = 3, apClose = 4, apGroup = 5, apPath = 7, apColor = 8, apPen = 9, apText = 10,
  apImage = 11,
};

enum TAiGroupType : uint8_t {
  aigBeginGroup, aigEndGroup, aigBeginCompound, aigEndCompound, aigBeginClip, aigEndClip, aigBeginText,
  aigEndText, aigBeginIgnore, aigEndIgnore,
};

class TAIPrim {
 public:
  explicit TAIPrim(TAiPrimKind kind) : Kind(kind) {}
  virtual ~TAIPrim() = default;
  // One line for listings.
  virtual std::string GetDescription() const { return "<Prim>"; }
  // Grows R to hold the primitive's points (only points, lines and curves
  // have any).
  virtual void IncludeInBounds(TRect2D&) const {}

  TAiPrimKind Kind;
};

class TAiPrimMove final : public TAIPrim {
 public:
  TAiPrimMove(float x, float y) : TAIPrim(apMove), Point{x, y} {}
  std::string GetDescription() const override;
  void IncludeInBounds(TRect2D& r) const override;
  TPoint2D Point;
};

class TAiPrimLine final : public TAIPrim {
 public:
  TAiPrimLine(float x, float y) : TAIPrim(apLine), Point{x, y} {}
  std::string GetDescription() const override;
  void IncludeInBounds(TRect2D& r) const override;
  TPoint2D Point;
};

class TAiPrimCurve final : public TAIPrim {
 public:
  TAiPrimCurve(float x1, float y1, float x2, float y2, float x3, float y3)
      : TAIPrim(apCurve), Control1{x1, y1}, Control2{x2, y2}, EndPoint{x3, y3} {}
  std::string GetDescription() const override;
  void IncludeInBounds(TRect2D& r) const override;
  TPoint2D Control1, Control2, EndPoint;
};

class TAiPrimClose final : public TAIPrim {
 public:
  TAiPrimClose() : TAIPrim(apClose) {}
  std::string GetDescription() const override { return "cp"; }
};

class TAiPrimGroup final : public TAIPrim {
 public:
  explicit TAiPrimGroup(TAiGroupType type) : TAIPrim(apGroup), GroupType(type) {}
  std::string GetDescription() const override;
  TAiGroupType GroupType;
};

// A painting operator (aiClearPath .. aiPatternPath); Alt: the even-odd
// fill rule was in force.
class TAiPrimPath final : public TAIPrim {
 public:
  TAiPrimPath(TAICmd cmd, bool alt) : TAIPrim(apPath), Cmd(cmd), Alt(alt) {}
  std::string GetDescription() const override;
  TAICmd Cmd;
  bool Alt;
};

class TAiPrimColor final : public TAIPrim {
 public:
  static std::unique_ptr<TAiPrimColor> CreateGray(bool isStroke, float gray);
  static std::unique_ptr<TAiPrimColor> CreateRGB(bool isStroke, float r, float g, float b);
  static std::unique_ptr<TAiPrimColor> CreateCMYK(bool isStroke, float c, float m, float y, float k);
  TAiPrimColor(bool isStroke, uint32_t color) : TAIPrim(apColor), IsStroke(isStroke), Color(color) {}
  std::string GetDescription() const override;
  bool IsStroke;
  std::string Name;  // of a custom colour
  uint32_t Color;    // red in bits 16-23, green 8-15, blue 0-7
};

class TaiPrimPen final : public TAIPrim {
 public:
  explicit TaiPrimPen(float width) : TAIPrim(apPen), Width(width) {}
  std::string GetDescription() const override;
  float Width;  // points
};

class TAiPrimText final : public TAIPrim {
 public:
  TAiPrimText() : TAIPrim(apText) {}
  TAiPrimText(const TAiPrimText&) = default;
  TAiPrimText& operator=(const TAiPrimText&) = default;
  std::string GetDescription() const override;
  TAffineMatrix Matrix;
  std::string FontName;
  float FontSize = 0;
  int32_t RenderMode = 0;
  float CharSpace = 0, WordSpace = 0;
  std::string Text;
};

class TAiPrimImage final : public TAIPrim {
 public:
  // Takes the raster's placement (DY negated unless Flipped) and its bitmap,
  // which is null when the samples cannot be converted.
  TAiPrimImage(const TAiRawImage& raw, bool flipped);
  std::string GetDescription() const override;
  std::unique_ptr<TBitmap32> Bitmap;
  TAiImageBounds Bounds;
  TAffineMatrix Matrix;
};

class TAIPrimList {
 public:
  TAIPrimList(int32_t firstLine, int32_t lastLine);

  // Null for an empty slot or a line out of range.
  TAIPrim* Get(int32_t line) const;
  // Takes Prim; it replaces the slot's primitive, or is dropped when Line is
  // out of range.
  void Put(int32_t line, std::unique_ptr<TAIPrim> prim);

  int32_t FirstLine() const { return firstLine_; }
  int32_t LastLine() const { return lastLine_; }

  // The file's bounding box, set by the loader.
  TRect2D Bounds{2147483648.0f, 2147483648.0f, -2147483648.0f, -2147483648.0f};

 private:
  int32_t firstLine_, lastLine_;
  std::vector<std::unique_ptr<TAIPrim>> slots_;
};

std::string_view AiGroupTypeName(TAiGroupType type);

}  // namespace zn
