/*
 * Maps a sound kind to its name by table index, so the table must keep the order of TGuiSound; a
 * kind outside it plays nothing.
 */
#include "controls/core/gui_sounds.h"

#include <array>

namespace zn {

QString GuiSoundName(int32_t kind) {
  static constexpr std::array<const char*, 4> kNames{"CLICK", "ROLLUP", "TYPE", "WHOOSH"};
  if (kind < 0 || kind >= int32_t(kNames.size())) return QString();
  return QString::fromLatin1(kNames[size_t(kind)]);
}

void PlayGuiSound(IGuiSoundPlayer* player, int32_t kind, bool async) {
  const QString name = GuiSoundName(kind);
  if (player && !name.isEmpty()) player->Play(name, async);
}

}  // namespace zn
