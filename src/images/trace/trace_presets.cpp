/*
 * Reads and writes trace presets as sectioned text and turns slider positions into trace settings.
 * Loading goes from file to text to one section per preset; each value is checked against its
 * bounds, and a refused preset leaves a message in Problems while the others still load. The same
 * key tables drive reading and writing, so both sides agree on the names. MapSmoothing and
 * MapCorners then send a slider value from 0 to 1 through a preset's ranges.
 */
#include "images/trace/trace_presets.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>

#include "foundation/resources/sys_paths.h"
#include "foundation/text/property_text.h"
#include "platform/atomic_file.h"
#include "platform/file_bytes.h"
#include "platform/profile_file.h"

namespace zn {

namespace {

constexpr int32_t kProgramPresetPathId = 39;

struct TRangeKeys {
  const char* Prefix;
  TTraceRange TTracePreset::*Range;
};
// ReadPreset and TracePresetsText both walk this table, so a range added here is read and written
// without further code. Changing a prefix makes existing files lose that range.
constexpr TRangeKeys kRangeKeys[] = {
    {"RS", &TTracePreset::RawSmoothRange}, {"SL", &TTracePreset::SplineRange},
    {"LT", &TTracePreset::LineTolRange},   {"CS", &TTracePreset::CornerSepRange},
    {"CD", &TTracePreset::CornerDevRange},
};

struct TSliderKey {
  const char* Key;
  float TTracePreset::*Value;
};
constexpr TSliderKey kSliderKeys[] = {
    {"Def_Smooth", &TTracePreset::DefSmooth},
    {"Def_Cnr", &TTracePreset::DefCorner},
    {"Def_Det", &TTracePreset::DefDetail},
};

std::string SectionName(int32_t index) {
  char name[32];
  // The number is padded to two digits: 3 gives Preset_03 and 12 gives Preset_12.
  std::snprintf(name, sizeof name, "Preset_%.2d", index);
  return name;
}

// Shortest text that reads back as the same single, "." as decimal point.
std::string FloatText(float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter: tolower is undefined for negative values, which a plain char can
           // hold for bytes outside ASCII.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The lines of the first section named Section, its header line included,
// so that each preset's keys are looked up in its own lines only; empty
// when there is no such section.
std::string_view SectionText(std::string_view text, std::string_view section) {
  std::size_t start = std::string_view::npos;
  for (std::size_t pos = 0; pos < text.size();) {
    // The minimum turns "not found" into the text's end, so a last line without a line break is
    // handled too.
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view line = Trimmed(text.substr(pos, end - pos));
    if (!line.empty() && line.front() == '[') {
      // Any line that begins with a bracket ends the section, even one without a closing bracket.
      if (start != std::string_view::npos) return text.substr(start, pos - start);
      const std::size_t close = line.find(']');
      if (close != std::string_view::npos && SameName(Trimmed(line.substr(1, close - 1)), section)) start = pos;
    }
    pos = end + 1;
  }
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// Reads Key of Section into Value when present; false (with a message) for
// a value that is not a number from Low to High.
bool ReadBounded(std::string_view text, const std::string& section, const std::string& key, float low, float high,
                 float& value, std::vector<std::string>& problems) {
  const std::optional<std::string> raw = GetProfileValue(text, section, key);
  // A missing key is no error: the value keeps the default it had in the preset.
  if (!raw) return true;
  const std::optional<float> v = TryStrToFloat(*raw);
  // The finite test is needed for NaN, which passes both comparisons.
  if (!v || !std::isfinite(*v) || *v < low || *v > high) {
    problems.push_back(section + ": \"" + key + "\" is not a number from " + FloatText(low) + " to " +
                       FloatText(high));
    return false;
  }
  value = *v;
  return true;
}

// The preset of Section; nothing when it is refused or has no name.
std::optional<TTracePreset> ReadPreset(std::string_view text, int32_t index, std::vector<std::string>& problems) {
  const std::string section = SectionName(index);
  TTracePreset p;
  p.Index = index;
  p.Name = GetProfileValue(text, section, "Def_Name").value_or("");
  // A section without a name, or no section at all, is skipped without a message.
  if (p.Name.empty()) return std::nullopt;
  if (p.Name.size() > kMaxTracePresetName) {
    problems.push_back(section + ": the name is longer than " + std::to_string(kMaxTracePresetName) + " characters");
    return std::nullopt;
  }
  p.Hint = GetProfileValue(text, section, "Def_Hint").value_or("");
  bool ok = true;
  // The &= form still calls ReadBounded after a failure, so one pass reports every bad value of
  // the preset.
  for (const TSliderKey& k : kSliderKeys) ok &= ReadBounded(text, section, k.Key, 0, 1, p.*k.Value, problems);
  for (const TRangeKeys& k : kRangeKeys) {
    TTraceRange& r = p.*k.Range;
    const std::string prefix = k.Prefix;
    ok &= ReadBounded(text, section, prefix + "_Min", 0, kMaxTraceSetting, r.Min, problems);
    ok &= ReadBounded(text, section, prefix + "_Mid", 0, kMaxTraceSetting, r.Mid, problems);
    ok &= ReadBounded(text, section, prefix + "_Max", 0, kMaxTraceSetting, r.Max, problems);
  }
  if (!ok) return std::nullopt;
  return p;
}

}  // namespace

float MapRange(const TTraceRange& range, float x) {
  float v = x * range.Max + (1 - x) * range.Min;
  const float span = range.Max - range.Min;
  if (range.Mid > 0 && range.Mid > range.Min && std::abs(span) > 3 * std::numeric_limits<float>::denorm_min()) {
    const double q = double(range.Mid - range.Min) / span;
    const double p = -std::log(q) / std::log(2.0);
    // Mid equal to Max gives p = 0 and a constant Max. Mid above Max gives a negative p, for which
    // a power of 0 would be infinite, so X = 0 is answered directly.
    const double xp = p == 0 ? 1.0 : (x == 0 ? 0.0 : std::pow(double(x), p));
    const double curved = range.Min + span * xp;
    // A Max below Min makes q negative and its logarithm NaN; such ranges yield Min.
    v = std::isfinite(curved) ? float(curved) : range.Min;
  }
  return std::isfinite(v) ? v : range.Min;
}

void MapSmoothing(const TTracePreset& preset, float s, TTraceSettings& settings) {
  settings.RawSmooth = MapRange(preset.RawSmoothRange, s);
  settings.SplineLevel = MapRange(preset.SplineRange, s);
}

void MapCorners(const TTracePreset& preset, float c, TTraceSettings& settings) {
  settings.LineTolerance = MapRange(preset.LineTolRange, c);
  // This setting is a whole number; lround takes halves away from zero, so 2.5 becomes 3.
  settings.MaxCornerSep = int32_t(std::lround(MapRange(preset.CornerSepRange, c)));
  settings.MaxCornerDev = MapRange(preset.CornerDevRange, c);
}

TTracePresetList ReadTracePresets(std::string_view text) {
  TTracePresetList list;
  if (text.size() > kMaxTracePresetText) {
    list.Problems.push_back("The presets file is larger than " + std::to_string(kMaxTracePresetText / 1024) + " KB");
    return list;
  }
  // A missing count reads as 0 and gives an empty list without a message; text that is no integer
  // is reported.
  const std::optional<int32_t> count = TryStrToInt(GetProfileValue(text, "Presets", "Count").value_or("0"));
  if (!count || *count < 0 || *count > kMaxTracePresets) {
    list.Problems.push_back("The presets file names no count from 0 to " + std::to_string(kMaxTracePresets));
    return list;
  }
  // Each preset keeps its section number as Index. If section 1 of three is refused, the list
  // holds Index 0 and 2, so a list position is not an Index.
  for (int32_t k = 0; k < *count; ++k)
    if (std::optional<TTracePreset> p = ReadPreset(SectionText(text, SectionName(k)), k, list.Problems))
      list.Presets.push_back(std::move(*p));
  return list;
}

std::string TracePresetsText(const std::vector<TTracePreset>& presets) {
  std::string text = "[Presets]\nCount=" + std::to_string(presets.size()) + "\n";
  for (std::size_t k = 0; k < presets.size(); ++k) {
    const TTracePreset& p = presets[k];
    // Sections are numbered by position, not by the preset's Index, which closes gaps and keeps
    // Count in step with the names.
    text += "\n[" + SectionName(int32_t(k)) + "]\n";
    text += "Def_Name=" + p.Name + "\n";
    text += "Def_Hint=" + p.Hint + "\n";
    for (const TSliderKey& key : kSliderKeys) text += std::string(key.Key) + "=" + FloatText(p.*key.Value) + "\n";
    for (const TRangeKeys& key : kRangeKeys) {
      const TTraceRange& r = p.*key.Range;
      const std::string prefix = key.Prefix;
      text += prefix + "_Min=" + FloatText(r.Min) + "\n";
      text += prefix + "_Mid=" + FloatText(r.Mid) + "\n";
      text += prefix + "_Max=" + FloatText(r.Max) + "\n";
    }
  }
  return text;
}

TTracePresetList LoadTracePresetFile(const std::string& fileName) {
  std::error_code error;
  const auto size = fileName.empty() ? 0 : std::filesystem::file_size(fileName, error);
  // A file that does not exist is normal and gives an empty list with no message.
  if (fileName.empty() || error) return {};
  // The oversized file is not loaded. Blanks one character over the limit stand in for it, so that
  // ReadTracePresets gives its usual size message.
  if (size > kMaxTracePresetText) return ReadTracePresets(std::string(kMaxTracePresetText + 1, ' '));
  std::string text;
  if (!ReadFileBytes(fileName, text)) return {};
  return ReadTracePresets(text);
}

void SaveTracePresetFile(const std::string& fileName, const std::vector<TTracePreset>& presets) {
  std::error_code ignored;  // a folder that cannot be made fails the write below
  std::filesystem::create_directories(std::filesystem::path(fileName).parent_path(), ignored);
  WriteFileAtomic(fileName, TracePresetsText(presets));
}

TTracePresetList LoadAllTracePresets(const std::string& programFile, const std::string& userFile) {
  TTracePresetList all = LoadTracePresetFile(programFile);
  TTracePresetList user = LoadTracePresetFile(userFile);
  for (TTracePreset& p : user.Presets) {
    // Both files number their presets from 0, so Index alone does not identify a preset in the
    // joined list; this flag tells the two sources apart.
    p.UserPreset = true;
    all.Presets.push_back(std::move(p));
  }
  all.Problems.insert(all.Problems.end(), user.Problems.begin(), user.Problems.end());
  // Guarantees callers at least one preset, with default values, even when both files are absent
  // or refused.
  if (all.Presets.empty()) {
    all.Presets.emplace_back();
    all.Presets.back().Index = 0;
  }
  return all;
}

std::string ProgramTracePresetFile() { return GetSysPath(kProgramPresetPathId); }

std::string UserTracePresetFile() {
  const std::string folder = SysPaths().GetBaseFolder(TBaseFolder::bfUserData);
  // With no user folder the name stays empty, which LoadTracePresetFile takes as no presets.
  return folder.empty() ? std::string() : folder + "/Settings/TracePresets.ini";
}

}  // namespace zn
