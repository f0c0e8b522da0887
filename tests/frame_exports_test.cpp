// The module file exports PluginMain and nothing else.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sim/host.h"

#ifndef _WIN32
#include <elf.h>
#endif

namespace {

#ifndef _WIN32

// Rejects a read that would pass the end of the file; checking offset > size first keeps size -
// offset from wrapping. memcpy avoids alignment problems in the byte buffer.
template <typename Record>
bool Read(const std::vector<char>& file, uint64_t offset, Record* record) {
  if (offset > file.size() || file.size() - offset < sizeof(Record)) {
    return false;
  }
  std::memcpy(record, file.data() + offset, sizeof(Record));
  return true;
}

// Names of the symbols the file defines in its dynamic symbol table with global or weak binding.
std::vector<std::string> DefinedDynamicSymbols(const std::vector<char>& file) {
  // Only 64-bit ELF is parsed; anything else fails the test and yields no names.
  Elf64_Ehdr header{};
  if (!Read(file, 0, &header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64) {
    ADD_FAILURE() << "not a 64-bit ELF file";
    return {};
  }
  std::vector<std::string> names;
  // Section headers sit at e_shoff, each e_shentsize bytes apart; widening the index keeps the
  // product in 64 bits.
  for (uint16_t index = 0; index < header.e_shnum; ++index) {
    Elf64_Shdr section{};
    if (!Read(file, header.e_shoff + uint64_t{index} * header.e_shentsize, &section) ||
        section.sh_type != SHT_DYNSYM) {
      continue;
    }
    Elf64_Shdr strings{};
    // sh_link of the dynamic symbol section gives the index of its string table.
    if (!Read(file, header.e_shoff + uint64_t{section.sh_link} * header.e_shentsize, &strings)) {
      ADD_FAILURE() << "no string table for the dynamic symbols";
      return {};
    }
    // Stops before a partial trailing entry.
    for (uint64_t offset = 0; offset + sizeof(Elf64_Sym) <= section.sh_size; offset += sizeof(Elf64_Sym)) {
      Elf64_Sym symbol{};
      // A failed read leaves the symbol zeroed; its section index is then SHN_UNDEF, so it is
      // skipped.
      Read(file, section.sh_offset + offset, &symbol);
      const unsigned binding = ELF64_ST_BIND(symbol.st_info);
      // Undefined symbols are imports; local bindings are not exported.
      if (symbol.st_shndx == SHN_UNDEF ||
          (binding != STB_GLOBAL && binding != STB_WEAK && binding != STB_GNU_UNIQUE)) {
        continue;
      }
      const uint64_t name = strings.sh_offset + symbol.st_name;
      if (name >= file.size()) {
        ADD_FAILURE() << "symbol name outside the file";
        continue;
      }
      // strnlen caps the name at the end of the file, so a name without a terminator cannot read
      // past the buffer.
      names.emplace_back(file.data() + name, strnlen(file.data() + name, file.size() - name));
    }
  }
  return names;
}

TEST(FrameModuleExports, TheDynamicSymbolTableDefinesOnlyPluginMain) {
  std::ifstream in(sim::DefaultModulePath(), std::ios::binary);
  ASSERT_TRUE(in) << sim::DefaultModulePath();
  const std::vector<char> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Vector equality: exactly one defined name, so any extra export or duplicate fails.
  EXPECT_EQ(DefinedDynamicSymbols(file), std::vector<std::string>{"PluginMain"});
}

#else

TEST(FrameModuleExports, TheDynamicSymbolTableDefinesOnlyPluginMain) {
  // The ELF parsing above does not apply on Windows.
  GTEST_SKIP() << "ELF symbol table; the Windows export table is checked by its own test";
}

#endif

}  // namespace
