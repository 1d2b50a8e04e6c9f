#pragma once
// Hints of the program's widgets: a hint is the short hint, "|", and the long
// hint. The short hint shows as the tool tip; the long hint is the status tip
// that the main form's information field shows while the pointer is over the
// widget. Tool tips appear after 1000 ms (500 ms when moving on from another
// one) and stay for 7500 ms.
#include <chrono>
#include <string>

class QWidget;

namespace zn {

inline constexpr std::chrono::milliseconds kHintPause{1000};
inline constexpr std::chrono::milliseconds kHintShortPause{500};
inline constexpr std::chrono::milliseconds kHintHidePause{7500};

// The text before "|" (the whole hint without one).
std::string ShortHint(const std::string& hint);
// The text after "|" (the whole hint without one).
std::string LongHint(const std::string& hint);

void SetWidgetHint(QWidget& widget, const std::string& hint);

// Makes the application's tool tips keep the pauses above (once per
// application; later calls do nothing).
void ApplyHintTiming();

}  // namespace zn
