#pragma once
// A paper size (a named page format) as the paper-size server keeps it, and a
// palette of them as the paper-size list file groups them.
#include <cstdint>
#include <string>

#include "foundation/ref_obj_list.h"
#include "foundation/resources/storage_item.h"

namespace zn {

class TWorkSpace;

// Kind of a paper size: only the size text of the pick list depends on it.
inline constexpr int32_t kPaperSizeMetric = 0;
inline constexpr int32_t kPaperSizeInch = 1;  // the list gave it in inches

class TStoredPaperSize : public TStorageItem {
 public:
  // Width and Height in millimetres; ID 0.
  TStoredPaperSize(std::string name, float width, float height, int32_t kind);

  // Another paper size of the same width and height in either orientation,
  // each pair AlmostEqual.
  bool Equals(const TStorageItem& other) const override;
  // Name, size and kind, with usage count, list position and ID.
  TRef<TStorageItem> MakeCopy() const override;
  // Name; for an unnamed size the size in Units, decimal form.
  std::string GetName() const override;

  // The size in the document units of Units.
  float GetWidth() const;
  float GetHeight() const;

  int32_t Kind;
  float Width;   // millimetres
  float Height;  // millimetres
  std::string Name;
  // The work space of the server that holds the size (borrowed); null:
  // millimetres, one document unit each.
  const TWorkSpace* Units = nullptr;

 private:
  const TWorkSpace& ShownUnits() const;
};

// A named palette of paper sizes; its list holds one reference to each.
class TPaperSizePal : public TRefObj {
 public:
  explicit TPaperSizePal(std::string name) : Name(std::move(name)) {}

  // Appends Item, taking over the reference passed in.
  void Add(TRef<TStoredPaperSize> item) { Items.Add(item.Detach()); }
  int32_t GetCount() const { return Items.Count(); }
  // Borrowed; null for a bad index.
  TStoredPaperSize* GetItem(int32_t index) const;

  TReleaseList<TStoredPaperSize> Items;
  std::string Name;
};

}  // namespace zn
