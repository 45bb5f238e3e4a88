// How a family of formatters, those of one host layout, offers its classes to the factories.
#pragma once

#include <memory>

#include "pipeline/input_formatter.h"
#include "pipeline/output_formatter.h"
#include "platform/twin_factory.h"

namespace da100 {

// A plain class and its SIMD twin.
template <class Interface>
struct Twins {
  template <class Plain, class Simd>
  static constexpr Twins Of() {
    return {CreateTwin<Interface, Plain, Simd>};
  }

  std::unique_ptr<Interface> (*create)(const FactoryContext&);
};

using InputTwins = Twins<CDCTInputFormatter>;
using OutputTwins = Twins<CDCTOutputFormatter>;

struct OutputFamily {
  OutputTwins blocks;       // macroblocks and 8-bit lines
  OutputTwins tenBitLines;  // the _10BitIn classes
};

}  // namespace da100
