// The stand-in host's registration records, which keep what the plug-in tells them.
#pragma once

#include <da100/host_services.h>

#include <string>

#include "host/host_object.h"

namespace da100 {

// Each call overwrites what the previous one of its kind recorded, so only the latest arguments
// can be read back.
class PluginDefinition final : public HostObject<IPluginDefinition> {
 public:
  struct Identity {
    GUID pluginId;
    uint32_t majorVersion, minorVersion;
    std::u16string fileName;
    GUID vendorId;
    std::u16string vendor;
    uint32_t flag1, flag2;

    // Compares the texts by content, so a single comparison checks all the arguments of a call.
    bool operator==(const Identity&) const = default;
  };

  struct Attribute {
    GUID key, type;
    std::u16string text;
    uint32_t flags;

    bool operator==(const Attribute&) const = default;
  };

  using HostObject::HostObject;

  MOXResult DefinePlugin(const GUID& pluginId, uint32_t majorVersion, uint32_t minorVersion,
                         const char16_t* fileName, const GUID& vendorId, const char16_t* vendor,
                         uint32_t flag1, uint32_t flag2) override {
    // Recorded before the fault check, so a call that is refused or throws still leaves its
    // arguments here. The texts are copied and need to last only for the call, but neither may be
    // null.
    identity = {pluginId, majorVersion, minorVersion, fileName, vendorId, vendor, flag1, flag2};
    return state_.faults.Answer(HostCall::kDefinePlugin);
  }

  MOXResult SetAttribute(const GUID& key, const GUID& type, const char16_t* text, uint32_t flags) override {
    // There is room for one attribute: a second call replaces the first even if its key differs.
    attribute = {key, type, text, flags};
    return state_.faults.Answer(HostCall::kSetAttribute);
  }

  // Zeros and empty texts until DefinePlugin is called.
  Identity identity{};
  Attribute attribute{};
};

class ComponentDefinition final : public HostObject<IComponentDefinition> {
 public:
  struct Identity {
    GUID componentId, type;
    uint32_t majorVersion, minorVersion;
    GUID implementationClass;
    std::u16string name;

    bool operator==(const Identity&) const = default;
  };

  using HostObject::HostObject;

  MOXResult DefineComponent(const GUID& componentId, const GUID& type, uint32_t majorVersion,
                            uint32_t minorVersion, const GUID& implementationClass,
                            const char16_t* name) override {
    // Stored ahead of the fault check, as in DefinePlugin; `name` must not be null.
    identity = {componentId, type, majorVersion, minorVersion, implementationClass, name};
    return state_.faults.Answer(HostCall::kDefineComponent);
  }

  Identity identity{};
};

}  // namespace da100
