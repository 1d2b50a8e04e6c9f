#pragma once
// Mouse events as typed values: the view windows fill a TMouseData for every
// press, move and release and hand it to the edit modes inside a command.
#include <cstdint>

#include "foundation/data/data.h"
#include "foundation/delegate.h"

namespace zn {

enum TMouseDataEvent : uint8_t {
  meMouseDown,
  meMouseMove,
  meMouseUp,
  meMouseClick,
  meDblClick,
  meMousePoint,
  meMouseLeave,
};

// Bit numbers of a shift state: modifier keys, pressed buttons, double click.
enum TShiftStateBit : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = uint8_t;

constexpr TShiftState ShiftBit(TShiftStateBit bit) { return static_cast<TShiftState>(1u << bit); }

// Outside screen zones X and Y are document coordinates and Scale is the
// document units per pixel; inside a zone they are pixels relative to the
// zone and Scale is 1.
struct TMouseData {
  TMouseDataEvent Event = meMouseDown;
  int32_t ZoneID = 0;  // 0: no zone under the pointer
  float Scale = 1.0f;
  TShiftState Shift = 0;
  uint32_t Time = 0;  // millisecond tick of the event
  float X = 0.0f;
  float Y = 0.0f;
  // Stored after Shift; last here so that brace-initialised records keep
  // their field order. See kMouseOptionPercent.
  uint8_t Options = 0;
};

// Bit of TMouseData::Options: X and Y are fractions of the zone, which texts
// show as percent.
inline constexpr uint8_t kMouseOptionPercent = 0x01;

// Stored form: Event, ZoneID, Scale, Shift, Options, Time, four zero bytes,
// X, Y; packed, little-endian.
inline constexpr int32_t kMouseDataSize = 27;
static_assert(sizeof(uint8_t) + sizeof(int32_t) + sizeof(float) + sizeof(uint8_t) + 1 + sizeof(uint32_t) + 4 +
                  2 * sizeof(float) ==
              kMouseDataSize);

// Handler of mouse input from a view control; Sender is the control.
using TMouseInputEvent = TDelegate<void(const TMouseData& mouseData, void* sender)>;

void WriteMouseData(TStream& stream, const TMouseData& mouse);
TMouseData ReadMouseData(TStream& stream);

// "MD: ", "MM: " or "MU: " for press, move and release (nothing for other
// events), then " (X , Y)  " with two decimals in the locale's form, the
// pressed keys and buttons as "[S,A,C,L,M,R,D]" (only those set; nothing
// when none), a tab and the decimal Time.
std::u16string MouseDataText(const TMouseData& mouse);

class TDataMouse : public TData {
 public:
  TDataMouse(int32_t id, const TMouseData& mouse) : TData(id), Mouse(mouse) {}
  explicit TDataMouse(TStream& stream);

  std::u16string GetAsText() const override;
  std::unique_ptr<TData> Clone() const override;
  void SaveToStream(TStream& stream) const override;

  TMouseData Mouse;
};

}  // namespace zn
