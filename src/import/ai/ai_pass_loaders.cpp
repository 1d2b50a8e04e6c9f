/*
 * Implements the line passes that fill the primitive list. The group and path passes compare the
 * whole line with a table; the colour and geometry passes look at the operator first and parse the
 * operands only when it is one of theirs. A line that fits nothing leaves its slot untouched, so
 * passes can share one list. The path pass carries the fill rule and the geometry pass the last
 * point from line to line, so their lines have to be visited in ascending order.
 */
#include "import/ai/ai_pass_loaders.h"

#include <algorithm>
#include <string_view>

#include "import/ai/ai_line_operands.h"

namespace zn {
namespace {

// Lines of the group pass; tested in this order.
struct TGroupLine {
  std::string_view Text;
  TAiGroupType Type;
};
// Entries match the complete text, so "%AI5_End_NonPrinting--" needs its trailing dashes. The
// ignore markers share one begin and one end type, which means the kind of block is not kept and
// an end marker can close a block of another kind.
constexpr TGroupLine kGroupLines[] = {
    {"0 To", aigBeginText},
    {"TO", aigEndText},
    {"%AI5_BeginPalette", aigBeginIgnore},
    {"%AI5_Begin_NonPrinting", aigBeginIgnore},
    {"%AI8_BeginBrushPattern", aigBeginIgnore},
    {"%AI6_BeginPatternLayer", aigBeginIgnore},
    {"%AI5_EndPalette", aigEndIgnore},
    {"%AI5_End_NonPrinting--", aigEndIgnore},
    {"%AI8_EndBrushPattern", aigEndIgnore},
    {"%AI6_EndPatternLayer", aigEndIgnore},
    {"u", aigBeginGroup},
    {"*w", aigBeginGroup},
    {"U", aigEndGroup},
    {"*W", aigEndGroup},
    {"*u", aigBeginCompound},
    {"*U", aigEndCompound},
    {"q", aigBeginClip},
    {"Q", aigEndClip},
};

struct TPaintLine {
  std::string_view Text;
  TAICmd Cmd;
};
// These operators take no operands, so the line consists of the word alone. "clp" is a second
// spelling of the clip operator.
constexpr TPaintLine kPaintLines[] = {
    {"n", aiClearPath},        {"F", aiFillClearPath},      {"S", aiStrokePath},
    {"B", aiFillStrokePath},   {"H", aiEndPath},            {"N", aiCloseClearPath},
    {"f", aiCloseFillClearPath}, {"s", aiCloseStrokePath},  {"b", aiCloseFillStrokePath},
    {"h", aiCloseEndPath},     {"W", aiClipIntersectClipPath}, {"clp", aiClipIntersectClipPath},
    {"&", aiPatternPath},
};

bool OneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// A custom colour: three leading numbers make an RGB colour, four a CMYK
// one; a name and a tint may follow (the tint is read but not applied).
std::unique_ptr<TAiPrimColor> CustomColor(const TaiAtomList& atoms, bool isStroke) {
  // Only the numbers before the name count, so a tint after it does not change the choice between
  // RGB and CMYK.
  const int32_t count = AiLeadingNumbers(atoms);
  if (count != 3 && count != 4) return nullptr;
  float v[4] = {0, 0, 0, 0};
  for (int32_t i = 0; i < count; ++i) atoms.GetAtom(i)->GetFloat(v[i]);
  auto color = count == 3 ? TAiPrimColor::CreateRGB(isStroke, v[0], v[1], v[2])
                          : TAiPrimColor::CreateCMYK(isStroke, v[0], v[1], v[2], v[3]);
  // The operator word is itself an atom, so a name needs two atoms after the numbers. Four
  // numbers, a name, a tint and the operator make 7, and 7 - 4 = 3 passes; four numbers and the
  // operator leave 1, and no name is read.
  if (atoms.Count() - count >= 2) atoms.GetAtom(count)->GetString(color->Name);
  return color;
}

}  // namespace

void TAiBaseLoader::Run(int32_t first, int32_t last) {
  first = std::max(first, prims_.FirstLine());
  last = std::min(last, prims_.LastLine());
  for (int32_t line = first; line <= last; ++line) LoadLine(line);
}

void TAiColorLoader::LoadLine(int32_t line) {
  const std::string op = stream_.GetLineOperator(line);
  const bool fillGray = op == "g", strokeGray = op == "G", fillCmyk = op == "k", strokeCmyk = op == "K";
  const bool fillRgb = op == "Xa", strokeRgb = op == "XA" || op == "XX", custom = op == "x" || op == "X";
  if (!(fillGray || strokeGray || fillCmyk || strokeCmyk || fillRgb || strokeRgb || custom || op == "w")) return;
  const std::unique_ptr<TaiAtomList> atoms = stream_.ParseLine(line);
  if (!atoms) return;
  std::unique_ptr<TAIPrim> prim;
  std::array<float, 1> one{};
  std::array<float, 3> three{};
  std::array<float, 4> four{};
  // The array handed over sets the number of operands: one for a grey, four for CMYK, three for
  // RGB. If they do not fit, the later branches ask for other operators and prim stays null.
  if ((fillGray || strokeGray) && AiNumbersAndWord(atoms.get(), op, one))
    prim = TAiPrimColor::CreateGray(strokeGray, one[0]);
  else if ((fillCmyk || strokeCmyk) && AiNumbersAndWord(atoms.get(), op, four))
    prim = TAiPrimColor::CreateCMYK(strokeCmyk, four[0], four[1], four[2], four[3]);
  else if ((fillRgb || strokeRgb) && AiNumbersAndWord(atoms.get(), op, three))
    prim = TAiPrimColor::CreateRGB(strokeRgb, three[0], three[1], three[2]);
  else if (custom)
    prim = CustomColor(*atoms, op == "X");
  else if (op == "w" && AiNumbersAndWord(atoms.get(), op, one))
    prim = std::make_unique<TaiPrimPen>(one[0]);
  // Putting a null primitive would empty the slot, so a failed line is left alone.
  if (prim) prims_.Put(line, std::move(prim));
}

void TAiGroupLoader::LoadLine(int32_t line) {
  const std::string text = stream_.GetLineText(line);
  for (const TGroupLine& entry : kGroupLines)
    if (text == entry.Text) return prims_.Put(line, std::make_unique<TAiPrimGroup>(entry.Type));
}

void TAiPathLoader::LoadLine(int32_t line) {
  const std::string text = stream_.GetLineText(line);
  if (text == "1 XR" || text == "0 XR") {
    // The switch itself leaves no primitive; its value is copied into each painting primitive that
    // follows and stays set between calls of Run.
    evenOdd_ = text[0] == '1';
    return;
  }
  for (const TPaintLine& entry : kPaintLines)
    if (text == entry.Text) return prims_.Put(line, std::make_unique<TAiPrimPath>(entry.Cmd, evenOdd_));
}

// The point kept here has its y sign already adjusted, so a following v-curve uses it as it is.
void TAiGeoLoader::Store(int32_t line, std::unique_ptr<TAIPrim> prim, TPoint2D last) {
  prims_.Put(line, std::move(prim));
  current_ = last;
  hasCurrent_ = true;
}

void TAiGeoLoader::LoadLine(int32_t line) {
  const std::string op = stream_.GetLineOperator(line);
  // Has no operands to check and leaves the last point where it was, as the logo builder does on a
  // close.
  if (op == "cp") return prims_.Put(line, std::make_unique<TAiPrimClose>());
  const bool move = OneOf(op, {"m", "mo"}), lineTo = OneOf(op, {"l", "L", "li", "ln"});
  const bool curve = OneOf(op, {"c", "C", "cv"}), vCurve = OneOf(op, {"v", "V"}), yCurve = OneOf(op, {"y", "Y"});
  if (!(move || lineTo || curve || vCurve || yCurve)) return;
  const std::unique_ptr<TaiAtomList> atoms = stream_.ParseLine(line);
  std::array<float, 2> two{};
  std::array<float, 4> four{};
  std::array<float, 6> six{};
  if ((move || lineTo) && AiNumbersAndWord(atoms.get(), op, two)) {
    // In a file that is not flipped, "10 20 m" gives the point (10, -20).
    const TPoint2D p{two[0], Y(two[1])};
    if (move)
      Store(line, std::make_unique<TAiPrimMove>(p.X, p.Y), p);
    else
      Store(line, std::make_unique<TAiPrimLine>(p.X, p.Y), p);
  } else if (curve && AiNumbersAndWord(atoms.get(), op, six)) {
    Store(line, std::make_unique<TAiPrimCurve>(six[0], Y(six[1]), six[2], Y(six[3]), six[4], Y(six[5])),
          {six[4], Y(six[5])});
  } else if (vCurve && AiNumbersAndWord(atoms.get(), op, four)) {
    // With no point before it the curve starts with its second control.
    const TPoint2D c2{four[0], Y(four[1])}, end{four[2], Y(four[3])};
    // After "10 20 m", the line "30 40 50 60 v" gives the controls (10, -20) and (30, -40) and the
    // end (50, -60).
    const TPoint2D c1 = hasCurrent_ ? current_ : c2;
    Store(line, std::make_unique<TAiPrimCurve>(c1.X, c1.Y, c2.X, c2.Y, end.X, end.Y), end);
  } else if (yCurve && AiNumbersAndWord(atoms.get(), op, four)) {
    // Here the second control falls on the end point: "30 40 50 60 y" gives the controls (30, -40)
    // and (50, -60) and the end (50, -60).
    const TPoint2D c1{four[0], Y(four[1])}, end{four[2], Y(four[3])};
    Store(line, std::make_unique<TAiPrimCurve>(c1.X, c1.Y, end.X, end.Y, end.X, end.Y), end);
  }
}

}  // namespace zn
