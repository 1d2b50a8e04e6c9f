#pragma once
// UI text ids. Every text of the user interface that belongs to a tool,
// control, virtual command, property or action is looked up by a numeric
// text key in the text dictionary, so that the interface can be translated.
// The dictionary itself (its files and loading) belongs to the tool
// framework, which installs it here; this unit only builds keys and asks it.
//
// Text key = category base + ID x 10 + (element - 1), IDs 1..999,999 and
// elements 1..7: each ID owns ten consecutive keys of its category. Callers
// use element 1 as a name, 2 as a caption, 3 and 4 as the two parts of a
// hint, 6 as list items and 7 as a hint text.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "foundation/release_obj.h"
#include "foundation/text/text_format.h"

namespace zn {

enum TTextCatagory : uint8_t { tcNone, tcGeneral, tcTool, tcControl, tcVirtualCmd, tcProperty, tcAction };

inline constexpr int32_t kMaxTextID = 999999;
// IDs from here to kMaxTextID are actions; their texts live in tcAction.
inline constexpr int32_t kFirstActionTextID = 500000;
inline constexpr int32_t kFirstTextElement = 1;
inline constexpr int32_t kLastTextElement = 7;

inline constexpr int32_t kNameElement = 1;
inline constexpr int32_t kCaptionElement = 2;
inline constexpr int32_t kHintTitleElement = 3;
inline constexpr int32_t kHintBodyElement = 4;
inline constexpr int32_t kItemsElement = 6;
inline constexpr int32_t kHintTextElement = 7;

// The text dictionary as this unit sees it.
class ITranslator : public virtual IInterface {
 public:
  // The dictionary's text of Key, or Fallback when the key is unknown.
  virtual std::string Lookup(int32_t key, const std::string& fallback) = 0;
};

// The installed dictionary (borrowed), or null before the tool framework
// installs one.
ITranslator* Translator();
// Installs Translator (null to remove it) and returns the previous one.
TRef<ITranslator> SetTranslator(TRef<ITranslator> translator);

// The dictionary's text of Key. An unknown key gives "?:" and the key when
// WithFallback, else an empty text; no dictionary gives an empty text.
std::string GetTranslatedText(int32_t key, bool withFallback);

// The text key, or -1 for ID <= 0. An ID above 999,999, an element outside
// 1..7 or a category outside tcTool..tcAction is an assertion failure.
int32_t MakeTextKey(int32_t id, TTextCatagory category, int32_t element);

// The text of element Element of ID in Category; empty for ID <= 0 or an
// unknown key. Category must lie in tcTool..tcAction.
std::string GetCategoryText(int32_t id, TTextCatagory category, int32_t element);
// The two hint parts (elements 3 and 4) joined with JoinTextWithBar.
std::string GetCategoryTextPair(int32_t id, TTextCatagory category);

bool IsActionTextID(int32_t id);

// S when not empty, else Default.
std::string TextOrDefault(std::string s, std::string defaultText);
// A, "|" and B; the other one alone when either is empty.
std::string JoinTextWithBar(const std::string& a, const std::string& b);

// The text of a command known by up to three IDs: the control's text when
// ControlID > 0, else the tool's when ControlID = 0 and ToolID > 0 (a
// negative ControlID skips the tool); when still empty, the property's, and
// last its name (element 1). Pair asks for both hint parts, else element 3.
std::string GetCommandText(int32_t toolID, int32_t controlID, int32_t propID, bool pair);

// Marks an English literal of the program (unit names, "On", "Off") that
// passes the translation layer without a key.
inline std::string LiteralText(std::string_view s) { return std::string(s); }

// Fmt applied to Args with the user's number separators; a format that does
// not fit its arguments gives "RawFmtErr: " and Fmt instead of an error.
std::string SafeWideFormat(std::string_view fmt, std::initializer_list<TFormatArg> args);

}  // namespace zn
