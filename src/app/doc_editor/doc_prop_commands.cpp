/*
 * Turns integer properties into commands the controls can trigger. One table says which ids may be
 * bound, another says when a bound id is offered and with what value. Bind fills the handler map,
 * Publish consults it to decide what goes into a property list, and Execute consults it to run a
 * command. Binding has to come first, because an id without a handler is left out by Publish and
 * refused by Execute.
 */
#include "app/doc_editor/doc_prop_commands.h"

#include <algorithm>
#include <array>

#include "app/doc_editor/doc_action_table.h"
#include "foundation/assertion.h"

namespace zn {
namespace {

// When a command property is published, and with what value.
enum class TPropWhen : uint8_t { Document, Selection, EditableSelection };

struct TPropRow {
  int32_t ID;
  TPropWhen When;
  int32_t Value;
};

constexpr int32_t kEffectKindValue = INT32_MIN;  // stands for the remembered effect kind

// An id listed here must also pass the check in Bind, or its row can never be published; 100131
// passes only through the exception made there. 100504 and 100517 have no row, so binding them
// lets them run without this table publishing them.
constexpr auto kPublished = std::to_array<TPropRow>({
    {100133, TPropWhen::Document, 0}, {100457, TPropWhen::Document, 0}, {100131, TPropWhen::Document, 0},
    {100280, TPropWhen::Document, -1}, {100455, TPropWhen::Document, 0}, {100458, TPropWhen::Document, 0},
    {100459, TPropWhen::Document, 0}, {100460, TPropWhen::Document, 0}, {100461, TPropWhen::Document, 0},
    {100502, TPropWhen::Document, 1}, {100503, TPropWhen::Document, 1}, {100505, TPropWhen::Document, 1},
    {100506, TPropWhen::Document, 0},
    {100117, TPropWhen::Selection, 0}, {100134, TPropWhen::Selection, 0},
    {100135, TPropWhen::Selection, kEffectKindValue}, {100463, TPropWhen::Selection, 0},
    {100279, TPropWhen::EditableSelection, -1}, {100249, TPropWhen::Selection, 0},
});

constexpr auto kCommandProps = std::to_array<int32_t>({100117, 100133, 100134, 100135, 100249, 100279, 100280, 100455,
                                                       100457, 100458, 100459, 100460, 100461, 100463, 100502,
                                                       100503, 100504, 100505, 100506, 100517});

bool Holds(TPropWhen when, const TDocPublishState& s) {
  switch (when) {
    case TPropWhen::Document: return s.Document != nullptr;
    case TPropWhen::Selection: return s.Document && s.SelectedCount > 0;
    case TPropWhen::EditableSelection: return s.Document && s.SelectedCount > 0 && s.Mode && s.CanEditSelection;
  }
  return false;
}

}  // namespace

bool IsDocCommandProp(int32_t id) {
  return std::find(kCommandProps.begin(), kCommandProps.end(), id) != kCommandProps.end();
}

void TDocPropCommands::Bind(int32_t id, TDocPropHandler handler) {
  ZN_ASSERT_MSG(IsDocCommandProp(id) || id == 100131, "No command property with this id");
  // Assigning through the index replaces an earlier handler, so of two bindings for one id the
  // later one counts.
  handlers_[id] = std::move(handler);
}

void TDocPropCommands::Publish(TDataList& list, const TDocPublishState& state, int32_t recentCount,
                               int32_t effectKind) const {
  list.SetInt(kPropRecentCount, recentCount, false);
  for (const TPropRow& row : kPublished) {
    if (!IsBound(row.ID) || !Holds(row.When, state)) continue;
    // With effectKind 7, the row of 100135 is published as 7, while 100280 keeps its fixed -1.
    list.SetInt(row.ID, row.Value == kEffectKindValue ? effectKind : row.Value, false);
  }
}

bool TDocPropCommands::Execute(TDocEditor& editor, const TData& data) const {
  const auto it = handlers_.find(data.ID);
  if (it == handlers_.end()) return false;
  int32_t value = 0;
  if (data.GetInt(value)) it->second(editor, value);
  return true;
}

}  // namespace zn
