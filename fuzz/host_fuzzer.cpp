// A host that makes any series of calls to a component of the built library. Besides what the sanitizers see,
// it checks that a sound frame succeeds, that a success gives the picture, and that a refusal writes nothing.
#include <algorithm>
#include <cstring>
#include <optional>

#include "choices.h"
#include "findings.h"
#include "plugin_harness.h"

namespace da100 {
namespace {

constexpr int kMaxSteps = 12;
constexpr int kMaxFrames = 2;  // before the last one: they take nearly all the time
constexpr uint32_t kRarely = 32;
constexpr uint32_t kAlignment = 16;
constexpr size_t kHeaderBytes = 480;
constexpr uint8_t kFill = 0xA5;

ExactBuffer g_frame, g_pixels, g_text;

// Equal neighbours all along, with a first byte of kFill, mean that every byte is kFill. There
// must be at least one byte.
bool IsUntouched(std::span<const uint8_t> bytes) {
  return bytes[0] == kFill && std::memcmp(bytes.data(), bytes.data() + 1, bytes.size() - 1) == 0;
}

// Whether the samples lie where a HostLayout has them. The codec takes some orders that say nothing of that.
bool HasKnownOrder(const PixelFormat& format) {
  const DF_ColorComponentOrder_t order = format.componentOrder;
  return format.colorSpace == CS_RGB ? order == CCO_ARGB || order == CCO_BGRA
                                     : order == CCO_CbYCrY || order == CCO_YCbYCr;
}

// Draws its calls from the input and keeps a model of what the codec should hold after them:
// operation_, offered_, raster_ and agreement_. PassFrame judges the codec by that model, so a
// change in what the codec remembers or refuses needs its counterpart in OfferFormats.
class FuzzedHost {
 public:
  explicit FuzzedHost(Choices& choices) : choices_(choices) {}

  void Run() {
    OfferFormats();
    for (int step = 0, frames = 0; step < kMaxSteps && choices_.remaining_bytes() > 0; ++step) {
      const auto call =
          choices_.OneOf({&FuzzedHost::UseProperty, &FuzzedHost::OfferFormats, &FuzzedHost::OfferFormats,
                          &FuzzedHost::PassFrame, &FuzzedHost::Meddle});
      // `frames` counts only the calls to PassFrame, and from the third on they are skipped; with
      // the last one below, an input passes at most three.
      if (call != &FuzzedHost::PassFrame || frames++ < kMaxFrames) (this->*call)();
    }
    PassFrame();
  }

 private:
  // What the last successful negotiation means.
  struct Agreement {
    TestStandard standard;
    PixelFormat format;
    bool impliesPackedRows;  // row bytes of 0 mean those of a HostLayout without padding
  };

  // What this host has done wrong with the frame in hand.
  struct Flaws {
    bool descriptors = false;
    bool content = false;
  };

  bool Rarely() { return choices_.OneIn(kRarely); }

  InterfacePtr<IDataFormat> MakeUncompressedFormat(const TestStandard& standard) {
    const PixelFormat pixels = choices_.Format(standard);
    const auto format = g_host.MakeEmptyFormat();
    InterfacePtr<IEditableDataFormat> editable;
    Query(*format, editable);
    editable->BeginEdit();
    // Gives the format this value, some other or none. `last` follows what the codec is left with.
    const bool sparse = operation_ != CO_None && choices_.OneIn(3);
    const auto offer = [&]<class T>(const Key<T>& key, T value, T& last) {
      // A sparse format lacks about half its attributes. It is made only after a first offer, when
      // there are former values to fall back on.
      if (choices_.OneIn(sparse ? 2 : kRarely)) return;
      // Three times in four this is 0 or a power of two up to 4096: 1 << 0 >> 1 is 0 and 1 << 13
      // >> 1 is 4096.
      if (Rarely()) value = T{choices_.OneIn(4) ? choices_.Any() : 1u << choices_.Below(14) >> 1};
      format->SetValue(key, value);
      // A plug-in that is shut down is taken to ignore the offer, so the model keeps the former
      // value.
      if (started_) last = value;
    };
    DF_SignalStandard_t signal;
    offer(kDFAttr_SignalStandard, standard.signal, signal);
    offer(kDFAttr_ComponentType, pixels.componentType, offered_.componentType);
    offer(kDFAttr_ColorSpace, pixels.colorSpace, offered_.colorSpace);
    offer(kDFAttr_ColorComponentOrder, pixels.componentOrder, offered_.componentOrder);
    offer(kDFAttr_RasterGeometryType, pixels.raster, offered_.raster);
    offer(kDFAttr_Resolution, pixels.resolution, offered_.resolution);
    offer(kDFAttr_BufferFieldOrder, *pixels.fieldOrder, *offered_.fieldOrder);
    editable->EndEdit();
    return format;
  }

  void OfferFormats() {
    const CodecOperation_t operation = choices_.OneIn(4) ? CO_Encode : CO_Decode;
    const TestStandard standard = choices_.Standard();
    const auto compressed = g_host.MakeCompressedFormat(standard.id, standard.signal);
    if (choices_.OneIn(16)) compressed->SetValue(kDFAttr_CompressionID, choices_.Below(k1080i50.id));
    const bool wrongWidth = Rarely();
    if (wrongWidth || choices_.OneIn(2)) {
      compressed->SetValue(kDFAttr_CodedWidth, wrongWidth ? choices_.Any() : standard.codedWidth);
    }
    const auto pixels = MakeUncompressedFormat(Rarely() ? choices_.Standard() : standard);
    const CodecResult result = Negotiate(*codec_, operation, compressed.Get(), pixels.Get());

    // These two answers are taken to leave the codec's settings as they were. After any other,
    // even a refusal, the former agreement no longer holds; nor does it after a change of
    // direction, because PassFrame picks source and target by operation_.
    const bool translated = result != CMR_InvalidDataFormat && result != CMR_NotInitialized;
    if (translated || operation != operation_) agreement_.reset();
    operation_ = operation;
    const bool knownRaster = offered_.raster == RGT_SignalStandard || offered_.raster == RGT_NativeCompressed;
    if (translated && knownRaster) raster_ = offered_.raster;
    if (result != CMR_Success) return;
    agreement_ = {standard, offered_, knownRaster && !wrongWidth && HasKnownOrder(offered_)};
    // The layout needs a raster that it knows, so the one configured last replaces an unknown one.
    agreement_->format.raster = raster_;
  }

  // Reads or writes a property as 32 or 16 bits, whatever type the key has. The answers are
  // ignored: a write beyond the variable is for the sanitizers to notice.
  void UseProperty() {
    const GUID key =
        choices_.OneOf({kCodecProp_ThreadCount.id, kCodecProp_EncodeFlag.id, kCodecProp_BufferAlignment.id,
                        kCodecProp_ShortValueA.id, kCodecProp_ShortValueB.id});
    uint32_t value = Rarely() ? choices_.Any() : choices_.Below(5);
    uint16_t shortValue = value;
    switch (choices_.Below(6)) {
      case 3: codec_->GetValue(key, Rarely() ? nullptr : &value); break;
      case 4: codec_->GetValue(key, Rarely() ? nullptr : &shortValue); break;
      case 5: codec_->SetValue(key, shortValue); break;
      default: codec_->SetValue(key, value);
    }
  }

  // The calls that must leave the agreement alone.
  void Meddle() {
    switch (choices_.Below(5)) {
      case 0: return AskForErrorText();
      case 1: FindCompressedFormat(*codec_, choices_.Standard().id); return;
      case 2: return OfferNoPair();
      // Two cases in five toggle the plug-in. While it is down a sound frame may be refused, but
      // after the next startup the old agreement has to work again.
      default:
        started_ = !started_;
        started_ ? g_plugin.Exports().startup(nullptr) : g_plugin.Exports().shutdown();
    }
  }

  void AskForErrorText() {
    InterfacePtr<ICMDebug> debug;
    Query(*codec_, debug);
    uint32_t code = choices_.Any();
    if (choices_.OneIn(2)) debug->GetLastError(&code);
    // From 0 to 127 bytes, ending where AddressSanitizer forbids access, so text that is not cut
    // to the size is caught.
    const auto text = g_text.Resize(choices_.Below(128));
    debug->GetErrorString(code, reinterpret_cast<char*>(text.data()), text.size());
  }

  void OfferNoPair() {
    const auto one = g_host.MakeUncompressedFormat(SS_720p);
    const auto other = choices_.OneOf({one, g_host.MakeEmptyFormat(), {}});
    Require(codec_->SetInputOutputDataFormats(one.Get(), other.Get()) != CMR_Success,
            "a pair has a direction");
  }

  void PassFrame() {
    if (!agreement_) {
      const auto nothing = g_pixels.Resize(0);
      const Descriptor unsized = g_host.Describe(nothing.data(), 0);
      return Require(Process(*codec_, operation_, unsized, unsized) != CMR_Success,
                     "a frame needs an agreement");
    }
    // Usually 0, 16 or 32; one time in eight 0 to 63, where 24, say, breaks the alignment and
    // counts as a flaw.
    const size_t padding = choices_.OneIn(8) ? choices_.Below(64) : kAlignment * choices_.Below(3);
    const HostLayout layout{agreement_->standard, agreement_->format, padding, choices_.Below(3)};
    // Has to come before the first Blunder(), which records its flaws here.
    flaws_ = {.descriptors = padding % kAlignment != 0};

    // The frame may start at any of four addresses without a flaw, while misaligned pixels count
    // as one.
    const auto frame = g_frame.Resize(Shortened(layout.Standard().frameBytes), choices_.Below(4));
    const auto pixels = g_pixels.Resize(Shortened(layout.Size()), Blunder() ? choices_.Below(kAlignment) : 0);
    const std::span<uint8_t> source = operation_ == CO_Encode ? pixels : frame;
    const std::span<uint8_t> target = operation_ == CO_Encode ? frame : pixels;
    FillSource(source, layout);
    std::memset(target.data(), kFill, target.size());

    const Descriptor frameDescriptor = Describe(frame, frame.size() < layout.Standard().frameBytes, 0, 0);
    // The frame is described in a statement of its own, since the order in which arguments are
    // evaluated is open and both descriptions consume choices.
    const CodecResult result =
        Process(*codec_, operation_, frameDescriptor, DescribePixels(pixels, layout, padding));
    // Read only after both descriptions, as they can still add flaws.
    const bool sound = !flaws_.descriptors && !flaws_.content;
    // Flaws or a plug-in that is shut down excuse a refusal, but not a target that has been
    // written to.
    if (result != CMR_Success) {
      Require(!sound || !started_, "a sound frame succeeds; " + g_host.TakeMessages());
      return Require(IsUntouched(target), "a refusal writes nothing");
    }
    Require(!IsUntouched(target), "a success writes something");
    if (!sound) return;
    if (operation_ == CO_Decode) {
      RequireBars(layout, pixels);
      Require(layout.PaddingHolds(pixels.data(), kFill), "a decode leaves the padding alone");
    } else if (HasKnownOrder(layout.Format()) && layout.Format().colorSpace != CS_YCbCr601) {
      RequireFrameOfBars(layout.Standard(), frame);
    }
  }

  // Whether to do the next thing wrong.
  bool Blunder() {
    // A blunder is recorded even if the value chosen for it turns out harmless. That can cost a
    // check, but does not raise a false finding.
    const bool blunders = Rarely();
    flaws_.descriptors |= blunders;
    return blunders;
  }

  // At least one byte is left, as IsUntouched needs: a size of 1000 loses 0 to 999 bytes, or 0 to
  // 63.
  size_t Shortened(size_t size) {
    return Blunder() ? size - choices_.Below(choices_.OneIn(2) ? size : 64) : size;
  }

  // Colour bars, perhaps damaged.
  void FillSource(std::span<uint8_t> source, const HostLayout& layout) {
    if (operation_ == CO_Decode) {
      std::memcpy(source.data(), g_framesOfBars.at(layout.Standard().id).data(), source.size());
    } else {
      std::memset(source.data(), kFill, source.size());
      // A shortened buffer keeps the fill, because painting the whole layout would run past its
      // end.
      if (source.size() == layout.Size()) ColorBars().Paint(layout, source.data());
    }
    flaws_.content = choices_.OneIn(6);
    if (flaws_.content) Damage(source);
  }

  // Writes bytes of the input over one place, often among a frame's headers, or again and again from there
  // on.
  void Damage(std::span<uint8_t> bytes) {
    bytes = bytes.subspan(
        choices_.Below(choices_.OneIn(2) ? bytes.size() : std::min(bytes.size(), kHeaderBytes)));
    const bool repeated = choices_.OneIn(4);
    // ConsumeData may copy less than asked when the input runs out, so the loop goes by what came.
    size_t done = choices_.ConsumeData(bytes.data(), std::min<size_t>(bytes.size(), choices_.Below(128)));
    // Doubles the copied part: 3 bytes become 6, then 12, until the end cuts the last copy short.
    // With none copied it would never end.
    for (; repeated && done > 0 && done < bytes.size(); done *= 2) {
      std::memcpy(&bytes[done], bytes.data(), std::min(done, bytes.size() - done));
    }
  }

  Descriptor DescribePixels(std::span<uint8_t> pixels, const HostLayout& layout, size_t padding) {
    const auto perhapsWrong = [&](uint32_t value) {
      if (!Blunder()) return value;
      return choices_.OneIn(2) ? choices_.Any() / kAlignment * kAlignment : value - 64 + choices_.Below(128);
    };
    const bool unstated = padding == 0 && choices_.OneIn(2);
    // Leaving out the row bytes is a flaw unless the agreement says what 0 means.
    flaws_.descriptors |= unstated && !agreement_->impliesPackedRows;
    const uint32_t rowBytes = unstated ? 0 : perhapsWrong(layout.RowBytes());
    const uint32_t fieldGap = perhapsWrong(layout.FieldGap());
    // By now flaws_ covers both values above, so wrong ones come with the buffer's size, without
    // which the codec could not tell that they lead outside.
    return Describe(pixels, flaws_.descriptors, rowBytes, fieldGap);
  }

  // Only the size of a buffer can tell the codec that it is too small, so one that may be has to state it.
  Descriptor Describe(std::span<uint8_t> buffer, bool mayBeTooSmall, uint32_t rowBytes, uint32_t fieldGap) {
    if (Blunder()) return choices_.OneOf({g_host.MakeEmptyDescriptor(), {}});
    const Descriptor descriptor = g_host.MakeEmptyDescriptor();
    descriptor->SetValue(kBDAttr_Data, buffer.data());
    if (mayBeTooSmall || choices_.OneIn(2)) descriptor->SetValue(kBDAttr_DataSize, buffer.size());
    if (rowBytes != 0) descriptor->SetValue(kBDAttr_RowBytes, rowBytes);
    if (fieldGap != 0) descriptor->SetValue(kBDAttr_FieldGap, fieldGap);
    return descriptor;
  }

  Choices& choices_;
  const InterfacePtr<ICodec> codec_ = g_plugin.CreateCodec();
  bool started_ = true;

  // An absent attribute keeps the value offered last, and an unknown raster the one configured last.
  PixelFormat offered_{{}, {}, {}, {}, {}, DF_BufferFieldOrder_t{}};
  DF_RasterGeometryType_t raster_ = RGT_SignalStandard;
  CodecOperation_t operation_ = CO_None;
  std::optional<Agreement> agreement_;
  Flaws flaws_;
};

void Fuzz(Choices choices) {
  g_plugin.Exports().shutdown();
  // The temporary dies at the end of this statement and lets go of its codec, so the checks below
  // see only what was not given back.
  FuzzedHost(choices).Run();
  Require(g_host.References() == 0, "every reference to the host is returned");
  Require(g_plugin.Exports().canUnloadNow(&g_host) == MOX_S_OK, "no component is left");
  g_host.TakeMessages();
  g_host.TakeLog();
}

}  // namespace
}  // namespace da100

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  da100::Fuzz({data, size});
  return 0;
}
