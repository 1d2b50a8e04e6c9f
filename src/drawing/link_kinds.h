#pragma once
// Object kinds of the link tree (the codes that GetObjKind answers), their
// display names, and the image indices of their icons in the object tree.
#include <array>
#include <cstdint>
#include <string_view>

namespace zn {

struct TLinkKindInfo {
  int32_t Code;
  std::string_view DisplayName;
  // The kind whose icon this kind shows: its own code, another kind's code
  // for a shared icon, 0 for no icon.
  int32_t IconKind;
};

// The kind with that code, or null for a code not in the table.
const TLinkKindInfo* FindLinkKind(int32_t code);

// Image indices of the object tree's icons. The application shell assigns
// them while it registers its icons at start-up; until then every index is -1.
// Besides the kinds there is one index each for the document, the page list
// and the page. Reached through LinkImageIndices().
class TLinkImageIndices {
 public:
  TLinkImageIndices() { Reset(); }

  // Kind must be one with an icon of its own.
  void SetKindImage(int32_t kind, int32_t imageIndex);
  // The index for a kind, through the kind it shares its icon with; -1 for a
  // kind without icon, an unknown code, or an index not yet assigned.
  int32_t KindImage(int32_t kind) const;
  // All indices back to -1.
  void Reset();

  int32_t Document = -1;
  int32_t PageList = -1;
  int32_t Page = -1;

  // Rows of the kind table.
  static constexpr int kKindCount = 41;

 private:
  std::array<int32_t, kKindCount> kindImages_;
};

TLinkImageIndices& LinkImageIndices();

}  // namespace zn
