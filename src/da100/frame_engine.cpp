/*
 * Guards the frame calls and decides when the drivers are rebuilt. An encode driver keeps its own
 * copy of the configuration, so a new standard, format or native flag needs new drivers, whereas
 * row bytes, field gaps and the encode and tent filter flags are read anew for each frame. Frames
 * need a started codec and both drivers, whichever direction is in use.
 */
#include "da100/frame_engine.h"

#include <algorithm>
#include <new>

#include "da100/startup.h"

namespace da100 {
namespace {

// The old driver stays unless the new one has all that it needs.
template <class Driver>
DVCode ReplaceDriver(std::unique_ptr<Driver>& driver, const Configuration& config, uint32_t workers) {
  // The new driver is built beside the old one, so for a moment both hold their memory and
  // threads. Whatever makes Start fail is answered as a memory error.
  std::unique_ptr<Driver> fresh(new (std::nothrow) Driver(config, workers));
  if (!fresh || !fresh->Start()) return DV_ERR_MEMORY_ALLOCATION;
  driver = std::move(fresh);
  return DV_OK;
}

// A count that would run frames inline leaves a pool as it is.
uint32_t GrantedWorkers(uint32_t asked, uint32_t present) {
  // Asking for 0 with 4 present gives 4. Larger requests are cut to kMaxWorkers.
  return asked <= kInlineThreshold ? present : std::min(asked, kMaxWorkers);
}

}  // namespace

void DA100FrameEngine::SetVideoStandard(uint32_t id) {
  // An unknown id is not reported: the last error is cleared either way.
  if (const VideoStandard* standard = FindVideoStandard(id)) config_.standard = standard;
  ClearLastError();
}

DVCode DA100FrameEngine::SetNativeFlag(uint32_t native) {
  return SetFlag(config_.nativeFlag, native, DV_ERR_NATIVE_FLAG);
}

DVCode DA100FrameEngine::Configure(const UncompressedFormatDesc& format, CodecOperation_t operation) {
  config_.format = format;
  // Anything but encode counts as decode, so CO_None cannot get through and make Initialize return
  // early without drivers.
  operation_ = operation == CO_Encode ? CO_Encode : CO_Decode;
  // Must precede Initialize, which keeps drivers that already exist and would leave them on the
  // former configuration.
  ReleasePipeline();
  DVCode code = Initialize();
  // Single-worker drivers stand by now, so a pool that fails to start leaves a usable one in
  // place. The wanted counts are kept, and the next Configure tries them again.
  if (code == DV_OK && encodeWorkers_ > kInlineThreshold) code = StartEncodeWorkers(encodeWorkers_);
  if (code == DV_OK && decodeWorkers_ > kInlineThreshold) code = StartDecodeWorkers(decodeWorkers_);
  return SetLastError(code);
}

DVCode DA100FrameEngine::Initialize() {
  if (!g_dvCodecStarted) return SetLastError(DV_ERR_NOT_INITIALIZED);
  if (operation_ == CO_None || PipelineBuilt()) return SetLastError(DV_OK);
  if (!config_.Supports(operation_)) return SetLastError(DV_ERR_NOT_SUPPORTED);

  DVCode code = StartEncodeWorkers(1);
  if (code == DV_OK) code = StartDecodeWorkers(1);
  // Drops the encode driver if only the decode driver failed. This resets the last error to DV_OK,
  // so the code has to be stored after it.
  if (code != DV_OK) ReleasePipeline();
  return SetLastError(code);
}

DVCode DA100FrameEngine::ReleasePipeline() {
  StopDecodeWorkers();
  StopEncodeWorkers();
  return SetLastError(DV_OK);
}

DVCode DA100FrameEngine::DecodeFrame(const uint8_t* difIn, uint8_t* pixelsOut) {
  if (!g_dvCodecStarted || !PipelineBuilt()) return SetLastError(DV_ERR_NOT_INITIALIZED);
  return SetLastError(decodeDriver_->DecodeFrame(difIn, pixelsOut, {decodeRowBytes_, decodeFieldGap_}));
}

DVCode DA100FrameEngine::EncodeFrame(uint8_t* difOut, const uint8_t* pixelsIn) {
  if (!g_dvCodecStarted || !PipelineBuilt()) return SetLastError(DV_ERR_NOT_INITIALIZED);
  const HostPitch pitch{encodeRowBytes_, encodeFieldGap_};
  const DVCode code = encodeDriver_->EncodeFrame(difOut, pixelsIn, pitch, encodeFlag_, tentFilter_);
  // A failed frame keeps its phase, so a retry is coded as the same half of the pair.
  if (code == DV_OK && config_.standard->IsPaired()) encodeFlag_ = !encodeFlag_;
  return SetLastError(code);
}

DVCode DA100FrameEngine::SetDecodeRowBytes(int32_t rowBytes) {
  // Without drivers the format may still change, so only the sign and the alignment are checked. A
  // value of 0 passes and stands for the format's own pitch; 3848 is refused, being 8 over a
  // multiple of 16.
  const bool fits = PipelineBuilt() ? RowBytesFit(config_, rowBytes) : rowBytes >= 0;
  if (!fits || rowBytes % kHostAlignment != 0) return SetLastError(DV_ERR_ROW_BYTES);
  decodeRowBytes_ = rowBytes;
  return SetLastError(DV_OK);
}

DVCode DA100FrameEngine::SetDecodeFieldGap(int32_t bytes) {
  // The gap must be whole rows, judged by the row bytes now in force, so those are to be set
  // first. With 3840 row bytes, 7680 passes and 16 does not; with 0, any multiple of 16 passes.
  const int32_t unit = std::max(decodeRowBytes_, kHostAlignment);
  if (bytes < 0 || bytes % unit != 0) return SetLastError(DV_ERR_INTER_FIELD_GAP);
  decodeFieldGap_ = bytes;
  return SetLastError(DV_OK);
}

DVCode DA100FrameEngine::SetEncodeRowBytes(int32_t rowBytes) {
  // Stored unchecked: the encode driver runs CheckHostBuffer on every frame, and a bad value
  // appears as that frame's code.
  encodeRowBytes_ = rowBytes;
  return SetLastError(DV_OK);
}

DVCode DA100FrameEngine::SetEncodeFieldGap(int32_t bytes) {
  encodeFieldGap_ = bytes;
  return SetLastError(DV_OK);
}

DVCode DA100FrameEngine::SetDecodeThreads(uint32_t count) {
  count = GrantedWorkers(count, decodeWorkers_);
  // Before the drivers exist the count is merely stored, for Configure to use. Afterwards it
  // changes only once the new driver has started.
  const DVCode code = PipelineBuilt() && count != decodeWorkers_ ? StartDecodeWorkers(count) : DV_OK;
  if (code == DV_OK) decodeWorkers_ = count;
  return SetLastError(code);
}

DVCode DA100FrameEngine::SetEncodeThreads(uint32_t count) {
  count = GrantedWorkers(count, encodeWorkers_);
  const DVCode code = PipelineBuilt() && count != encodeWorkers_ ? StartEncodeWorkers(count) : DV_OK;
  if (code == DV_OK) encodeWorkers_ = count;
  return SetLastError(code);
}

size_t DA100FrameEngine::GetPictureBytes() const {
  const HostPitch pitch = operation_ == CO_Encode ? HostPitch{encodeRowBytes_, encodeFieldGap_}
                                                  : HostPitch{decodeRowBytes_, decodeFieldGap_};
  // A size of 0 means that these settings would be refused. The last error is not touched.
  if (CheckHostBuffer(config_, operation_, pitch) != DV_OK) return 0;
  return PictureBytes(config_, ResolvePitch(config_, pitch));
}

DVCode DA100FrameEngine::CheckVideoStandard(const uint8_t* frame) {
  SetLastError(CheckSourceByte(frame, *config_.standard));
  return DV_OK;
}

DVCode DA100FrameEngine::StartDecodeWorkers(uint32_t count) {
  return ReplaceDriver(decodeDriver_, config_, count);
}

DVCode DA100FrameEngine::StartEncodeWorkers(uint32_t count) {
  return ReplaceDriver(encodeDriver_, config_, count);
}

DVCode DA100FrameEngine::SetFlag(bool& flag, uint32_t value, DVCode refusal) {
  if (value > 1) return SetLastError(refusal);
  flag = value == 1;
  return SetLastError(DV_OK);
}

}  // namespace da100
