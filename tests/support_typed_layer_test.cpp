// The typed layer over the host's tables: a borrowed suite gives back exactly the holds it got, an owned
// parser is disposed of once through whichever parser suite is there, and exceptions become results.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/error.h"
#include "frame/suites.h"
#include "frame/borrowed_suite.h"
#include "support/style_parser.h"

namespace {

// A basic table and a parser suite that only record what they are asked, with answers the test sets.
std::vector<std::string> gCalls;
HostError gAcquireAnswer = 0;
const void* gAcquiredTable = nullptr;

HostError RecordAcquire(const char* name, int32_t /*version*/, const void** suite) {
  gCalls.push_back(std::string("acquire ") + name);
  if (gAcquireAnswer == 0) {
    *suite = gAcquiredTable;
  }
  return gAcquireAnswer;
}

HostError RecordRelease(const char* name, int32_t /*version*/) {
  gCalls.push_back(std::string("release ") + name);
  return 0;
}

HostError RecordHeldDispose(StyleParserHandle parser) {
  gCalls.push_back("held dispose " + std::to_string(reinterpret_cast<uintptr_t>(parser)));
  return 0;
}

HostError RecordBorrowedDispose(StyleParserHandle parser) {
  gCalls.push_back("borrowed dispose " + std::to_string(reinterpret_cast<uintptr_t>(parser)));
  return 0;
}

StyleParserHandle Parser(uintptr_t number) { return reinterpret_cast<StyleParserHandle>(number); }

class TypedLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    gCalls.clear();
    gAcquireAnswer = 0;
    basic.AcquireHostSuite = RecordAcquire;
    basic.ReleaseHostSuite = RecordRelease;
    held.DisposeStyleParser = RecordHeldDispose;
    borrowed.DisposeStyleParser = RecordBorrowedDispose;
    gAcquiredTable = &borrowed;
    gBasic = &basic;
  }
  void TearDown() override {
    gBasic = nullptr;
    gArtStyleParser = nullptr;
  }

  BasicTable basic{};
  ArtStyleParserSuite held{};
  ArtStyleParserSuite borrowed{};
};

TEST_F(TypedLayer, ABorrowedSuiteGivesBackExactlyTheHoldItGot) {
  const UserSuite heldUser{};
  struct Case {
    const char* what;
    const BasicTable* basic;
    const UserSuite* held;
    HostError answer;
    const void* table;
    std::vector<std::string> calls;
    bool usable;
  };
  const Case cases[] = {
      {"held: no hold of its own", &basic, &heldUser, 0, &heldUser, {}, true},
      {"borrowed", &basic, nullptr, 0, &heldUser, {"acquire AI User Suite", "release AI User Suite"}, true},
      {"refused: nothing to give back",
       &basic,
       nullptr,
       0x534E4644,
       &heldUser,
       {"acquire AI User Suite"},
       false},
      // The host granted a hold, even without a table: it is still one to give back.
      {"granted without a table",
       &basic,
       nullptr,
       0,
       nullptr,
       {"acquire AI User Suite", "release AI User Suite"},
       false},
      {"no basic table", nullptr, nullptr, 0, &heldUser, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gCalls.clear();
    gAcquireAnswer = c.answer;
    gAcquiredTable = c.table;
    {
      const ai::BorrowedSuite<UserSuite> user(c.basic, kUserSuiteName, kUserSuiteVersion, c.held);
      EXPECT_EQ(static_cast<bool>(user), c.usable);
      EXPECT_EQ(user.Result(), c.answer);
    }
    EXPECT_EQ(gCalls, c.calls);
  }
}

TEST_F(TypedLayer, ABorrowedSuiteIsGivenBackWhenTheOperationThrows) {
  gAcquiredTable = &borrowed;
  EXPECT_THROW(
      {
        const ai::BorrowedSuite<ArtStyleParserSuite> suite(gBasic, kArtStyleParserSuiteName,
                                                           kArtStyleParserSuiteVersion);
        throw ai::Error(kCannotComplete);
      },
      ai::Error);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"acquire AI Art Style Parser Suite",
                                              "release AI Art Style Parser Suite"}));
}

TEST_F(TypedLayer, AnOwnedParserIsDisposedOfOnceThroughTheHeldSuite) {
  gArtStyleParser = &held;
  {
    ai::StyleParser first(Parser(1));
    ai::StyleParser second(Parser(2));
    first = std::move(second);  // the first is given back before the second is taken over
    EXPECT_EQ(gCalls, std::vector<std::string>{"held dispose 1"});
    const ai::StyleParser moved(std::move(first));
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_EQ(moved.Get(), Parser(2));
  }
  EXPECT_EQ(gCalls, (std::vector<std::string>{"held dispose 1", "held dispose 2"}));
}

TEST_F(TypedLayer, AParserReleasedToTheCallerIsNotDisposedOf) {
  gArtStyleParser = &held;
  StyleParserHandle kept = nullptr;
  {
    ai::StyleParser parser(Parser(3));
    kept = parser.Release();
  }
  EXPECT_EQ(kept, Parser(3));
  EXPECT_TRUE(gCalls.empty());
}

// After an unload the suites are gone while the host may still shut the plug-in down.
TEST_F(TypedLayer, WithoutTheHeldSuiteAParserIsDisposedOfThroughAHoldOfItsOwn) {
  gArtStyleParser = nullptr;
  ai::StyleParser(Parser(4)).Reset();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"acquire AI Art Style Parser Suite", "borrowed dispose 4",
                                              "release AI Art Style Parser Suite"}));

  gCalls.clear();
  gAcquireAnswer = 0x534E4644;  // refused: the parser cannot be given back, and nothing else happens
  ai::StyleParser(Parser(5)).Reset();
  EXPECT_EQ(gCalls, std::vector<std::string>{"acquire AI Art Style Parser Suite"});

  gCalls.clear();
  gBasic = nullptr;
  ai::StyleParser(Parser(6)).Reset();
  EXPECT_TRUE(gCalls.empty());
}

TEST(MessageResult, AnExceptionBecomesItsCodeOrCannotComplete) {
  EXPECT_EQ(ResultOf([] { return HostError{0x41424344}; }), 0x41424344);
  EXPECT_EQ(ResultOf([]() -> HostError { throw ai::Error(0x54485257); }), 0x54485257);
  EXPECT_EQ(ResultOf([]() -> HostError { throw std::runtime_error("not a host error"); }), kCannotComplete);
  EXPECT_EQ(ResultOf([]() -> HostError { throw 7; }), kCannotComplete);
}

}  // namespace
