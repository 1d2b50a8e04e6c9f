#pragma once
// The spin edits of lengths, positions, text sizes and angles: values in
// document units (angles in radians) shown and typed in the user's unit
// ("12.5 mm", "1ft 6in", "3/4\"", "45 Deg."). Lengths step by half a user
// unit, text sizes by a point, angles by 5 degrees; Page Up and Down take
// ten steps, angles 90 degrees. The hint of a length shows the value in millimetres, inches, feet
// and yards. A length or text size typed outside the range the property
// gives, or, without one, beyond the page's workable range of 100 m either
// way, is refused with a message. A change of the user's unit reshows the
// value.
//
// TSmallSpinEditCtrl and TSmallSpinEditCtrlSize are the compact twins of
// property panels.
#include <QString>
#include <cstdint>

#include "controls/themed/edits/spin_edit_ctrl.h"

namespace zn {

class TWorkSpace;

enum TSizeKind : uint8_t { skLength, skPosX, skPosY, skTextSize, skAngle };

// The longest length a field takes without a range of its own: 100 m.
inline constexpr double kWorkableLengthMM = 100000;

class TSpinEditCtrlSize : public TSpinEditCtrl {
 public:
  // WorkSpace (borrowed) converts units; null: millimetres.
  explicit TSpinEditCtrlSize(TWorkSpace* workSpace, const IIconResources* icons = nullptr, bool small = false,
                             QWidget* parent = nullptr);
  ~TSpinEditCtrlSize() override;

  TSizeKind SizeKind() const { return kind_; }
  // Sets the steps of the kind.
  void SetSizeKind(TSizeKind kind);
  // "short|long": the hint the value's units are added to.
  void SetBaseHint(const QString& hint);

  QString FormatValue(double value) const override;

 protected:
  void ValueChanged() override;
  QString Noun() const override;
  [[nodiscard]] bool ReadText(const QString& text, double& value) const override;
  bool EntryRange(double& low, double& high) const override;

 private:
  void WorkSpaceChanged(TWorkSpace* space);
  TWorkSpace& Space() const { return *workSpace_; }

  // The millimetres of an editor handed no work space.
  std::unique_ptr<TWorkSpace> ownWorkSpace_;
  TWorkSpace* workSpace_;
  TSizeKind kind_ = skLength;
  QString baseHint_;
};

class TSmallSpinEditCtrl final : public TSpinEditCtrl {
 public:
  explicit TSmallSpinEditCtrl(const IIconResources* icons = nullptr, QWidget* parent = nullptr)
      : TSpinEditCtrl(icons, true, parent) {}
};

class TSmallSpinEditCtrlSize final : public TSpinEditCtrlSize {
 public:
  explicit TSmallSpinEditCtrlSize(TWorkSpace* workSpace, const IIconResources* icons = nullptr,
                                  QWidget* parent = nullptr)
      : TSpinEditCtrlSize(workSpace, icons, true, parent) {}
};

}  // namespace zn
