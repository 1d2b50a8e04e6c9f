#pragma once
// The predictors a Flate or LZW stream may name in its "DecodeParms":
// 2 (TIFF horizontal differencing) and 10..15 (PNG, one filter-type byte per
// row). Cross-reference streams nearly always use the PNG "Up" predictor.
#include <cstdint>
#include <string>

namespace zn {

struct TPdfPredictor {
  int32_t Predictor = 1;  // 1: none
  int32_t Colors = 1;
  int32_t BitsPerComponent = 8;
  int32_t Columns = 1;
};

// Undoes the predictor on Data in place. Throws EPdfError for parameters out
// of range or a PNG row filter type above 4; a short last row is dropped.
void UndoPdfPredictor(const TPdfPredictor& params, std::string& data);

}  // namespace zn
