/*
 * Keeps a page's state in three parameter blocks and moves it between streams, single property
 * items, inspector lists and copies. Every page property but the name comes from the size block,
 * and an id that no page case takes is passed on to the fill style. The paper size slot is tied to
 * the width and height: choosing a paper writes both, and writing either of them resets the paper
 * to -1.
 */
#include "document/pages/page_data.h"

#include <algorithm>
#include <cmath>

#include "document/pages/paper_size_lookup.h"
#include "foundation/assertion.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

constexpr char kBeginTag[] = "<TPageData>";
constexpr char kEndTag[] = "</TPageData>";

// Property items are read through whichever view their kind offers.
bool ItemInt(const TData& item, int32_t& value) {
  float f;
  bool b;
  if (item.GetInt(value)) return true;
  // Rounds halves away from zero, 2.5 to 3 and -2.5 to -3. The limit is 2^31 - 128, so the largest
  // float let through is 2147483392 and the cast cannot overflow; NaN and infinity go on to the
  // bool view.
  if (item.GetFloat(f) && std::isfinite(f) && std::fabs(f) < 2147483520.0f) {
    value = static_cast<int32_t>(std::lround(f));
    return true;
  }
  if (!item.GetBool(b)) return false;
  value = b ? 1 : 0;
  return true;
}

bool ItemFloat(const TData& item, float& value) {
  int32_t i;
  if (item.GetFloat(value)) return true;
  if (!item.GetInt(i)) return false;
  value = static_cast<float>(i);
  return true;
}

bool ItemBool(const TData& item, bool& value) {
  int32_t i;
  if (item.GetBool(value)) return true;
  if (!item.GetInt(i)) return false;
  value = i != 0;
  return true;
}

}  // namespace

TPageData::TPageData() = default;

bool TPageData::LoadFromStream(TDataStream& stream) {
  TGroupFillStyle style;
  TPageNameParam name;
  TPageSizeObj size;
  try {
    std::string tag;
    // The chain reads in stored order and stops at the first failure. Everything lands in locals,
    // so a stream that breaks off in the size block leaves the page's own fill and name alone.
    if (!stream.ReadAnsiString(tag) || !style.LoadFromStream(stream, true) || !name.LoadFromStream(stream, true) ||
        !size.LoadFromStream(stream, true) || !stream.ReadAnsiString(tag))
      return false;
  } catch (const EAssertionFailed&) {
    return false;  // ends early, or a block of another type or size
  } catch (const EReadError&) {
    return false;  // a block header that is no header
  }
  Style.Assign(style);
  Name.Assign(name);
  Size.Assign(size);
  // Assign brings the change masks along with the values, so they are cleared here and a page just
  // read counts as unchanged.
  ClearChangeMasks();
  return true;
}

void TPageData::SaveToStream(TDataStream& stream) const { SaveCounted(stream); }

int64_t TPageData::SaveCounted(TDataStream& stream) const {
  // The count is the distance the position moved, tags and block headers included. A failure
  // returns 0 without winding the position back, so bytes already written stay in the stream.
  const int64_t start = stream.GetPosition();
  try {
    stream.WriteAnsiString(kBeginTag);
    if (!Style.SaveToStream(stream, true) || !Name.SaveToStream(stream, true) || !Size.SaveToStream(stream, true))
      return 0;
    stream.WriteAnsiString(kEndTag);
  } catch (const EAssertionFailed&) {
    return 0;  // the target refused bytes
  }
  return stream.GetPosition() - start;
}

std::unique_ptr<TData> TPageData::GetPagePropData(int32_t id) const {
  switch (id) {
    case kPageNameDataID:
      return std::make_unique<TDataString>(id, Name.GetText());
    case kPagePaperSizeDataID:
      return std::make_unique<TDataInt>(id, Size.GetInt(kPagePaperSizeSlot));
    case kPageWidthDataID:
      return std::make_unique<TDataFloat>(id, GetWidth());
    case kPageHeightDataID:
      return std::make_unique<TDataFloat>(id, GetHeight());
    case kPageSlot3DataID:
      return std::make_unique<TDataFloat>(id, Size.GetFloat(kPageSlot3));
    case kPageBorderDataID:
      return std::make_unique<TDataBool>(id, Size.GetBool(kPageBorderSlot));
    case kPageCropMarksDataID:
      return std::make_unique<TDataInt>(id, Size.GetInt(kPageCropMarksSlot));
    case kPageBleedDataID:
      return std::make_unique<TDataFloat>(id, Size.GetFloat(kPageBleedSlot));
    case kPageShowMasterDataID:
      if (IsMasterPage()) return nullptr;
      return std::make_unique<TDataBool>(id, Size.GetBool(kPageShowMasterSlot));
    case kPageMasterIndexDataID:
      if (IsMasterPage() || !Size.GetBool(kPageShowMasterSlot)) return nullptr;
      // Stored from 0 but shown from 1: slot value 0 is given out as 1.
      return std::make_unique<TDataInt>(id, Size.GetInt(kPageMasterIndexSlot) + 1);
    case kPageIsMasterDataID:
      return std::make_unique<TDataBool>(id, IsMasterPage());
    default:
      return nullptr;
  }
}

std::unique_ptr<TData> TPageData::GetPropData(int32_t id) const {
  std::unique_ptr<TData> item = GetPagePropData(id);
  return item ? std::move(item) : Style.GetDataItem(id);
}

bool TPageData::ApplyPageProp(const TData* data) {
  if (!data) return false;
  int32_t i = 0;
  float f = 0;
  bool b = false;
  switch (data->ID) {
    case kPageNameDataID: {
      std::u16string text;
      if (data->GetString(text)) Name.SetText(text);
      return true;
    }
    case kPagePaperSizeDataID:
      if (!ItemInt(*data, i)) return false;
      // Choosing the paper already set does nothing. A new id whose size comes back as 0 by 0 is
      // stored but leaves the width and height as they are.
      if (i != Size.GetInt(kPagePaperSizeSlot)) {
        Size.SetInt(kPagePaperSizeSlot, i);
        const TPoint2D size = GetPaperSize(i);
        if (size.X != 0 || size.Y != 0) {
          // Written straight to the slots, because the width and height properties would put the
          // paper id back to -1.
          SetWidth(size.X);
          SetHeight(size.Y);
        }
      }
      return true;
    case kPageWidthDataID:
    case kPageHeightDataID:
      if (!ItemFloat(*data, f)) return false;
      Size.SetFloat(data->ID == kPageWidthDataID ? kPageWidthSlot : kPageHeightSlot, f);
      // A size set by hand is no longer the chosen paper; TznPageObj::UpdatePaperSize looks for a
      // match when it finds -1.
      Size.SetInt(kPagePaperSizeSlot, -1);
      return true;
    case kPageSlot3DataID:
    case kPageBleedDataID:
      if (!ItemFloat(*data, f)) return false;
      Size.SetFloat(data->ID == kPageSlot3DataID ? kPageSlot3 : kPageBleedSlot, f);
      return true;
    case kPageBorderDataID:
      if (!ItemBool(*data, b)) return false;
      Size.SetBool(kPageBorderSlot, b);
      return true;
    case kPageCropMarksDataID:
      if (!ItemInt(*data, i)) return false;
      Size.SetInt(kPageCropMarksSlot, i);
      return true;
    case kPageShowMasterDataID:
    case kPageIsMasterDataID: {
      // A master page shows no master page under itself.
      if (!ItemBool(*data, b)) return false;
      const bool showMaster = data->ID == kPageShowMasterDataID;
      Size.SetBool(showMaster ? kPageShowMasterSlot : kPageIsMasterSlot, b);
      // The other flag is cleared whatever b is, so the two are not both on after this.
      Size.SetBool(showMaster ? kPageIsMasterSlot : kPageShowMasterSlot, false);
      return true;
    }
    case kPageMasterIndexDataID:
      if (!ItemInt(*data, i)) return false;
      // Back to counting from 0: 3 is stored as 2, while 1, 0 and negative values become 0.
      Size.SetInt(kPageMasterIndexSlot, std::max(i, 1) - 1);
      return true;
    case kPageLandscapeDataID: {
      if (!ItemBool(*data, b)) return false;
      // Both sides are read before either is written, since SetWidth changes what GetWidth
      // returns. A 210 by 297 page becomes 297 by 210 for true and stays as it is for false.
      const float w = GetWidth(), h = GetHeight();
      SetWidth(b ? std::max(w, h) : std::min(w, h));
      SetHeight(b ? std::min(w, h) : std::max(w, h));
      return true;
    }
    default:
      return false;
  }
}

bool TPageData::ApplyProp(const TData* data, bool withFill) {
  return ApplyPageProp(data) || (withFill && Style.ApplyDataItem(data));
}

void TPageData::ClearChangeMasks() {
  Style.ChangeMask = 0;
  Name.ChangeMask = 0;
  Size.ChangeMask = 0;
}

TRef<TPageData> ClonePageData(const TPageData& source) {
  auto copy = MakeRef<TPageData>();
  copy->Style.Assign(source.Style);
  copy->Name.Assign(source.Name);
  copy->Size.Assign(source.Size);
  return copy;
}

void PublishPageProps(const TPageData& data, TDataList& list, bool onlyExisting) {
  const TPageSizeObj& size = data.Size;
  list.SetString(kPageNameDataID, data.Name.GetText(), onlyExisting);
  list.SetInt(kPagePaperSizeDataID, size.GetInt(kPagePaperSizeSlot), onlyExisting);
  list.SetFloat(kPageWidthDataID, data.GetWidth(), onlyExisting);
  list.SetFloat(kPageHeightDataID, data.GetHeight(), onlyExisting);
  // Derived, not stored: 297 by 210 gives true, while a square page gives false.
  list.SetBool(kPageLandscapeDataID, !(data.GetHeight() >= data.GetWidth()), onlyExisting);
  list.SetFloat(kPageSlot3DataID, size.GetFloat(kPageSlot3), onlyExisting);
  list.SetInt(kPageCropMarksDataID, size.GetInt(kPageCropMarksSlot), onlyExisting);
  list.SetFloat(kPageBleedDataID, size.GetFloat(kPageBleedSlot), onlyExisting);
  list.SetBool(kPageBorderDataID, size.GetBool(kPageBorderSlot), onlyExisting);
  list.SetBool(kPageIsMasterDataID, data.IsMasterPage(), onlyExisting);
  if (data.IsMasterPage()) return;
  list.SetBool(kPageShowMasterDataID, size.GetBool(kPageShowMasterSlot), onlyExisting);
  if (size.GetBool(kPageShowMasterSlot))
    list.SetInt(kPageMasterIndexDataID, size.GetInt(kPageMasterIndexSlot) + 1, onlyExisting);
}

// Holds the same ids as the cases of ApplyPageProp. TznPageObj::ExecutePropAction answers from it,
// so a new property has to be added to both.
bool IsPageProp(int32_t id) {
  switch (id) {
    case kPageNameDataID:
    case kPagePaperSizeDataID:
    case kPageWidthDataID:
    case kPageHeightDataID:
    case kPageSlot3DataID:
    case kPageBorderDataID:
    case kPageCropMarksDataID:
    case kPageBleedDataID:
    case kPageShowMasterDataID:
    case kPageMasterIndexDataID:
    case kPageIsMasterDataID:
    case kPageLandscapeDataID:
      return true;
    default:
      return false;
  }
}

}  // namespace zn
