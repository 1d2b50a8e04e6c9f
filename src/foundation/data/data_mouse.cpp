/*
 * Turns mouse events into payload bytes and back, and into a line of display text. TDataMouse
 * wraps one event as a typed value: saving writes the common record head and then the payload, and
 * loading takes them in the same order. The writer and the reader must list the fields alike, so a
 * change to one needs the same change in the other and in kMouseDataSize.
 */
#include "foundation/data/data_mouse.h"

#include <string>

#include "foundation/text/float_text.h"
#include "foundation/stream/stream.h"
#include "platform/locale_format.h"

namespace zn {

void WriteMouseData(TStream& stream, const TMouseData& mouse) {
  WriteLE<uint8_t>(stream, mouse.Event);
  WriteLE(stream, mouse.ZoneID);
  WriteLE(stream, mouse.Scale);
  WriteLE<uint8_t>(stream, mouse.Shift);
  WriteLE<uint8_t>(stream, mouse.Options);
  WriteLE(stream, mouse.Time);
  WriteLE<uint32_t>(stream, 0);
  WriteLE(stream, mouse.X);
  WriteLE(stream, mouse.Y);
}

TMouseData ReadMouseData(TStream& stream) {
  TMouseData mouse;
  mouse.Event = static_cast<TMouseDataEvent>(ReadLE<uint8_t>(stream));
  mouse.ZoneID = ReadLE<int32_t>(stream);
  mouse.Scale = ReadLE<float>(stream);
  mouse.Shift = ReadLE<uint8_t>(stream);
  mouse.Options = ReadLE<uint8_t>(stream);
  mouse.Time = ReadLE<uint32_t>(stream);
  // Skips the four filler bytes, so that X is read from offset 19 of the payload.
  ReadLE<uint32_t>(stream);
  mouse.X = ReadLE<float>(stream);
  mouse.Y = ReadLE<float>(stream);
  return mouse;
}

std::u16string MouseDataText(const TMouseData& mouse) {
  // Letters in the order shown, which is not the order of the bits.
  static constexpr struct {
    TShiftStateBit Bit;
    char Letter;
  } kShiftLetters[] = {{ssShift, 'S'}, {ssAlt, 'A'},    {ssCtrl, 'C'},  {ssLeft, 'L'},
                       {ssMiddle, 'M'}, {ssRight, 'R'}, {ssDouble, 'D'}};
  std::string shift;
  for (const auto& s : kShiftLetters)
    if (mouse.Shift & ShiftBit(s.Bit)) shift += std::string(1, s.Letter) + ",";
  // Cuts the last comma: "S,L," becomes "[S,L]".
  if (!shift.empty()) shift = "[" + shift.substr(0, shift.size() - 1) + "]";

  const char* prefix = mouse.Event == meMouseDown   ? "MD: "
                       : mouse.Event == meMouseMove ? "MM: "
                       : mouse.Event == meMouseUp   ? "MU: "
                                                    : "";
  // A move to 1.5, 2 with Shift and the left button at tick 100 gives "MM:  (1.50 , 2.00)  [S,L]",
  // a tab and "100", where the locale uses a point.
  const std::string text = std::string(prefix) + " (" + FloatToFixedText(mouse.X, 2) + " , " +
                           FloatToFixedText(mouse.Y, 2) + ")  " + shift + "\t" + std::to_string(mouse.Time);
  return WidenWithSeparator(text, LocaleDecimalSeparator());
}

// The base is built before Mouse, so ID and Desc are consumed before the payload.
TDataMouse::TDataMouse(TStream& stream) : TData(stream), Mouse(ReadMouseData(stream)) {}

std::u16string TDataMouse::GetAsText() const { return MouseDataText(Mouse); }
std::unique_ptr<TData> TDataMouse::Clone() const { return CloneAs<TDataMouse>(Mouse); }

void TDataMouse::SaveToStream(TStream& stream) const {
  // The head states the payload size in advance, so it must equal what WriteMouseData emits.
  WriteRecordHead(stream, kDataTypeMouse, kMouseDataSize);
  WriteMouseData(stream, Mouse);
}

}  // namespace zn
