#pragma once
// The installed font families, as fontconfig knows them.
#include <cstdint>
#include <string>
#include <vector>

namespace zn {

// Families of installed outline fonts, sorted case-insensitively, without
// vertical-writing aliases (names starting "@") and without names that
// repeat their neighbour but for case.
std::vector<std::string> ListFontFamilies();

// Sorts Names case-insensitively (ASCII) and drops every name that repeats
// its neighbour but for case, keeping the first.
void SortFamilyNames(std::vector<std::string>& names);

// The faces Family offers: bit (italic ? 2 : 0) + (weight above 500 ? 1 : 0)
// of the mask is set for each (1 regular, 2 bold, 4 italic, 8 bold italic);
// 0 for an unknown family.
int32_t AvailableFaceMask(const std::string& family);

}  // namespace zn
