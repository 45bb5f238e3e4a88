/*
 * Startup selects the DIF writer before it raises the flag, without which CreateVelmorDVCodec
 * answers null.
 */
#include "da100/startup.h"

#include "da100/bitstream/segment_factories.h"
#include "da100/codec_interface.h"

namespace da100 {

std::atomic<bool> g_dvCodecStarted = false;

DVCode DVCodecStartup() {
  SelectDIFWriter();
  g_dvCodecStarted = true;
  return DV_OK;
}

void DVCodecShutdown() { g_dvCodecStarted = false; }

}  // namespace da100
