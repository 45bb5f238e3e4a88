/*
 * Picks codec and system-block writer by what the processor supports. SelectDIFWriter has to run
 * first, because CreateSegmentCodec returns null while the writer pointer is unset.
 */
#include "da100/bitstream/segment_factories.h"

#include <utility>

#include "da100/bitstream/decode/segment_decoder_sse2.h"
#include "da100/bitstream/encode/sse2/segment_encoder_sse2.h"
#include "dct/dct_factories.h"
#include "platform/processor_probe.h"
#include "platform/twin_factory.h"

namespace da100 {
namespace {

// The probe runs first, so the flag is read only after it has succeeded.
bool HasSSE2() { return ProbeSIMDSupport() && g_sse2Supported; }

template <class Plain, class SSE2, class... Arguments>
std::unique_ptr<Plain> CreateSegmentCodec(const FactoryContext& context, Arguments... arguments) {
  if (!g_writeDIFSystemBlocks) return nullptr;
  return CreateTwin<Plain, Plain, SSE2>({.usePlain = context.usePlain || !HasSSE2()},
                                        std::move(arguments)...);
}

}  // namespace

std::atomic<SystemBlockWriter> g_writeDIFSystemBlocks = nullptr;

void SelectDIFWriter() {
  // The processor alone decides here; a context's `usePlain` affects the codecs but not this
  // writer.
  g_writeDIFSystemBlocks = HasSSE2() ? WriteDIFSystemBlocksSSE2 : WriteDIFSystemBlocks;
}

std::unique_ptr<DA100VideoSegmentDecode> CreateSegmentDecoder(const FactoryContext& context) {
  return CreateSegmentCodec<DA100VideoSegmentDecode, DA100VideoSegmentDecodeIntelSSE2>(context);
}

std::unique_ptr<DA100VideoSegmentEncode> CreateSegmentEncoder(const FactoryContext& context) {
  std::unique_ptr<CForwardDCT> forwardDCT = CreateForwardDCT(&context);
  if (!forwardDCT) return nullptr;
  // Ownership of the transform moves along with the call, so it is freed if no codec comes of it.
  return CreateSegmentCodec<DA100VideoSegmentEncode, DA100VideoSegmentEncodeIntelSSE2>(context,
                                                                                       std::move(forwardDCT));
}

}  // namespace da100
