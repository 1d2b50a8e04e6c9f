/*
 * Converts between view radius, zoom factor and percentage text, and reads zoom requests from list
 * rows or typed text. Both readers share one strict number parser and return factors, where 1
 * means 100 %, which RadiusForZoom can turn into a radius. The functions keep no state.
 */
#include "app/doc_window/zoom_math.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace zn {
namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The whole of Text as a number, or nothing.
std::optional<double> ReadNumber(std::string_view text) {
  text = Trim(text);
  // from_chars takes a leading minus but no plus, so a plus is removed by hand.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The parse must reach the end of the text, so "50x" is refused. The isfinite test is needed
  // because from_chars also reads "inf" and "nan".
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

// nearbyint follows the current rounding mode, which by default takes halves to even: 2.5 gives 2
// and 3.5 gives 4.
int32_t RoundHalfEven(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

double ViewSideMillimetres(int32_t width, int32_t height, double pixelsPerInch) {
  const int32_t side = std::max(1, std::min(width, height));
  return side * kMillimetresPerInch / pixelsPerInch;
}

std::string ZoomPercentText(double radius, double sideMillimetres) {
  // Written as a negation so that a NaN radius gives the empty text too.
  if (!(radius > 0)) return {};
  // With a side of 254 mm and a radius of 127 the result is "100 %"; half that radius gives "200
  // %".
  return std::to_string(RoundHalfEven(100.0 * sideMillimetres / (2.0 * radius))) + " %";
}

// Zoom must not be 0; both readers below give only positive numeric factors.
double RadiusForZoom(double zoom, double sideMillimetres) { return sideMillimetres / (2.0 * zoom); }

TZoomRow ZoomListRow(std::string_view row) {
  if (!row.empty() && row.back() == '%') {
    // For "150 %" this leaves "150 ", ReadNumber trims the blank, and the factor is 1.5. The
    // limits for typed zoom are not applied here.
    const std::optional<double> number = ReadNumber(row.substr(0, row.size() - 1));
    if (number && *number > 0) return {TZoomChoice::Factor, *number / 100.0};
    return {};
  }
  static constexpr std::pair<std::string_view, TZoomChoice> kNamed[] = {
      {"Actual", TZoomChoice::Actual}, {"Page", TZoomChoice::Page},       {"Width", TZoomChoice::Width},
      {"Height", TZoomChoice::Height}, {"Visible", TZoomChoice::Visible}, {"Fit All", TZoomChoice::FitAll}};
  // Names must match exactly, including case. Of these rows only Actual carries a factor.
  for (const auto& [name, choice] : kNamed)
    if (row == name) return {choice, choice == TZoomChoice::Actual ? 1.0 : 0.0};
  return {};
}

std::optional<double> TypedZoomFactor(std::string_view text) {
  std::string digits;
  for (char c : text)
    if (c != '%') digits += c;
  const std::optional<double> number = ReadNumber(digits);
  if (!number) return std::nullopt;
  const double factor = *number / 100.0;
  // Values out of range are refused, not clamped: "0.5" gives 0.005 and so nothing.
  if (factor < kMinTypedZoom || factor > kMaxTypedZoom) return std::nullopt;
  return factor;
}

TRect2D PageWidthBand(const TRect2D& page, float centreY) { return {page.Left, centreY - 1, page.Right, centreY + 1}; }

TRect2D PageHeightBand(const TRect2D& page, float centreX) { return {centreX - 1, page.Top, centreX + 1, page.Bottom}; }

TRect2D FitPageWidthRect(float pageWidth, int32_t viewWidth, int32_t viewHeight) {
  // At least 1, to avoid a division by zero. A page 200 wide in an 800 x 600 view gives 200 x 150,
  // the proportions of the view.
  const float width = static_cast<float>(std::max(1, viewWidth));
  return {0, 0, pageWidth, pageWidth * static_cast<float>(viewHeight) / width};
}

TRect2D FitPageHeightRect(float pageHeight, int32_t viewWidth, int32_t viewHeight) {
  const float height = static_cast<float>(std::max(1, viewHeight));
  return {0, 0, pageHeight * static_cast<float>(viewWidth) / height, pageHeight};
}

int32_t StretchInset(int32_t side) { return RoundHalfEven(side / static_cast<double>(kStretchInsetDivisor)); }

}  // namespace zn
