/*
 * Turns the dialog's choices into labels and a start number. The start text is both input and
 * output: a step parses it in the chosen style, and UpdatePreview writes the first label back,
 * decorations included. The caller's settings change only in Accept.
 */
#include "text/numbering/bullet_number_model.h"

#include <algorithm>
#include <limits>

namespace zn {

void TBulletNumberModel::LoadSettings(const TBulletNumberSettings& settings) {
  Style = settings.BulletNumberStyle;
  AddPeriod = settings.BulletAddPeriod;
  AddBrackets = settings.BulletAddBrackets;
  UpdatePreview(StartNumber);
}

int32_t TBulletNumberModel::ParseStartNumber(const std::string& text) const { return zn::ParseStartNumber(text, Style); }

void TBulletNumberModel::UpdatePreview(int32_t start) {
  // The last label must still be a number that exists.
  start = std::clamp(start, 1, std::numeric_limits<int32_t>::max() - 3);
  for (int32_t i = 0; i < 4; ++i) PreviewTexts[i] = FormatBulletNumber(start + i, Style, AddPeriod, AddBrackets);
  StartText = PreviewTexts[0];
}

void TBulletNumberModel::Refresh() {
  if (!StartText.empty()) UpdatePreview(ParseStartNumber(StartText));
}

// The cap comes before the addition, so 98 gives 99, 500 gives 99 too, and the largest integer
// cannot overflow.
void TBulletNumberModel::SpinUp() { SpinTo(std::min(ParseStartNumber(StartText), kMaxSpinStart - 1) + 1); }

// An empty edit reads as 1 and stays at 1; 500 is first cut to 100 and so gives 99.
void TBulletNumberModel::SpinDown() {
  const int32_t n = ParseStartNumber(StartText);
  SpinTo(n >= kMinSpinStart + 1 ? std::min(n, kMaxSpinStart + 1) - 1 : kMinSpinStart);
}

void TBulletNumberModel::SpinTo(int32_t n) {
  StartText = FormatBulletNumber(n, Style, AddPeriod, AddBrackets);
  Refresh();
}

void TBulletNumberModel::Accept(TBulletNumberSettings& settings) {
  settings.BulletNumberStyle = Style;
  settings.BulletAddPeriod = AddPeriod;
  settings.BulletAddBrackets = AddBrackets;
  StartNumber = ParseStartNumber(StartText);
}

}  // namespace zn
