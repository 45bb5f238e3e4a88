// The stand-in host's two receivers of diagnostic text.
#pragma once

#include <da100/host_services.h>

#include "host/host_object.h"

namespace da100 {

// kMessages picks, at compile time, the member of HostState that collects the text, so one
// template serves both receivers.
template <class Interface, Messages HostState::*kMessages>
class Receiver final : public HostObject<Interface> {
 public:
  using HostObject<Interface>::HostObject;

  // The level is dropped. state_ belongs to a base that depends on Interface, so the name is found
  // only through this->.
  void Output(uint32_t /*level*/, const char* text) override { (this->state_.*kMessages).Add(text); }
  void OutputFormatted(uint32_t /*level*/, const char* format, va_list arguments) override {
    (this->state_.*kMessages).AddFormatted(format, arguments);
  }
};

using DebugSink = Receiver<IHostDebugSink, &HostState::debugMessages>;
using Logger = Receiver<ILogger, &HostState::loggedMessages>;

}  // namespace da100
