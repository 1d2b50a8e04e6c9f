#pragma once
// TLocalUniColorServer: one document's colours with their usage counts, its
// spot colours, its direct RGB colours and its default fill and line. Fill
// references name the colours by local index.
//
// Its own stream form (Int32 little-endian): generation, ID counter, change
// count, kept count K, new count N, spot count S, K usage counts, N colour
// records, S spot colour blocks of 380 bytes. The incremental form writes
// the colours saved in an earlier generation only as usage counts.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/resources/local_server.h"
#include "geometry/fill/fill_style.h"
#include "resources/colour/colour_item.h"
#include "resources/colour/simple_colour_list.h"
#include "resources/colour/spot_colour_list.h"

namespace zn {

class TGlobalUniColorServer;

// The colour-valued properties whose colour IDs translate to local indexes.
inline constexpr int32_t kColourDataIDs[] = {1255, 10210, 10213};
// Slot values of a new document's default fill: direct RGB black, no line.
inline constexpr int32_t kNewDocumentFillRef = 0x10000000;
inline constexpr int32_t kNoLineColorRef = static_cast<int32_t>(0x80000000u);

class TLocalUniColorServer : public TLocalServer {
 public:
  explicit TLocalUniColorServer(TGlobalUniColorServer* server);
  ~TLocalUniColorServer() override;

  // Null out of range.
  TuniColorObj* GetColor(int32_t index) const;
  // Empty without an item.
  std::string GetColorName(int32_t index) const;
  // The screen colour; kMissingColor32 without item or global server.
  uint32_t GetColor32(int32_t index) const;
  // Takes the System colour 0 named "Default" into the document (reusing an
  // equal one).
  void AddDefaultColor();

  // A colour ID (value below $10000000) of properties 1255, 10210 and 10213
  // as the local index of that colour, a catalogue colour taken into the
  // document first; null otherwise.
  std::unique_ptr<TData> TranslateData(const TData& data) override;
  // Appends the colours that load and replaces the spot colours; a stream
  // that ends inside an integer or a name fails its read assertion.
  void LoadFromStream(TDataStream& stream) override;
  bool SaveToStream(TDataStream& stream) override;
  bool SaveNewToStream(TDataStream& stream, int32_t generation) override;

  TRef<TSpotColorList> SpotColors = MakeRef<TSpotColorList>();
  TRef<TSimpleColorList> SimpleColors = MakeRef<TSimpleColorList>();
  TFillStyleValues DefaultFill;
  // The reserve fill the palette bar keeps beside the current fill, for
  // this session of the document.
  int32_t ReserveFill = 0;

 private:
  void WriteState(TDataStream& stream, int32_t generation, int32_t kept);

  TGlobalUniColorServer* global_;  // not counted: the base holds the server
};

}  // namespace zn
