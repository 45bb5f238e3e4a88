/*
 * Names the CBase and COpt class that CreateTwin is given for each kind of transform. The context
 * is dereferenced, so it must not be null.
 */
#include "dct/dct_factories.h"

#include <da100/format_codes.h>

#include "dct/forward/forward_10bit.h"
#include "dct/inverse/full/inverse_full.h"
#include "dct/inverse/full/inverse_full_sse2.h"
#include "dct/inverse/reduced/inverse_reduced.h"
#include "dct/inverse/reduced/inverse_reduced_sse2.h"
#include "platform/twin_factory.h"

namespace da100 {

std::unique_ptr<CInverseDCT> CreateInverseDCT(const FactoryContext* context, uint32_t resolution) {
  if (resolution == RES_Full) {
    return CreateTwin<CInverseDCT, CBaseIDCT_10Bit_FullRes_IEEE, COptIDCT_10Bit_FullRes_IEEE>(*context);
  }
  // The resolution only picks the classes here; the object itself is told it later, in
  // DCTInitParams.
  return CreateTwin<CInverseDCT, CBaseIDCT_10Bit_Half_QuartRes_IEEE, COptIDCT_10Bit_Half_QuartRes_IEEE>(
      *context);
}

std::unique_ptr<CForwardDCT> CreateForwardDCT(const FactoryContext* context) {
  return CreateTwin<CForwardDCT, CBaseFDCT_10Bit_FullRes_IEEE, COptFDCT_10Bit_FullRes_IEEE>(*context);
}

}  // namespace da100
