#pragma once
// The Illustrator operator words and the commands they stand for. An
// operator stands at the end of its line in PostScript-based Illustrator
// and EPS files; the loader recognises lines by it.
#include <cstdint>
#include <string_view>

namespace zn {

enum TAICmd : uint8_t {
  aiNone, aiUnknown,
  // graphics state
  aiSetDash, aiSetLineJoin, aiSetLineCap, aiSetMitreLimit, aiSetLineWidth, aiWindingOrder, aiFillRule,
  // colours
  aiFillSetGray, aiFillSetCMYK, aiFillSetRGB, aiFillCustomColor, aiFillCustomColorEx, aiFillPattern,
  aiStrokeSetGray, aiStrokeSetCMYK, aiStrokeSetRGB, aiStrokeCustomColor, aiStrokeCustomColorEx, aiStrokePattern,
  // path painting
  aiClearPath, aiFillClearPath, aiStrokePath, aiFillStrokePath, aiEndPath, aiCloseClearPath, aiCloseFillClearPath,
  aiCloseStrokePath, aiCloseFillStrokePath, aiCloseEndPath, aiClipIntersectClipPath, aiPatternPath,
  // layers and groups
  aiBeginLayer, aiLayerName, aiEndLayer, aiBeginGroup, aiBeginCompound, aiBeginWrapGroup, aiBeginClipPath,
  aiEndGroup, aiEndCompound, aiEndWrapGroup, aiEndClipPath,
  // path construction
  aiMoveTo, aiLinetoSm, aiCurvetoSm, aiCurveToSmv, aiCurveToSmy, aiLineto, aiCurveTo, aiCurvetov, aiCurveToy,
  // text
  aiText, aiTextBeginObject, aiTextEndObject, aiTextBeginPath, aiTextEndPath, aiTextSetMatrix,
  aiTextTranslateMatrix, aiTextReturn, aiTextPopMatrix, aiTextRenderMode, aiTextEndRender, aiTextSetFont,
  aiTextSetWordSpace, aiTextSetCharSpace, aiTextString, aiTextStringJ, aiTextStringOvFw,
  // images
  aiImage, aiImageLinked, aiImageLinkedEx,
};
inline constexpr int kAICmdCount = aiImageLinkedEx + 1;

// Empty word: aiNone; a known word of one or two characters: its command
// (case-sensitive); anything else: aiUnknown.
TAICmd AiOperatorToCmd(std::string_view word);

// The enumeration name ("aiCloseFillClearPath"), used in listings.
std::string_view AiCmdName(TAICmd cmd);

}  // namespace zn
