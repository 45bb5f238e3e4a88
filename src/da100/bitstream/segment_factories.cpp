#include "da100/bitstream/segment_factories.h"

#include <new>

#include "da100/bitstream/decode/segment_decoder_sse2.h"
#include "da100/bitstream/encode/segment_encoder_sse2.h"
#include "dct/dct_factories.h"
#include "platform/processor_probe.h"

namespace da100 {
namespace {

bool HasSSE2() { return ProbeSIMDSupport() && g_sse2Supported; }

template <class Plain, class SSE2, class... Arguments>
std::unique_ptr<Plain> CreateTwin(const FactoryContext& context, Arguments... arguments) {
  if (!g_writeDIFSystemBlocks) return nullptr;
  if (context.usePlain || !HasSSE2())
    return std::unique_ptr<Plain>(new (std::nothrow) Plain(std::move(arguments)...));
  return std::unique_ptr<Plain>(new (std::nothrow) SSE2(std::move(arguments)...));
}

}  // namespace

std::atomic<SystemBlockWriter> g_writeDIFSystemBlocks = nullptr;

void SelectDIFWriter() {
  g_writeDIFSystemBlocks = HasSSE2() ? WriteDIFSystemBlocksSSE2 : WriteDIFSystemBlocks;
}

std::unique_ptr<DA100VideoSegmentDecode> CreateSegmentDecoder(const FactoryContext& context) {
  return CreateTwin<DA100VideoSegmentDecode, DA100VideoSegmentDecodeIntelSSE2>(context);
}

std::unique_ptr<DA100VideoSegmentEncode> CreateSegmentEncoder(const FactoryContext& context) {
  std::unique_ptr<CForwardDCT> forwardDCT = CreateForwardDCT(&context);
  if (!forwardDCT) return nullptr;
  return CreateTwin<DA100VideoSegmentEncode, DA100VideoSegmentEncodeIntelSSE2>(context,
                                                                               std::move(forwardDCT));
}

}  // namespace da100
