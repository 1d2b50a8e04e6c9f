#pragma once
// TPageData: the state of a page as three parameter blocks: the background
// fill (a group fill style, clear by default), the name and the size block.
// It is what the page stores (stream kind 1), what the property inspector
// edits and what previews and undo copy.
//
// Stored form: AnsiString "<TPageData>", the three blocks each with its
// 12-byte header (fill, name, size), AnsiString "</TPageData>". The tag texts
// are not compared on reading.
#include <cstdint>
#include <memory>

#include "document/pages/page_params.h"
#include "drawing/shapes/state_data.h"
#include "foundation/data/data.h"
#include "geometry/fill/group_fill_style.h"

namespace zn {

class TDataList;

class TPageData final : public TznStateData {
 public:
  // The three blocks with their defaults.
  TPageData();

  // True only when the two tags and the three blocks were all read; the
  // blocks are left as they were otherwise.
  bool LoadFromStream(TDataStream& stream) override;
  void SaveToStream(TDataStream& stream) const override;
  // The bytes written; 0 when a block could not be written.
  int64_t SaveCounted(TDataStream& stream) const;

  float GetWidth() const { return Size.GetFloat(kPageWidthSlot); }
  float GetHeight() const { return Size.GetFloat(kPageHeightSlot); }
  void SetWidth(float value) { Size.SetFloat(kPageWidthSlot, value); }
  void SetHeight(float value) { Size.SetFloat(kPageHeightSlot, value); }
  bool IsMasterPage() const { return Size.GetBool(kPageIsMasterSlot); }

  // A new item for a page property, null for other ids (and for 100269 on a
  // master page, 100271 unless a master page is shown under this one).
  std::unique_ptr<TData> GetPagePropData(int32_t id) const;
  // GetPagePropData, else the fill style's item.
  std::unique_ptr<TData> GetPropData(int32_t id) const;
  // Applies a page property; False for other ids or unreadable values.
  bool ApplyPageProp(const TData* data);
  // ApplyPageProp, else (WithFill) the fill style's item.
  bool ApplyProp(const TData* data, bool withFill);

  // Clears the change masks of the three blocks.
  void ClearChangeMasks();

  TGroupFillStyle Style;
  TPageNameParam Name;
  TPageSizeObj Size;

 protected:
  ~TPageData() override = default;
};

// A new page state whose blocks are assigned from Source's (values and change
// masks).
TRef<TPageData> ClonePageData(const TPageData& source);
// The page properties of Data, in inspector order: name, paper size, width,
// height, landscape, 100264, crop marks, bleed, border, master page; then,
// unless the page is a master page, "show master page" and, when that is
// on, the master page's 1-based index.
void PublishPageProps(const TPageData& data, TDataList& list, bool onlyExisting);
// 1089, 1090, 1092, 1093, 100264 to 100267, 100269, 100271, 100272, 100462.
bool IsPageProp(int32_t id);

}  // namespace zn
