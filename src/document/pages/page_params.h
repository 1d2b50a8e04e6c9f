#pragma once
// The parameter blocks of a page's state: its size block (paper size, size,
// border, bleed, crop marks, master-page settings) and its name.
#include <cstdint>
#include <memory>

#include "foundation/data/published_param.h"

namespace zn {

// Property ids of the page.
enum : int32_t {
  kPageNameDataID = 1089,
  kPagePaperSizeDataID = 1090,
  kPageWidthDataID = 1092,
  kPageHeightDataID = 1093,
  kPageSlot3DataID = 100264,  // a value nothing reads but its own property
  kPageBorderDataID = 100265,
  kPageCropMarksDataID = 100266,
  kPageBleedDataID = 100267,
  kPageShowMasterDataID = 100269,
  kPageMasterIndexDataID = 100271,  // shown 1-based
  kPageIsMasterDataID = 100272,
  kPageLandscapeDataID = 100462,  // derived: width greater than height
};

// Slots of the size block.
enum : int32_t {
  kPagePaperSizeSlot = 0,  // active index in the paper-size server; -1 custom
  kPageWidthSlot = 1,      // Single
  kPageHeightSlot = 2,     // Single
  kPageSlot3 = 3,          // Single, 300
  kPageBorderSlot = 4,     // Boolean: show the page border
  kPageShowMasterSlot = 5, // Boolean: show a master page under this one
  kPageBleedSlot = 6,      // Single
  kPageCropMarksSlot = 7,  // int32
  kPageMasterIndexSlot = 8,  // 0-based index of the page shown as master
  kPageIsMasterSlot = 9,   // Boolean: this page is a master page
  kPageSizeSlotCount = 10,
};

class TPageSizeObj final : public TParamObj {
 public:
  static constexpr int32_t kTypeID = 10112;

  // The 10 default slots: custom size, 210 x 297, 300, border on, no master
  // page shown, no bleed, no crop marks, master index 0, not a master page.
  TPageSizeObj();
  void GetDefaultValues(TParamStream& values) const override;
  std::unique_ptr<TParamObj> Clone() const override;
};

// The page name: a wide-text block, empty by default (no slots).
class TPageNameParam final : public TPublishedParam {
 public:
  static constexpr int32_t kTypeID = kPageNameDataID;

  TPageNameParam() : TPublishedParam(kTypeID, 0) {}
  std::unique_ptr<TParamObj> Clone() const override;
  void GetDefaultValues(TParamStream& values) const override { values.clear(); }
  int32_t GetParamKind() const override { return pkWideText; }
  int32_t GetFirstDataID() const override { return kPageNameDataID; }
  int32_t GetLastDataID() const override { return kPageNameDataID; }
  int32_t GetValueCount() const override { return 1; }
  int32_t GetValueType(int32_t) const override { return pvWideText; }
};

}  // namespace zn
