/*
 * Reads a wave file's header to learn how long it plays, and plays interface sounds by name with
 * that length as the gate. The reader walks the chunks from the stream's position, wants the
 * format before the sample data, and stops at the first data chunk without reading samples. The
 * player takes the length from its cache or else from the file, and only a positive length reaches
 * the output or the clock.
 */
#include "controls/core/wave_sound.h"

#include <QFile>

#include "foundation/read_error.h"
#include "foundation/stream/stream.h"
#include "platform/qt/sound_output.h"

namespace zn {
namespace {

constexpr uint16_t kPcmFormat = 1;
// The interface sounds are short; a longer file is not one of them.
constexpr int64_t kMaxWaveFileSize = 16 * 1024 * 1024;

uint32_t ReadTag(TStream& stream) { return ReadLE<uint32_t>(stream); }

// The first character goes into the lowest byte, as ReadLE builds its value, so "RIFF" gives
// 0x46464952 and matches those four bytes in file order.
constexpr uint32_t Tag(const char (&text)[5]) {
  return uint32_t(uint8_t(text[0])) | uint32_t(uint8_t(text[1])) << 8 | uint32_t(uint8_t(text[2])) << 16 |
         uint32_t(uint8_t(text[3])) << 24;
}

void Fail(const char* why) { throw EReadError(std::string("Bad wave sound: ") + why); }

}  // namespace

int32_t TWaveInfo::DurationMs() const {
  if (ByteRate == 0) return 0;
  // The product needs 64 bits, as DataSize * 1000 outgrows 32 bits from about 4.3 MB. 88200 bytes
  // at 176400 bytes per second give 500 ms; fractions are dropped.
  return int32_t(uint64_t(DataSize) * 1000 / ByteRate);
}

TWaveInfo ReadWaveInfo(TStream& stream) {
  if (ReadTag(stream) != Tag("RIFF")) Fail("no RIFF header");
  ReadLE<uint32_t>(stream);  // the RIFF size; the chunks are checked one by one
  if (ReadTag(stream) != Tag("WAVE")) Fail("not a WAVE file");
  TWaveInfo info;
  bool haveFormat = false;
  for (;;) {
    const uint32_t tag = ReadTag(stream);
    const uint32_t size = ReadLE<uint32_t>(stream);
    if (int64_t(size) > stream.Remaining()) {
      // Writers often leave a running data chunk's size too big; anything
      // else running past the end is damage.
      if (tag != Tag("data")) Fail("chunk runs past the end");
    }
    if (tag == Tag("fmt ")) {
      if (size < 16) Fail("short format chunk");
      info.Format = ReadLE<uint16_t>(stream);
      info.Channels = ReadLE<uint16_t>(stream);
      info.SampleRate = ReadLE<uint32_t>(stream);
      info.ByteRate = ReadLE<uint32_t>(stream);
      info.BlockAlign = ReadLE<uint16_t>(stream);
      info.BitsPerSample = ReadLE<uint16_t>(stream);
      // Skips what follows the 16 bytes read above, plus the pad byte of an odd chunk: size 17
      // moves on by 17 - 16 + 1 = 2.
      stream.Seek(int64_t(size) - 16 + (size & 1), soCurrent);
      haveFormat = true;
    } else if (tag == Tag("data")) {
      if (!haveFormat) Fail("sample data before the format");
      info.DataSize = uint32_t(std::min<int64_t>(size, stream.Remaining()));
      break;
    } else {
      stream.Seek(int64_t(size) + (size & 1), soCurrent);
    }
  }
  if (info.Format != kPcmFormat) Fail("not uncompressed PCM");
  if (info.Channels == 0 || info.SampleRate == 0 || info.BlockAlign == 0 || info.BitsPerSample == 0)
    Fail("empty format");
  if (info.ByteRate != info.SampleRate * info.BlockAlign) Fail("inconsistent byte rate");
  return info;
}

int32_t TWaveSoundPlayer::SoundLength(const QString& name) {
  // A zero length is cached as well, so a missing or damaged file is not opened again by this
  // player.
  if (auto found = lengths_.constFind(name); found != lengths_.constEnd()) return *found;
  int32_t length = 0;
  QFile file(SoundFile(name));
  if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxWaveFileSize) {
    const QByteArray bytes = file.readAll();
    TMemoryStream stream;
    stream.WriteBuffer(bytes.constData(), bytes.size());
    stream.SetPosition(0);
    try {
      length = ReadWaveInfo(stream).DurationMs();
    } catch (const EReadError&) {
      length = 0;  // a damaged sound stays silent
    }
  }
  lengths_.insert(name, length);
  return length;
}

void TWaveSoundPlayer::Play(const QString& name, bool async) {
  const int32_t length = SoundLength(name);
  // A damaged or missing file is never handed to the output.
  if (length > 0 && output_) output_->Play(SoundFile(name));
  if (!async && clock_ && length > 0) clock_->Sleep(length);
}

}  // namespace zn
