#pragma once
// The effect command properties of the document editor: 100134 applies an
// effect kind to the selection, 100135 selects the effect of a kind.
namespace zn {

class TDocEditor;

void RegisterEffectCommands(TDocEditor& editor);

}  // namespace zn
