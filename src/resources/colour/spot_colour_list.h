#pragma once
// TSpotColorList: a document's spot colours, 380-byte records kept in
// ascending order of their IDs, with the highest ID handed out so far. The
// document's local colour server owns it; the colour converter holds a
// counted reference while the document is current.
#include <cstdint>
#include <vector>

#include "foundation/release_obj.h"
#include "resources/colour/colour_types.h"

namespace zn {

class TSpotColorList : public TRefObj {
 public:
  TSpotColorList() = default;
  ~TSpotColorList() override;

  // Stores a copy of Rec and returns its ID. With KeepID the copy keeps
  // Rec.ID and NextID rises to it when it is higher; without, NextID is
  // incremented and becomes the copy's ID. The copy goes to its place in ID
  // order (after a record with the same ID), so the lookups stay valid.
  int32_t Add(const TSpotColorRec& rec, bool keepID);
  // Frees every record; NextID and Count become 0.
  void Clear();
  // Interpolation search: true with the record's position, or false with
  // the position where that ID belongs.
  bool FindIndex(int32_t id, int32_t& index) const;
  // Null when absent.
  const TSpotColorRec* FindByID(int32_t id) const;
  int32_t GetCount() const { return Count; }
  // Null when out of range.
  const TSpotColorRec* GetRecord(int32_t index) const;

  int32_t NextID = 0;
  int32_t Count = 0;

 private:
  std::vector<TSpotColorRec*> records_;  // owned
};

}  // namespace zn
