#pragma once
// The creation templates of the creation tools: which preset object (text,
// shape, dimension or guide) a tool id stands for and the parameter slots it
// starts with. The objects themselves are made by a builder that the
// libraries of those objects install (the application library does not
// link them); tests install a fake.
#include <array>
#include <cstdint>
#include <span>

#include "drawing/link_interfaces.h"
#include "geometry/vector2d.h"

namespace zn {

enum class TTemplateKind : uint8_t { Text, Shape, Dimension, Guide };

// The shape classes of shape templates.
enum class TTemplateShape : uint8_t { None, Box, Circle, Star, Spiral, Arrow };

enum class TTemplateValueType : uint8_t { Float, Int, Bool };

// One parameter slot of the object's parameter block and its start value.
struct TTemplateSlot {
  int32_t Slot = -1;  // -1: unused entry
  TTemplateValueType Type = TTemplateValueType::Float;
  float Value = 0.0f;
};

struct TTemplateRecipe {
  int32_t ToolID = 0;
  TTemplateKind Kind = TTemplateKind::Shape;
  TTemplateShape Shape = TTemplateShape::None;
  // Text kind of a text template, guide kind of a guide.
  int32_t Variant = 0;
  std::array<TTemplateSlot, 4> Slots{};
  // Text templates: the vertical option, the text stream's byte flag and the
  // character mode applied over the whole text (0: none).
  bool Vertical = false;
  uint8_t StreamFlag = 0;
  int32_t CharMode = 0;
  // Dimension templates: the two axes exchanged (frame matrix 0 1 1 0).
  bool SwapAxes = false;
};

// The template of a tool id within the kind's range, or null.
const TTemplateRecipe* FindTemplate(TTemplateKind kind, int32_t toolID);
// Every template, in tool id order.
std::span<const TTemplateRecipe> AllTemplates();

// Tool ids of the text templates (reported as the current tool in text mode).
inline constexpr int32_t kFirstTextTemplate = 500;
inline constexpr int32_t kLastTextTemplate = 504;

// Makes the object of a template. Shapes copy the current global fill style;
// texts hold only the end-of-text character in the current text and fill
// style and are laid out once; guides pass through GuidePoint.
class ITemplateBuilder {
 public:
  virtual ~ITemplateBuilder() = default;
  // Null when the object cannot be made here.
  virtual TRef<IznLinkObj> BuildTemplate(const TTemplateRecipe& recipe, const TPoint2D& guidePoint) = 0;
};

}  // namespace zn
