#include "resources/gradient/grad_palette_file.h"

#include <memory>

#include "foundation/assertion.h"
#include "foundation/stream/data_stream.h"
#include "foundation/stream/stream.h"

namespace zn {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The text between the first Open and the first Close after it; false when
// either is missing.
bool Between(const std::string& line, const char* open, const char* close, std::string& inner) {
  const size_t start = line.find(open);
  if (start == std::string::npos) return false;
  const size_t from = start + 2;
  const size_t end = line.find(close, from);
  if (end == std::string::npos) return false;
  inner = line.substr(from, end - from);
  return true;
}

}  // namespace

TRef<TGradRange> ReadGradientLine(const std::string& line) {
  std::string hex;
  if (!Between(line, "<$", "$>", hex) || hex.size() < 2) return nullptr;
  auto memory = std::make_unique<TMemoryStream>();
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    const int hi = HexDigit(hex[i]);
    const int lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return nullptr;
    const uint8_t byte = static_cast<uint8_t>(hi * 16 + lo);
    memory->Write(&byte, 1);
  }
  TDataStream stream(std::move(memory));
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
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string line = "<$";
  for (uint8_t b : static_cast<TMemoryStream*>(stream.Stream())->Bytes()) {
    line += kDigits[b >> 4];
    line += kDigits[b & 15];
  }
  return line + "$>";
}

std::vector<TRef<TGradPal>> ReadGradPalLines(const std::vector<std::string>& lines) {
  std::vector<TRef<TGradPal>> palettes;
  TGradPal* current = nullptr;
  for (const std::string& line : lines) {
    if (line.size() < 2 || line[0] != '<') continue;
    if (line[1] == '"') {
      std::string name;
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
