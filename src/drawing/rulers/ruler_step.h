#pragma once
// How a ruler chooses the distance between its labelled ticks and writes its
// labels: the two handlers a ruler calls, and the built-in ones it uses when
// nobody installed the workspace's (print and cut previews, for example).
#include <cstdint>
#include <string>

#include "foundation/delegate.h"

namespace zn {

// Step := the distance of labelled ticks (document units) for at least
// MinStep, Subdivisions := the tick intervals between two labels. A step of 0
// or no subdivisions leave the ruler without ticks.
using TRulerStepProc = TDelegate<void(double minStep, double& step, int32_t& subdivisions)>;
// Text := the label of a position (document units from the ruler's origin).
using TRulerLabelProc = TDelegate<void(std::string& text, double value)>;

inline constexpr int32_t kBuiltInRulerSubdivisions = 10;

// 2, 5 or 10 times the power of ten below MinStep, the smallest of them
// beyond MinStep: an exact power of ten moves up (1 gives 2). 0 for MinStep
// <= 0.
double NiceStep(double minStep);
// NiceStep with 10 subdivisions, in the shape of a step handler.
void BuiltInRulerStep(double minStep, double& step, int32_t& subdivisions);
// The value in the user's number format with digit grouping and 3 decimals;
// a value with more than 8 digits before the point in the general form.
void BuiltInRulerLabel(std::string& text, double value);

}  // namespace zn
