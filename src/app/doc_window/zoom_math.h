#pragma once
// The arithmetic of a document window's zoom: the zoom percentage shown for
// a view radius, the radius for a chosen factor, the rows of the zoom list,
// what a typed zoom means, and the rectangles the fit commands zoom to.
//
// A view's radius R is half the document extent of its shorter side; the
// zoom factor relates it to S, the physical length in millimetres of that
// side on the screen, so that 100 % shows the document at its real size.
// Every rounding is to the nearest integer, halves to the even neighbour.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "geometry/vector2d.h"

namespace zn {

// The radius changes by this factor per zoom step and per wheel notch.
inline constexpr double kZoomStepFactor = 1.2;
// The stretch preview of a zoom step insets the picture by a twelfth.
inline constexpr int32_t kStretchInsetDivisor = 12;
// Typed zoom factors outside this range are ignored (1 % to 1000 %).
inline constexpr double kMinTypedZoom = 0.01;
inline constexpr double kMaxTypedZoom = 10.0;
inline constexpr double kMillimetresPerInch = 25.4;
// The rows of the zoom list, in order; the empty row does nothing.
inline constexpr std::array<std::string_view, 16> kZoomListRows = {
    "10 %", "25 %", "50 %", "75 %", "100 %", "150 %", "200 %", "400 %", "800 %",
    "",     "Actual", "Page", "Width", "Height", "Visible", "Fit All"};
inline constexpr std::string_view kInitialZoomText = "100 %";

int32_t RoundHalfEven(double value);

// S: Min(width, height) pixels (at least 1) in millimetres at PixelsPerInch.
double ViewSideMillimetres(int32_t width, int32_t height, double pixelsPerInch);
// Round(100 x S / (2 x R)) followed by " %"; "" for a radius that is not
// positive.
std::string ZoomPercentText(double radius, double sideMillimetres);
// The radius that shows factor Zoom (1 = 100 %): S / (2 x Zoom).
double RadiusForZoom(double zoom, double sideMillimetres);

enum class TZoomChoice : uint8_t { None, Factor, Actual, Page, Width, Height, Visible, FitAll };
struct TZoomRow {
  TZoomChoice Choice = TZoomChoice::None;
  // The factor of a Factor row (1 = 100 %).
  double Factor = 0;
};
// What a row of the zoom list asks for: a row ending in "%" its number /
// 100 (None when the number cannot be read), the named rows their choice,
// anything else None.
TZoomRow ZoomListRow(std::string_view row);
// What typed text asks for: every "%" removed, the rest read as a number
// (blanks around it allowed) and divided by 100; nothing when it cannot be
// read or lies outside kMinTypedZoom..kMaxTypedZoom.
std::optional<double> TypedZoomFactor(std::string_view text);

// The rectangles the zoom commands fit into the view.
// "Width" in the list: the page's width around the view centre's Y.
TRect2D PageWidthBand(const TRect2D& page, float centreY);
// "Height" in the list: the page's height around the view centre's X.
TRect2D PageHeightBand(const TRect2D& page, float centreX);
// The fit-width action: (0, 0, W, W x view height / view width).
TRect2D FitPageWidthRect(float pageWidth, int32_t viewWidth, int32_t viewHeight);
// The fit-height action: (0, 0, H x view width / view height, H).
TRect2D FitPageHeightRect(float pageHeight, int32_t viewWidth, int32_t viewHeight);

// The inset of the stretch preview on a side of Side pixels.
int32_t StretchInset(int32_t side);

}  // namespace zn
