// The engine behind its interface.
#pragma once

#include "da100/codec_interface.h"
#include "da100/frame_engine.h"

namespace da100 {

// Holds the engine by value, so that the two live and die together. Most calls go straight
// through, and the engine's answer comes back unchanged; those with a decision of their own are in
// the .cpp file.
class VelmorDVCodec final : public IVelmorCodecInterface {
 public:
  explicit VelmorDVCodec(const FactoryContext& factoryContext) : engine_(factoryContext) {}

  DVCode EncodeFrame(uint8_t* difOut, const uint8_t* pixelsIn) override {
    return engine_.EncodeFrame(difOut, pixelsIn);
  }
  DVCode DecodeFrame(const uint8_t* difIn, uint8_t* pixelsOut) override {
    return engine_.DecodeFrame(difIn, pixelsOut);
  }
  DVCode Configure(const UncompressedFormatDesc& format, const CompInfo_t& compression,
                   CodecOperation_t operation) override;

  DVCode GetLastError() const override { return engine_.GetLastError(); }
  // Works from the caller's code alone, which need not be that of the engine's last error.
  char* GetErrorString(int32_t code, char* buffer, int32_t length) const override {
    return CopyDVErrorString(code, buffer, length);
  }

  // Decoding and encoding have separate setters for row bytes, field gap and threads, so a caller
  // that does both must set each.
  DVCode SetDecodeRowBytes(uint32_t rowBytes) override { return engine_.SetDecodeRowBytes(rowBytes); }
  DVCode SetEncodeRowBytes(uint32_t rowBytes) override { return engine_.SetEncodeRowBytes(rowBytes); }
  DVCode SetDecodeFieldGap(uint32_t bytes) override { return engine_.SetDecodeFieldGap(bytes); }
  DVCode SetEncodeFieldGap(uint32_t bytes) override { return engine_.SetEncodeFieldGap(bytes); }

  size_t GetPictureBytes() const override { return engine_.GetPictureBytes(); }

  DVCode SetDecodeThreads(uint32_t count) override { return engine_.SetDecodeThreads(count); }
  DVCode SetEncodeThreads(uint32_t count) override { return engine_.SetEncodeThreads(count); }
  uint32_t GetDecodeThreads() const override { return engine_.GetDecodeThreads(); }
  uint32_t GetEncodeThreads() const override { return engine_.GetEncodeThreads(); }

  // An unknown code leaves `value` unwritten, so look at the answer before reading it.
  DVCode GetParameter(int32_t code, uint32_t* value) const override;
  DVCode SetParameter(int32_t code, uint32_t value) override;

  // This and the next three leave the engine alone and have fixed answers. NotSupported17 answers
  // with a DVCode, the two after it with a stage status.
  void Reserved14() override {}
  DVCode NotSupported17() override { return DV_ERR_NOT_SUPPORTED; }
  int32_t Reserved18() override { return kStageNotSupported; }
  int32_t Reserved19() override { return kStageNotSupported; }

  // The component does not use these five.
  uint32_t GetDecodeRowBytes() const { return engine_.GetDecodeRowBytes(); }
  uint32_t GetDecodeFieldGap() const { return engine_.GetDecodeFieldGap(); }
  uint32_t GetVideoStandard() const { return engine_.GetVideoStandard(); }
  DVCode SetVideoStandard(uint32_t id);
  // Configure sets the same flag for RGT_SignalStandard and RGT_NativeCompressed, so a value given
  // here lasts only until such a call.
  DVCode SetNativeFlag(uint32_t native) { return engine_.SetNativeFlag(native); }

 private:
  DA100FrameEngine engine_;
};

}  // namespace da100
