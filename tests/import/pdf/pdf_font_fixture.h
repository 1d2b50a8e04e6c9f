#pragma once
// Small font programs built in the tests: a CFF program assembled from
// charstrings, subroutines, a charset and an encoding; a Type 1 program
// with its eexec part and charstrings encrypted as fonts ship them.
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "import/model/vector_path.h"

namespace zn::test {

// The charstring operators Type 2 and Type 1 share, with the same codes.
enum : int32_t { kRLineTo = 5, kCallSubr = 10, kReturn = 11, kEndChar = 14, kRMoveTo = 21 };

// A Type 2 / Type 1 charstring number (-1131..1131 in short forms, else
// the 16-bit form of Type 2 or the 32-bit form of Type 1).
inline std::string CsNum(int32_t v, bool type1 = false) {
  if (v >= -107 && v <= 107) return std::string(1, static_cast<char>(v + 139));
  if (v >= 108 && v <= 1131) {
    v -= 108;
    return {static_cast<char>(247 + v / 256), static_cast<char>(v % 256)};
  }
  if (v <= -108 && v >= -1131) {
    v = -v - 108;
    return {static_cast<char>(251 + v / 256), static_cast<char>(v % 256)};
  }
  if (type1)
    return {static_cast<char>(255), static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
  return {static_cast<char>(28), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// Numbers followed by an operator (escape 12 x written as 1200 + x).
inline std::string Cs(std::initializer_list<int32_t> numbers, int32_t op, bool type1 = false) {
  std::string out;
  for (const int32_t n : numbers) out += CsNum(n, type1);
  if (op >= 1200) return out + '\x0C' + static_cast<char>(op - 1200);
  return out + static_cast<char>(op);
}

// The end points of a path's operations, in thousandths of an em.
inline std::vector<std::pair<int, int>> Points(const TVectorPath& path) {
  std::vector<std::pair<int, int>> points;
  for (const auto& op : path.Ops()) {
    if (op.Kind == TVectorPath::TOpKind::Close) continue;
    const TPoint2D& p = op.Kind == TVectorPath::TOpKind::Cubic ? op.P[2] : op.P[0];
    points.emplace_back(static_cast<int>(std::lround(p.X * 1000)), static_cast<int>(std::lround(p.Y * 1000)));
  }
  return points;
}

inline std::string CffIndex(const std::vector<std::string>& items) {
  if (items.empty()) return std::string(2, '\0');
  std::string out = {static_cast<char>(items.size() >> 8), static_cast<char>(items.size()), 2};
  uint32_t offset = 1;
  auto put = [&](uint32_t v) { out += {static_cast<char>(v >> 8), static_cast<char>(v)}; };
  put(offset);
  for (const std::string& item : items) put(offset += static_cast<uint32_t>(item.size()));
  for (const std::string& item : items) out += item;
  return out;
}

// A DICT operand in the fixed five-byte form.
inline std::string DictInt(int32_t v) {
  return {29, static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

struct TCffRecipe {
  std::vector<std::string> CharStrings;  // glyph 0 first
  std::vector<uint16_t> Charset;         // SIDs (CIDs when CidKeyed) of glyphs 1.. (format 0)
  std::vector<std::string> Strings;      // SID 391 on (after "Adobe" and "Identity" when CidKeyed)
  std::vector<std::string> GlobalSubrs;
  std::vector<std::string> Subrs;
  std::string Encoding;  // the table's bytes; empty: the standard encoding
  int32_t DefaultWidthX = 0;
  int32_t NominalWidthX = 0;
  uint8_t Major = 1;
  // A CID-keyed program: the Top DICT begins with ROS (Adobe-Identity-0),
  // one font DICT holds the private dictionary, FDSelect (format 3) gives
  // it to every glyph.
  bool CidKeyed = false;
};

inline std::string BuildCff(const TCffRecipe& recipe) {
  const std::string header = {static_cast<char>(recipe.Major), 0, 4, 1};
  const std::string names = CffIndex({"TestFont"});
  std::string charset(1, '\0');
  for (const uint16_t sid : recipe.Charset) charset += {static_cast<char>(sid >> 8), static_cast<char>(sid)};
  std::string priv = DictInt(recipe.DefaultWidthX) + "\x14" + DictInt(recipe.NominalWidthX) + "\x15";
  const bool subrs = !recipe.Subrs.empty();
  const int32_t privSize = static_cast<int32_t>(priv.size()) + (subrs ? 6 : 0);
  if (subrs) priv += DictInt(privSize) + "\x13";  // Subrs right after the dictionary
  const std::string subrIndex = subrs ? CffIndex(recipe.Subrs) : std::string();
  std::vector<std::string> strings = recipe.Strings;
  if (recipe.CidKeyed) strings.insert(strings.begin(), {"Adobe", "Identity"});
  const auto fontDict = [&](int32_t privateAt) { return DictInt(privSize) + DictInt(privateAt) + "\x12"; };
  // Top DICT: its operands all take five bytes, so its size does not depend
  // on their values.
  const auto topDict = [&](int32_t charsetAt, int32_t encodingAt, int32_t charStringsAt, int32_t privateAt,
                           int32_t fdArrayAt, int32_t fdSelectAt) {
    if (recipe.CidKeyed)
      return DictInt(391) + DictInt(392) + DictInt(0) + "\x0C\x1E" + DictInt(charsetAt) + "\x0F" +
             DictInt(charStringsAt) + "\x11" + DictInt(fdArrayAt) + "\x0C\x24" + DictInt(fdSelectAt) + "\x0C\x25";
    return DictInt(charsetAt) + "\x0F" + DictInt(encodingAt) + "\x10" + DictInt(charStringsAt) + "\x11" +
           fontDict(privateAt);
  };
  const size_t topIndexSize = CffIndex({topDict(0, 0, 0, 0, 0, 0)}).size();
  const std::string stringIndex = CffIndex(strings);
  const std::string gsubrs = CffIndex(recipe.GlobalSubrs);
  const int32_t charsetAt =
      static_cast<int32_t>(header.size() + names.size() + topIndexSize + stringIndex.size() + gsubrs.size());
  const int32_t encodingAt = charsetAt + static_cast<int32_t>(charset.size());
  const int32_t charStringsAt = encodingAt + static_cast<int32_t>(recipe.Encoding.size());
  const std::string charStrings = CffIndex(recipe.CharStrings);
  const int32_t privateAt = charStringsAt + static_cast<int32_t>(charStrings.size());
  const int32_t fdArrayAt = privateAt + static_cast<int32_t>(priv.size() + subrIndex.size());
  const std::string fdArray = CffIndex({fontDict(privateAt)});
  const int32_t fdSelectAt = fdArrayAt + static_cast<int32_t>(fdArray.size());
  const auto glyphs = static_cast<uint16_t>(recipe.CharStrings.size());
  const std::string fdSelect = {3, 0, 1, 0, 0, 0, static_cast<char>(glyphs >> 8), static_cast<char>(glyphs)};
  const std::string top =
      topDict(charsetAt, recipe.Encoding.empty() ? 0 : encodingAt, charStringsAt, privateAt, fdArrayAt, fdSelectAt);
  std::string out = header + names + CffIndex({top}) + stringIndex + gsubrs + charset + recipe.Encoding +
                    charStrings + priv + subrIndex;
  if (recipe.CidKeyed) out += fdArray + fdSelect;
  return out;
}

// An OpenType program whose only tables are Tables (tag, bytes), in order.
inline std::string BuildSfnt(const std::vector<std::pair<std::string, std::string>>& tables,
                             const std::string& version = "OTTO") {
  auto be = [](uint32_t v, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>(v >> (8 * i));
    return out;
  };
  std::string out = version + be(static_cast<uint32_t>(tables.size()), 2) + std::string(6, '\0');
  uint32_t offset = static_cast<uint32_t>(12 + 16 * tables.size());
  std::string data;
  for (const auto& [tag, bytes] : tables) {
    out += tag + be(0, 4) + be(offset + static_cast<uint32_t>(data.size()), 4) + be(static_cast<uint32_t>(bytes.size()), 4);
    data += bytes;
  }
  return out + data;
}

inline void Type1Encrypt(std::string& bytes, uint16_t r) {
  for (char& c : bytes) {
    const uint8_t cipher = static_cast<uint8_t>(static_cast<uint8_t>(c) ^ (r >> 8));
    c = static_cast<char>(cipher);
    r = static_cast<uint16_t>((cipher + r) * 52845u + 22719u);
  }
}

// " n RD <encrypted bytes>" of a plain charstring.
inline std::string T1Binary(const std::string& plain, const std::string& rd = "RD") {
  std::string bytes = std::string(4, '\0') + plain;
  Type1Encrypt(bytes, 4330);
  return std::to_string(bytes.size()) + " " + rd + " " + bytes;
}

struct TType1Recipe {
  std::string Encoding = "/Encoding StandardEncoding def\n";
  std::vector<std::pair<int32_t, std::string>> Subrs;  // slot, plain charstring
  int32_t SubrCount = -1;                              // -1: the number of Subrs
  std::vector<std::pair<std::string, std::string>> Glyphs;
  std::string Rd = "RD";
};

// The program and the length of its clear part ("Length1").
inline std::pair<std::string, int32_t> BuildType1(const TType1Recipe& recipe) {
  const std::string clear = "%!PS-AdobeFont-1.0: TestFont\n/FontName /TestFont def\n" + recipe.Encoding +
                            "currentdict end\ncurrentfile eexec\n";
  std::string priv = "dup /Private 8 dict dup begin\n/Subrs " +
                     std::to_string(recipe.SubrCount >= 0 ? recipe.SubrCount : static_cast<int32_t>(recipe.Subrs.size())) +
                     " array\n";
  for (const auto& [slot, cs] : recipe.Subrs) priv += "dup " + std::to_string(slot) + " " + T1Binary(cs, recipe.Rd) + " NP\n";
  priv += "ND\n2 index /CharStrings " + std::to_string(recipe.Glyphs.size()) + " dict dup begin\n";
  for (const auto& [name, cs] : recipe.Glyphs) priv += "/" + name + " " + T1Binary(cs, recipe.Rd) + " ND\n";
  priv += "end\nend\nmark currentfile closefile\n";
  std::string encrypted = std::string(4, '\0') + priv;
  Type1Encrypt(encrypted, 55665);
  return {clear + encrypted, static_cast<int32_t>(clear.size())};
}

}  // namespace zn::test
