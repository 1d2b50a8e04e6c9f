#pragma once
// What the tool builder does with the property stores of the GUI definition:
// the texts of actions and properties go to the UI text dictionary, and
// every property item becomes a registered property.
#include "framework/gui_def/tool_components.h"

namespace zn {

class TPropRegistry;
class TTranslator;

// For each component in store order: a TActionText stores its five texts
// (also empty ones) under its ActionID in its Catagory; a TPropItem stores
// its five texts, ItemText as element 6 and FormatMsk as element 7 under its
// PID in tcProperty, and registers a property made from its PropData in
// Registry. Texts (may be null: no dictionary) gets the texts. A property id
// registered twice is the registry's assertion failure "Prop duplicate: ".
void LoadPropertyComponents(const TToolComponentStore& store, TTranslator* texts, TPropRegistry& registry);
// The same for the property items of a settings store, registered in the
// user settings' own registry; other components are passed over.
void LoadSettingComponents(const TToolComponentStore& store, TTranslator* texts, TPropRegistry& settingsRegistry);

}  // namespace zn
