/*
 * Translates operator words to commands by a linear search, and commands to their names by direct
 * indexing. The two tables have different rules: the word table may stand in any order as long as
 * its words are distinct, while the name table has to follow the order of TAICmd exactly. A new
 * command therefore needs its name at the matching position, and a word as well if files can
 * contain it.
 */
#include "import/ai/ai_operators.h"

#include <array>
#include <utility>

namespace zn {
namespace {

// Case separates entries and has no uniform meaning: "f" closes the path before filling and "F"
// does not, yet "N" closes and "n" does not. Two words may share a command, as "XH" and "Xh" do.
constexpr std::pair<std::string_view, TAICmd> kOperators[] = {
    {"m", aiMoveTo}, {"l", aiLinetoSm}, {"L", aiLineto}, {"c", aiCurvetoSm}, {"C", aiCurveTo},
    {"v", aiCurveToSmv}, {"V", aiCurvetov}, {"y", aiCurveToSmy}, {"Y", aiCurveToy},
    {"n", aiClearPath}, {"F", aiFillClearPath}, {"S", aiStrokePath}, {"B", aiFillStrokePath}, {"H", aiEndPath},
    {"N", aiCloseClearPath}, {"f", aiCloseFillClearPath}, {"s", aiCloseStrokePath}, {"b", aiCloseFillStrokePath},
    {"h", aiCloseEndPath}, {"W", aiClipIntersectClipPath}, {"&", aiPatternPath},
    {"d", aiSetDash}, {"j", aiSetLineJoin}, {"J", aiSetLineCap}, {"M", aiSetMitreLimit}, {"w", aiSetLineWidth},
    {"D", aiWindingOrder}, {"XR", aiFillRule},
    {"g", aiFillSetGray}, {"k", aiFillSetCMYK}, {"Xa", aiFillSetRGB}, {"x", aiFillCustomColor},
    {"Xx", aiFillCustomColorEx}, {"p", aiFillPattern}, {"G", aiStrokeSetGray}, {"K", aiStrokeSetCMYK},
    {"XA", aiStrokeSetRGB}, {"X", aiStrokeCustomColor}, {"XX", aiStrokeCustomColorEx}, {"P", aiStrokePattern},
    {"Lb", aiBeginLayer}, {"Ln", aiLayerName}, {"LB", aiEndLayer}, {"u", aiBeginGroup}, {"U", aiEndGroup},
    {"*u", aiBeginCompound}, {"*U", aiEndCompound}, {"*w", aiBeginWrapGroup}, {"*W", aiEndWrapGroup},
    {"q", aiBeginClipPath}, {"Q", aiEndClipPath},
    {"Z", aiText}, {"To", aiTextBeginObject}, {"TO", aiTextEndObject}, {"Tp", aiTextBeginPath},
    {"TP", aiTextEndPath}, {"Tm", aiTextSetMatrix}, {"Td", aiTextTranslateMatrix}, {"T*", aiTextReturn},
    {"TM", aiTextPopMatrix}, {"Tr", aiTextRenderMode}, {"Te", aiTextEndRender}, {"Tf", aiTextSetFont},
    {"Tw", aiTextSetWordSpace}, {"Tc", aiTextSetCharSpace}, {"Tx", aiTextString}, {"Tj", aiTextStringJ},
    {"TX", aiTextStringOvFw},
    {"XI", aiImage}, {"XH", aiImageLinked}, {"Xh", aiImageLinked}, {"XG", aiImageLinkedEx},
};

// Indexed by the command's value, so aiSetDash, which is 2, finds the third name. One name too
// many fails to compile, but one too few compiles and leaves an empty name at the end; a swapped
// pair goes unnoticed too.
constexpr std::array<std::string_view, kAICmdCount> kNames = {
    "aiNone", "aiUnknown", "aiSetDash", "aiSetLineJoin", "aiSetLineCap", "aiSetMitreLimit", "aiSetLineWidth",
    "aiWindingOrder", "aiFillRule", "aiFillSetGray", "aiFillSetCMYK", "aiFillSetRGB", "aiFillCustomColor",
    "aiFillCustomColorEx", "aiFillPattern", "aiStrokeSetGray", "aiStrokeSetCMYK", "aiStrokeSetRGB",
    "aiStrokeCustomColor", "aiStrokeCustomColorEx", "aiStrokePattern", "aiClearPath", "aiFillClearPath",
    "aiStrokePath", "aiFillStrokePath", "aiEndPath", "aiCloseClearPath", "aiCloseFillClearPath",
    "aiCloseStrokePath", "aiCloseFillStrokePath", "aiCloseEndPath", "aiClipIntersectClipPath", "aiPatternPath",
    "aiBeginLayer", "aiLayerName", "aiEndLayer", "aiBeginGroup", "aiBeginCompound", "aiBeginWrapGroup",
    "aiBeginClipPath", "aiEndGroup", "aiEndCompound", "aiEndWrapGroup", "aiEndClipPath", "aiMoveTo",
    "aiLinetoSm", "aiCurvetoSm", "aiCurveToSmv", "aiCurveToSmy", "aiLineto", "aiCurveTo", "aiCurvetov",
    "aiCurveToy", "aiText", "aiTextBeginObject", "aiTextEndObject", "aiTextBeginPath", "aiTextEndPath",
    "aiTextSetMatrix", "aiTextTranslateMatrix", "aiTextReturn", "aiTextPopMatrix", "aiTextRenderMode",
    "aiTextEndRender", "aiTextSetFont", "aiTextSetWordSpace", "aiTextSetCharSpace", "aiTextString",
    "aiTextStringJ", "aiTextStringOvFw", "aiImage", "aiImageLinked", "aiImageLinkedEx",
};

}  // namespace

TAICmd AiOperatorToCmd(std::string_view word) {
  if (word.empty()) return aiNone;
  // Words in the table have at most two characters, so longer ones skip the search and "clp" gives
  // aiUnknown. A longer word added to the table would not be found until this limit is raised.
  if (word.size() <= 2)
    for (const auto& [name, cmd] : kOperators)
      if (name == word) return cmd;
  return aiUnknown;
}

// A value past the last command, possible through a cast, gives an empty name instead of reading
// beyond the table.
std::string_view AiCmdName(TAICmd cmd) { return cmd < kAICmdCount ? kNames[cmd] : std::string_view(); }

}  // namespace zn
