#pragma once
// What the numbered-bullets dialog shows and does, without widgets: the
// chosen style and decorations, the start edit's text, the four preview
// labels and the start number handed back. The dialog copies its controls
// into the model before each handler and shows the model afterwards.
#include <array>
#include <cstdint>
#include <string>

#include "text/numbering/bullet_numbers.h"

namespace zn {

// The spin buttons keep the start number within these.
inline constexpr int32_t kMinSpinStart = 1;
inline constexpr int32_t kMaxSpinStart = 99;

class TBulletNumberModel {
 public:
  int32_t Style = kNumberDecimal;
  bool AddPeriod = true;
  bool AddBrackets = true;
  std::string StartText = "1";
  std::array<std::string, 4> PreviewTexts{"1.", "2.", "3.", "4."};
  // 0 until Accept.
  int32_t StartNumber = 0;

  // Takes the settings' choices, then previews from StartNumber.
  void LoadSettings(const TBulletNumberSettings& settings);
  // The start number typed in Text, read in the chosen style.
  int32_t ParseStartNumber(const std::string& text) const;
  // The labels of Start (below 1: 1) and the three numbers after it; the
  // start edit then shows the first label.
  void UpdatePreview(int32_t start);
  // A style, decoration or start edit change: previews from the typed start
  // unless the edit is empty.
  void Refresh();
  // One up (at most 99) or down (at least 1) from the typed start.
  void SpinUp();
  void SpinDown();
  // Stores the choices in Settings and reads the start number.
  void Accept(TBulletNumberSettings& settings);

 private:
  void SpinTo(int32_t n);
};

}  // namespace zn
