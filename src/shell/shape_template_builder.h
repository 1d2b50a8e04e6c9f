#pragma once
// The creation templates of the shape tools (box, circle, stars, spirals,
// arrows): a simple shape of the recipe's class with the recipe's parameter
// slots and a copy of the current fill style, which create mode drags open
// into a new shape; the dimension and guide tools' templates; and the text
// tools' templates, a text of the tool's kind that every new text clones.
#include "app/tool_templates.h"

namespace zn {

class TShapeTemplateBuilder final : public ITemplateBuilder {
 public:
  TRef<IznLinkObj> BuildTemplate(const TTemplateRecipe& recipe, const TPoint2D& guidePoint) override;
};

}  // namespace zn
