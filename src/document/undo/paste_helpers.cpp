/*
 * Two independent helpers: one renumbers pasted links while keeping the references among them, the
 * other decodes marked hexadecimal text into a stream.
 */
#include "document/undo/paste_helpers.h"

#include <unordered_map>
#include <vector>

#include "drawing/link_numbers.h"
#include "resources/hex_line.h"

namespace zn {

void RenumberLinkNumbers(std::span<TZnLink* const> links) {
  std::vector<int32_t> stored;
  std::unordered_map<int32_t, int32_t> fresh;
  for (const TZnLink* link : links)
    if (link && link->GetLinkNumber() > 0 && fresh.emplace(link->GetLinkNumber(), 0).second)
      stored.push_back(link->GetLinkNumber());
  // Draws the numbers in the order of the list, since the map's own order is unspecified.
  for (int32_t number : stored) fresh[number] = NextLinkNumber();
  for (TZnLink* link : links) {
    if (!link) continue;
    // Sources are looked up by old number: if 5 and 7 become 20 and 21, a link 7 with source 5
    // ends as 21 with source 20.
    if (const auto src = fresh.find(link->GetSrcLinkNumber()); src != fresh.end())
      link->SetSrcLinkNumber(src->second);
    if (const auto own = fresh.find(link->GetLinkNumber()); own != fresh.end()) link->SetLinkNumber(own->second);
  }
}

std::unique_ptr<TMemoryStream> HexTextToStream(std::string_view text) {
  const size_t open = text.find("<$");
  const size_t close = text.find("$>");
  // Two characters for "<$" plus two digits make 4: "<$0A$>" passes, "<$A$>" does not.
  if (open == std::string_view::npos || close == std::string_view::npos || close < open + 4) return nullptr;
  const auto bytes = HexLineBytes(text);
  if (!bytes || bytes->empty()) return nullptr;
  auto stream = std::make_unique<TMemoryStream>();
  stream->WriteBuffer(bytes->data(), static_cast<int64_t>(bytes->size()));
  stream->SetPosition(0);
  return stream;
}

}  // namespace zn
