/*
 * Turns an emulation into Key=value lines and back. Tables tie keys to members, and reading,
 * writing and the template check run through them, so a new text, switch or factor needs its
 * member and a table row; EN and the macros are handled apart. ParsePlotterEmulation ends with
 * IsValid, while FindBadTemplate is a separate check.
 */
#include "output/cutting/plotter_emulation.h"

#include <array>

#include "foundation/text/property_text.h"
#include "output/cutting/command_template.h"
#include "output/cutting/plotter_text.h"

namespace zn {
namespace {

using E = TPlotterEmulation;

struct TTextKey {
  const char* Key;
  std::string E::*Field;
  // How many numbers the command takes (see FindBadTemplate).
  int32_t Values;
};

// In the order the fields are declared and written.
constexpr std::array<TTextKey, 15> kTextKeys = {{
    {"SC", &E::SC, 1},
    {"LC", &E::LC, 2},
    {"PC", &E::PC, 2},
    {"PU", &E::PU, 0},
    {"PD", &E::PD, 0},
    {"FC", &E::FC, 1},
    {"PM", &E::PM, 0},
    {"CM", &E::CM, 0},
    {"MC", &E::MC, 2},
    {"UC", &E::UC, 1},
    {"FD", &E::FD, 1},
    {"LE", &E::LE, 0},
    {"HE", &E::HE, 0},
    {"FO", &E::FO, 0},
    {"PG", &E::PG, 0},
}};

struct TSwitchKey {
  const char* Key;
  bool E::*Field;
};
constexpr std::array<TSwitchKey, 3> kSwitchKeys = {{{"PR", &E::PR}, {"LR", &E::LR}, {"MR", &E::MR}}};

struct TFactorKey {
  const char* Key;
  float E::*Field;
};
constexpr std::array<TFactorKey, 3> kFactorKeys = {{{"FU", &E::FU}, {"XU", &E::XU}, {"YU", &E::YU}}};

// Sets the field of Key from Value; unknown keys are ignored.
void SetKey(E& e, std::string_view key, std::string_view value) {
  if (key == "EN") {
    e.EN = value;
    return;
  }
  for (const TTextKey& k : kTextKeys)
    if (key == k.Key) {
      e.*k.Field = value;
      return;
    }
  for (const TSwitchKey& k : kSwitchKeys)
    if (key == k.Key) {
      // Any nonzero integer counts as on; text that is no integer counts as off.
      e.*k.Field = TryStrToInt(value).value_or(0) != 0;
      return;
    }
  for (const TFactorKey& k : kFactorKeys)
    if (key == k.Key) {
      // An unreadable factor becomes 0, which for XU and YU makes IsValid fail.
      e.*k.Field = ReadFiniteFloat(value).value_or(0);
      return;
    }
}

// A line break inside a value would be read back as a separate line, so each CR or LF becomes a
// space.
std::string OneLine(std::string_view value) {
  std::string text(value);
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

}  // namespace

// Any other name returns false and leaves the object as it was.
bool TPlotterEmulation::LoadDefaults(std::string_view name) {
  if (name != kBuiltInEmulationName) return false;
  *this = TPlotterEmulation();
  BuiltIn = true;
  EN = kBuiltInEmulationName;
  FU = 1.0f;
  XU = 40.0f;
  YU = 40.0f;
  SC = "VS%.0f;";
  LC = ";PD%.0f,%.0f";
  PC = ",%.0f,%.0f";
  PU = "PU;";
  PD = "PD;";
  FC = "FS%.0f;";
  PM = "!ST0;";
  CM = "!ST1;";
  MC = "PU;PA%.0f,%.0f";
  FD = "!PG%.2f;";
  LE = ";";
  HE = "IN;(TOOL)(FORCE)(SPEED)(UPSPEED)PU;PA0,0;";
  FO = "PU;(FEED)";
  PG = "!PG;";
  return true;
}

// Fields without a line keep their value and macros are appended, so start from a fresh object. Of
// a repeated key the last line counts.
bool TPlotterEmulation::ParsePlotterEmulation(const std::vector<std::string>& lines) {
  BuiltIn = false;
  bool inMacros = false;
  for (const std::string& line : lines) {
    if (line == kEndMacrosLine) {
      inMacros = false;
    } else if (line == kBeginMacrosLine) {
      inMacros = true;
    } else if (inMacros) {
      if (line.find('=') != std::string::npos) Macros.push_back(line);
    } else {
      // Only the first = splits, so HE=A=B gives HE the value A=B.
      const size_t equals = line.find('=');
      if (equals == std::string::npos || equals == 0) continue;
      SetKey(*this, std::string_view(line).substr(0, equals), std::string_view(line).substr(equals + 1));
    }
  }
  return IsValid();
}

bool TPlotterEmulation::IsValid() const {
  return !EN.empty() && XU != 0 && YU != 0 && !MC.empty() && !LC.empty() && !PC.empty();
}

// Writes a form that ParsePlotterEmulation reads; BuiltIn is left out, as are the lines that mark
// the block in a file.
std::vector<std::string> TPlotterEmulation::FormatLines() const {
  std::vector<std::string> lines;
  lines.push_back("EN=" + OneLine(EN));
  for (const TSwitchKey& k : kSwitchKeys) lines.push_back(std::string(k.Key) + "=" + (this->*k.Field ? "1" : "0"));
  for (const TFactorKey& k : kFactorKeys) lines.push_back(std::string(k.Key) + "=" + FloatText(this->*k.Field));
  for (const TTextKey& k : kTextKeys) lines.push_back(std::string(k.Key) + "=" + OneLine(this->*k.Field));
  lines.push_back(kBeginMacrosLine);
  for (const std::string& macro : Macros) lines.push_back(OneLine(macro));
  lines.push_back(kEndMacrosLine);
  return lines;
}

// Returns the first key, in table order, whose text cannot be counted or holds more values than
// its row allows; fewer are accepted, and an empty result means all passed.
std::string TPlotterEmulation::FindBadTemplate() const {
  for (const TTextKey& k : kTextKeys) {
    const std::optional<int32_t> count = CountTemplateValues(this->*k.Field);
    if (!count || *count > k.Values) return k.Key;
  }
  return {};
}

}  // namespace zn
