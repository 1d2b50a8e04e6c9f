#include "platform/qt/sound_output.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace zn {
namespace {

// Qt's audio on Linux talks to a PulseAudio (or PipeWire) server. Without
// one, its first use prints a connection error and leaves an engine behind
// that fails at exit, so the output looks for a listening server first.
bool AudioServerListening() {
  if (qEnvironmentVariableIsSet("PULSE_SERVER")) return true;
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return !runtime.isEmpty() && QFileInfo::exists(runtime + "/pulse/native");
}

}  // namespace

TSoundOutput::~TSoundOutput() { qDeleteAll(effects_); }

bool TSoundOutput::HasDevice() {
  if (!hasDevice_) hasDevice_ = AudioServerListening() && !QMediaDevices::defaultAudioOutput().isNull();
  return *hasDevice_;
}

void TSoundOutput::Play(const QString& file) {
  if (!HasDevice()) return;
  QSoundEffect*& effect = effects_[file];
  if (!effect) {
    effect = new QSoundEffect;
    effect->setSource(QUrl::fromLocalFile(file));
  }
  effect->stop();
  effect->play();
}

}  // namespace zn
