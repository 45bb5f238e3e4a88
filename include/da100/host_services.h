// What the plug-in asks of its host. The host's service object must answer IComponentFactory and
// IHostDebugSink; the factory makes everything else, data formats and buffer descriptors included.
#pragma once

#include <da100/interface_ptr.h>

#include <cstdarg>

namespace da100 {

class IComponentFactory : public IMOXUnknown {
 public:
  static constexpr const GUID& kIID = IID_IComponentFactory;

  virtual MOXResult CreateInstance(const GUID& clsid, IMOXUnknown* outer, const GUID& iid, void** out) = 0;
};

// Creates a host object of the class that goes with `Interface`. Unless this fails, `out` holds it.
template <class Interface>
MOXResult Create(IComponentFactory& factory, InterfacePtr<Interface>& out) {
  return RequireObject(factory.CreateInstance(Interface::kCLSID, nullptr, Interface::kIID, out.VoidOut()),
                       out);
}

// The level of every message that the codec writes, and the only one that reaches the debug sink.
inline constexpr uint32_t kErrorLevel = 1;

class IHostDebugSink : public IMOXUnknown {
 public:
  static constexpr const GUID& kIID = IID_IHostDebugSink;

  virtual void Output(uint32_t level, const char* text) = 0;
  virtual void Reserved4() {}
  virtual void Reserved5() {}
  virtual void Reserved6() {}
  virtual void OutputFormatted(uint32_t level, const char* format, va_list arguments) = 0;
};

class ILogger : public IMOXUnknown {
 public:
  static constexpr const GUID& kIID = IID_ILogger;
  static constexpr const GUID& kCLSID = CLSID_Logger;

  virtual void Output(uint32_t level, const char* text) = 0;
  virtual void OutputFormatted(uint32_t level, const char* format, va_list arguments) = 0;
};

// The registration record of a plug-in. The host gives the flags their meaning.
class IPluginDefinition : public IMOXUnknown {
 public:
  static constexpr const GUID& kIID = IID_IPluginDefinition;
  static constexpr const GUID& kCLSID = CLSID_PluginDefinition;

  virtual MOXResult SetAttribute(const GUID& key, const GUID& type, const char16_t* text, uint32_t flags) = 0;
  virtual void Reserved4() {}
  virtual void Reserved5() {}
  virtual MOXResult DefinePlugin(const GUID& pluginId, uint32_t majorVersion, uint32_t minorVersion,
                                 const char16_t* fileName, const GUID& vendorId, const char16_t* vendor,
                                 uint32_t flag1, uint32_t flag2) = 0;
};

// The registration record of one of a plug-in's components.
class IComponentDefinition : public IMOXUnknown {
 public:
  static constexpr const GUID& kIID = IID_IComponentDefinition;
  static constexpr const GUID& kCLSID = CLSID_ComponentDefinition;

  virtual void Reserved3() {}
  virtual void Reserved4() {}
  virtual void Reserved5() {}
  virtual MOXResult DefineComponent(const GUID& componentId, const GUID& type, uint32_t majorVersion,
                                    uint32_t minorVersion, const GUID& implementationClass,
                                    const char16_t* name) = 0;
};

}  // namespace da100
