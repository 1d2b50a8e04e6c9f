#pragma once
// TGlobalImages: the four image lists (16, 24, 32 and 48 pixels) in which
// the icon sets of tools and the program's named icons are registered, so
// that menus, fly-out buttons and edit controls draw them by a small integer
// handle. The shell's context owns one; registered sets and icons stay for
// its life, so handles stay valid.
//
// Two kinds of handle travel through the program:
// - icon-set handle: the set's record index in the low 16 bits or'ed with
//   $40000 (kIconSetHandleFlag); -1 means no icon;
// - resource-icon handle: the image's index in its list in the low 16 bits
//   or'ed with the list's size code (0 to 3 for 16 to 48 pixels) shifted
//   left by 16; -1 means failure.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/core/image_list.h"
#include "controls/core/multi_state_icon.h"

class QPainter;

namespace zn {

class IIconResources;

inline constexpr int32_t kIconSetHandleFlag = 0x40000;
// Handles keep an index in 16 bits; lists and records never grow beyond it.
inline constexpr int32_t kMaxHandleIndex = 0xFFFF;
inline constexpr std::array<int32_t, 4> kGlobalImageSizes = {16, 24, 32, 48};

// The size code of a list size, or -1 for another size.
int32_t ImageSizeCode(int32_t size);

// One registered icon set: the size it was registered at and, per list, the
// indexes of its five pictures in registration order (Pic, Pic_Hot, Pic_On,
// Pic_OnHot, Pic_Gray). Only the row of its own size is filled; -1 = absent.
struct TGlobalIconSet {
  using TRow = std::array<int32_t, kIconStateCount>;
  int32_t Size = 0;
  std::array<TRow, 4> Index;  // by size code
  TGlobalIconSet() { Index.fill(TRow{-1, -1, -1, -1, -1}); }
};

class TGlobalImages {
 public:
  // Resources (borrowed, may be null: no named icons) must outlive this.
  explicit TGlobalImages(const IIconResources* resources);

  // GlobalImages16 .. GlobalImages48 by size code 0 .. 3.
  TImageList& List(int32_t sizeCode) { return lists_[size_t(sizeCode)]; }
  const TImageList& List(int32_t sizeCode) const { return lists_[size_t(sizeCode)]; }
  const std::vector<TGlobalIconSet>& IconSets() const { return iconSets_; }

  // Adds Icon's pictures to the list of its Size and returns an icon-set
  // handle; -1 for a null set, Size 0 or no picture added (then no record).
  int32_t RegisterIconSet(const TMultiStateIcon* icon);
  // The list index of the image the state rule picks among the set's
  // pictures at Size; -1 for a handle that is no icon-set handle or lies
  // beyond the sets, a Size other than the four, or no such picture.
  int32_t GetGlobalIconIndex(int32_t handle, int32_t size, bool hot, bool disabled, bool on) const;
  // Draws that image at (X, Y), in the disabled look when disabled without
  // a grey picture; nothing when there is none.
  void DrawGlobalIcon(QPainter& canvas, int32_t handle, int32_t x, int32_t y, int32_t size, bool hot, bool disabled,
                      bool on) const;

  // Adds the named icon at Size to that list; a resource-icon handle, or -1
  // for an empty name, another size or a missing icon.
  int32_t RegisterResourceIcon(const std::string& name, int32_t size);
  // Adds the named icon at Size to List; its index, or -1 when missing.
  int32_t AddResourceIcon(const std::string& name, TImageList& list, int32_t size) const;
  // The named icon at Size, or a null image when missing.
  QImage LoadResourceIcon(const std::string& name, int32_t size) const;

 private:
  // The list index of picture P of a set registered at size code Code, or -1.
  int32_t AddPicture(const TIconPicture& p, int32_t code);
  const TGlobalIconSet* FindSet(int32_t handle) const;

  const IIconResources* resources_;
  std::array<TImageList, 4> lists_;
  std::vector<TGlobalIconSet> iconSets_;
};

}  // namespace zn
