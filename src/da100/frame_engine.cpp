#include "da100/frame_engine.h"

#include <algorithm>
#include <new>

#include "da100/startup.h"

namespace da100 {

void DA100FrameEngine::SetVideoStandard(uint32_t id) {
  if (const VideoStandard* standard = FindVideoStandard(id)) config_.standard = standard;
  ClearLastError();
}

DVCode DA100FrameEngine::SetNativeFlag(uint32_t native) {
  return SetFlag(config_.nativeFlag, native, DV_ERR_NATIVE_FLAG);
}

DVCode DA100FrameEngine::Configure(const UncompressedFormatDesc& format, CodecOperation_t operation) {
  config_.format = format;
  operation_ = operation == CO_Encode ? CO_Encode : CO_Decode;
  ReleasePipeline();
  DVCode code = Initialize();
  if (code == DV_OK) code = StartDriver(encode_, encode_.workers);
  if (code == DV_OK) code = StartDriver(decode_, decode_.workers);
  return SetLastError(code);
}

DVCode DA100FrameEngine::Initialize() {
  if (!g_dvCodecStarted) return SetLastError(DV_ERR_NOT_INITIALIZED);
  if (operation_ == CO_None || decode_.driver) return SetLastError(DV_OK);
  if (!config_.Supports(operation_)) return SetLastError(DV_ERR_NOT_SUPPORTED);

  DVCode code = StartDriver(encode_, 0);
  if (code == DV_OK) code = StartDriver(decode_, 0);
  if (code != DV_OK) ReleasePipeline();
  return SetLastError(code);
}

DVCode DA100FrameEngine::ReleasePipeline() {
  decode_.driver.reset();
  encode_.driver.reset();
  return SetLastError(DV_OK);
}

DVCode DA100FrameEngine::DecodeFrame(const uint8_t* difIn, uint8_t* pixelsOut) {
  if (!g_dvCodecStarted || !decode_.driver) return SetLastError(DV_ERR_NOT_INITIALIZED);
  return SetLastError(decode_.driver->DecodeFrame(difIn, pixelsOut, decode_.pitch));
}

DVCode DA100FrameEngine::EncodeFrame(uint8_t* difOut, const uint8_t* pixelsIn) {
  if (!g_dvCodecStarted || !encode_.driver) return SetLastError(DV_ERR_NOT_INITIALIZED);
  return SetLastError(encode_.driver->EncodeFrame(difOut, pixelsIn, encode_.pitch, encodeOptions_));
}

DVCode DA100FrameEngine::SetDecodeRowBytes(int32_t rowBytes) {
  const bool fits = decode_.driver ? RowBytesFit(config_, rowBytes) : rowBytes >= 0;
  if (!fits || rowBytes % kHostAlignment != 0) return SetLastError(DV_ERR_ROW_BYTES);
  decode_.pitch.rowBytes = rowBytes;
  return SetLastError(DV_OK);
}

DVCode DA100FrameEngine::SetDecodeFieldGap(int32_t bytes) {
  const int32_t unit = std::max(decode_.pitch.rowBytes, kHostAlignment);
  if (bytes < 0 || bytes % unit != 0) return SetLastError(DV_ERR_INTER_FIELD_GAP);
  decode_.pitch.fieldGap = bytes;
  return SetLastError(DV_OK);
}

DVCode DA100FrameEngine::SetEncodeRowBytes(int32_t rowBytes) {
  encode_.pitch.rowBytes = rowBytes;
  return SetLastError(DV_OK);
}

DVCode DA100FrameEngine::SetEncodeFieldGap(int32_t bytes) {
  encode_.pitch.fieldGap = bytes;
  return SetLastError(DV_OK);
}

DVCode DA100FrameEngine::CheckVideoStandard(const uint8_t* frame) {
  SetLastError(CheckSourceByte(frame, *config_.standard));
  return DV_OK;
}

// The old driver stays unless the new one has all that it needs.
template <class Driver>
DVCode DA100FrameEngine::StartDriver(Direction<Driver>& direction, uint32_t threads) {
  std::unique_ptr<Driver> driver(new (std::nothrow) Driver(config_, threads));
  if (!driver || !driver->Start()) return DV_ERR_MEMORY_ALLOCATION;
  direction.driver = std::move(driver);
  return DV_OK;
}

template <class Driver>
DVCode DA100FrameEngine::SetThreads(Direction<Driver>& direction, uint32_t count) {
  count = std::min(count, kMaxWorkers);
  if (count <= kInlineThreshold || count == direction.workers) return DV_OK;
  if (direction.driver) {
    if (const DVCode code = StartDriver(direction, count)) return code;
  }
  direction.workers = count;
  return DV_OK;
}

DVCode DA100FrameEngine::SetDecodeThreads(uint32_t count) { return SetLastError(SetThreads(decode_, count)); }
DVCode DA100FrameEngine::SetEncodeThreads(uint32_t count) { return SetLastError(SetThreads(encode_, count)); }

DVCode DA100FrameEngine::SetFlag(bool& flag, uint32_t value, DVCode refusal) {
  if (value > 1) return SetLastError(refusal);
  flag = value == 1;
  return SetLastError(DV_OK);
}

}  // namespace da100
