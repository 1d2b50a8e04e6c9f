#pragma once
// A colour's name in a palette packs up to three parts joined by "|": the
// colour's name, its code and its origin, which is the vendor and palette
// name of the palette where the colour was defined, joined by "\" (empty
// while the colour sits in that palette). Inside a part "|" is written "!",
// and inside a vendor or palette name "\" is written ",".
#include <string>

namespace zn {

class TuniColorObj;

// Replaces every OldChar by NewChar; true when anything was replaced.
bool ReplaceChar(std::u16string& s, char16_t oldChar, char16_t newChar);
// Name + "|" + Code + "|" + Origin, each with "|" written "!".
void MakePalettePath(std::u16string name, std::u16string code, std::u16string origin, std::u16string& path);
// The parts before the first, between the first and second, and after the
// second "|" (text after a third "|" is dropped). True when Name is not empty.
bool SplitPalettePath(const std::u16string& path, std::u16string& name, std::u16string& code, std::u16string& origin);
// Vendor + "\" + PaletteName, each with "|" written "!" and "\" written ",".
void MakeVendorPath(std::u16string vendor, std::u16string paletteName, std::u16string& path);
// Of Path up to its first "|": the part before the first "\" and the part
// between the first and the second "\". True when PaletteName is not empty.
bool SplitVendorPath(const std::u16string& path, std::u16string& vendor, std::u16string& paletteName);
// What the user sees of a colour's name: "R-12 - Red" for "Red|R-12|...",
// just the name when the code is empty or equals the name.
void ColorDisplayName(const TuniColorObj& item, std::u16string& text);
// The code part of a name path; empty when the path has no name.
void GetPathCode(const std::u16string& path, std::u16string& code);
// Path up to (not including) its first "|", or all of it.
void GetPathHead(const std::u16string& path, std::u16string& head);

}  // namespace zn
