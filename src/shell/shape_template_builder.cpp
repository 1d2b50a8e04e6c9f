/*
 * Turns a tool's recipe into its template object. Dimension, guide and text recipes go straight to
 * their own factories; a shape recipe is mapped to a type id, created, given its parameter values
 * and wrapped with a fill style in a simple shape.
 */
#include "shell/shape_template_builder.h"

#include "document/parametric/shape_classes.h"
#include "document/simple_shape/zn_simple_shape.h"
#include "effects/dimension/dim_templates.h"
#include "geometry/fill/fill_style.h"
#include "text/text_state.h"
#include "text/object/text_tool_templates.h"

namespace zn {
namespace {

// The type IDs of the shapes' parameter blocks.
int32_t ShapeTypeID(TTemplateShape shape) {
  switch (shape) {
    case TTemplateShape::Box:
      return 10;
    case TTemplateShape::Arrow:
      return 11;
    case TTemplateShape::Circle:
      return 20;
    case TTemplateShape::Spiral:
      return 21;
    case TTemplateShape::Star:
      return 30;
    default:
      return 0;
  }
}

}  // namespace

TRef<IznLinkObj> TShapeTemplateBuilder::BuildTemplate(const TTemplateRecipe& recipe, const TPoint2D& guidePoint) {
  // The temporary reference lives to the end of the statement, so the object is still held while
  // the new reference of the interface type is made.
  if (recipe.Kind == TTemplateKind::Dimension) return TRef<IznLinkObj>(MakeDimensionTemplate(recipe.SwapAxes).get());
  if (recipe.Kind == TTemplateKind::Guide)
    return TRef<IznLinkObj>(MakeGuideTemplate(recipe.Variant, guidePoint).get());
  // Each text tool makes its own kind of text: vertical, arc, path or box.
  if (recipe.Kind == TTemplateKind::Text) return TRef<IznLinkObj>(CreateTextToolTemplate(recipe.ToolID).get());
  if (recipe.Kind != TTemplateKind::Shape) return nullptr;
  TRef<TGeoShape> shape = CreateShapeOfType(ShapeTypeID(recipe.Shape));
  // params below is a plain reference, so both the shape and its parameter block must exist.
  if (!shape || !shape->GetParams()) return nullptr;
  TGeoParamObj& params = *shape->GetParams();
  for (const TTemplateSlot& slot : recipe.Slots) {
    if (slot.Slot < 0) continue;
    // One Value field serves all three types: the integer cast drops any fraction, and Bool takes
    // anything but 0 as true.
    switch (slot.Type) {
      case TTemplateValueType::Float:
        params.SetFloat(slot.Slot, slot.Value);
        break;
      case TTemplateValueType::Int:
        params.SetInt(slot.Slot, static_cast<int32_t>(slot.Value));
        break;
      case TTemplateValueType::Bool:
        params.SetBool(slot.Slot, slot.Value != 0);
        break;
    }
  }
  TRef<TznSimpleShape> object = MakeRef<TznSimpleShape>();
  // The template gets its own copy, so later changes to the current fill style do not reach it.
  object->GetStateData().SetFillStyle(TFillStyle::CloneValues(CurrentFillStyle()));
  object->SetShape(shape);
  return TRef<IznLinkObj>(object.get());
}

}  // namespace zn
