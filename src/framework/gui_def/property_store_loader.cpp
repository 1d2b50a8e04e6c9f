#include "framework/gui_def/property_store_loader.h"

#include "framework/properties/prop_registry.h"
#include "framework/translation/translator.h"

namespace zn {
namespace {

// Elements 1-5 of a text set, then any further elements, under Id.
void StoreTexts(TTranslator* texts, int32_t id, TTextCatagory category, const TToolText& text,
                std::initializer_list<const std::string*> more = {}) {
  if (!texts || id <= 0 || id > kMaxTextID) return;
  int32_t element = kFirstTextElement;
  for (const std::string* value : ToolTextElements(text)) texts->SetText(MakeTextKey(id, category, element++), *value);
  for (const std::string* value : more) texts->SetText(MakeTextKey(id, category, element++), *value);
}

void LoadPropItem(const TPropItem& item, TTranslator* texts, TPropRegistry& registry) {
  const TPropStoreData& data = item.PropData();
  StoreTexts(texts, data.PID, tcProperty, item.TextData, {&item.ItemText, &item.FormatMsk});
  // The texts a property reads from the dictionary are the ones just
  // stored, so they are taken from the item itself: caption (name when
  // empty), items and hint text.
  registry.RegisterProp(std::make_unique<TProperty>(data.PID, TextOrDefault(item.TextData.Caption, item.TextData.Name),
                                                    item.ItemText, item.FormatMsk, &data));
}

}  // namespace

void LoadPropertyComponents(const TToolComponentStore& store, TTranslator* texts, TPropRegistry& registry) {
  for (const auto& component : store.Components()) {
    if (const auto* action = dynamic_cast<const TActionText*>(component.get())) {
      if (action->Catagory >= tcTool) StoreTexts(texts, action->ActionID, action->Catagory, action->TextData);
    } else if (const auto* item = dynamic_cast<const TPropItem*>(component.get())) {
      LoadPropItem(*item, texts, registry);
    }
  }
}

void LoadSettingComponents(const TToolComponentStore& store, TTranslator* texts, TPropRegistry& settingsRegistry) {
  for (const auto& component : store.Components())
    if (const auto* item = dynamic_cast<const TPropItem*>(component.get())) LoadPropItem(*item, texts, settingsRegistry);
}

}  // namespace zn
