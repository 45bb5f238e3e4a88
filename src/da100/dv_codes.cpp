/*
 * Turns a result code into its fixed text, copied to a buffer of the caller's.
 */
#include "da100/dv_codes.h"

#include <algorithm>
#include <iterator>

namespace da100 {
namespace {

// Every row has this size and is filled up with zeros, so a copy of up to 100 bytes stays inside
// its row.
constexpr int32_t kErrorStringBytes = 100;

// Indexed by the negated code. Hosts know these texts as they are, misspellings included.
constexpr char kDVErrorStrings[][kErrorStringBytes] = {
    "DV Opertion Successful",
    "DV Error: Unspecified Error",
    "DV Error: Memory Allocation Failed",
    "DV Error: InitializeCodec hasn't been done",
    "DV Error: Unable to determine colorSpace from frame header on decode",
    "DV Error: Input Buffer Unaligned",
    "DV Error: Output Buffer Unaligned",
    "DV Error: Invalid Set Row Bytes",
    "DV Error: Invalid Inter Field Gap",
    "DV Error: Invalid Video Standard",
    "DV Error: Invalid Bit Rate",
    "DV Error: Invalid Native Flag",
    "DV Error: Invalid Decode Flag",
    "DV Error: Invalid Encode Flag",
    "DV Error: Error in Thread Init",
    "DV Error: Fatal Exception",
    "DV Error: Invalid Channel Number",
    "DV Error: Event group setting falied",
    "DV Error: Wait for Event group falied",
    "DV Error: Operation Not Supported",
    "DV Error: Invalid Tent Filter Flag",
    "DV Error: Invalid Parameter Code",
    "DV Error: ERROR LOCK and GET Buffer Failed",
};
// Codes run down from 0, so 23 rows fit a last code of -22. A new code needs its text at the
// matching index.
static_assert(std::size(kDVErrorStrings) == 1 - DV_ERR_LOCK_BUFFER);

}  // namespace

char* CopyDVErrorString(int32_t code, char* buffer, int32_t length) {
  // Positive codes and those below the last one would index outside the table.
  if (code > DV_OK || code < DV_ERR_LOCK_BUFFER) code = DV_ERR_UNSPECIFIED;
  // A negative length copies nothing, and 200 is cut to 100. A null buffer is skipped and returned
  // as null.
  if (buffer) std::copy_n(kDVErrorStrings[-code], std::clamp(length, 0, kErrorStringBytes), buffer);
  return buffer;
}

}  // namespace da100
