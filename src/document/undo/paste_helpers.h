#pragma once
// Helpers of pasting and of the program's built-in binary records: fresh
// link numbers for pasted objects, and bytes written as hexadecimal text.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "drawing/zn_link.h"
#include "foundation/stream/stream.h"

namespace zn {

// Gives pasted objects fresh link numbers from the process-wide counter: one
// per distinct link number above 0, in order of first appearance. A source
// link number that names one of the pasted objects follows it; one that names
// an object outside the pasted set stays.
void RenumberLinkNumbers(std::span<TZnLink* const> links);

// A memory stream with the bytes written as hexadecimal digits between the
// first "<$" and the first "$>" of Text (an odd last digit is ignored), at
// position 0; null when a marker is missing, "$>" comes first, fewer than two
// characters stand between the markers, or one of them is no hexadecimal
// digit.
std::unique_ptr<TMemoryStream> HexTextToStream(std::string_view text);

}  // namespace zn
