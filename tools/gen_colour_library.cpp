// Generates data/_ColLib.dat, the default colour library,
// through the library writer of the program:
//
//   cmake --build build --target zn_gen_colour_library
//   build/tools/zn_gen_colour_library data/_ColLib.dat
//
// Three palettes: the default colours (white, black and greys), a range of
// common sign-vinyl colours and the process inks. Vinyl colours are sRGB
// values chosen for this program; their names describe the colour, they
// name no maker's product. Each colour's name is "Name|Code|": the origin
// part stays empty since every colour sits in the palette that defines it.
#include <cstdio>
#include <exception>
#include <string>

#include "foundation/text/utf_text.h"
#include "resources/colour/colour_converter.h"
#include "resources/colour/colour_library.h"
#include "resources/colour/colour_name_paths.h"

namespace {

using namespace zn;
using TC = TStandardColorConverter;

struct TVinylColour {
  const char* name;
  uint32_t rgb;
};

// Code "V-" plus the position, so a sign maker can quote it.
constexpr TVinylColour kVinyl[] = {
    {"White", 0xF4F4F2},          {"Cream", 0xF2E6C8},         {"Ivory", 0xE8DCB5},
    {"Lemon Yellow", 0xF7E21B},   {"Signal Yellow", 0xF2C40F}, {"Golden Yellow", 0xF0A818},
    {"Sunflower", 0xF5B700},      {"Maize", 0xF0C05A},         {"Light Orange", 0xF59A23},
    {"Orange", 0xEE7203},         {"Deep Orange", 0xE2561B},   {"Pastel Orange", 0xF4A97A},
    {"Coral", 0xEE6A5A},          {"Signal Red", 0xC1121C},    {"Tomato Red", 0xD7261E},
    {"Cardinal Red", 0xA6192E},   {"Burgundy", 0x6D1A2A},      {"Wine Red", 0x5E1224},
    {"Raspberry", 0xB5134F},      {"Pink", 0xE38CB0},          {"Pastel Pink", 0xF2C4D3},
    {"Magenta", 0xC2007A},        {"Violet", 0x6E3587},        {"Lavender", 0xA08CC4},
    {"Purple", 0x4E2A6E},         {"Navy Blue", 0x1C2A4D},     {"Royal Blue", 0x1F3F9A},
    {"Traffic Blue", 0x0E5A9B},   {"Gentian Blue", 0x1B4C8C},  {"Sky Blue", 0x4A9AD6},
    {"Light Blue", 0x87BFE6},     {"Ice Blue", 0xC3DFF0},      {"Azure", 0x0077BE},
    {"Turquoise Blue", 0x008EA8}, {"Turquoise", 0x3FB8AF},     {"Aqua", 0x6CCFD0},
    {"Teal", 0x00706E},           {"Mint Green", 0x8FD3A8},    {"Lime Green", 0x8DC63F},
    {"Yellow Green", 0xB3CF3B},   {"Grass Green", 0x3E8E2E},   {"Traffic Green", 0x00833E},
    {"Signal Green", 0x2E7D46},   {"Emerald Green", 0x00704A}, {"Fir Green", 0x1F3D2C},
    {"Olive Green", 0x5B5B2E},    {"Khaki", 0xA39A6B},         {"Beige", 0xD2BC94},
    {"Sand", 0xC7AD7D},           {"Light Brown", 0x9C6B3F},   {"Nut Brown", 0x6B4226},
    {"Chocolate Brown", 0x4A2C21},{"Light Grey", 0xC9CBCC},    {"Silver Grey", 0xA2A6A8},
    {"Middle Grey", 0x85898C},    {"Traffic Grey", 0x6C7073},  {"Dark Grey", 0x4B4F52},
    {"Anthracite", 0x363A3D},     {"Graphite Black", 0x25282A},{"Black", 0x111111},
};

TRef<TUniColorPalette> NewPalette(int32_t group, const char16_t* vendor, const char16_t* name) {
  auto palette = MakeRef<TUniColorPalette>();
  palette->Header.Group = group;
  palette->Vendor = vendor;
  palette->PaletteName = name;
  return palette;
}

void AddNamed(TUniColorPalette& palette, const TUniColorRec& color, const std::string& name, const std::string& code) {
  std::u16string path;
  MakePalettePath(Utf8ToUtf16(name), Utf8ToUtf16(code), u"", path);
  palette.AddColor(MakeRef<TuniColorObj>(color, path).get());
}

TRef<TUniColorPalette> DefaultColours() {
  auto palette = NewPalette(kGroupDefault, u"", u"Default Colors");
  TUniColorRec c;
  TC::MakeGrayColor(c, 1);
  AddNamed(*palette, c, "White", "");
  TC::MakeGrayColor(c, 0);
  AddNamed(*palette, c, "Black", "");
  // Greys by their ink coverage, as sign makers name them.
  for (int coverage = 10; coverage <= 90; coverage += 10) {
    TC::MakeGrayColor(c, 1 - coverage / 100.0f);
    AddNamed(*palette, c, "Grey " + std::to_string(coverage) + "%", "");
  }
  return palette;
}

TRef<TUniColorPalette> VinylColours() {
  auto palette = NewPalette(kGroupVinyl, u"Sign Vinyl", u"Standard Gloss");
  int number = 1;
  for (const TVinylColour& v : kVinyl) {
    TUniColorRec c;
    TC::MakeRGBColor(c, ((v.rgb >> 16) & 255) / 255.0f, ((v.rgb >> 8) & 255) / 255.0f, (v.rgb & 255) / 255.0f);
    char code[16];
    std::snprintf(code, sizeof code, "V-%03d", number++);
    AddNamed(*palette, c, v.name, code);
  }
  return palette;
}

TRef<TUniColorPalette> ProcessInks() {
  struct TInk {
    const char* name;
    const char* code;
    float c, m, y, k;
  };
  constexpr TInk kInks[] = {
      {"Cyan", "C", 1, 0, 0, 0},          {"Magenta", "M", 0, 1, 0, 0},      {"Yellow", "Y", 0, 0, 1, 0},
      {"Black", "K", 0, 0, 0, 1},         {"Red", "MY", 0, 1, 1, 0},         {"Green", "CY", 1, 0, 1, 0},
      {"Blue", "CM", 1, 1, 0, 0},         {"Rich Black", "CMYK", 0.6f, 0.4f, 0.4f, 1},
      {"Cyan 50%", "C50", 0.5f, 0, 0, 0}, {"Magenta 50%", "M50", 0, 0.5f, 0, 0},
      {"Yellow 50%", "Y50", 0, 0, 0.5f, 0}, {"Black 50%", "K50", 0, 0, 0, 0.5f},
  };
  auto palette = NewPalette(kGroupInk, u"Process", u"Process Inks");
  for (const TInk& ink : kInks) {
    TUniColorRec c;
    TC::MakeCMYKColor(c, ink.c, ink.m, ink.y, ink.k);
    AddNamed(*palette, c, ink.name, ink.code);
  }
  return palette;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <library file>\n", argv[0]);
    return 2;
  }
  try {
    auto lib = MakeRef<TColorLib>();
    for (const auto& palette : {DefaultColours(), VinylColours(), ProcessInks()}) lib->AddPalette(palette.get());
    lib->SortPalettes();
    lib->NumberPalettes();
    lib->SaveToFile(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
