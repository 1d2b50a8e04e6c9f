#pragma once
// Trace presets: a named kind of source picture ("Logo", "Photo", ...) with
// the positions of the smoothing and corner sliders it starts from and how
// those two sliders drive the advanced smoothing settings. Each slider
// position 0..1 maps onto a setting through three points (minimum, middle,
// maximum) by a power curve, so the middle position gives the middle value.
//
// Presets are kept in INI text: section "Presets" key "Count", then one
// section "Preset_00", "Preset_01", ... per preset. The program's presets
// ship beside the program; the user's own presets are kept in the same
// form in the user's data folder. Readers never trust the text: a file
// larger than kMaxTracePresetText, a count beyond kMaxTracePresets, a name
// longer than kMaxTracePresetName or a value that is not a number within
// its bounds refuses the preset (or the file) with a message, and a missing
// key keeps the built-in value.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "images/trace/trace_run.h"

namespace zn {

inline constexpr std::size_t kMaxTracePresetText = 256 * 1024;
inline constexpr int32_t kMaxTracePresets = 100;
inline constexpr std::size_t kMaxTracePresetName = 64;
// The advanced settings' spin edits run from 0 to 100.
inline constexpr float kMaxTraceSetting = 100;

struct TTraceRange {
  float Min = 0, Mid = 0, Max = 0;
};

struct TTracePreset {
  int32_t Index = -1;  // position in its file
  std::string Name = "Default";
  std::string Hint;
  float DefSmooth = 0.5f;
  float DefCorner = 0.5f;
  float DefDetail = 0.5f;
  TTraceRange RawSmoothRange{0, 1, 10};
  TTraceRange SplineRange{1, 3, 20};
  TTraceRange LineTolRange{0.015f, 0.015f, 0.015f};
  TTraceRange CornerSepRange{0, 8, 30};
  TTraceRange CornerDevRange{0, 2.1f, 16};
  // Kept in the user's file (not written there).
  bool UserPreset = false;
};

// The value at X (0..1): a power curve through (0, Min), (0.5, Mid) and
// (1, Max) when Mid lies above Min and above 0, else the straight line from
// Min to Max; Min when the curve gives no finite number.
float MapRange(const TTraceRange& range, float x);

// The smoothing slider S drives "RawSmooth" and "Spline Level".
void MapSmoothing(const TTracePreset& preset, float s, TTraceSettings& settings);
// The corner slider C drives "Line Tolerance", "Max Crn Sep" (whole) and
// "Max Cnr Dev".
void MapCorners(const TTracePreset& preset, float c, TTraceSettings& settings);

struct TTracePresetList {
  std::vector<TTracePreset> Presets;
  // One line per refused preset or file ("Preset_01: ...").
  std::vector<std::string> Problems;
};

// The presets of INI Text in file order; nameless presets are left out
// without a message. Never throws.
TTracePresetList ReadTracePresets(std::string_view text);
// The INI text of Presets, read back by ReadTracePresets into the same
// presets (their Index becomes their position).
std::string TracePresetsText(const std::vector<TTracePreset>& presets);

// The presets of the file; a missing or unreadable file gives none.
TTracePresetList LoadTracePresetFile(const std::string& fileName);
// Writes the file whole or not at all; throws std::system_error naming it.
void SaveTracePresetFile(const std::string& fileName, const std::vector<TTracePreset>& presets);

// The program's presets followed by the user's; one built-in "Default"
// when both files hold none.
TTracePresetList LoadAllTracePresets(const std::string& programFile, const std::string& userFile);

// Where the program's and the user's presets are kept.
std::string ProgramTracePresetFile();
std::string UserTracePresetFile();

}  // namespace zn
