#pragma once
// Cursor ids as the program passes them around (focus information, views):
// 0 is the widget's default cursor, negative ids are the system's cursors
// below, positive ids the program's own cursors registered at start-up.
#include <QtCore/qnamespace.h>

#include <cstdint>
#include <optional>

namespace zn {

inline constexpr int16_t crDefault = 0;
inline constexpr int16_t crNone = -1;
inline constexpr int16_t crArrow = -2;
inline constexpr int16_t crCross = -3;
inline constexpr int16_t crIBeam = -4;
inline constexpr int16_t crSizeNESW = -6;
inline constexpr int16_t crSizeNS = -7;
inline constexpr int16_t crSizeNWSE = -8;
inline constexpr int16_t crSizeWE = -9;
inline constexpr int16_t crUpArrow = -10;
inline constexpr int16_t crHourGlass = -11;
inline constexpr int16_t crDrag = -12;
inline constexpr int16_t crNoDrop = -13;
inline constexpr int16_t crHSplit = -14;
inline constexpr int16_t crVSplit = -15;
inline constexpr int16_t crMultiDrag = -16;
inline constexpr int16_t crSQLWait = -17;
inline constexpr int16_t crNo = -18;
inline constexpr int16_t crAppStart = -19;
inline constexpr int16_t crHelp = -20;
inline constexpr int16_t crHandPoint = -21;
inline constexpr int16_t crSizeAll = -22;

// The Qt shape that shows cursor ID on a widget: the default arrow for 0,
// the nearest Qt shape for a system cursor; nothing for the program's own
// cursors and unknown ids.
std::optional<Qt::CursorShape> SystemCursorShape(int16_t id);

}  // namespace zn
