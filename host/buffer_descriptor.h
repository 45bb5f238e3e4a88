// The stand-in host's buffer descriptor: attributes and nothing else. It does not own the buffer.
#pragma once

#include <da100/data_format.h>

#include "host/attribute_bag.h"
#include "host/host_object.h"

namespace da100 {

class BufferDescriptor final : public HostObject<TypedAccessors<BufferDescriptor, IBufferDescriptor>>,
                               public AttributeBag {
 public:
  explicit BufferDescriptor(HostState& state) : HostObject(state), AttributeBag(state.faults) {}
};

}  // namespace da100
