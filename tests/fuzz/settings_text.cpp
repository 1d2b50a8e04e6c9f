// ctest-label: platform
// The per-user settings text, both ways:
// - the input read as a settings text: it reads or gives a settings error,
//   and what reads formats to a text that reads back to the same keys and
//   formats again to the same text;
// - the input read as keys built field by field (names, texts and binary
//   values of any bytes): their formatted text reads back to the same keys.
#include <algorithm>

#include "fuzz/fuzz_check.h"
#include "platform/settings_text.h"

namespace zn {
namespace {

void CheckReadText(std::string_view input) {
  std::vector<TSettingsKey> keys;
  try {
    keys = ParseSettingsText(input);
  } catch (const ESettingsError&) {
    return;
  }
  const std::string text = FormatSettingsText(keys);
  const std::vector<TSettingsKey> again = ParseSettingsText(text);
  ZN_FUZZ_CHECK(again == keys);
  ZN_FUZZ_CHECK(FormatSettingsText(again) == text);
}

// Fields: an operation byte, a length byte (0 to 15) and that many bytes.
class TFieldReader {
 public:
  TFieldReader(const uint8_t* data, size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}
  bool AtEnd() const { return rest_.size() < 2; }
  uint8_t Operation() {
    const auto op = static_cast<uint8_t>(rest_[0]);
    rest_.remove_prefix(1);
    return op;
  }
  std::string Field() {
    const size_t length = std::min<size_t>(static_cast<uint8_t>(rest_[0]) % 16, rest_.size() - 1);
    std::string field(rest_.substr(1, length));
    rest_.remove_prefix(1 + length);
    return field;
  }

 private:
  std::string_view rest_;
};

bool HasKey(const std::vector<TSettingsKey>& keys, std::string_view path) {
  return std::any_of(keys.begin(), keys.end(), [&](const TSettingsKey& k) { return SameSettingName(k.Path, path); });
}

bool HasValue(const TSettingsKey& key, std::string_view name) {
  return std::any_of(key.Values.begin(), key.Values.end(),
                     [&](const TSettingEntry& e) { return SameSettingName(e.Name, name); });
}

// Keys as the settings store holds them: the product's key first, normalized
// paths and names that differ in more than ASCII case.
std::vector<TSettingsKey> BuildKeys(const uint8_t* data, size_t size) {
  std::vector<TSettingsKey> keys(1);
  TFieldReader fields(data, size);
  while (!fields.AtEnd()) {
    const uint8_t op = fields.Operation();
    std::string field = fields.Field();
    if (op % 4 == 0) {
      try {
        std::string path = NormalizeKeyPath(field);
        if (!HasKey(keys, path)) keys.push_back(TSettingsKey{std::move(path), {}});
      } catch (const ESettingsError&) {
      }
      continue;
    }
    TSettingsKey& key = keys.back();
    if (HasValue(key, field) || fields.AtEnd()) continue;
    TSettingValue value;
    if (op % 4 == 1) {
      value.Data = fields.Field();
    } else if (op % 4 == 2) {
      value.Data = static_cast<int32_t>(fields.Operation() * 16777619u);  // spread over all 32 bits
    } else {
      const std::string bytes = fields.Field();
      value.Data = std::vector<uint8_t>(bytes.begin(), bytes.end());
    }
    key.Values.push_back(TSettingEntry{std::move(field), std::move(value)});
  }
  return keys;
}

}  // namespace
}  // namespace zn

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  CheckReadText(fuzz::TextOf(data, size));
  const std::vector<TSettingsKey> keys = BuildKeys(data, size);
  const std::string text = FormatSettingsText(keys);
  ZN_FUZZ_CHECK(ParseSettingsText(text) == keys);
  return 0;
}
