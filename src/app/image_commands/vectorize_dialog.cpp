/*
 * Keeps one program-wide dialog pointer, which is not owned and is null until set.
 */
#include "app/image_commands/vectorize_dialog.h"

namespace zn {

namespace {
IVectorizeDialog* installedDialog = nullptr;
}

IVectorizeDialog* VectorizeDialog() { return installedDialog; }
void SetVectorizeDialog(IVectorizeDialog* dialog) { installedDialog = dialog; }

}  // namespace zn
