/*
 * Turns tool component stores into bytes and back, with a TComponentText description as the common
 * middle form. Reading a packed store inflates it to the binary form, parses that into a
 * description and creates the store from it; writing goes the same way in reverse. The file
 * loaders only add the reading of the bytes, so a store is decoded alike from disk and from
 * memory.
 */
#include "framework/gui_def/tool_store_io.h"

#include "foundation/read_error.h"
#include "foundation/stream/zlib_codec.h"
#include "framework/gui_def/component_binary.h"
#include "framework/gui_def/component_text_writer.h"
#include "platform/file_bytes.h"

namespace zn {
namespace {

// No store comes near this; a stream that inflates beyond it is damaged.
constexpr size_t kMaxInflatedStore = size_t(64) << 20;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Shared by the three file loaders, which differ in the decoder they pass. The view the decoder
// gets points into the local buffer and is valid only during the call. What the decoder throws
// passes through to the caller.
template <class TFromBytes>
std::unique_ptr<TToolComponentStore> LoadFile(const std::string& fileName, TFromBytes fromBytes) {
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) return nullptr;
  return fromBytes(bytes);
}

}  // namespace

std::unique_ptr<TToolComponentStore> ToolStoreFromDescription(const TComponentText& description) {
  // Checked before anything is made: a store of another class is no error.
  if (description.ClassName != TToolComponentStore::kClassName) return nullptr;
  // The static_cast has no run-time check and rests on the class name test above. A null component
  // stays null.
  std::unique_ptr<TComponent> component = ToolComponentFactory().Create(description);
  return std::unique_ptr<TToolComponentStore>(static_cast<TToolComponentStore*>(component.release()));
}

std::unique_ptr<TToolComponentStore> ToolStoreFromText(std::string_view text) {
  // Drops one leading byte order mark so that the parser starts at the text itself.
  if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
  return ToolStoreFromDescription(ParseComponentText(text));
}

std::unique_ptr<TToolComponentStore> ToolStoreFromBinary(std::string_view bytes) {
  return ToolStoreFromDescription(ParseComponentBinary(bytes));
}

std::unique_ptr<TToolComponentStore> ToolStoreFromPacked(std::string_view bytes) {
  std::string inflated;
  // The smaller bound wins: a short input may inflate only in proportion to its own size, and a
  // long one to at most 64 * 1,048,576 = 67,108,864 bytes.
  const size_t limit = std::min(kMaxInflatedStore, bytes.size() * kMaxInflateRatio);
  // Every result but irDone throws, so partly inflated bytes never reach the binary parser.
  if (InflateBounded(bytes, limit, inflated) != TInflateResult::irDone)
    throw EReadError("Invalid compressed tool store");
  return ToolStoreFromBinary(inflated);
}

std::unique_ptr<TToolComponentStore> LoadToolStoreText(const std::string& fileName) {
  return LoadFile(fileName, [](std::string_view b) { return ToolStoreFromText(b); });
}

std::unique_ptr<TToolComponentStore> LoadToolStoreBinary(const std::string& fileName) {
  return LoadFile(fileName, [](std::string_view b) { return ToolStoreFromBinary(b); });
}

std::unique_ptr<TToolComponentStore> LoadToolStorePacked(const std::string& fileName) {
  return LoadFile(fileName, [](std::string_view b) { return ToolStoreFromPacked(b); });
}

// The description is one level deep: a component becomes a child of the root and has no children
// of its own.
TComponentText DescribeToolStore(TToolComponentStore& store) {
  TComponentText root{.Name = store.Name,
                      .ClassName = std::string(store.ClassName()),
                      .Properties = WritePublished(store),
                      .Children = {}};
  for (const auto& component : store.Components())
    root.Children.push_back(TComponentText{.Name = component->Name,
                                           .ClassName = std::string(component->ClassName()),
                                           .Properties = WritePublished(*component),
                                           .Children = {}});
  return root;
}

std::string ToolStoreToText(TToolComponentStore& store) { return FormatComponentText(DescribeToolStore(store)); }

std::string ToolStoreToBinary(TToolComponentStore& store) { return FormatComponentBinary(DescribeToolStore(store)); }

std::string ToolStoreToPacked(TToolComponentStore& store) {
  std::optional<std::string> packed = Deflate(ToolStoreToBinary(store), 9);
  if (!packed) throw EWriteError("Out of memory compressing a tool store");
  // *packed is no local variable, so without the move the whole string would be copied.
  return std::move(*packed);
}

}  // namespace zn
