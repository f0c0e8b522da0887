// The module file: loaded, its entry point found, and unloaded for real.
#pragma once

#include <string>

#include "frame/host_interface.h"

namespace sim {

class ModuleLibrary {
 public:
  ModuleLibrary() = default;
  ~ModuleLibrary() { Close(); }
  ModuleLibrary(const ModuleLibrary&) = delete;
  ModuleLibrary& operator=(const ModuleLibrary&) = delete;

  // Closes any module loaded before. False with Error() set when the file or PluginMain is missing.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return handle_ != nullptr; }
  PluginMainFunction Entry() const { return entry_; }
  const std::string& Path() const { return path_; }
  const std::string& Error() const { return error_; }

 private:
  void* handle_ = nullptr;
  PluginMainFunction entry_ = nullptr;
  std::string path_;
  std::string error_;
};

}  // namespace sim
