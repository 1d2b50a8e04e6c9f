/*
 * Checks the reading of wave headers and the timing of the program's sounds. Wave() builds small
 * files in memory, whole or with chosen header fields wrong, and ReadWaveInfo must measure or
 * refuse them. The player test reads the real sound folder but waits on a fake clock, so waits are
 * recorded and take no time.
 */
#include <gtest/gtest.h>

#include "controls/core/control_fakes.h"
#include "controls/core/wave_sound.h"
#include "foundation/read_error.h"
#include "foundation/stream/stream.h"
#include "support/test_data_dir.h"

namespace zn {
namespace {

const QString kSoundFolder = QString::fromStdString(zn::test::TestDataDir() + "/../../data/sounds");

// A PCM wave file: 16-bit mono at 1000 Hz, so DataBytes / 2 milliseconds.
TMemoryStream Wave(uint32_t dataBytes, uint32_t declaredData, uint16_t format = 1, uint32_t fmtSize = 16) {
  TMemoryStream s;
  s.WriteBuffer("RIFF", 4);
  WriteLE<uint32_t>(s, 36 + dataBytes);
  s.WriteBuffer("WAVE", 4);
  s.WriteBuffer("LIST", 4);  // a chunk readers must step over
  // The odd length 3 is followed by a pad byte, as RIFF chunks start at even offsets. A reader
  // that steps on by 3 bytes alone would miss the "fmt " tag.
  WriteLE<uint32_t>(s, 3);
  s.WriteBuffer("abc\0", 4);
  s.WriteBuffer("fmt ", 4);
  WriteLE<uint32_t>(s, fmtSize);
  WriteLE<uint16_t>(s, format);
  WriteLE<uint16_t>(s, 1);
  WriteLE<uint32_t>(s, 1000);
  WriteLE<uint32_t>(s, 2000);
  WriteLE<uint16_t>(s, 2);
  WriteLE<uint16_t>(s, 16);
  s.WriteBuffer("data", 4);
  WriteLE<uint32_t>(s, declaredData);
  // Just the size grows, as the tests need the length and not the samples: 200 bytes at 2000 bytes
  // a second are 100 ms.
  s.SetSize(s.GetSize() + dataBytes);
  s.SetPosition(0);
  return s;
}

TEST(WaveSoundTest, ReadsTheFormatAndLength) {
  TMemoryStream wave = Wave(200, 200);
  const TWaveInfo info = ReadWaveInfo(wave);
  EXPECT_EQ(info.SampleRate, 1000u);
  EXPECT_EQ(info.DurationMs(), 100);
  TMemoryStream running = Wave(200, 0xFFFFFFFF);
  EXPECT_EQ(ReadWaveInfo(running).DurationMs(), 100) << "an open-ended data chunk ends with the file";
}

TEST(WaveSoundTest, DamagedFilesAreRefused) {
  TMemoryStream compressed = Wave(10, 10, 2);
  TMemoryStream shortFormat = Wave(10, 10, 1, 12);
  TMemoryStream cut = Wave(10, 10);
  // Byte 30 lies inside the size field of the "fmt " chunk, which takes bytes 28 to 31, so the
  // header breaks off in the middle of a number.
  cut.SetSize(30);
  TMemoryStream empty;
  TMemoryStream notRiff = Wave(10, 10);
  notRiff.WriteBuffer("RIFX", 4);
  notRiff.SetPosition(0);
  // Blocks of no bytes at a byte rate of 0 agree with each other, yet hold no sound.
  TMemoryStream noBlocks = Wave(10, 10);
  // Bytes 40 to 43 hold the byte rate and 44 to 45 the block size; the six zeros clear both.
  noBlocks.SetPosition(40);
  noBlocks.WriteBuffer("\0\0\0\0\0\0", 6);
  for (TMemoryStream* stream : {&compressed, &shortFormat, &cut, &empty, &notRiff, &noBlocks}) {
    // Rewinds each stream, as the patches above leave some of them in the middle of the header.
    stream->SetPosition(0);
    EXPECT_THROW(ReadWaveInfo(*stream), EReadError);
  }
}

TEST(WaveSoundTest, ProgramSoundsAreShortAndSynchronousOnesLastTheirLength) {
  test::TFakeClock clock;
  TWaveSoundPlayer player(kSoundFolder, &clock);
  for (int32_t kind = 0; kind < 4; ++kind) {
    const int32_t length = player.SoundLength(GuiSoundName(kind));
    EXPECT_GT(length, 0) << GuiSoundName(kind).toStdString();
    EXPECT_LT(length, 300);
  }
  player.Play("TYPE", true);
  // The second argument true means that Play does not wait; with false it waits on the clock for
  // the length of the sound.
  EXPECT_TRUE(clock.Waits.empty());
  player.Play("CLICK", false);
  EXPECT_EQ(clock.Waits, std::vector<int32_t>{player.SoundLength("CLICK")});
  player.Play("MISSING", false);
  EXPECT_EQ(clock.Waits.size(), 1u) << "a missing sound is silent and takes no time";
}

}  // namespace
}  // namespace zn
