/*
 * Checks and fills in plotter command templates through one shared walker, which splits a template
 * into literal text and number formats. Counting and expanding pass it different visitors, so both
 * accept exactly the same syntax.
 */
#include "output/cutting/command_template.h"

#include <cmath>

#include "foundation/text/float_text.h"

namespace zn {
namespace {

// One piece of a template: literal text, or a number format with its
// decimals. Decimals is -1 for literal text.
struct TTemplatePiece {
  std::string_view Text;
  int32_t Decimals = -1;
};

// Walks Template piece by piece, calling Visit for each; false at the first
// refused "%" sequence.
template <class Visit>
bool WalkTemplate(std::string_view tmpl, Visit visit) {
  size_t pos = 0;
  while (pos < tmpl.size()) {
    const size_t percent = tmpl.find('%', pos);
    if (percent == std::string_view::npos) {
      visit(TTemplatePiece{tmpl.substr(pos)});
      return true;
    }
    if (percent > pos) visit(TTemplatePiece{tmpl.substr(pos, percent - pos)});
    const std::string_view rest = tmpl.substr(percent);
    // The size checks come first so that a lone "%" at the end is refused without reading past it.
    // "%.10f" is refused too, as its fourth character is not "f".
    if (rest.size() >= 2 && rest[1] == '%') {
      visit(TTemplatePiece{rest.substr(0, 1)});
      pos = percent + 2;
    } else if (rest.size() >= 4 && rest[1] == '.' && rest[2] >= '0' && rest[2] - '0' <= kMaxTemplateDecimals &&
               rest[3] == 'f') {
      visit(TTemplatePiece{{}, rest[2] - '0'});
      pos = percent + 4;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<int32_t> CountTemplateValues(std::string_view tmpl) {
  int32_t count = 0;
  // Literal pieces, the "%" from "%%" included, have Decimals -1 and add nothing: "PU%.0f,%.2f%%"
  // counts 2.
  if (!WalkTemplate(tmpl, [&](const TTemplatePiece& piece) { count += piece.Decimals >= 0; })) return std::nullopt;
  return count;
}

std::optional<std::string> ExpandCommandTemplate(std::string_view tmpl, std::span<const double> values) {
  std::string out;
  size_t next = 0;
  bool ok = true;
  const bool wellFormed = WalkTemplate(tmpl, [&](const TTemplatePiece& piece) {
    // The visitor cannot stop the walk, so after a bad value the remaining pieces are skipped and
    // the partial text is dropped at the end.
    if (!ok) return;
    if (piece.Decimals < 0) {
      out += piece.Text;
      return;
    }
    if (next >= values.size() || !std::isfinite(values[next]) || std::fabs(values[next]) > kMaxTemplateValue) {
      ok = false;
      return;
    }
    out += FloatToFixedText(values[next++], piece.Decimals);
  });
  if (!wellFormed || !ok) return std::nullopt;
  return out;
}

}  // namespace zn
