/*
 * Turns an ID, a category and an element into one numeric key and asks the installed dictionary
 * for its text. The category functions build the key and pass it to GetTranslatedText without a
 * fallback, so an unknown key or an absent dictionary reaches them as an empty text.
 * GetCommandText relies on that emptiness to move on from control or tool to property. The
 * dictionary is one reference shared by the whole program and is not locked here.
 */
#include "foundation/text/translator_interface.h"

#include <span>

#include "foundation/assertion.h"

namespace zn {
namespace {

// Built on first use, so static objects elsewhere can reach it whatever order their initialisers
// run in.
TRef<ITranslator>& InstalledTranslator() {
  static TRef<ITranslator> translator;
  return translator;
}

int32_t CategoryBase(TTextCatagory category) {
  switch (category) {
    case tcTool:
      return 10000000;
    case tcControl:
      return 20000000;
    case tcVirtualCmd:
      return 30000000;
    case tcProperty:
      return 40000000;
    case tcAction:
      return 50000000;
    default:
      AssertionFailure("Unknown Text Catagory", __FILE__, __LINE__);
  }
}

bool HasTextKeys(TTextCatagory category) { return category >= tcTool && category <= tcAction; }

// Action IDs keep their texts apart from the other properties.
TTextCatagory PropertyTextCategory(int32_t propID) { return IsActionTextID(propID) ? tcAction : tcProperty; }

}  // namespace

ITranslator* Translator() { return InstalledTranslator().get(); }

TRef<ITranslator> SetTranslator(TRef<ITranslator> translator) {
  // The swap leaves the previous dictionary in the parameter, so its reference passes to the
  // caller instead of being dropped here.
  std::swap(InstalledTranslator(), translator);
  return translator;
}

std::string GetTranslatedText(int32_t key, bool withFallback) {
  ITranslator* translator = Translator();
  if (!translator) return {};
  return translator->Lookup(key, withFallback ? "?:" + std::to_string(key) : std::string());
}

int32_t MakeTextKey(int32_t id, TTextCatagory category, int32_t element) {
  if (id <= 0) return -1;
  ZN_ASSERT_MSG(id <= kMaxTextID, "ID must be <= 999,999 = " + std::to_string(id));
  ZN_ASSERT_MSG(element >= kFirstTextElement && element <= kLastTextElement, "Unknown TextElement ");
  // ID 42, element 3 in tcProperty gives 40000000 + 420 + 2 = 40000422. The largest offset,
  // 9999996, stays below the 10000000 between bases, so categories cannot overlap.
  return CategoryBase(category) + id * 10 + (element - 1);
}

std::string GetCategoryText(int32_t id, TTextCatagory category, int32_t element) {
  ZN_ASSERT(HasTextKeys(category));
  if (id <= 0) return {};
  return GetTranslatedText(MakeTextKey(id, category, element), false);
}

std::string GetCategoryTextPair(int32_t id, TTextCatagory category) {
  return JoinTextWithBar(GetCategoryText(id, category, kHintTitleElement),
                         GetCategoryText(id, category, kHintBodyElement));
}

bool IsActionTextID(int32_t id) { return id >= kFirstActionTextID && id <= kMaxTextID; }

std::string TextOrDefault(std::string s, std::string defaultText) {
  return s.empty() ? std::move(defaultText) : std::move(s);
}

std::string JoinTextWithBar(const std::string& a, const std::string& b) {
  if (b.empty()) return a;
  if (a.empty()) return b;
  return a + "|" + b;
}

std::string GetCommandText(int32_t toolID, int32_t controlID, int32_t propID, bool pair) {
  auto hint = [pair](int32_t id, TTextCatagory category) {
    return pair ? GetCategoryTextPair(id, category) : GetCategoryText(id, category, kHintTitleElement);
  };
  std::string text;
  // A positive controlID rules out the tool even when the control has no text; the search then
  // goes straight to the property.
  if (controlID > 0)
    text = hint(controlID, tcControl);
  else if (controlID == 0 && toolID > 0)
    text = hint(toolID, tcTool);
  if (propID > 0 && text.empty()) {
    const TTextCatagory category = PropertyTextCategory(propID);
    text = hint(propID, category);
    if (text.empty()) text = GetCategoryText(propID, category, kNameElement);
  }
  return text;
}

std::string SafeWideFormat(std::string_view fmt, std::initializer_list<TFormatArg> args) {
  try {
    return FormatText(fmt, std::span<const TFormatArg>(args.begin(), args.size()), LocaleNumberSeparators());
  } catch (const EFormatError&) {
    return "RawFmtErr: " + std::string(fmt);
  }
}

}  // namespace zn
