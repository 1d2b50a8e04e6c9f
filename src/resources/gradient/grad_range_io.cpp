// The stream and text forms of a gradient.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "foundation/stream/data_stream.h"
#include "foundation/text/float_text.h"
#include "foundation/text/property_text.h"
#include "resources/gradient/grad_range.h"

namespace zn {

namespace {

// A whole, finite float text; a comma stands for the decimal point, so texts typed
// in a comma locale read back too.
std::optional<float> TryTextToFloat(std::string text) {
  // from_chars knows just the point, whatever the locale. A text such as 1,000.5 ends up with two
  // points and is refused.
  std::replace(text.begin(), text.end(), ',', '.');
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars refuses a leading plus.
  if (first != last && *first == '+') ++first;
  float value = 0;
  const auto [end, ec] = std::from_chars(first, last, value);
  // Trailing text, overflow and an empty text fail here; isfinite is needed because from_chars
  // accepts inf and nan.
  if (ec != std::errc() || end != last || first == last || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A number (0 false, anything else true) or True/False in any case.
std::optional<bool> TryTextToBool(const std::string& text) {
  if (const auto n = TryStrToInt(text)) return *n != 0;
  std::string lower = text;
  // tolower takes values of unsigned char; passing a negative char would be undefined.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "true") return true;
  if (lower == "false") return false;
  return std::nullopt;
}

std::string FloatText(float value) { return FloatToGeneralText(value, 15); }

// Reads the next stop; false when the stream ended or its position is not
// a finite number.
bool ReadStop(TDataStream& stream, TGradColor& stop) {
  return stream.ReadCardinal(stop.Color) && stream.ReadSingle(stop.Position) && std::isfinite(stop.Position);
}

}  // namespace

bool TGradRange::LoadFromStream(TDataStream& stream) {
  // Fields are read in the order SaveToStream writes them. A failure further on leaves the
  // settings read by then changed, so drop the gradient when this returns false, as
  // ReadGradientLine does.
  stops_.clear();
  int32_t kind = 0;
  int32_t count = 0;
  if (!stream.ReadBoolean(Gamma) || !stream.ReadBoolean(FullCircle) || !stream.ReadSingle(Angle) ||
      !stream.ReadSingle(Pad) || !stream.ReadInteger(kind) || !stream.ReadAnsiString(Name) ||
      !stream.ReadInteger(count))
    return false;
  // Just the low byte counts: 258 becomes 2, the square kind.
  Kind = static_cast<uint8_t>(kind & 0xFF);
  // As in the text form, only finite numbers make a gradient.
  if (!std::isfinite(Angle) || !std::isfinite(Pad) || count < 1 || count > kGradMaxStops) return false;
  for (int32_t i = 0; i < count; ++i) {
    TGradColor stop;
    if (!ReadStop(stream, stop)) return false;
    // Stops keep the stream's order and positions, without the sorting and clamping AddStop does
    // for the text form.
    stops_.push_back(stop);
  }
  int32_t endMark = 0;
  // The mark after the last stop shows that the count and the stops agreed.
  return stream.ReadInteger(endMark) && endMark == kGradEndMark;
}

void TGradRange::SaveToStream(TDataStream& stream) const {
  stream.WriteBoolean(Gamma);
  stream.WriteBoolean(FullCircle);
  stream.WriteSingle(Angle);
  stream.WriteSingle(Pad);
  stream.WriteInteger(Kind);
  stream.WriteAnsiString(Name);
  stream.WriteInteger(GetStopCount());
  for (const TGradColor& s : stops_) {
    stream.WriteCardinal(s.Color);
    stream.WriteSingle(s.Position);
  }
  stream.WriteInteger(kGradEndMark);
}

std::vector<std::string> TGradRange::ToStrings() const {
  // True is written as -1, which TryTextToBool reads back as a nonzero number.
  std::vector<std::string> lines{
      std::string("#GAM=") + (Gamma ? "-1" : "0"),
      "#ANG=" + FloatText(Angle),
      "#PAD=" + FloatText(Pad),
      "#TYP=" + std::to_string(Kind),
      "#CNO=" + std::to_string(GetStopCount()),
  };
  for (const TGradColor& s : stops_) {
    char hex[10];
    // Padding to eight digits keeps the underscore at index 9, where FromStrings looks for it, as
    // in $00FF0000_0.50000.
    std::snprintf(hex, sizeof hex, "%08X", s.Color);
    lines.push_back(std::string("$") + hex + "_" + FloatToFixedText(s.Position, 5));
  }
  lines.push_back("#END");
  return lines;
}

bool TGradRange::FromStrings(const std::vector<std::string>& lines) {
  // Settings without a readable line keep their present values.
  stops_.clear();
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    // Keys have three letters, so the equals sign must be at index 4.
    if (line[0] == '#' && line.find('=') == 4) {
      const std::string key = line.substr(1, 3);
      const std::string value = line.substr(5);
      if (value.empty()) continue;
      if (key == "GAM") {
        if (const auto b = TryTextToBool(value)) Gamma = *b;
      } else if (key == "ANG") {
        if (const auto f = TryTextToFloat(value)) Angle = *f;
      } else if (key == "PAD") {
        if (const auto f = TryTextToFloat(value)) Pad = *f;
      } else if (key == "TYP") {
        if (const auto n = TryStrToInt(value)) Kind = static_cast<uint8_t>(*n & 0xFF);
      } else if (key == "END") {
        break;
      }
    } else if (line[0] == '$' && line.find('_') == 9) {
      // The dollar sign stays in the text as the hex prefix for TryStrToInt.
      const auto color = TryStrToInt(std::string_view(line).substr(0, 9));
      const auto position = TryTextToFloat(line.substr(10));
      // AddStop clamps and sorts, so stop lines may come in any order; equal positions keep the
      // order of their lines.
      if (color && position) AddStop(static_cast<uint32_t>(*color), *position);
    }
  }
  return GetStopCount() > 1;
}

}  // namespace zn
