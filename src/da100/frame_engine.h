// The state of one engine between frames: its configuration, its settings and a driver for each direction.
// Every operation that answers a DV code also keeps it as the last error.
#pragma once

#include <cstdint>
#include <memory>

#include "da100/configuration.h"
#include "da100/decode_driver.h"
#include "da100/encode_driver.h"

namespace da100 {

class DA100FrameEngine {
 public:
  explicit DA100FrameEngine(const FactoryContext& factoryContext) { config_.factoryContext = factoryContext; }

  // These two take effect when the drivers are next built. An id that names no standard changes nothing.
  void SetVideoStandard(uint32_t id);
  DVCode SetNativeFlag(uint32_t native);
  uint32_t GetVideoStandard() const { return config_.standard->id; }

  // Rebuilds both drivers. If only their worker pools fail to start, frames run on the calling thread; after
  // any other failure they answer DV_ERR_NOT_INITIALIZED.
  DVCode Configure(const UncompressedFormatDesc& format, CodecOperation_t operation);
  // Builds the drivers, without worker pools, if there is a configuration and they are missing.
  DVCode Initialize();
  DVCode ReleasePipeline();

  DVCode DecodeFrame(const uint8_t* difIn, uint8_t* pixelsOut);
  // A 720-line frame that succeeds flips the encode flag.
  DVCode EncodeFrame(uint8_t* difOut, const uint8_t* pixelsIn);

  // A refused value leaves the previous one in force.
  DVCode SetDecodeRowBytes(int32_t rowBytes);
  DVCode SetDecodeFieldGap(int32_t bytes);
  DVCode SetEncodeRowBytes(int32_t rowBytes);
  DVCode SetEncodeFieldGap(int32_t bytes);
  DVCode SetDecodeThreads(uint32_t count);
  DVCode SetEncodeThreads(uint32_t count);
  DVCode SetEncodeFlag(uint32_t flag) { return SetFlag(encodeFlag_, flag, DV_ERR_ENCODE_FLAG); }
  DVCode SetTentFilterFlag(uint32_t flag) { return SetFlag(tentFilter_, flag, DV_ERR_TENT_FILTER_FLAG); }

  size_t GetPictureBytes() const;
  uint32_t GetDecodeThreads() const { return decodeWorkers_; }
  uint32_t GetEncodeThreads() const { return encodeWorkers_; }
  uint32_t GetEncodeFlag() const { return encodeFlag_; }
  uint32_t GetTentFilterFlag() const { return tentFilter_; }

  DVCode GetLastError() const { return lastError_; }
  DVCode SetLastError(DVCode code) { return lastError_ = code; }

  // The component does not use these four.
  uint32_t GetDecodeRowBytes() const { return decodeRowBytes_; }
  uint32_t GetDecodeFieldGap() const { return decodeFieldGap_; }
  DVCode ClearLastError() { return SetLastError(DV_OK); }
  // Answers DV_OK, and leaves its verdict on the frame's source byte as the last error.
  DVCode CheckVideoStandard(const uint8_t* frame);

 private:
  // Each replaces its driver by one with `count` workers. After a failure the old one stays.
  DVCode StartDecodeWorkers(uint32_t count);
  DVCode StartEncodeWorkers(uint32_t count);
  // The workers end with their driver.
  void StopDecodeWorkers() { decodeDriver_.reset(); }
  void StopEncodeWorkers() { encodeDriver_.reset(); }

  bool PipelineBuilt() const { return decodeDriver_ && encodeDriver_; }
  DVCode SetFlag(bool& flag, uint32_t value, DVCode refusal);

  DVCode lastError_ = DV_OK;

  // The standard and the host's format.
  Configuration config_;
  CodecOperation_t operation_ = CO_None;  // until the first Configure

  // The decode side.
  std::unique_ptr<DecodeDriver> decodeDriver_;
  uint32_t decodeWorkers_ = 1;
  int32_t decodeRowBytes_ = 0;
  int32_t decodeFieldGap_ = 0;

  // The encode side.
  std::unique_ptr<EncodeDriver> encodeDriver_;
  uint32_t encodeWorkers_ = 1;
  int32_t encodeRowBytes_ = 0;
  int32_t encodeFieldGap_ = 0;
  bool encodeFlag_ = false;  // the pair phase of the next 720-line frame
  bool tentFilter_ = false;
};

}  // namespace da100
