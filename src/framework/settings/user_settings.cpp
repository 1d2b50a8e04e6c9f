/*
 * Keeps the user's settings as properties of a private registry and moves them to and from a text
 * file. Reading splits the file into lines, parses each "$" line by its property's DefType and
 * stores what passes the range check as the property's Value. Lookups through the settings readers
 * and the document's default-property readers take that Value, or else the DefaultValue. The
 * default font is also stored by face name, which is turned back into a font id after the other
 * lines are read.
 */
#include "framework/settings/user_settings.h"

#include <charconv>
#include <cstdio>

#include "document/def_props.h"
#include "foundation/data/data_values.h"
#include "foundation/text/property_text.h"
#include "foundation/text/utf_text.h"
#include "platform/atomic_file.h"
#include "platform/file_bytes.h"

namespace zn {
namespace {

constexpr std::string_view kFontLinePrefix = "<FN>=\"";
constexpr size_t kSettingEqualsPos = 9;  // "$" and eight hex digits come first

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// The property's DefType, not the look of the text, decides the type. Null means the text does not
// fit or the type is not supported, and the caller then drops the line.
std::unique_ptr<TData> ParseSettingValue(int32_t id, uint8_t defType, std::string_view text) {
  switch (defType) {
    case kDefTypeInteger:
      if (const auto value = TryStrToInt(text)) return std::make_unique<TDataInt>(id, *value);
      return nullptr;
    case kDefTypeFloat:
      if (const auto value = TryStrToFloat(text)) return std::make_unique<TDataFloat>(id, *value);
      return nullptr;
    case kDefTypeString:
      return std::make_unique<TDataString>(id, Utf8ToUtf16(text));
    default:
      return nullptr;
  }
}

// A number outside its setting's range, when the setting has one, is not
// taken (a page width of 0 from a damaged file): the default applies.
bool WithinRange(const TProperty& prop, const TData& value) {
  float number = 0;
  // A range exists only when MinValue is below MaxValue, so limits of 0 and 0 accept everything. A
  // value that gives no float passes unchecked.
  if (!(prop.MinValue < prop.MaxValue) || !value.GetFloat(number)) return true;
  return number >= prop.MinValue && number <= prop.MaxValue;
}

std::string HexId(int32_t id) {
  char text[16];
  // Eight digits with leading zeros keep the "=" at the fixed place ParseSettingLine expects:
  // 300001 becomes 000493E1.
  std::snprintf(text, sizeof text, "%08X", static_cast<uint32_t>(id));
  return text;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Both line endings work: "a\r\nb\n" gives "a" and "b". A final line break adds no empty line,
  // while blank lines in between are kept.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::string SettingValueText(const TData& value) {
  if (const auto* single = dynamic_cast<const TDataFloat*>(&value)) {
    // The shortest text that reads back as the same single.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, single->Value);
    return std::string(text, result.ptr);
  }
  return Utf16ToUtf8(value.GetAsText());
}

TUserSettings::TUserSettings(TSettingsReaders* readers, const IFontDirectory* fonts, const IIconResources* icons,
                             const TWorkSpace* units)
    : readers_(readers), fonts_(fonts) {
  registry_.RegisterStdFormatters(icons, units);
  registry_.IndexFormatters();
  // Comes last, so the registry is set up before a reader can ask this object for a value.
  InstallReaders();
}

// The reader slots hold pointers to this object, so they must be emptied before it goes away.
TUserSettings::~TUserSettings() { RemoveReaders(); }

void TUserSettings::InstallReaders() {
  if (readers_) readers_->Install(this);
  InstallDefPropReaders(TDefPropIntReader::Bind<&TUserSettings::DefPropReadInt>(this),
                        TDefPropBoolReader::Bind<&TUserSettings::DefPropReadBool>(this),
                        TDefPropFloatReader::Bind<&TUserSettings::DefPropReadFloat>(this));
}

void TUserSettings::RemoveReaders() {
  if (readers_) readers_->Remove();
  RemoveDefPropReaders();
}

const TData* TUserSettings::EffectiveValue(int32_t id) const {
  const TProperty* prop = registry_.FindProp(id);
  if (!prop) return nullptr;
  // May still be null when the property has neither; the readers then return false and leave the
  // caller's variable alone.
  return prop->Value ? prop->Value.get() : prop->DefaultValue.get();
}

bool TUserSettings::ReadIntSetting(int32_t id, int32_t& value) const {
  const TData* data = EffectiveValue(id);
  return data && data->GetInt(value);
}

bool TUserSettings::ReadBoolSetting(int32_t id, bool& value) const {
  int32_t number = 0;
  if (!ReadIntSetting(id, number)) return false;
  // Only the low byte decides: 1 and 257 read as true, 0 and 256 as false.
  value = (number & 0xFF) != 0;
  return true;
}

bool TUserSettings::ReadFloatSetting(int32_t id, float& value) const {
  const TData* data = EffectiveValue(id);
  return data && data->GetFloat(value);
}

bool TUserSettings::ReadStringSetting(int32_t id, std::string& value) const {
  const TData* data = EffectiveValue(id);
  std::u16string wide;
  if (!data || !data->GetString(wide)) return false;
  value = Utf16ToUtf8(wide);
  return true;
}

// Takes "$000493E1=210" apart: "=" must stand at position 9, the id is read from the text before
// it, "$" included, and the value starts at position 10. The caller has already checked the "$".
void TUserSettings::ParseSettingLine(const std::string& line) {
  if (line.size() <= kSettingEqualsPos || line[kSettingEqualsPos] != '=') return;
  for (size_t i = 1; i < kSettingEqualsPos; ++i)
    if (!IsHexDigit(line[i])) return;
  const auto id = TryStrToInt(std::string_view(line).substr(0, kSettingEqualsPos));
  if (!id) return;
  TProperty* prop = registry_.FindProp(*id);
  // A property without a default is not treated as a setting; FormatUserSettings leaves it out as
  // well.
  if (!prop || !prop->DefaultValue) return;
  auto value = ParseSettingValue(*id, prop->DefType, std::string_view(line).substr(kSettingEqualsPos + 1));
  // A refused value leaves the property as it was; of several good lines for one id, the last
  // wins.
  if (value && WithinRange(*prop, *value)) prop->SetValue(std::move(value));
}

void TUserSettings::ParseUserSettings(const std::vector<std::string>& lines) {
  fontName_.clear();
  for (const std::string& line : lines) {
    if (line.starts_with(kFontLinePrefix)) {
      // The face name runs up to the closing quote, the last character.
      if (line.size() > kFontLinePrefix.size())
        fontName_ = line.substr(kFontLinePrefix.size(), line.size() - kFontLinePrefix.size() - 1);
    } else if (line.starts_with('$')) {
      ParseSettingLine(line);
    }
  }
  // Must follow the loop: a face name that is found replaces the font id from a "$" line, wherever
  // the two lines stood.
  ApplyDefaultFont();
}

std::vector<std::string> TUserSettings::FormatUserSettings() {
  // Refreshed from the current font setting, so the name written matches the id written below.
  fontName_ = GetDefaultFontName();
  std::vector<std::string> lines;
  if (!fontName_.empty()) {
    lines.emplace_back("//Fontname");
    lines.push_back(std::string(kFontLinePrefix) + fontName_ + "\"");
  }
  for (int32_t i = 0; i < registry_.GetPropCount(); ++i) {
    const TProperty* prop = registry_.GetPropByIndex(i);
    if (!prop->DefaultValue) continue;
    lines.push_back("// " + std::to_string(prop->ID) + " " + prop->Caption);
    const TData& value = prop->Value ? *prop->Value : *prop->DefaultValue;
    // A setting still at its default is written as a comment, such as "//$000493E1=210". Reading
    // skips it, so a default changed later in the definition still applies.
    lines.push_back((prop->Value ? "$" : "//$") + HexId(prop->ID) + "=" + SettingValueText(value));
    lines.emplace_back();
  }
  return lines;
}

void TUserSettings::ClearValues() {
  for (int32_t i = 0; i < registry_.GetPropCount(); ++i) registry_.GetPropByIndex(i)->SetValue(nullptr);
}

std::string TUserSettings::GetDefaultFontName() const {
  const TProperty* prop = registry_.FindProp(kDefaultFontSetting);
  int32_t fontID = 0;
  // Looks at the user's own Value only; a font that is just the default gives no name and so no
  // font line.
  if (!fonts_ || !prop || !prop->Value || !prop->Value->GetInt(fontID)) return {};
  // A failing font directory counts as having no name, so the rest of the settings can still be
  // written.
  try {
    return fonts_->FaceNameOfFont(fontID);
  } catch (...) {
    return {};
  }
}

void TUserSettings::ApplyDefaultFont() {
  if (fontName_.empty() || !fonts_) return;
  TProperty* prop = registry_.FindProp(kDefaultFontSetting);
  if (!prop) return;
  // When no installed font has the name, the id already set stays.
  if (const auto fontID = fonts_->FontIdOfFace(fontName_))
    prop->SetValue(std::make_unique<TDataInt>(kDefaultFontSetting, *fontID));
}

void TUserSettings::LoadFromFile(const std::string& fileName) {
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) return;
  // Existing values are not cleared first, so settings the file does not mention keep theirs,
  // unlike in ReplaceFromFile.
  ParseUserSettings(SplitLines(bytes));
}

bool TUserSettings::ReplaceFromFile(const std::string& fileName) {
  std::string bytes;
  // Read before anything is cleared, so a failure loses no values.
  if (!ReadFileBytes(fileName, bytes)) return false;
  ClearValues();
  ParseUserSettings(SplitLines(bytes));
  return true;
}

void TUserSettings::SubmitEdit(IUserCmd* cmd, TCmdContext) {
  // A null command or one without a value is ignored.
  if (const TData* value = cmd ? cmd->GetPayload() : nullptr) EditValueChanged(*value);
}

void TUserSettings::SaveToFile(const std::string& fileName) {
  std::string text;
  for (const std::string& line : FormatUserSettings()) text += line + "\n";
  // The previous file becomes the ".old" copy only once the new one is in
  // place, so a failed write leaves both files as they were.
  std::string previous;
  // The old contents must be read now, as the next write replaces them.
  const bool hadPrevious = ReadFileBytes(fileName, previous);
  WriteFileAtomic(fileName, text);
  if (hadPrevious) WriteFileAtomic(fileName + ".old", previous);
}

}  // namespace zn
