#pragma once
// The text form of an effect group, used by effect preset files and the
// effect clipboard: text lines between "~BeginEffectGroupData" and
// "~EndEffectGroupData" holding the group's fill placement, its fill and,
// per effect, a "//" comment with the effect's name and its engine record.
// Binary parts are written as "<$" upper-case hexadecimal digits "$>".
#include <string>
#include <vector>

#include "document/fill_source.h"
#include "effects/objects/effect_group.h"

namespace zn {

// "<$" + two upper-case hexadecimal digits per byte + "$>".
std::string BytesToHexText(const std::vector<uint8_t>& bytes);

// The lines, the last one empty.
std::vector<std::string> SaveEffectGroupToText(TznEffectGroup& group);
// A new group of the effects the lines describe; null when none can be
// read. Attrs gets the fill placement read (the defaults without) with the fill
// reference read first (-1 without). Lines before the begin line, comments
// and malformed lines are skipped.
TRef<TznEffectGroup> LoadEffectGroupFromText(const std::vector<std::string>& lines, TGroupAttrs& attrs);

}  // namespace zn
