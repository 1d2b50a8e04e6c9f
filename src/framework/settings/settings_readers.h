#pragma once
// The program-wide settings readers: every module asks for a user setting by
// its id through this slot, which the shell context owns. A reader that is
// not installed, an unknown id or a value of another type leaves the
// caller's variable as it was, so the caller's fallback stands.
#include <cstdint>
#include <string>

namespace zn {

class ISettingsSource {
 public:
  virtual ~ISettingsSource() = default;
  virtual bool ReadIntSetting(int32_t id, int32_t& value) const = 0;
  virtual bool ReadBoolSetting(int32_t id, bool& value) const = 0;
  virtual bool ReadFloatSetting(int32_t id, float& value) const = 0;
  virtual bool ReadStringSetting(int32_t id, std::string& value) const = 0;
};

class TSettingsReaders {
 public:
  // Source is borrowed; null removes the readers.
  void Install(const ISettingsSource* source) { source_ = source; }
  void Remove() { source_ = nullptr; }
  bool Installed() const { return source_ != nullptr; }

  void ReadInt(int32_t id, int32_t& value) const {
    if (source_) source_->ReadIntSetting(id, value);
  }
  void ReadBool(int32_t id, bool& value) const {
    if (source_) source_->ReadBoolSetting(id, value);
  }
  void ReadFloat(int32_t id, float& value) const {
    if (source_) source_->ReadFloatSetting(id, value);
  }
  void ReadString(int32_t id, std::string& value) const {
    if (source_) source_->ReadStringSetting(id, value);
  }

 private:
  const ISettingsSource* source_ = nullptr;
};

}  // namespace zn
