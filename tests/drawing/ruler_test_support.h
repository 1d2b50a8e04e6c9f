#pragma once
// A ruler drawer that records what a ruler draws, with text widths of a fixed
// width per character unless a text is given a width of its own.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "drawing/rulers/ruler_drawer.h"

namespace zn::ruler_test {

inline constexpr TColor32 kInk = 0xFF000000;
inline constexpr TColor32 kOriginGrey = 0xFF7F7F7F;

// Labels a ruler mark with its value rounded to a whole number.
inline void PlainLabel(std::string& text, double value) { text = std::to_string(std::lround(value)); }

struct TTextCall {
  std::string Text;
  bool Bold;
  float Along;
  float Across;
};

struct TLineCall {
  TColor32 Color;
  float At;  // along for ticks, across for lines
  float From;
  float To;
};

class TRecordingDrawer : public TRulerDrawer {
 public:
  void DrawText(const std::string& text, bool bold, float along, float across) override {
    Texts.push_back({text, bold, along, across});
  }
  int32_t TextWidth(const std::string& text) const override {
    const auto found = Widths.find(text);
    return found != Widths.end() ? found->second : CharWidth * static_cast<int32_t>(text.size());
  }
  int32_t TextHeight(const std::string&) const override { return 11; }
  void DrawTick(TColor32 color, float along, float from, float to) override { Ticks.push_back({color, along, from, to}); }
  void DrawLine(TColor32 color, float across, float from, float to) override { Lines.push_back({color, across, from, to}); }
  int32_t GetLength() const override { return Length; }
  int32_t GetThickness() const override { return Thickness; }
  int32_t GetThickness2() const override { return Thickness; }
  int32_t GetLabelOffset() const override { return static_cast<int32_t>(2 * Unit + 0.5f); }
  int32_t GetUnitRounded() const override { return static_cast<int32_t>(Unit + 0.5f); }
  float GetTickUnit() const override { return Unit; }

  // The black ticks by position, their lengths as values.
  std::map<float, float> InkTicks() const {
    std::map<float, float> ticks;
    for (const TLineCall& t : Ticks)
      if (t.Color == kInk) ticks[t.At] = t.To - t.From;
    return ticks;
  }
  const TTextCall* FindText(const std::string& text) const {
    for (const TTextCall& t : Texts)
      if (t.Text == text) return &t;
    return nullptr;
  }

  int32_t Length = 500;
  int32_t Thickness = 19;
  float Unit = 1;
  int32_t CharWidth = 5;
  std::map<std::string, int32_t> Widths;

  std::vector<TTextCall> Texts;
  std::vector<TLineCall> Ticks;
  std::vector<TLineCall> Lines;
};

}  // namespace zn::ruler_test
