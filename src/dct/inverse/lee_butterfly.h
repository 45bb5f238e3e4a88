// Lee's fast 8-point inverse DCT. Every inverse transform runs this one graph; they differ in the type of its
// values and in how they round its eleven products.
#pragma once

#include <array>

#include "dct/scan_order.h"
#include "platform/sse2.h"

namespace da100 {

// The graph's factors, in whatever form a transform's multiplication takes them.
// s(n) stands for 1 / (2 cos(n pi / 16)).
template <class Factor>
struct LeeFactors {
  Factor evenRoot;         // s(4), the square root of one half
  Factor evenSum;          // s(2)
  Factor evenDifference;   // s(6)
  Factor oddRoot;          // s(4)
  Factor innerRoot;        // s(4)
  Factor innerSum;         // s(2)
  Factor innerDifference;  // s(6)
  Factor out[4];           // s(1), s(3), s(5), s(7)
};

// What the even and the odd frequencies add to samples 0 to 3. The former mirror about the middle; the latter
// change sign there.
template <class T>
struct LeeResult {
  DA100_INLINE auto operator[](int n) const { return n < 4 ? even[n] + odd[n] : even[7 - n] - odd[7 - n]; }

  std::array<T, 4> even, odd;
};

// The 4-point transform, which is also the even half of the 8-point one. x0 and x2 come scaled by s(4).
template <class Held, class In, class Factor, class Multiply>
DA100_INLINE std::array<Held, 4> LeeInverse4(In x0, In x1, In x2, In x3, const LeeFactors<Factor>& factors,
                                             Multiply multiply) {
  const auto root = multiply(x1 + x3, factors.evenRoot);
  const Held outer = multiply(x1 + root, factors.evenSum);
  const Held inner = multiply(x1 - root, factors.evenDifference);
  const Held sum = x0 + x2;
  const Held difference = x0 - x2;
  return {Held(sum + outer), Held(difference + inner), Held(difference - inner), Held(sum - outer)};
}

// x[u] is the coefficient of frequency u; x[0] and x[4] come scaled by s(4). `Held` is the type in which
// the values between the products are kept.
template <class Held, class In, class Factor, class Multiply>
DA100_INLINE LeeResult<Held> LeeInverse8(const Line<In>& x, const LeeFactors<Factor>& factors,
                                         Multiply multiply) {
  const Held low = x[1] + x[3];
  const Held high = x[5] + x[7];
  const Held innerRoot = multiply(low + high, factors.innerRoot);
  const Held h0 = multiply(low + innerRoot, factors.innerSum);
  const Held h1 = multiply(low - innerRoot, factors.innerDifference);

  const Held oddRoot = multiply(x[3] + x[5], factors.oddRoot);
  const Held g0 = x[1] + oddRoot;
  const Held g1 = x[1] - oddRoot;

  const std::array<Held, 4> odd = {
      Held(multiply(g0 + h0, factors.out[0])), Held(multiply(g1 + h1, factors.out[1])),
      Held(multiply(g1 - h1, factors.out[2])), Held(multiply(g0 - h0, factors.out[3]))};
  return {LeeInverse4<Held>(x[0], x[2], x[4], x[6], factors, multiply), odd};
}

// Frequencies 0 and 4, which enter the graph scaled by s(4).
constexpr bool IsPrescaled(int frequency) { return frequency % 4 == 0; }

}  // namespace da100
