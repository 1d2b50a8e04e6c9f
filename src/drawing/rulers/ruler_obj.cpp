#include "drawing/rulers/ruler_obj.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/general_utils.h"
#include "foundation/text/utf_text.h"

namespace zn {
namespace {

// Rows of a ruler besides its text.
constexpr int32_t kRulerMargin = 8;

// Tick levels (lengths in tick units): labelled, half-way, other ticks.
constexpr int32_t kMajorTickLevel = 5;
constexpr int32_t kHalfTickLevel = 4;
constexpr int32_t kMinorTickLevel = 3;

// Labels must keep apart at least the width of this text...
constexpr char kLabelWidthSample[] = "1000 ";
// ... on paper also of this one, since there a trailing blank has no width.
constexpr char kPrintLabelWidthSample[] = "ABCDE";
// A label starts one digit before its tick.
constexpr char kDigitSample[] = "0";
// Labelled ticks on screen are at least this many pixels apart.
constexpr double kMinStepPixels = 50;
// A step search that gave a step of no pixels retries this much further.
constexpr double kStepRetryGap = 5;
// The range of tick indices is widened by this fraction of a step each way.
constexpr double kIndexMargin = 0.1;
constexpr double kOriginTolerance = 1e-9;

// Screen layout (pixels of the strip).
constexpr int32_t kLabelTop = 2;
constexpr int32_t kMessageTop = 4;
constexpr int32_t kUnitTextMargin = 9;  // from the strip's end
constexpr int32_t kUnitTextGap = 2;     // between the unit text and labels
// Printable layout (tick units).
constexpr float kPrintUnitTextMargin = 3;
constexpr float kPrintUnitTextShift = 2;
constexpr float kPrintOriginLabelTop = 2.0f;

// Tick indices beyond this lose whole numbers in doubles.
constexpr double kLargestIndex = 9007199254740992.0;  // 2^53

// How document values map to positions along one ruler.
struct TRulerScale {
  double Scale = 0;     // positions per document unit
  double RelFirst = 0;  // the ruler's ends relative to the origin
  double RelLast = 0;
};

// The outcome of the step search.
struct TRulerStep {
  double Step = 0;
  int32_t Subdivisions = 0;
  int64_t FirstIdx = 0;
  int64_t LastIdx = 0;
  int32_t LabelWidth = 0;
};

// Opens the round-up bracket that RoundHalfDownFast requires for the time
// the ticks of one labelled step are placed. Labels are written outside it:
// fraction labels refuse to be formatted inside.
class TRoundUpBracket {
 public:
  TRoundUpBracket() : previous_(SetRoundModeUp()) {}
  ~TRoundUpBracket() { SetRoundMode(previous_); }
  TRoundUpBracket(const TRoundUpBracket&) = delete;
  TRoundUpBracket& operator=(const TRoundUpBracket&) = delete;

 private:
  uint8_t previous_;
};

TRulerStepProc StepProcOf(const TRulerObj& ruler) {
  return ruler.StepProc ? ruler.StepProc : TRulerStepProc::Bind<&BuiltInRulerStep>();
}

TRulerLabelProc LabelProcOf(const TRulerObj& ruler) {
  return ruler.LabelProc ? ruler.LabelProc : TRulerLabelProc::Bind<&BuiltInRulerLabel>();
}

bool SpanInRange(const TRulerObj& ruler, double span) { return span >= ruler.MinSpan && span <= ruler.MaxSpan; }

const std::string& OutOfRangeText(const TRulerObj& ruler, double span) {
  return span > ruler.MaxSpan ? ruler.TooLargeText : ruler.TooSmallText;
}

TRulerScale MakeScale(double length, double first, double last, double origin) {
  return {length / (last - first), first - origin, last - origin};
}

bool IndexFits(double index) { return std::fabs(index) <= kLargestIndex; }

// Labels are compared by their length in characters (UTF-16 units).
size_t CharacterCount(const std::string& text) { return Utf8ToUtf16(text).size(); }

// Chooses the step from MinStep on: the labels of every step in view are
// formatted and the widest (by characters) widens LabelWidth. The search
// goes on while a step comes out at no pixels, each time at least RetryGap
// positions further. False when the step handler gives no usable step.
bool FindRulerStep(const TRulerObj& ruler, const TRulerDrawer& drawer, const TRulerScale& scale, double minStep,
                   int32_t labelWidth, double retryGap, TRulerStep& result) {
  const TRulerStepProc stepProc = StepProcOf(ruler);
  const TRulerLabelProc labelProc = LabelProcOf(ruler);
  std::string text;
  for (;;) {
    stepProc(minStep, result.Step, result.Subdivisions);
    if (!(result.Step > 0) || result.Subdivisions < 1) return false;
    const double first = std::floor(scale.RelFirst / result.Step - kIndexMargin);
    const double last = std::ceil(scale.RelLast / result.Step + kIndexMargin);
    if (!IndexFits(first) || !IndexFits(last)) return false;
    result.FirstIdx = static_cast<int64_t>(first);
    result.LastIdx = static_cast<int64_t>(last);
    std::string longest;
    size_t longestCount = 0;
    for (int64_t i = result.FirstIdx; i <= result.LastIdx; ++i) {
      labelProc(text, static_cast<double>(i) * result.Step);
      if (const size_t count = CharacterCount(text); count > longestCount) {
        longest = text;
        longestCount = count;
      }
    }
    labelWidth = std::max(labelWidth, drawer.TextWidth(longest));
    result.LabelWidth = labelWidth;
    if (RoundHalfDown(static_cast<float>(result.Step * scale.Scale)) > 0) return true;
    minStep = std::max(result.Step + retryGap / scale.Scale, labelWidth / scale.Scale);
  }
}

int32_t TickLevel(int32_t k, int32_t subdivisions) {
  if (k == subdivisions) return kMajorTickLevel;
  return 2 * k == subdivisions ? kHalfTickLevel : kMinorTickLevel;
}

double TickValue(const TRulerStep& step, int64_t i, int32_t k) {
  return (static_cast<double>(i) + static_cast<double>(k) / step.Subdivisions) * step.Step;
}

// Inside the round-up bracket only.
int64_t TickPos(const TRulerScale& scale, double value) {
  return RoundHalfDownFast(static_cast<float>((value - scale.RelFirst) * scale.Scale));
}

bool IsOrigin(double value) { return std::fabs(value) < kOriginTolerance; }

// The grey lines beside the origin's tick and the tick itself, Length long.
void DrawOriginMark(TRulerDrawer& drawer, float pos, float gap, float base, float length) {
  drawer.DrawTick(kRulerGrey, pos - gap, base - length, base);
  drawer.DrawTick(kRulerGrey, pos + gap, base - length, base);
  drawer.DrawTick(kRulerInk, pos, base - length, base);
}

}  // namespace

TRulerObj::TRulerObj() : StepProc(TRulerStepProc::Bind<&BuiltInRulerStep>()) {}

int32_t TRulerObj::GetThickness() const { return TextHeight() + kRulerMargin; }

TRect TRulerObj::GetBounds() const {
  const int32_t thickness = GetThickness();
  if (Vertical) return {0, 0, thickness, Length};
  return {0, 0, Length, thickness};
}

TRect TRulerObj::GetGripRect() const {
  if (Vertical) return {3, Length - 7, 16, Length - 2};
  return {Length - 7, 3, Length - 2, 16};
}

bool TRulerObj::DrawScale(TRulerDrawer& drawer, double first, double last, double origin) const {
  if (Length < 2) return false;
  const double span = last - first;
  const TRulerScale scale = MakeScale(Length, first, last, origin);
  const int32_t tickBase = drawer.GetThickness() - 1;
  drawer.DrawLine(kRulerInk, 0, 0, static_cast<float>(Length - 1));
  drawer.DrawLine(kRulerInk, static_cast<float>(tickBase), 0, static_cast<float>(Length - 1));

  if (!SpanInRange(*this, span)) {
    const std::string& text = OutOfRangeText(*this, span);
    drawer.DrawText(text, false, static_cast<float>((Length - drawer.TextWidth(text)) / 2), kMessageTop);
    return true;
  }

  // Labels stay clear of the unit text: at the far end of a horizontal ruler,
  // at the start of the strip of a vertical one.
  const int32_t unitWidth = drawer.TextWidth(UnitText);
  int64_t lowerLimit = std::numeric_limits<int32_t>::min();
  int64_t upperLimit = std::numeric_limits<int32_t>::max();
  int32_t unitX;
  if (Vertical) {
    unitX = kUnitTextMargin;
    lowerLimit = unitWidth + kUnitTextMargin + kUnitTextGap;
  } else {
    unitX = Length - unitWidth - kUnitTextMargin;
    upperLimit = Length - unitWidth - kUnitTextMargin - kUnitTextGap;
  }
  if (!UnitText.empty()) drawer.DrawText(UnitText, false, static_cast<float>(unitX), kLabelTop);

  const int32_t sampleWidth = drawer.TextWidth(kLabelWidthSample);
  TRulerStep step;
  if (!FindRulerStep(*this, drawer, scale, std::max(kMinStepPixels / scale.Scale, sampleWidth / scale.Scale),
                     sampleWidth, kStepRetryGap, step))
    return false;

  const TRulerLabelProc labelProc = LabelProcOf(*this);
  const int32_t digitWidth = drawer.TextWidth(kDigitSample);
  std::string text;
  for (int64_t i = step.FirstIdx; i <= step.LastIdx; ++i) {
    int64_t pos = 0;
    {
      TRoundUpBracket bracket;
      for (int32_t k = 1; k <= step.Subdivisions; ++k) {
        pos = TickPos(scale, TickValue(step, i, k));
        if (Vertical) pos = Length - pos;
        drawer.DrawTick(kRulerInk, static_cast<float>(pos),
                        static_cast<float>(tickBase - TickLevel(k, step.Subdivisions)),
                        static_cast<float>(tickBase));
      }
    }
    const double value = TickValue(step, i, step.Subdivisions);
    const bool origin = IsOrigin(value);
    if (origin) DrawOriginMark(drawer, static_cast<float>(pos), 1, static_cast<float>(tickBase), kMajorTickLevel);
    const int64_t x = pos - digitWidth;
    if (x > lowerLimit && x + step.LabelWidth < upperLimit) {
      labelProc(text, value);
      drawer.DrawText(text, origin, static_cast<float>(x), kLabelTop);
    }
  }
  return true;
}

void TRulerObj::Draw(TRulerDrawer& drawer, double first, double last, double origin) const {
  const int32_t length = drawer.GetLength();
  if (AlmostZero(static_cast<float>(length))) return;
  const double span = last - first;
  const TRulerScale scale = MakeScale(length, first, last, origin);
  const float unit = drawer.GetTickUnit();
  const int32_t labelOffset = drawer.GetLabelOffset();
  drawer.DrawLine(kRulerInk, static_cast<float>(drawer.GetThickness() - 1), 0, static_cast<float>(length - 1));

  if (!SpanInRange(*this, span)) {
    const std::string& text = OutOfRangeText(*this, span);
    drawer.DrawText(text, false, (length - drawer.TextWidth(text)) / 2.0f, labelOffset + 2 * unit);
    return;
  }

  // The unit text ends one tick unit before the ruler's end; labels end two
  // units before it.
  const int32_t upperLimit = RoundRulerUnits(length - (drawer.TextWidth(UnitText) + kPrintUnitTextMargin * unit));
  if (!UnitText.empty())
    drawer.DrawText(UnitText, false, upperLimit + kPrintUnitTextShift * unit, static_cast<float>(labelOffset));

  const int32_t sampleWidth = std::max(drawer.TextWidth(kLabelWidthSample), drawer.TextWidth(kPrintLabelWidthSample));
  TRulerStep step;
  if (!FindRulerStep(*this, drawer, scale, sampleWidth / scale.Scale, sampleWidth, kStepRetryGap * unit, step))
    return;

  const TRulerLabelProc labelProc = LabelProcOf(*this);
  const int32_t digitWidth = drawer.TextWidth(kDigitSample);
  const float tickBase = static_cast<float>(drawer.GetThickness2() - 1);
  std::string text;
  for (int64_t i = step.FirstIdx; i <= step.LastIdx; ++i) {
    int64_t pos = 0;
    bool beyondEnd = false;
    {
      TRoundUpBracket bracket;
      for (int32_t k = 1; k <= step.Subdivisions; ++k) {
        pos = TickPos(scale, TickValue(step, i, k));
        if (pos > length) {
          beyondEnd = true;
          break;
        }
        if (pos < 0) continue;
        drawer.DrawTick(kRulerInk, static_cast<float>(pos), tickBase - TickLevel(k, step.Subdivisions) * unit,
                        tickBase);
      }
    }
    if (beyondEnd) continue;
    const double value = TickValue(step, i, step.Subdivisions);
    const bool origin = IsOrigin(value);
    if (origin && pos >= 0) DrawOriginMark(drawer, static_cast<float>(pos), unit, tickBase, kMajorTickLevel * unit);
    const int64_t x = pos - digitWidth;
    if (x + step.LabelWidth < upperLimit) {
      labelProc(text, value);
      drawer.DrawText(text, origin, static_cast<float>(x),
                      origin ? kPrintOriginLabelTop : static_cast<float>(labelOffset));
    }
  }
}

}  // namespace zn
