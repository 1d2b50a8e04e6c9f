#pragma once
// Every image command of the document editor: placing pictures (file,
// clipboard, scanner), the image and mask editors, conversion to a bitmap,
// flattening, external editing and tracing.
namespace zn {

class TDocEditor;

void RegisterImageCommands(TDocEditor& editor);

}  // namespace zn
