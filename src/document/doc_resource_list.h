#pragma once
// TDocResourceList: the resources (fonts, document colours, gradients,
// textures) that a set of objects uses, as four lists of storage-item
// copies sorted by id. It lives for one save, one load or one paste:
//
// - collecting: attached to the source document's servers, every object
//   records its fill references and font ids (each use adds one to the
//   copy's usage count), then the list is detached;
// - merging: MergeInto takes each item into another document's servers and
//   records, in the item's ListIndex, the reference the resource got there;
//   the objects then translate their references with TranslateFillRef and
//   TranslateFontId.
//
// In the lists an item's id is the reference under which the objects know
// the resource (a fill reference or a font id); until a merge its ListIndex
// is the same.
#include <cstdint>

#include "foundation/ref_obj_list.h"
#include "foundation/release_obj.h"
#include "foundation/resources/doc_server.h"
#include "foundation/resources/storage_item.h"

namespace zn {

// Textures whose id lies in this range are catalogue textures, which a
// merge shares with an equal one already in the target document.
inline constexpr int32_t kFirstSharedTextureID = 2;
inline constexpr int32_t kLastSharedTextureID = 0x2FFFFFE;

class TDocResourceList final : public TRefObj {
 public:
  using TItemList = TReleaseList<TStorageItem>;

  TDocResourceList() = default;

  // Keeps DocServer and looks up its servers 110, 100, 130 and 120; null
  // detaches.
  void AttachServers(TDocServer* docServer);
  void DetachServers();

  // Records one use of Ref in List from Server: nothing when the low 24
  // bits of Ref are all ones ("none") or Server has no item at its local
  // index; one more use of an item already listed; else a copy of the
  // server's item, used once, with id and ListIndex Ref, at its sorted
  // place.
  void AddToList(TItemList& list, TLocalServer* server, int32_t ref);
  // Document colours, gradients and textures; other kinds need no resource.
  void AddFillRef(int32_t ref);
  // Font ids of 0 and more.
  void AddFont(int32_t fontID);

  // Binary search by id: true with the item's index, else false with the
  // index where it belongs.
  static bool FindIndex(const TItemList& list, int32_t id, int32_t& index);
  // The font item with that id (borrowed), or null.
  TStorageItem* FindFont(int32_t fontID) const;
  // Sorts the four lists by id, after they were filled in another order.
  void Sort();
  // Releases the items of the four lists.
  void Clear();

  // Takes every item into DocServer's local servers and records the
  // reference it gets there; textures get new copies (without their
  // document block number when ClearTextureBlocks) unless a catalogue
  // texture of the same id is there already. Nothing for null.
  void MergeInto(TDocServer* docServer, bool clearTextureBlocks);

  // The reference recorded for Ref (document colours, gradients and
  // textures that the list holds); Ref itself otherwise.
  int32_t TranslateFillRef(int32_t ref) const;
  // The font id recorded for FontID; FontID itself when absent.
  int32_t TranslateFontId(int32_t fontID) const;

  TItemList Textures;
  TItemList Fonts;
  TItemList Gradients;
  TItemList Colors;

  TDocServer* DocServer = nullptr;
  TLocalServer* FontServer = nullptr;
  TLocalServer* ColorServer = nullptr;
  TLocalServer* GradientServer = nullptr;
  TLocalServer* TextureServer = nullptr;

 protected:
  ~TDocResourceList() override = default;

 private:
  void MergeTexture(TStorageItem& item, bool clearTextureBlocks);
};

}  // namespace zn
