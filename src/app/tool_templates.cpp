/*
 * Keeps a constant table of tool recipes and finds one by template kind and tool id. FindTemplate
 * first checks the id against the range of the kind through InRange, then scans the rows in order.
 * The braced triples in a row name a parameter slot, the type of its value and the value. The
 * table does not change and lives as long as the program, so callers may keep the pointers and the
 * span they get.
 */
#include "app/tool_templates.h"

namespace zn {
namespace {

using K = TTemplateKind;
using S = TTemplateShape;
constexpr TTemplateValueType F = TTemplateValueType::Float;
constexpr TTemplateValueType I = TTemplateValueType::Int;
constexpr TTemplateValueType B = TTemplateValueType::Bool;
constexpr float kHalfPi = 1.5707964f;

// Lengths in millimetres; slots of the shape and text parameter blocks.
constexpr TTemplateRecipe kTemplates[] = {
    {500, K::Text, S::None, 0},
    {501, K::Text, S::None, 2, {{{2, F, kHalfPi}}}, true, 1, 1},
    {502, K::Text, S::None, 1, {{{16, F, 100.0f}, {15, F, -kHalfPi}, {17, I, 1}}}, false, 0, 2},
    {503, K::Text, S::None, 3, {{{16, F, 0.0f}, {15, F, 0.0f}}}},
    {504, K::Text, S::None, 4, {{{8, F, 100.0f}, {9, F, 100.0f}, {18, I, 1}, {19, F, 0.1f}}}, false, 0, 1},
    {1000, K::Shape, S::Box, 0, {{{0, F, 100.0f}, {1, F, 50.0f}, {9, F, 0.0f}}}},
    {1100, K::Shape, S::Circle, 0},
    {1200, K::Shape, S::Star, 0, {{{6, I, 0}, {9, I, 3}}}},
    {1201, K::Shape, S::Star, 0, {{{6, I, 0}, {9, I, 5}}}},
    {1210, K::Shape, S::Star, 0, {{{6, I, 1}, {9, I, 5}}}},
    {1211, K::Shape, S::Star, 0, {{{6, I, 1}, {9, I, 5}, {11, F, 0.25f}, {12, F, 0.25f}}}},
    {1220, K::Shape, S::Star, 0, {{{6, I, 2}, {9, I, 35}, {8, F, 0.9f}}}},
    {1300, K::Shape, S::Spiral, 0, {{{9, B, 1}, {6, F, 0.2f}}}},
    {1301, K::Shape, S::Spiral, 0, {{{9, B, 0}}}},
    {1400, K::Shape, S::Arrow, 0},
    {1401, K::Shape, S::Arrow, 0, {{{16, F, 5.0f}}}},
    {1500, K::Dimension, S::None, 0},
    {1501, K::Dimension, S::None, 0, {}, false, 0, 0, true},
    {1502, K::Guide, S::None, 3},
    {1503, K::Guide, S::None, 4},
};

// The tool ids each template maker answers for.
bool InRange(K kind, int32_t id) {
  switch (kind) {
    case K::Text:
      return id >= kFirstTextTemplate && id <= kLastTextTemplate;
    case K::Shape:
      return id >= 1000 && id <= 1401;
    // Dimension and Guide share one range of ids. The ranges are coarse: 1002 passes as a Shape
    // but has no row, so FindTemplate still returns null.
    case K::Dimension:
    case K::Guide:
      return id >= 1500 && id <= 1503;
  }
  return false;
}

}  // namespace

std::span<const TTemplateRecipe> AllTemplates() { return kTemplates; }

const TTemplateRecipe* FindTemplate(TTemplateKind kind, int32_t toolID) {
  if (!InRange(kind, toolID)) return nullptr;
  for (const TTemplateRecipe& recipe : kTemplates) {
    // A Dimension request also finds Guide rows, but not the other way round: 1502 is found under
    // either kind, while 1500 asked for as a Guide passes InRange and yields null.
    const bool sameMaker = recipe.Kind == kind || (kind == K::Dimension && recipe.Kind == K::Guide);
    if (recipe.ToolID == toolID && sameMaker) return &recipe;
  }
  return nullptr;
}

}  // namespace zn
