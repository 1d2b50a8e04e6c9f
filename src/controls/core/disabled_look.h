#pragma once
// The platform's look of a disabled picture (the style's greyed, faded
// rendering), used wherever a disabled control has no grey picture of its own.
#include <QImage>

namespace zn {

// Image as the current style shows it disabled; ARGB32, same size. Without a
// widget application the picture is faded to a light grey by itself.
QImage DisabledLook(const QImage& image);

}  // namespace zn
