#pragma once
// The interface sounds as wave files (data/sounds/NAME.wav) and the player
// that plays them through the host's sound output. The player reads every
// sound's length once and lets a synchronous sound last that long (through
// the clock), so that command playback keeps its pace whether or not a
// sound is heard: without an audio output it is silent and nothing else
// changes.
#include <QHash>
#include <QString>
#include <cstdint>

#include "controls/core/gui_sounds.h"
#include "drawing/preview/preview_services.h"

namespace zn {

class TSoundOutput;
class TStream;

// The format and length of a PCM wave file.
struct TWaveInfo {
  uint16_t Format = 0;
  uint16_t Channels = 0;
  uint32_t SampleRate = 0;
  uint32_t ByteRate = 0;
  uint16_t BlockAlign = 0;
  uint16_t BitsPerSample = 0;
  uint32_t DataSize = 0;

  int32_t DurationMs() const;
};

// Reads the RIFF header and walks the chunks up to the sample data. Throws
// EReadError for a stream that is not an uncompressed wave file or whose
// chunks run past its end.
TWaveInfo ReadWaveInfo(TStream& stream);

class TWaveSoundPlayer : public IGuiSoundPlayer {
 public:
  // Folder holds NAME.wav; Clock (may be null) times synchronous sounds;
  // Output (may be null: silent) makes them heard.
  TWaveSoundPlayer(const QString& folder, IPreviewClock* clock, TSoundOutput* output = nullptr)
      : folder_(folder), clock_(clock), output_(output) {}
  void Play(const QString& name, bool async) override;
  // The length of the named sound; 0 for a missing or damaged file.
  int32_t SoundLength(const QString& name);

 private:
  QString SoundFile(const QString& name) const { return folder_ + "/" + name + ".wav"; }

  QString folder_;
  IPreviewClock* clock_;
  TSoundOutput* output_;
  QHash<QString, int32_t> lengths_;
};

}  // namespace zn
