/*
 * Asks fontconfig for installed outline fonts and reads family names or styles from the patterns
 * it returns. Both queries build a pattern and hand it to one shared helper, which runs the
 * search. The family list is then sorted and freed of repeats, while the face query folds weight
 * and slant into a bit mask. Fontconfig objects sit in owning pointers, so early returns release
 * them.
 */
#include "platform/font_families.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

#include <cctype>

#include "platform/fontconfig_pattern.h"

namespace zn {
namespace {

struct TObjectSetDeleter {
  void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct TFontSetDeleter {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

// The installed outline fonts matching Pattern, with the given properties.
std::unique_ptr<FcFontSet, TFontSetDeleter> ListOutlineFonts(FcPattern* pattern, const char* property,
                                                            const char* property2 = nullptr) {
  // The caller's pattern is changed here: FC_OUTLINE is added, so bitmap fonts drop out. A null
  // result becomes an empty answer in both callers.
  if (!FcInit()) return nullptr;
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  // The variadic list ends at the first null pointer, so a null property2 simply ends it early.
  std::unique_ptr<FcObjectSet, TObjectSetDeleter> objects(
      FcObjectSetBuild(property, property2, static_cast<char*>(nullptr)));
  if (!objects) return nullptr;
  return std::unique_ptr<FcFontSet, TFontSetDeleter>(FcFontList(nullptr, pattern, objects.get()));
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) < std::tolower(y);
  });
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  return !LessIgnoringCase(a, b) && !LessIgnoringCase(b, a);
}

}  // namespace

std::vector<std::string> ListFontFamilies() {
  std::vector<std::string> names;
  TFcPattern pattern(FcPatternCreate());
  if (!pattern) return names;
  const auto fonts = ListOutlineFonts(pattern.get(), FC_FAMILY);
  if (!fonts) return names;
  for (int i = 0; i < fonts->nfont; ++i) {
    FcChar8* family = nullptr;
    // The first family name is the face's own; later ones are aliases.
    if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch || !family) continue;
    std::string name(reinterpret_cast<const char*>(family));
    if (name.empty() || name.front() == '@') continue;
    names.push_back(std::move(name));
  }
  SortFamilyNames(names);
  return names;
}

void SortFamilyNames(std::vector<std::string>& names) {
  // Stable, so among names differing only in case the first listed stays in front, and std::unique
  // keeps that one.
  std::stable_sort(names.begin(), names.end(), LessIgnoringCase);
  names.erase(std::unique(names.begin(), names.end(), EqualIgnoringCase), names.end());
}

int32_t AvailableFaceMask(const std::string& family) {
  TFcPattern pattern(FcPatternCreate());
  if (!pattern) return 0;
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  const auto fonts = ListOutlineFonts(pattern.get(), FC_WEIGHT, FC_SLANT);
  if (!fonts) return 0;
  int32_t mask = 0;
  for (int i = 0; i < fonts->nfont; ++i) {
    // FcPatternGetInteger leaves these untouched when it finds no integer, so such a face counts
    // as regular and upright.
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(fonts->fonts[i], FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(fonts->fonts[i], FC_SLANT, 0, &slant);
    const bool bold = FcWeightToOpenType(weight) > 500;
    const bool italic = slant != FC_SLANT_ROMAN;
    // A face of OpenType weight 700 with an italic or oblique slant sets 1 << 3, which is 8.
    mask |= 1 << ((italic ? 2 : 0) + (bold ? 1 : 0));
  }
  return mask;
}

}  // namespace zn
