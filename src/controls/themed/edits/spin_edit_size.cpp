/*
 * Adapts the numeric editor to lengths, text sizes and angles by overriding how a value is
 * formatted, read, bounded and named. Values are held in document units, angles in radians, and
 * the work space converts them both ways, so the kind picks the matching format and parse calls. A
 * work space change runs the kind's setup again, which recomputes the steps and reshows the value.
 */
#include "controls/themed/edits/spin_edit_size.h"

#include <numbers>

#include "foundation/text/work_space.h"

namespace zn {
namespace {

constexpr double kPointMM = 0.35277777777777778;
constexpr double kFiveDegrees = 0.08726646259971647;

// Angles are shown with a degree suffix the expression language does not
// know; it is taken off again before the text is read.
QString WithoutDegreeSuffix(QString text) {
  text = text.trimmed();
  // At most one suffix comes off, with the space before it: "45 Deg." becomes "45".
  for (const QString& suffix : {QStringLiteral("deg."), QStringLiteral("deg"), QStringLiteral("\u00B0")})
    if (text.endsWith(suffix, Qt::CaseInsensitive)) return text.left(text.size() - suffix.size()).trimmed();
  return text;
}

}  // namespace

// ownWorkSpace_ is declared before workSpace_, so the fallback exists when its pointer is taken.
// The two zero bounds replace the inherited 0..100 and mean no range.
TSpinEditCtrlSize::TSpinEditCtrlSize(TWorkSpace* workSpace, const IIconResources* icons, bool small, QWidget* parent)
    : TSpinEditCtrl(icons, small, parent),
      ownWorkSpace_(workSpace ? nullptr : std::make_unique<TWorkSpace>()),
      workSpace_(workSpace ? workSpace : ownWorkSpace_.get()) {
  CmdType = ctSizeEdit;
  SetTrackBarEnabled(false);
  SetMinValue(0);
  SetMaxValue(0);
  Space().Observers.Add(TWorkSpace::TChangeEvent::Bind<&TSpinEditCtrlSize::WorkSpaceChanged>(this));
  SetSizeKind(skLength);
}

TSpinEditCtrlSize::~TSpinEditCtrlSize() {
  // Members outlive the destructor body, so Space() is still valid here even when the editor owns
  // it; a borrowed work space must outlive the editor.
  Space().Observers.Remove(TWorkSpace::TChangeEvent::Bind<&TSpinEditCtrlSize::WorkSpaceChanged>(this));
}

// Steps assigned from outside are overwritten here, and so again on each work space change.
void TSpinEditCtrlSize::SetSizeKind(TSizeKind kind) {
  kind_ = kind;
  switch (kind) {
    case skLength:
    case skPosX:
    case skPosY:
      // If a user unit is 10 document units, an arrow steps by 5 and Page Up by 50.
      Increment = 0.5 * Space().DocPerUser();
      LargeIncrement = kPageSteps * Increment;
      break;
    case skTextSize:
      Increment = Space().FromMM(kPointMM);
      LargeIncrement = kPageSteps * Increment;
      break;
    case skAngle:
      Increment = kFiveDegrees;
      LargeIncrement = std::numbers::pi / 2;
      break;
  }
  SetValue(Value());
}

void TSpinEditCtrlSize::WorkSpaceChanged(TWorkSpace*) {
  // The value is shown again in the new unit; a field that shows none
  // (nothing selected) stays empty rather than reading 0.
  const bool blank = text().isEmpty();
  // This call writes text through SetValue, so the blank state has to be read before it.
  SetSizeKind(kind_);
  if (blank) clear();
}

void TSpinEditCtrlSize::SetBaseHint(const QString& hint) {
  baseHint_ = hint;
  ValueChanged();
}

QString TSpinEditCtrlSize::FormatValue(double value) const {
  switch (kind_) {
    case skTextSize:
      return QString::fromStdString(Space().FormatTextSize(kFormatAddSuffix, value));
    case skAngle:
      return QString::fromStdString(Space().FormatAngle(kFormatAddSuffix, value));
    default:
      return QString::fromStdString(Space().FormatLength(kFormatAddSuffix, value));
  }
}

QString TSpinEditCtrlSize::Noun() const {
  switch (kind_) {
    case skTextSize:
      return QStringLiteral("text size");
    case skAngle:
      return QStringLiteral("angle");
    default:
      return QStringLiteral("length");
  }
}

bool TSpinEditCtrlSize::ReadText(const QString& text, double& value) const {
  const std::string entry = (kind_ == skAngle ? WithoutDegreeSuffix(text) : text.trimmed()).toStdString();
  if (entry.empty()) return false;
  switch (kind_) {
    case skTextSize:
      return Space().ParseTextSize(entry, value);
    case skAngle:
      return Space().ParseAngle(entry, value);
    default:
      return Space().ParseLength(entry, value);
  }
}

bool TSpinEditCtrlSize::EntryRange(double& low, double& high) const {
  const bool ranged = TSpinEditCtrl::EntryRange(low, high);
  if (kind_ == skAngle) return ranged;
  // Lengths stay within the page's workable range whatever the property
  // allows; text is never negative.
  const double workable = Space().FromMM(kWorkableLengthMM);
  // The tighter bound wins on each side: a range of 0 to 50 mm stays as it is, while no range
  // gives 100 m either way, cut to 0 to 100 m for text sizes.
  low = ranged ? std::max(low, -workable) : -workable;
  high = ranged ? std::min(high, workable) : workable;
  if (kind_ == skTextSize) low = std::max(low, 0.0);
  return true;
}

// Splits at the first bar: for a length, "Width|Of the frame" gives "Width:", then the units, then
// "Of the frame". Trimming drops the line break an empty part leaves at either end.
void TSpinEditCtrlSize::ValueChanged() {
  const qsizetype bar = baseHint_.indexOf(u'|');
  const QString shortHint = bar < 0 ? baseHint_ : baseHint_.left(bar);
  const QString longHint = bar < 0 ? QString() : baseHint_.mid(bar + 1);
  // Angles and text sizes show their hint without the units.
  if (kind_ == skAngle || kind_ == skTextSize) return setToolTip((shortHint + u'\n' + longHint).trimmed());
  QString hint = shortHint.isEmpty() ? QString() : shortHint + QStringLiteral(":");
  hint += u'\n' + QString::fromStdString(Space().FormatAllUnits(Value())).replace(u'\r', u'\n');
  if (!longHint.isEmpty()) hint += u'\n' + longHint;
  setToolTip(hint.trimmed());
}

}  // namespace zn
