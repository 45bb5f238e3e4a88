/*
 * Loads the plug-in's file and resolves its six exports into typed pointers, through the Windows
 * loader or dlopen. The constructor opens the module, then binds one export after another, and
 * stops with an exception at the first that is absent. The pointers lead into the module, so they
 * are usable only while it stays loaded.
 */
#include "host/plugin_library.h"

#include <stdexcept>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace da100 {
namespace {

#ifdef _WIN32

void* Open(const char* path) { return LoadLibraryA(path); }
void Close(void* module) { FreeLibrary(static_cast<HMODULE>(module)); }
bool IsOpen(const char* path) { return GetModuleHandleA(path) != nullptr; }
std::string LastError() { return "error " + std::to_string(GetLastError()); }

// A host may ask by name or by ordinal, so an export counts only if both lead to it.
void* FindExport(void* module, const char* name, uint16_t ordinal) {
  // When both lookups fail, the two are equal and null, so a missing export gives null as well.
  const FARPROC byName = GetProcAddress(static_cast<HMODULE>(module), name);
  const FARPROC byOrdinal = GetProcAddress(static_cast<HMODULE>(module), MAKEINTRESOURCEA(ordinal));
  return byName == byOrdinal ? reinterpret_cast<void*>(byName) : nullptr;
}

#else

void* Open(const char* path) { return dlopen(path, RTLD_NOW); }
void Close(void* module) { dlclose(module); }
std::string LastError() { return dlerror(); }
void* FindExport(void* module, const char* name, uint16_t /*ordinal*/) { return dlsym(module, name); }

bool IsOpen(const char* path) {
  // RTLD_NOLOAD loads nothing, but a successful call adds a reference, which Close has to give
  // back or the file would stay loaded.
  void* module = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
  if (module) Close(module);
  return module != nullptr;
}

#endif

template <class Function>
void Bind(Function*& function, void* module, const char* name, uint16_t ordinal) {
  function = reinterpret_cast<Function*>(FindExport(module, name, ordinal));
  if (!function) throw std::runtime_error(std::string("the plug-in does not export ") + name);
}

}  // namespace

// module_ is complete before the first Bind, so a throw from there still closes the file.
PluginLibrary::PluginLibrary(const char* path) : module_(Open(path), Close) {
  if (!module_) throw std::runtime_error("cannot load the plug-in: " + LastError());
  Bind(registerPlugin, module_.get(), "QEM2RegisterPlugin", 1);
  Bind(registerComponent, module_.get(), "QEM2RegisterComponent", 2);
  Bind(getClassFactory, module_.get(), "QEM2GetClassFactory", 3);
  Bind(canUnloadNow, module_.get(), "QEM2CanUnloadNow", 4);
  Bind(startup, module_.get(), "QEM2Startup", 5);
  Bind(shutdown, module_.get(), "QEM2Shutdown", 6);
}

bool PluginLibrary::IsLoaded(const char* path) { return IsOpen(path); }

}  // namespace da100
