/*
 * Converts between the lines of a palette file and gradient objects. ReadGradPalLines sorts lines
 * by their second character; gradient lines are decoded to bytes and loaded through a memory
 * stream, and GradientLine takes the same path backwards. A line that fails is skipped without
 * ending the read.
 */
#include "resources/gradient/grad_palette_file.h"

#include <memory>

#include "foundation/assertion.h"
#include "foundation/stream/data_stream.h"
#include "foundation/stream/stream.h"
#include "resources/hex_line.h"

namespace zn {

namespace {

// The text between the first Open and the first Close after it; false when
// either is missing.
bool Between(const std::string& line, const char* open, const char* close, std::string& inner) {
  const size_t start = line.find(open);
  if (start == std::string::npos) return false;
  // The 2 is the length of Open, so an opening mark must have two characters.
  const size_t from = start + 2;
  const size_t end = line.find(close, from);
  if (end == std::string::npos) return false;
  inner = line.substr(from, end - from);
  return true;
}

}  // namespace

TRef<TGradRange> ReadGradientLine(const std::string& line) {
  const std::optional<std::vector<uint8_t>> bytes = HexLineBytes(line);
  if (!bytes || bytes->empty()) return nullptr;
  auto memory = std::make_unique<TMemoryStream>();
  memory->Write(bytes->data(), static_cast<int64_t>(bytes->size()));
  TDataStream stream(std::move(memory));
  // Loading has to begin at the first byte, not where the writing stopped.
  stream.SetPosition(0);
  auto gradient = MakeRef<TGradRange>();
  try {
    if (!gradient->LoadFromStream(stream)) return nullptr;
  } catch (const EAssertionFailed&) {
    return nullptr;  // the bytes end before the gradient does
  }
  return gradient;
}

std::string GradientLine(const TGradRange& gradient) {
  TDataStream stream(std::make_unique<TMemoryStream>());
  gradient.SaveToStream(stream);
  return HexLine(static_cast<TMemoryStream*>(stream.Stream())->Bytes());
}

std::vector<TRef<TGradPal>> ReadGradPalLines(const std::vector<std::string>& lines) {
  std::vector<TRef<TGradPal>> palettes;
  // Points at the palette itself, not at its slot, so it stays valid when the vector grows.
  TGradPal* current = nullptr;
  for (const std::string& line : lines) {
    if (line.size() < 2 || line[0] != '<') continue;
    if (line[1] == '"') {
      std::string name;
      // A palette line without a name leaves current alone, so the gradients after it join the
      // palette before it.
      if (!Between(line, "<\"", "\">", name) || name.empty()) continue;
      palettes.push_back(MakeRef<TGradPal>());
      current = palettes.back().get();
      current->Name = name;
    } else if (TRef<TGradRange> gradient = ReadGradientLine(line)) {
      if (!current) {
        palettes.push_back(MakeRef<TGradPal>());
        current = palettes.back().get();
        current->Name = kStandardGradPalName;
      }
      current->Gradients.push_back(std::move(gradient));
    }
  }
  return palettes;
}

}  // namespace zn
