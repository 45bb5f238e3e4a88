// The fixture of the tests that drive a codec of the built library through the stand-in host.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "host/loaded_plugin.h"
#include "support/color_bars.h"
#include "support/guarded_buffer.h"

namespace da100 {

using Bytes = std::vector<uint8_t>;

// Lets a layout be streamed into test traces and failure messages. An absent field order prints as
// 0.
inline std::ostream& operator<<(std::ostream& out, const HostLayout& layout) {
  const PixelFormat& format = layout.Format();
  return out << layout.Standard().id << ", type " << format.componentType << ", colour space "
             << format.colorSpace << ", order " << format.componentOrder << ", raster " << format.raster
             << ", resolution " << format.resolution << ", field order "
             << format.fieldOrder.value_or(DF_BufferFieldOrder_t{}) << ", row bytes " << layout.RowBytes();
}

class PluginTest : public testing::Test {
 protected:
  // The order matters: the codec has to go before the plug-in is asked whether it can unload, and
  // the plug-in before the host's references are counted. A test must not keep other interface
  // pointers in members, since they would still be held at this point.
  void TearDown() override {
    codec_.Reset();
    EXPECT_EQ(plugin_->Exports().canUnloadNow(&host_), MOX_S_OK);
    plugin_.reset();
    EXPECT_EQ(host_.References(), 0);
  }

  // The codec takes its input first and its output second, and this order is what selects the
  // direction. Callers here always pass the compressed side first.
  CodecResult Negotiate(CodecOperation_t operation, IDataFormat* compressed, IDataFormat* pixels) {
    return operation == CO_Encode ? codec_->SetInputOutputDataFormats(pixels, compressed)
                                  : codec_->SetInputOutputDataFormats(compressed, pixels);
  }

  CodecResult Negotiate(CodecOperation_t operation, const TestStandard& standard,
                        const PixelFormat& format = {}) {
    // Both formats are temporaries that live until the call has returned, so the raw pointers stay
    // valid throughout it.
    return Negotiate(operation, FindCompressedFormat(*codec_, standard.id).Get(),
                     host_.MakeUncompressedFormat(standard.signal, format).Get());
  }

  CodecResult Process(CodecOperation_t operation, const InterfacePtr<IBufferDescriptor>& frame,
                      const InterfacePtr<IBufferDescriptor>& pixels) {
    return operation == CO_Encode ? codec_->ProcessFrame(pixels.Get(), frame.Get())
                                  : codec_->ProcessFrame(frame.Get(), pixels.Get());
  }

  // States no row bytes or gap. The descriptor refers to the vector's own memory, so the vector
  // must not be resized while the descriptor is in use.
  InterfacePtr<IBufferDescriptor> Describe(Bytes& bytes) {
    return host_.Describe(bytes.data(), bytes.size());
  }

  InterfacePtr<IBufferDescriptor> Describe(uint8_t* pixels, const HostLayout& layout) {
    return host_.Describe(pixels, layout.Size(), layout.RowBytes(), layout.FieldGap());
  }

  // These two use what was negotiated last.
  Bytes Encode(const HostLayout& layout, const ColorBars& bars = {}) {
    Bytes pixels(layout.Size());
    bars.Paint(layout, pixels.data());
    // Exactly the size of the standard's frame, so the codec is given no spare room.
    GuardedBuffer frame(layout.Standard().frameBytes);
    // The streamed part is evaluated only when the check fails, so after a success any messages
    // stay in the sink for the next Told.
    EXPECT_EQ(Process(CO_Encode, host_.Describe(frame.data(), frame.size()), Describe(pixels.data(), layout)),
              CMR_Success)
        << host_.TakeMessages();
    return {frame.bytes().begin(), frame.bytes().end()};
  }

  GuardedBuffer Decode(Bytes& frame, const HostLayout& layout) {
    GuardedBuffer pixels(layout.Size());
    EXPECT_EQ(Process(CO_Decode, Describe(frame), Describe(pixels.data(), layout)), CMR_Success)
        << host_.TakeMessages();
    return pixels;
  }

  Bytes NegotiateAndEncode(const HostLayout& layout, const ColorBars& bars = {}) {
    // ASSERT would return without a value, which a function returning Bytes cannot do. After a
    // failed negotiation the encode is therefore still tried, and is likely to report a second
    // failure.
    EXPECT_EQ(Negotiate(CO_Encode, layout.Standard(), layout.Format()), CMR_Success) << layout;
    return Encode(layout, bars);
  }

  // The frame of the bars, made the plainest way.
  Bytes FrameOf(const TestStandard& standard, const ColorBars& bars = {}) {
    // Leaves the codec negotiated for encoding this standard, so a test that needs another setup
    // has to negotiate after this call.
    return NegotiateAndEncode({standard, {.raster = RGT_NativeCompressed}}, bars);
  }

  void ExpectDecodesTo(Bytes& frame, const HostLayout& layout, const ColorBars& bars = {}) {
    // Ends only this function, not the calling test. On success the codec stays negotiated for
    // decoding to this layout, which later Decode calls can build on.
    ASSERT_EQ(Negotiate(CO_Decode, layout.Standard(), layout.Format()), CMR_Success) << layout;
    const GuardedBuffer pixels = Decode(frame, layout);
    EXPECT_EQ(bars.Compare(layout, pixels.data(), kBarsTolerance), "") << layout;
    // The bytes between the rows and fields must still hold the fill, so a decode that writes past
    // the pixels of a row fails here.
    EXPECT_TRUE(layout.PaddingHolds(pixels.data(), GuardedBuffer::kFill)) << layout;
  }

  // The result, and all that the debug sink was told since it was last looked at.
  using Answer = std::pair<CodecResult, std::string>;
  // The call under test runs as the argument, before the messages are taken, so its own output is
  // included. Messages left over from earlier calls are too.
  Answer Told(CodecResult result) { return {result, host_.TakeMessages()}; }

  // Each call gives out a further reference, which counts on the codec until the returned pointer
  // goes.
  InterfacePtr<ICMDebug> Debug() {
    InterfacePtr<ICMDebug> debug;
    EXPECT_EQ(Query(*codec_, debug), MOX_S_OK);
    return debug;
  }

  // These three are built in this order, each from the one before. The optional lets TearDown
  // unload the plug-in while the host still exists.
  StandInHost host_;
  std::optional<LoadedPlugin> plugin_{std::in_place, host_};
  InterfacePtr<ICodec> codec_ = plugin_->CreateCodec();
};

}  // namespace da100
