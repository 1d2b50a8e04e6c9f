#pragma once
// The effect commands of the document editor: the properties that apply an
// effect kind (100134), select the effect of a kind (100135) and apply an
// effect preset (100463); the actions that open the effects library and the
// shading editor, and that copy and paste effects through the effects
// buffer.
namespace zn {

class TDocEditor;

void RegisterEffectCommands(TDocEditor& editor);

}  // namespace zn
