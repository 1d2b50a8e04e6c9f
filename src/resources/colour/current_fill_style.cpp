#include "resources/colour/current_fill_style.h"

namespace zn {
namespace {

// Touched only on the GUI thread, like the fill style itself.
ICurrentFillStyle* currentFillStyleSource = nullptr;

}  // namespace

void InstallCurrentFillStyle(ICurrentFillStyle* source) { currentFillStyleSource = source; }

TFillStyle* CurrentFillStyle() { return currentFillStyleSource ? currentFillStyleSource->GetCurrentFillStyle() : nullptr; }

}  // namespace zn
