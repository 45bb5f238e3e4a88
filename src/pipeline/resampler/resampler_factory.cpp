#include "pipeline/resampler/resampler_factory.h"

#include <new>

#include "pipeline/resampler/draft_resampler.h"
#include "pipeline/resampler/quality_resampler.h"

namespace da100 {
namespace {

template <class Plain, class Simd>
std::unique_ptr<CResampler> CreateTwin(const FactoryContext& context) {
  return std::unique_ptr<CResampler>(context.usePlain ? new (std::nothrow) Plain : new (std::nothrow) Simd);
}

}  // namespace

std::unique_ptr<CResampler> CreateResampler(const FactoryContext* context, uint32_t resolution) {
  return resolution == RES_Full ? CreateTwin<CBaseQualityPolyLine, COptQualityPolyLine>(*context)
                                : CreateTwin<CBaseDraftPolyLine, COptiDraftPolyLine>(*context);
}

}  // namespace da100
