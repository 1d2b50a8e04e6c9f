// ctest-label: framework
// Lesson sentences of commands: a command of any type with any numbers and
// payload (as a recording may hold), worded with any dictionary texts, is
// described and logged without an error escaping.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "foundation/commands/user_cmd.h"
#include "foundation/data/data_mouse.h"
#include "foundation/data/data_values.h"
#include "foundation/commands/property_orical.h"
#include "foundation/text/translator_interface.h"
#include "foundation/text/utf_text.h"
#include "foundation/text/work_space.h"
#include "foundation/undo/debug_log.h"
#include "framework/commands/cmd_executor.h"
#include "framework/commands/cmd_translator.h"

namespace {

// Reads the input front to back; missing bytes read as zero.
class TInput {
 public:
  TInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  template <class T>
  T Take() {
    T value{};
    const size_t n = std::min(sizeof(T), size_ - pos_);
    std::memcpy(&value, data_ + pos_, n);
    pos_ += n;
    return value;
  }
  // Up to the next NUL byte (or the end).
  std::string Text() {
    std::string text;
    while (pos_ < size_ && data_[pos_] != 0) text += static_cast<char>(data_[pos_++]);
    if (pos_ < size_) ++pos_;
    return text;
  }
  // A length byte, then that many bytes.
  std::string Bytes() {
    const size_t n = std::min<size_t>(Take<uint8_t>(), size_ - pos_);
    std::string bytes(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return bytes;
  }
  bool Empty() const { return pos_ >= size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Every text key answers the next text of the input, in turn.
class TFuzzTranslator final : public zn::TInterfacedObj, public zn::ITranslator {
 public:
  std::string Lookup(int32_t key, const std::string& fallback) override {
    const auto it = Texts.find(key);
    return it == Texts.end() ? fallback : it->second;
  }
  std::map<int32_t, std::string> Texts;
};

std::unique_ptr<zn::TData> MakePayload(TInput& in) {
  const auto kind = in.Take<uint8_t>() % 4;
  const auto id = in.Take<int32_t>();
  std::unique_ptr<zn::TData> payload;
  switch (kind) {
    case 0: payload = std::make_unique<zn::TDataInt>(id, in.Take<int32_t>()); break;
    case 1: {
      zn::TMouseData mouse;
      mouse.Event = static_cast<zn::TMouseDataEvent>(in.Take<uint8_t>() % 8);
      mouse.ZoneID = in.Take<int32_t>();
      mouse.Shift = in.Take<uint8_t>();
      mouse.Options = in.Take<uint8_t>();
      mouse.X = in.Take<float>();
      mouse.Y = in.Take<float>();
      payload = std::make_unique<zn::TDataMouse>(id, mouse);
      break;
    }
    case 2: payload = std::make_unique<zn::TDataBinaryString>(id, in.Bytes()); break;
    default: payload = std::make_unique<zn::TDataFloat>(id, in.Take<float>());
  }
  payload->Desc = zn::Utf8ToUtf16(in.Text());
  return payload;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 8192) return 0;
  TInput in(data, size);
  const auto ownerID = in.Take<int32_t>();
  const auto toolID = in.Take<int32_t>();
  const auto ctrlID = in.Take<int32_t>();
  const auto value = in.Take<int32_t>();
  const auto type = static_cast<zn::TCmdType>(in.Take<uint8_t>() % (zn::ctUnknown + 2));
  auto payload = MakePayload(in);

  // The texts the translator may ask for: names, hints and templates of the
  // command's IDs, and the key its Value names.
  auto translator = zn::MakeRef<TFuzzTranslator>();
  auto keyOf = [](int32_t id, zn::TTextCatagory category, int32_t element) {
    return id > 0 && id <= zn::kMaxTextID ? zn::MakeTextKey(id, category, element) : -1;
  };
  const int32_t payloadID = payload->ID;
  for (int32_t element = 1; element <= 5 && !in.Empty(); ++element) {
    for (const auto& [id, category] : {std::pair{toolID, zn::tcTool}, std::pair{ctrlID, zn::tcControl},
                                       std::pair{ctrlID, zn::tcVirtualCmd}, std::pair{payloadID, zn::tcProperty},
                                       std::pair{payloadID, zn::tcAction}, std::pair{ctrlID >= -zn::kMaxTextID ? -ctrlID : 0, zn::tcProperty}}) {
      if (const int32_t key = keyOf(id, category, element); key > 0) translator->Texts[key] = in.Text();
    }
  }
  if (value > 0) translator->Texts[value] = in.Text();
  zn::SetTranslator(translator);

  const auto cmd = zn::MakeRef<zn::TUserCmd>(ownerID, std::move(payload), toolID, ctrlID, -1, value, type,
                                             zn::kCmdAllStages, zn::kControlCmdID);
  zn::TWorkSpace workSpace;
  const zn::TCmdTranslator words(workSpace);
  words.GetCmdText(cmd.get());
  words.GetCmdFullText(cmd.get());

  zn::SetDebugger(std::make_unique<zn::TDebugger>());
  zn::TPropertyOrical oracle;
  zn::TCmdExecutor executor(oracle, words);
  executor.LogUserCommand(cmd.get());
  zn::SetDebugger(nullptr);
  zn::SetTranslator(nullptr);
  return 0;
}
