/*
 * Packs and unpacks the texts that carry a colour's name, code and origin. The Make functions
 * replace separator characters inside the parts before joining, which is what lets the Split
 * functions cut at each separator without any escape rule. The replacement is one-way: splitting
 * returns "!" or ",", not the original character. Both splits run through SplitParts, and the
 * display name and code are derived from them.
 */
#include "resources/colour/colour_name_paths.h"

#include "resources/colour/colour_item.h"

namespace zn {
namespace {

// The parts of Text between Separator characters, at most Count of them;
// text after the last kept separator is dropped.
void SplitParts(const std::u16string& text, char16_t separator, std::u16string* parts[], size_t count) {
  size_t start = 0;
  for (size_t i = 0; i < count; ++i) {
    // A start equal to the size is still valid and gives an empty last part, as for "Red|"; only a
    // start beyond the size means that the text has run out.
    const size_t end = start > text.size() ? std::u16string::npos : text.find(separator, start);
    *parts[i] = start > text.size() ? std::u16string() : text.substr(start, end - start);
    // For "Red" no separator is found, so start becomes 4, past the size of 3, and the remaining
    // parts come out empty.
    start = end == std::u16string::npos ? text.size() + 1 : end + 1;
  }
}

}  // namespace

bool ReplaceChar(std::u16string& s, char16_t oldChar, char16_t newChar) {
  bool replaced = false;
  for (char16_t& c : s)
    if (c == oldChar) {
      c = newChar;
      replaced = true;
    }
  return replaced;
}

// The parts are taken by value, so the replacements do not reach the caller's strings. A "\" is
// left alone here because the origin uses it between vendor and palette name.
void MakePalettePath(std::u16string name, std::u16string code, std::u16string origin, std::u16string& path) {
  ReplaceChar(name, u'|', u'!');
  ReplaceChar(code, u'|', u'!');
  ReplaceChar(origin, u'|', u'!');
  path = name + u'|' + code + u'|' + origin;
}

bool SplitPalettePath(const std::u16string& path, std::u16string& name, std::u16string& code, std::u16string& origin) {
  std::u16string* parts[] = {&name, &code, &origin};
  // Path must not be the same string as an output, since the first part is written while the rest
  // is still to be read.
  SplitParts(path, u'|', parts, 3);
  return !name.empty();
}

void MakeVendorPath(std::u16string vendor, std::u16string paletteName, std::u16string& path) {
  for (std::u16string* part : {&vendor, &paletteName}) {
    ReplaceChar(*part, u'|', u'!');
    ReplaceChar(*part, u'\\', u',');
  }
  path = vendor + u'\\' + paletteName;
}

bool SplitVendorPath(const std::u16string& path, std::u16string& vendor, std::u16string& paletteName) {
  std::u16string head;
  // Cutting at "|" first keeps later parts of a longer path out of the palette name: "V\P|x" gives
  // "V" and "P".
  GetPathHead(path, head);
  std::u16string* parts[] = {&vendor, &paletteName};
  SplitParts(head, u'\\', parts, 2);
  return !paletteName.empty();
}

void ColorDisplayName(const TuniColorObj& item, std::u16string& text) {
  if (item.Name.empty()) {
    text.clear();
    return;
  }
  std::u16string name, code, origin;
  SplitPalettePath(item.Name, name, code, origin);
  if (code == name) code.clear();
  text = code.empty() ? name : code + u" - " + name;
}

void GetPathCode(const std::u16string& path, std::u16string& code) {
  std::u16string name, origin;
  if (!SplitPalettePath(path, name, code, origin)) code.clear();
}

// Without a "|" find returns npos, and substr then takes the whole text.
void GetPathHead(const std::u16string& path, std::u16string& head) { head = path.substr(0, path.find(u'|')); }

}  // namespace zn
