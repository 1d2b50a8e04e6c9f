/*
 * Turns a fill reference into a display colour or a name. The top four bits of the reference pick
 * the case, and the low bits hold the colour value, system code or resource number. FillRefToColor
 * and FillRefToName each switch on those bits; LinkFillRefToColor and ActiveFillRefToColor only
 * find the colour server and pass on to FillRefToColor. Built-in and system colours come from
 * constant tables here, document colours from the server.
 */
#include "document/fill_ref_names.h"

#include "document/link_document.h"
#include "geometry/fill/fill_kinds.h"
#include "resources/colour/local_colour_server.h"

namespace zn {
namespace {

// OR-ed onto a 24-bit value to force alpha $FF, which sets a real colour apart from the $FE
// placeholders.
constexpr uint32_t kOpaque = 0xFF000000;
constexpr int32_t kRgbMask = 0xFFFFFF;

// The top four bits of a reference.
uint32_t TopBits(int32_t ref) { return static_cast<uint32_t>(ref) >> 28; }
// Drops the kind bits that TopBits reads, leaving the number shown in the name.
int32_t LowBits(int32_t ref) { return ref & kFillIndexMask; }

// A non-zero HatchStyle means the two hatch colours paint, so BrushColor stays 0;
// kRegistrationLook is the reverse, with style 0 and only BrushColor in use.
const TSystemColorLook kContourCutLook{"(Contour Cut Color)", 0xFF0080FF, kHatchDiagonalCross, 0x00FFFFFF, 0x800080FF, 0};
const TSystemColorLook kRegistrationLook{"(Registration Color)", 0xFF808080, 0, 0, 0, 0xFF808080};
const TSystemColorLook kUnderBaseLook{"(Under base Color)", 0xFFF0F0F0, kHatchPercent50, 0x00FFFFFF, 0x80C0C0C0, 0};
const TSystemColorLook kUnknownSystemLook{"", kResourceColorPlaceholder, 0, 0, 0, 0xFFC0C0C0};

}  // namespace

// Entries 36 to 39 share the value of "Black" and are never found by value.
const std::array<TBuiltInColor, kBuiltInColorCount> kBuiltInColors = {{
    {0x000001, "No Fill"},        {0x000002, "Registration Color"}, {0x000003, "Contour Cut Color"},
    {0x000004, "Under Base Color"}, {0x000000, "Black"},            {0x191919, "90% Black"},
    {0x333333, "80% Black"},      {0x4C4C4C, "70% Black"},          {0x666666, "60% Black"},
    {0x7F7F7F, "50% Black"},      {0x999999, "40% Black"},          {0xB2B2B2, "30% Black"},
    {0xCCCCCC, "20% Black"},      {0xE5E5E5, "10% Black"},          {0xFFFFFF, "White"},
    {0xFF007F, "Fuscia"},         {0xFF0000, "Red"},                {0x7F0000, "Maroon"},
    {0xFF7F7F, "Salmon Pink"},    {0xFF7F00, "Rust Orange"},        {0x7F7FFF, "Gray Blue"},
    {0xFFFF7F, "Manilla Yellow"}, {0xFFFF00, "Yellow"},             {0x7F7F00, "Olive"},
    {0x7FFF7F, "Pale Green"},     {0x007F7F, "Teal"},               {0x00FF00, "Green"},
    {0x007F00, "Medium Green"},   {0x00FFFF, "Cyan"},               {0x7F00FF, "Light Violet"},
    {0x007FFF, "Sky Blue"},       {0x0000FF, "Blue"},               {0x00007F, "Dark Blue"},
    {0xFF7FFF, "Pale Pink"},      {0xFF00FF, "Magenta"},            {0x7F007F, "Purple"},
    {0x000000, "Hue Left"},       {0x000000, "Hue Right"},          {0x000000, "Lighten"},
    {0x000000, "Darken"},
}};

const TSystemColorLook& SystemColorLook(int32_t code) {
  switch (code) {
    case kContourCutColor:
      return kContourCutLook;
    case kRegistrationColor:
      return kRegistrationLook;
    case kUnderBaseColor:
      return kUnderBaseLook;
    default:
      return kUnknownSystemLook;
  }
}

// A look that carries its own name wins; otherwise the name is built from the code in decimal.
std::string SystemColorName(int32_t code) {
  const TSystemColorLook& look = SystemColorLook(code);
  if (!look.Name.empty()) return std::string(look.Name);
  return "*System: " + std::to_string(code) + ")";
}

// Linear search that ignores the top eight bits, so the kind bits need not be removed first.
// $10FF0000 is looked up as $FF0000 and gives 16, "Red".
int32_t BuiltInColorIndex(int32_t ref) {
  const int32_t value = ref & kRgbMask;
  for (int32_t i = 0; i < kBuiltInColorCount; ++i)
    if (kBuiltInColors[static_cast<size_t>(i)].Value == value) return i;
  return -1;
}

std::string ColorToRgbText(uint32_t color) {
  return std::to_string((color >> 16) & 0xFF) + "," + std::to_string((color >> 8) & 0xFF) + "," +
         std::to_string(color & 0xFF);
}

bool FillRefToColor(const TLocalUniColorServer* server, int32_t ref, uint32_t& color) {
  color = kNoColorPlaceholder;
  // A negative reference has top bits 8 to F, so those kinds never reach the switch below.
  if (ref < 0 || !server) return false;
  switch (TopBits(ref)) {
    case 0x0:
      // Asks whether the entry exists before reading its value, so that a missing colour gets its
      // own placeholder.
      if (!server->GetColor(ref)) {
        color = kMissingColorPlaceholder;
        return false;
      }
      color = server->GetColor32(ref) | kOpaque;
      return true;
    case 0x1:
      // $10FF8000 becomes $FFFF8000: the kind bits go and full alpha comes in.
      color = static_cast<uint32_t>(ref & kRgbMask) | kOpaque;
      return true;
    case 0x2:
      color = SystemColorLook(ref & kRgbMask).DisplayColor;
      return true;
    case 0x4:
    case 0x6:
    case 0x7:
      color = kResourceColorPlaceholder;
      return false;
    default:
      return false;
  }
}

bool LinkFillRefToColor(IznLinkObj* link, int32_t ref, uint32_t& color) {
  color = kNoColorPlaceholder;
  if (ref == -1) return false;
  // The temporary reference lives until the call has returned, so the raw server pointer stays
  // valid throughout.
  return FillRefToColor(GetLinkColorServer(link).get(), ref, color);
}

bool ActiveFillRefToColor(int32_t ref, uint32_t& color) {
  const TRef<TLocalUniColorServer> server = GetActiveColorServer();
  return server && FillRefToColor(server.get(), ref, color);
}

bool FillRefToName(const TLocalUniColorServer* server, int32_t ref, std::string& name) {
  name.clear();
  if (!server) return false;
  // Unlike FillRefToColor, negative references are welcome here: the kinds 8, C and D have fixed
  // names.
  switch (TopBits(ref)) {
    case 0x8:
      name = "Clear";
      break;
    case 0xC:
      name = "Mask";
      break;
    case 0xD:
      name = "Default";
      break;
    case 0x0:
      name = server->GetColorName(ref);
      break;
    case 0x1: {
      // A value in the table gets its name, any other its components: $10123456 gives
      // "(18,52,86)".
      const int32_t index = BuiltInColorIndex(ref);
      name = index >= 0 ? std::string(kBuiltInColors[static_cast<size_t>(index)].Name)
                        : "(" + ColorToRgbText(static_cast<uint32_t>(LowBits(ref))) + ")";
      break;
    }
    case 0x2:
      name = SystemColorName(ref & kRgbMask);
      break;
    case 0x4:
      name = "Graident " + std::to_string(LowBits(ref));
      break;
    case 0x6:
      name = "Texture  " + std::to_string(LowBits(ref));
      break;
    case 0x7:
      name = "Logo " + std::to_string(LowBits(ref));
      break;
    // Kinds without a name, among them -1 with top bits F, keep the cleared name and still answer
    // true.
    default:
      break;
  }
  return true;
}

}  // namespace zn
