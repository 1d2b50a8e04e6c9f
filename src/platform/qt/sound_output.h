#pragma once
// The host's sound output for the program's short interface sounds: wave
// files played through the default audio output with Qt Multimedia. Where
// the machine has no audio server (a server, a container, a test run) the
// output is silent and says nothing; a file that cannot be played is
// silent too.
#include <QHash>
#include <QString>
#include <optional>

class QSoundEffect;

namespace zn {

class TSoundOutput {
 public:
  TSoundOutput() = default;
  ~TSoundOutput();
  TSoundOutput(const TSoundOutput&) = delete;
  TSoundOutput& operator=(const TSoundOutput&) = delete;

  // Starts the wave file and returns at once; a file already playing
  // starts again.
  void Play(const QString& file);

 private:
  // Asked at the first sound, so that a program that plays none never
  // touches the audio system.
  bool HasDevice();

  std::optional<bool> hasDevice_;
  QHash<QString, QSoundEffect*> effects_;
};

}  // namespace zn
