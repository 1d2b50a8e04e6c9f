/*
 * Builds one undo step that takes the selected children out of the working parent and puts a
 * single logo shape in their place. One pass over the selection records the removals and collects
 * the recoloured curves in a compound outline. The document stays as it is until the returned step
 * runs, so the indexes read during the pass all refer to the same child order.
 */
#include "app/placement/logo3d_command.h"

#include "app/selection/selection_helpers.h"
#include "document/fill_ref_names.h"
#include "document/link_document.h"
#include "document/shapes/geo_source.h"
#include "document/zn_document.h"
#include "effects/logo3d/logo_shape.h"
#include "resources/colour/local_colour_server.h"

namespace zn {
namespace {

constexpr int32_t kLogoObjectMode = 1;
// The colour of a curve whose fill has no display colour.
constexpr uint32_t kUnresolvedColour = 0xFF808080;

}  // namespace

TRef<TznUndo_LinkChange> MakeLogo3D(const TZnDocument* doc) {
  TZnLink* parent = WorkingParentOf(doc);
  if (!parent) return nullptr;
  const TRef<TLocalUniColorServer> colours =
      GetLinkColorServer(static_cast<IznLinkObj*>(const_cast<TZnDocument*>(doc)));
  if (!colours) return nullptr;
  TLinkChanges changes;
  TRef<TCompoundGeo> outline = TCompoundGeo::Create();
  for (const TRef<IInterface>& item : FilterLinksByParent(SelectionOf(doc), parent)) {
    TZnLink* link = AsLink(item);
    const int32_t index = link ? parent->IndexOfChild(link) : -1;
    if (index < 0) continue;
    // Recorded before the curves are asked for, so an object without curves also leaves when
    // another one supplies the outline.
    changes.push_back(MakeLinkChange(link, parent, index, nullptr, -1));
    const TRef<IGeoSource> source = Supports<IGeoSource>(link);
    if (!source) continue;
    for (TGeoCurvePtr& curve : source->GetCurves()) {
      uint32_t colour = 0;
      // On entry Color holds a fill reference; it is replaced by the resolved colour with its
      // alpha byte forced to opaque.
      curve->Color = FillRefToColor(colours.get(), static_cast<int32_t>(curve->Color), colour)
                         ? colour | 0xFF000000u
                         : kUnresolvedColour;
      outline->Add(std::move(curve));
    }
  }
  // Removing objects that give no outline would lose them for nothing.
  if (outline->GetCount() == 0) return nullptr;
  auto logo = MakeRef<TznLogoShape>();
  logo->SetOutline(outline.get());
  // Appended after the objects it replaces have left.
  const auto last = parent->GetChildCount() - static_cast<int32_t>(changes.size());
  // The index was computed while changes held only removals: with 5 children and 2 of them
  // leaving, the logo goes in at 3.
  changes.push_back(MakeLinkChange(logo.get(), nullptr, -1, parent, last));
  return MakeLinkChangeStep(kLogo3DCaption, std::move(changes), kLogoObjectMode);
}

}  // namespace zn
