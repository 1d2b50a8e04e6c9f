#pragma once
// TMultiStateIcon: the icon set a tool control or a tool definition carries,
// one picture per state (normal, hot under the pointer, on, on and hot,
// grey for disabled), and the rule that picks the picture for a state.
#include <array>
#include <cstdint>
#include <string_view>

#include "controls/core/icon_picture.h"

class QPainter;

namespace zn {

// The states in the order the image lists register them.
enum TIconState : int32_t { isNormal, isHot, isOn, isOnHot, isGray };
inline constexpr int32_t kIconStateCount = 5;

// The published properties in their streaming order.
inline constexpr std::array<std::string_view, 6> kMultiStateIconProperties = {
    "Size", "Pic", "Pic_On", "Pic_Hot", "Pic_OnHot", "Pic_Gray"};

// The picture the state rule chooses, and whether it is drawn in the
// platform's disabled look (disabled, yet no grey picture to show).
struct TIconChoice {
  TIconState State = isNormal;
  bool DisabledLook = false;
  friend bool operator==(const TIconChoice&, const TIconChoice&) = default;
};

// The state rule. Present tells which pictures exist:
// 1. disabled with a grey picture: the grey picture in its own colours;
// 2. on: on-hot when hot, enabled and present, else on when present;
// 3. otherwise hot when hot, enabled and present, else normal (which may be
//    missing: the caller then shows nothing).
// Hot counts for nothing while disabled.
TIconChoice ChooseIconState(const std::array<bool, kIconStateCount>& present, bool hot, bool disabled, bool on);

class TMultiStateIcon {
 public:
  const TIconPicture& Picture(TIconState state) const { return pictures_[size_t(state)]; }
  // Copies Source into the state's picture, then Size becomes the width of
  // that picture (0 when it is empty) and MaxSize follows when Size is larger.
  void SetPicture(TIconState state, const TIconPicture& source);
  // Replaces a picture without touching Size, as filling in a grey picture
  // made from the others does.
  void FillPicture(TIconState state, const TIconPicture& source) { pictures_[size_t(state)] = source; }

  const TIconPicture& Pic() const { return Picture(isNormal); }
  const TIconPicture& Pic_Hot() const { return Picture(isHot); }
  const TIconPicture& Pic_On() const { return Picture(isOn); }
  const TIconPicture& Pic_OnHot() const { return Picture(isOnHot); }
  const TIconPicture& Pic_Gray() const { return Picture(isGray); }

  // Width of the picture set last; 0 for an empty set. Stored files set it
  // directly (it is streamed before the pictures).
  int32_t Size() const { return size_; }
  void SetSize(int32_t value) { size_ = value; }
  // The largest width ever set through SetPicture; not streamed.
  int32_t MaxSize() const { return maxSize_; }

  // Copies Pic, Pic_On, Pic_Hot, Pic_OnHot and Pic_Gray in that order, then
  // takes Source's Size.
  void Assign(const TMultiStateIcon& source);

  // Which states hold a graphic.
  std::array<bool, kIconStateCount> Present() const;

 private:
  std::array<TIconPicture, kIconStateCount> pictures_;
  int32_t size_ = 0;
  int32_t maxSize_ = 0;
};

// Draws the picture the state rule picks at its natural size with its
// top-left corner at (X, Y). Nothing for a null Icon or a missing normal
// picture.
void DrawMultiStateIcon(QPainter& canvas, const TMultiStateIcon* icon, int32_t x, int32_t y, bool hot, bool disabled,
                        bool on);

}  // namespace zn
