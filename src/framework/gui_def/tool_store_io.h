#pragma once
// Reading and writing tool component stores in their three forms: the text
// form (what data/gui keeps), the binary form (".bui") and the binary form
// compressed as one zlib stream (".bui.lz").
//
// Each loader returns null when the file does not exist or when its top
// component is not a TToolComponentStore. A malformed stream throws the
// reader's error (EParserError for text, EReadError otherwise), naming what
// is wrong; nothing half-read escapes.
#include <memory>
#include <string>
#include <string_view>

#include "foundation/component_text.h"
#include "framework/gui_def/tool_components.h"

namespace zn {

std::unique_ptr<TToolComponentStore> LoadToolStoreText(const std::string& fileName);
std::unique_ptr<TToolComponentStore> LoadToolStoreBinary(const std::string& fileName);
std::unique_ptr<TToolComponentStore> LoadToolStorePacked(const std::string& fileName);

// The same from bytes in memory.
std::unique_ptr<TToolComponentStore> ToolStoreFromText(std::string_view text);
std::unique_ptr<TToolComponentStore> ToolStoreFromBinary(std::string_view bytes);
std::unique_ptr<TToolComponentStore> ToolStoreFromPacked(std::string_view bytes);
// The store a description gives; null when its top class is another.
std::unique_ptr<TToolComponentStore> ToolStoreFromDescription(const TComponentText& description);

// The description of a store: its own properties and one child a component,
// in store order.
TComponentText DescribeToolStore(TToolComponentStore& store);
std::string ToolStoreToText(TToolComponentStore& store);
std::string ToolStoreToBinary(TToolComponentStore& store);
std::string ToolStoreToPacked(TToolComponentStore& store);

}  // namespace zn
