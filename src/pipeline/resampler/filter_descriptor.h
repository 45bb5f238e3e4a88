// A polyphase filter: each group of `inputsPerGroup` samples gives one output for each phase.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace da100 {

// Unless a filter says otherwise, the weights of a phase add up to 1 << kWeightBits.
inline constexpr int kWeightBits = 11;

struct FilterDescriptor {
  static constexpr int kMaxPhases = 11;
  static constexpr int kMaxCoefficients = 63;

  struct Phase {
    int32_t start;  // of its window, from `edge` samples before the group
    std::initializer_list<int32_t> weights;
  };

  constexpr FilterDescriptor(int32_t inputs, int32_t edge, std::initializer_list<Phase> phaseList = {})
      : inputsPerGroup(inputs), edgeExtension(edge) {
    for (const Phase& phase : phaseList) AddPhase(phase.start, phase.weights);
  }

  constexpr void AddPhase(int32_t start, std::span<const int32_t> weights) {
    int32_t next = phases == 0 ? 0 : phaseCoefOffset[phases - 1] + phaseTaps[phases - 1];
    phaseStart[phases] = start;
    phaseCoefOffset[phases] = next;
    phaseTaps[phases++] = static_cast<int32_t>(weights.size());
    for (int32_t weight : weights) coefficients[next++] = weight;
  }

  // The outputs that a line of `inputs` samples gives.
  constexpr int Outputs(int inputs) const { return (inputs + inputsPerGroup - 1) / inputsPerGroup * phases; }

  // Output number `output` of a line weighs Taps() samples from WindowStart() on, which may lie off the line.
  constexpr int WindowStart(int output) const {
    return output / phases * inputsPerGroup + phaseStart[output % phases] - edgeExtension;
  }
  constexpr int Taps(int output) const { return phaseTaps[output % phases]; }
  constexpr const int32_t* Weights(int output) const {
    return coefficients.data() + phaseCoefOffset[output % phases];
  }

  // The first output of a group is the group's first sample, as it is.
  constexpr bool CopiesFirstSample() const { return Weights(0)[-WindowStart(0)] == 1 << kWeightBits; }

  int32_t phases = 0;
  int32_t inputsPerGroup;
  int32_t edgeExtension;  // how far windows reach before the line, where the first sample is repeated
  std::array<int32_t, kMaxPhases> phaseStart{};
  std::array<int32_t, kMaxPhases> phaseCoefOffset{};
  std::array<int32_t, kMaxPhases> phaseTaps{};
  std::array<int32_t, kMaxCoefficients> coefficients{};
};

}  // namespace da100
