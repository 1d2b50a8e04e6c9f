// ctest-label: effects
// Effect group text, as the effects buffer (which the user may edit by
// hand) and effect preset files hold it. A group read from the lines saves
// lines that read back to a group of the same effect kinds.
#include <string>
#include <vector>

#include "effects/objects/effect_group.h"
#include "effects/objects/effect_group_text.h"
#include "effects/objects/effect_obj.h"
#include "fuzz/fuzz_check.h"

namespace {

std::vector<int32_t> KindsOf(zn::TznEffectGroup& group) {
  std::vector<int32_t> kinds;
  for (int32_t i = 0; i < group.GetChildCount(); ++i)
    if (zn::TznEffectObj* effect = zn::AsEffectObj(group.GetChildObj(i))) kinds.push_back(effect->GetEffectKind());
  return kinds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n')
      lines.emplace_back();
    else
      lines.back().push_back(static_cast<char>(data[i]));
  }
  TGroupAttrs attrs;
  const TRef<TznEffectGroup> group = LoadEffectGroupFromText(lines, attrs);
  if (!group) return 0;
  ZN_FUZZ_CHECK(group->GetChildCount() > 0);
  TGroupAttrs againAttrs;
  const TRef<TznEffectGroup> again = LoadEffectGroupFromText(SaveEffectGroupToText(*group), againAttrs);
  ZN_FUZZ_CHECK(again && KindsOf(*again) == KindsOf(*group));
  // A child holds its parent: the groups come apart so that they go.
  again->ClearChildren();
  group->ClearChildren();
  return 0;
}
