#pragma once
// A small line-based text form of filled curves with a colour palette, used
// to keep traced results readable (the tracer's regression cases compare
// traced curves with such files). Every line is "Key=Value":
//
//   BegPal=<count>  RGB=<r>,<g>,<b> ...  EndPal
//   BegGrp ... EndGrp                      (nesting depth, not written)
//   BegCrv=<colour index>
//     BegCnt=<1 open, else closed>  Pt=<x>,<y>  PtW=<x>,<y>,<w> ...  EndCnt
//   EndCrv
//
// PtW is a conic control point with its weight. Unknown keys are skipped,
// numbers that do not parse read as 0, a block without its end line runs to
// the end of the lines. The reader keeps no limits of its own beyond the
// lines it is given: every node it makes stands for at least one line.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/curve/geo_curve.h"
#include "geometry/segment/qr_segment.h"

namespace zn {

enum : int32_t {
  kZNFRoot = 0,
  kZNFPalette = 1,
  kZNFCurve = 3,
  kZNFContour = 4,
  kZNFRGB = 5,
  kZNFPt = 6,
  kZNFPtW = 7,
};

class TZNFData {
 public:
  explicit TZNFData(int32_t kind) : Kind(kind) {}
  virtual ~TZNFData() = default;
  virtual void WriteTo(std::vector<std::string>& lines) const;
  const int32_t Kind;
};

class TZNFList : public TZNFData {
 public:
  explicit TZNFList(int32_t kind = kZNFRoot) : TZNFData(kind) {}
  // The list takes Item.
  TZNFData* Add(std::unique_ptr<TZNFData> item);
  int32_t GetCount() const { return int32_t(items_.size()); }
  // Null outside the list.
  TZNFData* GetItem(int32_t index) const;
  // The first child of Kind, null when none.
  TZNFData* FindByKind(int32_t kind) const;
  void WriteTo(std::vector<std::string>& lines) const override;

 protected:
  virtual void WriteBegin(std::vector<std::string>&) const {}
  virtual void WriteEnd(std::vector<std::string>&) const {}

 private:
  std::vector<std::unique_ptr<TZNFData>> items_;
};

class TZNFPalette final : public TZNFList {
 public:
  TZNFPalette() : TZNFList(kZNFPalette) {}

 protected:
  void WriteBegin(std::vector<std::string>& lines) const override;
  void WriteEnd(std::vector<std::string>& lines) const override;
};

class TZNFCurve final : public TZNFList {
 public:
  TZNFCurve() : TZNFList(kZNFCurve) {}
  int32_t ColorIndex = 0;
  int32_t Group = 0;

 protected:
  void WriteBegin(std::vector<std::string>& lines) const override;
  void WriteEnd(std::vector<std::string>& lines) const override;
};

class TZNFContour final : public TZNFList {
 public:
  TZNFContour() : TZNFList(kZNFContour) {}
  bool Open = false;

 protected:
  void WriteBegin(std::vector<std::string>& lines) const override;
  void WriteEnd(std::vector<std::string>& lines) const override;
};

class TZNFRGB final : public TZNFData {
 public:
  TZNFRGB() : TZNFData(kZNFRGB) {}
  void WriteTo(std::vector<std::string>& lines) const override;
  uint32_t Color = 0;  // ARGB, alpha 255 when read from a full line
};

class TZNFPt final : public TZNFData {
 public:
  TZNFPt() : TZNFData(kZNFPt) {}
  void WriteTo(std::vector<std::string>& lines) const override;
  float X = 0, Y = 0;
};

class TZNFPtW final : public TZNFData {
 public:
  TZNFPtW() : TZNFData(kZNFPtW) {}
  void WriteTo(std::vector<std::string>& lines) const override;
  float X = 0, Y = 0, W = 0;
};

class TZNFLoader {
 public:
  // The tree of Lines; never null.
  static std::unique_ptr<TZNFList> Parse(const std::vector<std::string>& lines);
  // The curve's contours as a geometric curve whose Color is its colour index.
  static std::unique_ptr<TGeoCurve> BuildGeoCurve(const TZNFCurve& curve);
};

// The colour of item Index of Palette; 0 when there is no RGB item there.
uint32_t PaletteColor(const TZNFList* palette, int32_t index);

// A closed contour of a chain of segments: the start point, then per
// segment its control point (conics) and its end point; the end point of a
// closing segment that returns to the start is left out.
std::unique_ptr<TZNFContour> ContourFromSegments(const TQRSegmentList& segments);

}  // namespace zn
