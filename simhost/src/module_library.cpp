/*
 * Loads the module file and finds its PluginMain entry point or, once UseLinkedModule has supplied
 * an entry, serves that entry in place of any file. OpenFile, FindSymbol, CloseFile and LastError
 * wrap the platform loader, so Open and Close stay platform-neutral. Open always closes first, so
 * one object holds at most one module, and the destructor closes it too.
 */
#include "module_library.h"

#include <cstring>

#include "sim/host.h"
#include "sim/system_path.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace sim {
namespace {

#ifdef _WIN32
void* OpenFile(const std::string& path) {
  return reinterpret_cast<void*>(LoadLibraryW(SystemPath(path).c_str()));
}
void* FindSymbol(void* handle, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}
void CloseFile(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }
std::string LastError() { return "error " + std::to_string(GetLastError()); }
#else
// RTLD_NOW resolves every undefined symbol at load time, so a missing dependency fails here and
// not at a later call. RTLD_LOCAL keeps the module's symbols from resolving other libraries.
void* OpenFile(const std::string& path) { return dlopen(SystemPath(path).c_str(), RTLD_NOW | RTLD_LOCAL); }
void* FindSymbol(void* handle, const char* name) { return dlsym(handle, name); }
void CloseFile(void* handle) { dlclose(handle); }
std::string LastError() {
  const char* text = dlerror();
  // dlerror answers null when no error is pending.
  return text != nullptr ? text : "unknown error";
}
#endif

PluginMainFunction gLinkedEntry = nullptr;
char gLinkedHandle;  // stands for the linked copy, which is never closed

}  // namespace

void UseLinkedModule(PluginMainFunction entry) { gLinkedEntry = entry; }

bool ModuleLibrary::Open(const std::string& path) {
  Close();
  path_ = path;
  error_.clear();
  // In linked mode no file is touched: only the default module path is accepted, and it maps to
  // the linked entry.
  if (gLinkedEntry != nullptr) {
    if (path != DefaultModulePath()) {
      error_ = "cannot load " + path + ": this process runs the module linked into it";
      return false;
    }
    // The address of gLinkedHandle is a non-null marker: IsOpen reads true, and Close recognizes
    // it and skips CloseFile.
    handle_ = &gLinkedHandle;
    entry_ = gLinkedEntry;
    return true;
  }
  void* handle = OpenFile(path);
  if (handle == nullptr) {
    error_ = "cannot load " + path + ": " + LastError();
    return false;
  }
  void* symbol = FindSymbol(handle, "PluginMain");
  if (symbol == nullptr) {
    error_ = path + " exports no PluginMain";
    CloseFile(handle);
    return false;
  }
  handle_ = handle;
  // Object and function pointers have the same size on every target this host runs on.
  static_assert(sizeof(symbol) == sizeof(entry_));
  // Copying the bytes, rather than casting, turns the object pointer the loader returns into a
  // function pointer.
  std::memcpy(&entry_, &symbol, sizeof entry_);
  return true;
}

void ModuleLibrary::Close() {
  if (handle_ == nullptr) return;
  if (handle_ != &gLinkedHandle) CloseFile(handle_);
  handle_ = nullptr;
  entry_ = nullptr;
}

}  // namespace sim
