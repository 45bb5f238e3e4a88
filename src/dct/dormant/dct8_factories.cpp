/*
 * The 8-bit counterpart of dct_factories.cpp, with the same two interfaces but other classes
 * behind them.
 */
#include "dct/dormant/dct8_factories.h"

#include <da100/format_codes.h>

#include "dct/dormant/forward8.h"
#include "dct/dormant/inverse8_full.h"
#include "dct/dormant/inverse8_reduced.h"
#include "platform/twin_factory.h"

namespace da100 {

// Here too the context must not be null, and the resolution selects a pair of classes without
// being passed on to them.
std::unique_ptr<CInverseDCT> CreateInverseDCT8(const FactoryContext* context, uint32_t resolution) {
  if (resolution == RES_Full) {
    return CreateTwin<CInverseDCT, CBaseIDCT_8Bit_FullRes_IEEE, COptIDCT_8Bit_FullRes_IEEE>(*context);
  }
  return CreateTwin<CInverseDCT, CBaseIDCT_8Bit_Half_QuartRes_IEEE, COptIDCT_8Bit_Half_QuartRes_IEEE>(
      *context);
}

std::unique_ptr<CForwardDCT> CreateForwardDCT8(const FactoryContext* context) {
  return CreateTwin<CForwardDCT, CBaseFDCT_8Bit_FullRes_IEEE, COptFDCT_8Bit_FullRes_IEEE>(*context);
}

}  // namespace da100
