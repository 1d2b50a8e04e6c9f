#pragma once
// Small builders shared by the colour tests: colour items, palettes and the
// stored bytes of palettes and libraries.
#include <memory>
#include <string>

#include "foundation/stream/data_stream.h"
#include "resources/colour/colour_converter.h"
#include "resources/colour/colour_palette.h"

namespace zn::test {

inline TRef<TuniColorObj> RGBItem(float r, float g, float b, std::u16string name = u"") {
  TUniColorRec c;
  TStandardColorConverter::MakeRGBColor(c, r, g, b);
  return MakeRef<TuniColorObj>(c, std::move(name));
}

inline TRef<TUniColorPalette> MakePalette(int32_t group, std::u16string vendor, std::u16string name,
                                          int32_t colours = 1) {
  auto palette = MakeRef<TUniColorPalette>();
  palette->Header.Group = group;
  palette->Vendor = std::move(vendor);
  palette->PaletteName = std::move(name);
  for (int32_t i = 0; i < colours; ++i) palette->AddColor(RGBItem(i / 10.0f, 0, 1, u"c" + std::u16string(1, u'0' + i)).get());
  return palette;
}

// A data stream writing to memory, and the bytes written.
class TMemoryWriter {
 public:
  TMemoryWriter() : memory_(new TMemoryStream), stream_(std::unique_ptr<TStream>(memory_)) {}
  TDataStream& Stream() { return stream_; }
  std::string Bytes() const { return std::string(memory_->Bytes().begin(), memory_->Bytes().end()); }

 private:
  TMemoryStream* memory_;
  TDataStream stream_;
};

// A data stream reading Bytes.
inline std::unique_ptr<TDataStream> ReaderOf(const std::string& bytes) {
  auto memory = std::make_unique<TMemoryStream>();
  memory->Write(bytes.data(), static_cast<int64_t>(bytes.size()));
  memory->SetPosition(0);
  return std::make_unique<TDataStream>(std::move(memory));
}

inline std::string PaletteBytes(TUniColorPalette& palette) {
  TMemoryWriter writer;
  palette.SaveToStream(writer.Stream());
  return writer.Bytes();
}

}  // namespace zn::test
