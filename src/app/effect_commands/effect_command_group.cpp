#include "app/effect_commands/effect_command_group.h"

#include "app/doc_editor/doc_editor.h"
#include "app/effect_commands/effect_commands.h"

namespace zn {
namespace {

constexpr int32_t kPropApplyEffectKind = 100134;
constexpr int32_t kPropSelectEffectKind = 100135;

}  // namespace

void RegisterEffectCommands(TDocEditor& editor) {
  editor.PropCommands().Bind(kPropApplyEffectKind, [](TDocEditor& e, int32_t kind) { ApplyEffectKind(e.State(), kind); });
  editor.PropCommands().Bind(kPropSelectEffectKind,
                             [](TDocEditor& e, int32_t kind) { SelectEffectKind(e.State(), kind); });
}

}  // namespace zn
