#pragma once
// The four interface sounds of command playback, by kind, and the player
// that makes them heard. The program's player reads the wave files under
// data/sounds/; where no audio output exists it stays silent.
#include <cstdint>
#include <QString>

namespace zn {

enum TGuiSound : int32_t { gsClick = 0, gsRollup = 1, gsType = 2, gsWhoosh = 3 };

// "CLICK", "ROLLUP", "TYPE", "WHOOSH"; empty for another kind.
QString GuiSoundName(int32_t kind);

class IGuiSoundPlayer {
 public:
  virtual ~IGuiSoundPlayer() = default;
  // Plays the named sound; when not Async the call returns once it ended.
  virtual void Play(const QString& name, bool async) = 0;
};

// Plays the sound of Kind through Player; nothing for another kind or a
// null player.
void PlayGuiSound(IGuiSoundPlayer* player, int32_t kind, bool async);

// A player without audio output: every sound is silent and ends at once.
class TSilentSoundPlayer : public IGuiSoundPlayer {
 public:
  void Play(const QString&, bool) override {}
};

}  // namespace zn
