/*
 * Asks fontconfig for the best scalable face of a family and style, and writes the answer to face
 * only after the last check has passed.
 */
#include "text/font_match.h"

#include "platform/fontconfig_pattern.h"

namespace zn {

bool MatchInstalledFace(const std::string& family, int32_t style, TInstalledFace& face) {
  TFcPattern pattern(FcPatternCreate());
  if (!pattern) return false;
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, (style & 1) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, (style & 2) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  // fontconfig expects both substitutions before FcFontMatch: the first applies the configured
  // rules, such as family aliases, and the second fills in properties the pattern leaves open.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  TFcPattern match(FcFontMatch(nullptr, pattern.get(), &result));
  if (!match) return false;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return false;
  FcBool scalable = FcFalse;
  if (FcPatternGetBool(match.get(), FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) return false;
  int index = 0;
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
  FcChar8* found = nullptr;
  FcPatternGetString(match.get(), FC_FAMILY, 0, &found);
  // The strings belong to the match pattern, so they are copied here before it is destroyed on
  // return.
  face.FilePath = reinterpret_cast<const char*>(file);
  face.FaceIndex = index;
  face.Family = found ? reinterpret_cast<const char*>(found) : family;
  return true;
}

}  // namespace zn
