// The module file as Windows loads it: one undecorated export, and no MinGW runtime DLL to find.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

// The host's header goes first: <windows.h> defines FreeModule as a macro that would rewrite it.
#include "sim/host.h"
// Only after the host's header.
#include <windows.h>

namespace {

class ModuleImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryA(sim::DefaultModulePath().c_str());
    ASSERT_NE(module_, nullptr) << "cannot load " << sim::DefaultModulePath() << ", error " << GetLastError();
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module_);
    ASSERT_EQ(dos->e_magic, IMAGE_DOS_SIGNATURE);
    nt_ = reinterpret_cast<const IMAGE_NT_HEADERS64*>(At(dos->e_lfanew));
    ASSERT_EQ(nt_->Signature, IMAGE_NT_SIGNATURE);
    ASSERT_EQ(nt_->OptionalHeader.Magic, IMAGE_NT_OPTIONAL_HDR64_MAGIC);
  }
  void TearDown() override {
    if (module_ != nullptr) FreeLibrary(module_);
  }

  // The loaded image maps each section at its relative virtual address.
  const unsigned char* At(DWORD rva) const { return reinterpret_cast<const unsigned char*>(module_) + rva; }
  const IMAGE_DATA_DIRECTORY& Directory(int entry) const { return nt_->OptionalHeader.DataDirectory[entry]; }

  HMODULE module_ = nullptr;
  const IMAGE_NT_HEADERS64* nt_ = nullptr;
};

TEST_F(ModuleImageTest, ExportsOnlyPluginMainUndecorated) {
  const IMAGE_DATA_DIRECTORY& directory = Directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
  ASSERT_NE(directory.VirtualAddress, 0u) << "the module exports nothing";
  const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(At(directory.VirtualAddress));

  EXPECT_EQ(exports->NumberOfFunctions, 1u);
  ASSERT_EQ(exports->NumberOfNames, 1u);
  const auto* names = reinterpret_cast<const DWORD*>(At(exports->AddressOfNames));
  EXPECT_STREQ(reinterpret_cast<const char*>(At(names[0])), "PluginMain");

  // The name leads to the function the loader hands out for it.
  const auto* ordinals = reinterpret_cast<const WORD*>(At(exports->AddressOfNameOrdinals));
  const auto* functions = reinterpret_cast<const DWORD*>(At(exports->AddressOfFunctions));
  EXPECT_EQ(static_cast<const void*>(At(functions[ordinals[0]])),
            reinterpret_cast<const void*>(GetProcAddress(module_, "PluginMain")));
}

TEST_F(ModuleImageTest, ImportsNoMinGwRuntimeLibrary) {
  const IMAGE_DATA_DIRECTORY& directory = Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
  ASSERT_NE(directory.VirtualAddress, 0u);
  std::vector<std::string> imported;
  for (const auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(At(directory.VirtualAddress));
       entry->Name != 0; ++entry) {
    std::string name = reinterpret_cast<const char*>(At(entry->Name));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    imported.push_back(name);
  }
  ASSERT_FALSE(imported.empty());
  // The C++ runtime, the unwinder and the thread library are linked in; a host has none of them.
  for (const std::string& name : imported) {
    for (const char* runtime : {"libstdc++", "libgcc", "libwinpthread"}) {
      EXPECT_NE(name.rfind(runtime, 0), 0u) << "the module imports " << name;
    }
  }
}

}  // namespace
