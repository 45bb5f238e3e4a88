/*
 * Picks the pair of classes by resolution and leaves the choice within the pair to CreateTwin and
 * `context`, which must not be null. The result still needs its Init.
 */
#include "pipeline/resampler/resampler_factory.h"

#include "pipeline/resampler/draft_resampler.h"
#include "pipeline/resampler/quality_resampler.h"
#include "platform/twin_factory.h"

namespace da100 {

std::unique_ptr<CResampler> CreateResampler(const FactoryContext* context, uint32_t resolution) {
  return resolution == RES_Full ? CreateTwin<CResampler, CBaseQualityPolyLine, COptQualityPolyLine>(*context)
                                : CreateTwin<CResampler, CBaseDraftPolyLine, COptiDraftPolyLine>(*context);
}

}  // namespace da100
