/*
 * Gives the two record types their field tables and their tests of validity. Each constructor
 * hands its table to TTabRecord, whose ParseFields turns a line into typed values by position and
 * fills gaps with defaults. Parse then tests only the few fields a record cannot do without, so
 * odd values elsewhere do not make it invalid.
 */
#include "output/cutting/plotter_info.h"

#include <array>

namespace zn {
namespace {

using K = TTabFieldKind;

// A row's position is the field index, so inserting a row shifts the meaning of those after it.
// The default of -1 makes an empty or unreadable plotter id fail the test in Parse; with the usual
// 0 it would pass as plotter 0.
constexpr std::array<TTabFieldLayout, TPlotterInfo::kFieldCount> kInfoFields = {{
    {K::fkInteger, -1},  // 0 plotter id
    {K::fkString},       // 1
    {K::fkString},       // 2
    {K::fkFloat},        // 3 media width, mm
    {K::fkFloat},        // 4 media length, mm
    {K::fkInteger},      // 5
    {K::fkString},       // 6
    {K::fkString},       // 7
    {K::fkInteger},      // 8
    {K::fkIntTriple},    // 9
    {K::fkIntTriple},    // 10
    {K::fkIntTriple},    // 11
    {K::fkInteger},      // 12
    {K::fkInteger},      // 13
    {K::fkString},       // 14
    {K::fkString},       // 15
    {K::fkString},       // 16
}};

constexpr std::array<TTabFieldLayout, TPlotterSettings::kFieldCount> kSettingsFields = {{
    {K::fkString},        // 0 (required)
    {K::fkString},        // 1
    {K::fkString},        // 2
    {K::fkString},        // 3 (required)
    {K::fkFloat},         // 4
    {K::fkInteger},       // 5
    {K::fkInteger},       // 6
    {K::fkInteger},       // 7
    {K::fkInteger},       // 8
    {K::fkFloat},         // 9
    {K::fkFloat},         // 10
    {K::fkFloat, 0.001f}, // 11
    {K::fkFloat},         // 12
    {K::fkFloat},         // 13
    {K::fkFloat},         // 14
    {K::fkSwitch},        // 15
    {K::fkFloat},         // 16
    {K::fkBoolean},       // 17
    {K::fkBoolean},       // 18
    {K::fkBoolean},       // 19
    {K::fkInteger},       // 20
    {K::fkBoolean},       // 21
    {K::fkBoolean},       // 22
}};

}  // namespace

TPlotterInfo::TPlotterInfo() : TTabRecord(kInfoFields) {}

// The old fields are replaced even when the result is false.
bool TPlotterInfo::Parse(std::string_view line) {
  ParseFields(line);
  return PlotterID() >= 0 && !Text(1).empty() && !Text(2).empty();
}

TPlotterSettings::TPlotterSettings() : TTabRecord(kSettingsFields) {}

bool TPlotterSettings::Parse(std::string_view line) {
  ParseFields(line);
  return !Text(0).empty() && !Text(3).empty();
}

}  // namespace zn
