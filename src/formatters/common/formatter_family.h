// How a family of formatters, those of one host layout, offers its classes to the factories.
#pragma once

#include <memory>
#include <new>

#include "pipeline/input_formatter.h"
#include "pipeline/output_formatter.h"

namespace da100 {

// A plain class and its SIMD twin.
template <class Interface>
struct Twins {
  using Create = std::unique_ptr<Interface> (*)();

  template <class Plain, class Simd>
  static constexpr Twins Of() {
    return {New<Plain>, New<Simd>};
  }

  template <class Class>
  static std::unique_ptr<Interface> New() {
    return std::unique_ptr<Interface>(new (std::nothrow) Class);
  }

  Create plain;
  Create simd;
};

using InputTwins = Twins<CDCTInputFormatter>;
using OutputTwins = Twins<CDCTOutputFormatter>;

struct OutputFamily {
  OutputTwins blocks;       // macroblocks and 8-bit lines
  OutputTwins tenBitLines;  // the _10BitIn classes
};

}  // namespace da100
