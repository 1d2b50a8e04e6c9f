// The group's part of the output tree: one group node carrying the group's
// fill, placement and clip mode, with the children's nodes below it.
#include "document/group/zn_group_obj.h"

namespace zn {

void TZnGroupObj::BuildOutputNode(TcmfGeneric& parent, float precision) {
  TGroupAttrs attrs;
  GetGroupAttrs(false, attrs);
  auto node = MakeRef<TcmfGroup>();
  node->SetAttrs(attrs.FillRef, -1, attrs.FillFlags, attrs.Transparency, attrs.FillMatrix, attrs.Bounds,
                 attrs.TextureBounds, attrs.ObjectMatrix, GetDrawBounds(nullptr, 0));
  node->GroupFillMode = State->GetClipMode();
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (const TRef<ICmfSource> child = Supports<ICmfSource>(GetChildObj(i))) child->BuildOutputNode(*node, precision);
  if (node->GetChildCount() > 0) parent.AddChild(std::move(node));
}

}  // namespace zn
