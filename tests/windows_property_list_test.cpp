// The plug-in property list the host reads from the module file before calling any code.
#include <gtest/gtest.h>

#include <vector>

// The host's header goes first: <windows.h> defines FreeModule as a macro that would rewrite it.
#include "sim/host.h"
// Only after the host's header.
#include <windows.h>

namespace {

// Codes are 32-bit little-endian integers, so their characters appear reversed.
const std::vector<unsigned char> kExpectedPropertyList = {
    0x01, 0x00,              // format 1
    0x00, 0x00, 0x00, 0x00,  // version 0
    0x04, 0x00, 0x00, 0x00,  // 4 properties

    'E',  'B',  'D',  'A',  'd', 'n', 'i', 'k',  // 'ADBE' 'kind'
    0x00, 0x00, 0x00, 0x00,                      // id 0
    0x04, 0x00, 0x00, 0x00,                      // length 4
    'A',  'E',  'P',  'S',                       // 'SPEA'

    'E',  'B',  'D',  'A',  's', 'r', 'v', 'i',  // 'ADBE' 'ivrs'
    0x00, 0x00, 0x00, 0x00,                      // id 0
    0x04, 0x00, 0x00, 0x00,                      // length 4
    0x02, 0x00, 0x00, 0x00,                      // interface version 2

    'E',  'B',  'D',  'A',  '6', '8', 'x', 'w',  // 'ADBE' 'wx86'
    0x00, 0x00, 0x00, 0x00,                      // id 0
    0x0C, 0x00, 0x00, 0x00,                      // length 12, padding included
    'P',  'l',  'u',  'g',  'i', 'n', 'M', 'a', 'i',  'n',  0x00, 0x00,

    'E',  'B',  'D',  'A',  'm', 'n', 'i', 'p',  // 'ADBE' 'pinm'
    0x00, 0x00, 0x00, 0x00,                      // id 0
    0x0C, 0x00, 0x00, 0x00,                      // length 12, padding included
    'N',  'o',  'r',  'v',  'e', 'l', 'l', 'e', 0x00, 0x00, 0x00, 0x00,
};

constexpr WORD kUsEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

class PropertyListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryA(sim::DefaultModulePath().c_str());
    ASSERT_NE(module_, nullptr) << "cannot load " << sim::DefaultModulePath() << ", error " << GetLastError();
  }
  void TearDown() override {
    if (module_ != nullptr) FreeLibrary(module_);
  }

  // The resource's bytes, or an empty vector when there is no such resource.
  std::vector<unsigned char> Resource(const char* type, int id, WORD language) const {
    HRSRC found = FindResourceExA(module_, type, MAKEINTRESOURCEA(id), language);
    if (found == nullptr) return {};
    HGLOBAL loaded = LoadResource(module_, found);
    const auto* bytes = static_cast<const unsigned char*>(LockResource(loaded));
    if (bytes == nullptr) return {};
    return {bytes, bytes + SizeofResource(module_, found)};
  }

  HMODULE module_ = nullptr;
};

TEST_F(PropertyListTest, ResourceHoldsExactlyTheExpectedBytes) {
  const std::vector<unsigned char> actual = Resource("PIPL", 16000, kUsEnglish);
  ASSERT_FALSE(actual.empty()) << "no resource PIPL 16000 in language 1033";
  ASSERT_EQ(actual.size(), kExpectedPropertyList.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(int{actual[i]}, int{kExpectedPropertyList[i]}) << "byte " << i;
  }
}

}  // namespace
