#pragma once
// TznPrintJobInfo: the settings of one print job: what is printed, how many
// copies, which extras go with it, and how each item is scaled and placed on
// the paper. The print dialog owns one (or is handed one by its caller) and
// keeps it in step with its controls; TznPrinter::LayoutPage reads it and
// writes the scale it chose back.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/release_obj.h"

namespace zn {

// PrintRange.
enum : uint8_t {
  kPrintRangeNothing = 0,
  kPrintRangeCurrentPage = 1,
  kPrintRangeAllPages = 2,
  kPrintRangeSelectedPages = 3,
  kPrintRangeSelection = 4,
};

// PrintOptions bits; bit 0x0001 carries no option.
inline constexpr uint16_t kPrintGrid = 0x0002;
inline constexpr uint16_t kPrintGuides = 0x0004;
inline constexpr uint16_t kPrintRulers = 0x0008;
inline constexpr uint16_t kPrintBorder = 0x0010;
inline constexpr uint16_t kPrintInBlack = 0x0020;
inline constexpr uint16_t kPrintWireframe = 0x0040;
inline constexpr uint16_t kPrintDimensions = 0x0080;
inline constexpr uint16_t kPrintImages = 0x0100;
inline constexpr uint16_t kPrintUseMasters = 0x0200;
inline constexpr uint16_t kPrintBackground = 0x0400;
inline constexpr uint16_t kPrintRegColor = 0x0800;
inline constexpr uint16_t kPrintCutColor = 0x1000;
inline constexpr uint16_t kPrintBaseColor = 0x2000;
inline constexpr uint16_t kPrintIncludeMasters = 0x4000;
inline constexpr uint16_t kPrintCollate = 0x8000;
// Dimensions, images, use master pages, page background, include master pages.
inline constexpr uint16_t kDefaultPrintOptions = 0x4780;

// RegMarks.
enum : int32_t {
  kRegMarksNone = 0,
  kRegMarksCorners = 1,
  kRegMarksFrame = 2,
  kRegMarksDashedFrame = 3,
  kRegMarksFrameAndCorners = 4,
};

// LayoutMode.
enum : uint8_t {
  kLayoutAuto = 0,
  kLayoutAutoWithContent = 1,
  kLayoutActualCentred = 2,
  kLayoutActualTopLeft = 3,
  kLayoutManual = 4,
};

// PositionMode.
enum : uint8_t {
  kPositionCentred = 0,
  kPositionPrintableTopLeft = 1,
  kPositionPaperOrigin = 2,
  kPositionCustom = 3,
};

// ScaleMode.
enum : uint8_t {
  kScaleActual = 0,
  kScaleOneTenth = 1,
  kScaleFitPage = 2,
  kScaleFitAll = 3,
  kScaleCustom = 4,
};

class TznPrintJobInfo : public TRefObj {
 public:
  // DocID -1, nothing to print, no printer chosen; the other settings are
  // SetDefaults'.
  TznPrintJobInfo();

  // One copy, the default options, no registration marks, automatic layout
  // centred and fitted, neither mirrored nor rotated, scale 1 at (0, 0).
  void SetDefaults();
  // A custom position coordinate of the placed rectangle (millimetres).
  void SetLeft(float value) { Left = value; }
  void SetTop(float value) { Top = value; }

  bool HasOption(uint16_t bit) const { return (PrintOptions & bit) != 0; }

  int32_t DocID = -1;
  uint8_t PrintRange = kPrintRangeNothing;
  std::vector<int32_t> SelectedPages;
  std::string PrinterName;
  int32_t PrinterIndex = -1;
  int32_t Copies = 1;
  uint16_t PrintOptions = kDefaultPrintOptions;
  uint8_t PrintAsImage = 0;
  int32_t RegMarks = kRegMarksNone;
  uint8_t LayoutMode = kLayoutAuto;
  uint8_t PositionMode = kPositionCentred;
  uint8_t ScaleMode = kScaleFitPage;
  uint8_t Mirror = 0;
  uint8_t Rotate = 0;
  float Scale = 1;
  float Left = 0;
  float Top = 0;
  uint8_t ContentOnly = 0;

 protected:
  ~TznPrintJobInfo() override = default;
};

}  // namespace zn
