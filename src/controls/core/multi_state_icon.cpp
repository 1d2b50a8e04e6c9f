/*
 * Keeps one picture per state and draws the one that fits. Drawing finds out which pictures exist,
 * lets the state rule choose among them, and applies the disabled look only when the rule asks for
 * it.
 */
#include "controls/core/multi_state_icon.h"

#include <QPainter>

#include "controls/core/disabled_look.h"

namespace zn {

TIconChoice ChooseIconState(const std::array<bool, kIconStateCount>& present, bool hot, bool disabled, bool on) {
  if (disabled && present[isGray]) return {isGray, false};
  const bool hotLook = hot && !disabled;
  TIconState state = isNormal;
  // Being on outranks being hot: with only Pic_On and Pic_Hot present, a hot control that is on
  // shows Pic_On; with only Pic_Hot present it shows Pic_Hot.
  if (on && hotLook && present[isOnHot])
    state = isOnHot;
  else if (on && present[isOn])
    state = isOn;
  else if (hotLook && present[isHot])
    state = isHot;
  return {state, disabled};
}

void TMultiStateIcon::SetPicture(TIconState state, const TIconPicture& source) {
  pictures_[size_t(state)] = source;
  size_ = source.Width();
  if (size_ > maxSize_) maxSize_ = size_;
}

void TMultiStateIcon::Assign(const TMultiStateIcon& source) {
  for (TIconState s : {isNormal, isOn, isHot, isOnHot, isGray}) SetPicture(s, source.Picture(s));
  // SetPicture has just left the grey picture's width here, 0 if that picture is empty, so the
  // source's own size must be taken last.
  size_ = source.size_;
}

std::array<bool, kIconStateCount> TMultiStateIcon::Present() const {
  std::array<bool, kIconStateCount> present{};
  for (size_t i = 0; i < present.size(); ++i) present[i] = pictures_[i].HasGraphic();
  return present;
}

void DrawMultiStateIcon(QPainter& canvas, const TMultiStateIcon* icon, int32_t x, int32_t y, bool hot, bool disabled,
                        bool on) {
  if (!icon) return;
  const TIconChoice choice = ChooseIconState(icon->Present(), hot, disabled, on);
  const TIconPicture& picture = icon->Picture(choice.State);
  if (!picture.HasGraphic()) return;
  canvas.drawImage(x, y, choice.DisabledLook ? DisabledLook(picture.Image()) : picture.Image());
}

}  // namespace zn
