// The engine as the codec component sees it. One thread at a time may call an engine, and nothing throws.
#pragma once

#include <da100/value_types.h>

#include <cstdint>
#include <memory>

#include "da100/comp_info.h"
#include "da100/dv_codes.h"
#include "da100/uncompressed_format_desc.h"

namespace da100 {

enum DVParameter : int32_t {
  DV_PARAM_ENCODE_FLAG = 1,  // 0 or 1: which picture of a 720-line pair the next encode writes
  DV_PARAM_TENT_FILTER = 3,  // 0 or 1: filter chroma by [1 2 1] / 4 when R'G'B' is reduced to 4:2:2
};

class IVelmorCodecInterface {
 public:
  virtual ~IVelmorCodecInterface() = default;

  // One frame in the configured direction. The pixels start on a 16-byte boundary; the DIF frame need not.
  virtual DVCode EncodeFrame(uint8_t* difOut, const uint8_t* pixelsIn) = 0;
  virtual DVCode DecodeFrame(const uint8_t* difIn, uint8_t* pixelsOut) = 0;

  virtual DVCode Configure(const UncompressedFormatDesc& format, const CompInfo_t& compression,
                           CodecOperation_t operation) = 0;

  virtual DVCode GetLastError() const = 0;
  virtual char* GetErrorString(int32_t code, char* buffer, int32_t length) const = 0;

  // Row bytes of 0 stand for the format's own pitch. The gap is the extra bytes between two stored fields.
  // Values of 2^31 and more count as negative. The encode setters take anything: EncodeFrame judges it.
  virtual DVCode SetDecodeRowBytes(uint32_t rowBytes) = 0;
  virtual DVCode SetEncodeRowBytes(uint32_t rowBytes) = 0;
  virtual DVCode SetDecodeFieldGap(uint32_t bytes) = 0;
  virtual DVCode SetEncodeFieldGap(uint32_t bytes) = 0;

  // How many bytes of the host's pixels the next frame spans; 0 if its format or its pitch will be refused.
  virtual size_t GetPictureBytes() const = 0;

  // A count of 0 or 1 changes nothing, and one above 64 is taken as 64.
  virtual DVCode SetDecodeThreads(uint32_t count) = 0;
  virtual DVCode SetEncodeThreads(uint32_t count) = 0;
  virtual uint32_t GetDecodeThreads() const = 0;
  virtual uint32_t GetEncodeThreads() const = 0;

  virtual DVCode GetParameter(int32_t code, uint32_t* value) const = 0;
  virtual DVCode SetParameter(int32_t code, uint32_t value) = 0;

  // The component does not use these four.
  virtual void Reserved14() = 0;
  virtual DVCode NotSupported17() = 0;
  virtual int32_t Reserved18() = 0;
  virtual int32_t Reserved19() = 0;
};

// May be repeated, from any thread.
DVCode DVCodecStartup();

// Engines may outlive this: they answer DV_ERR_NOT_INITIALIZED until the next start-up.
void DVCodecShutdown();

// Null before start-up and when memory runs out.
std::unique_ptr<IVelmorCodecInterface> CreateVelmorDVCodec();

}  // namespace da100
