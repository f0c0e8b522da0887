// Host answers the simulated host never gives (a null effect name, a selection count without a list,
// numbers no text produces): the processor must stay sound against any host, so these run on hand-made
// suite tables inside the module's own code.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "frame/suites.h"
#include "scripting/style_commands.h"
#include "scripting/style_queries.h"

namespace {

// The answers each fake slot gives; reset for every test.
struct FakeAnswers {
  // When null, EffectName reports success but hands back no name; the module must still read it as
  // an empty name.
  const char* effectName = nullptr;
  // When set, EffectName returns kFailure without writing its output.
  bool effectNameFails = false;
  // SelectedArtList hands this back as the list. Null, or a pointer to a null array, pairs a
  // non-zero count with no list at all.
  ArtHandle** selection = nullptr;
  int32_t selectionCount = 0;
  ArtHandle key = nullptr;
  float real = 0.0f;
  bool realFails = false;
};
// The suite slots are captureless lambdas turned into function pointers, so their answers have to
// live in a global. SetUp resets it, so no answer carries over from an earlier test.
FakeAnswers gAnswers;

constexpr HostError kFailure = 0x4641494C;  // 'FAIL'

ArtStyleParserSuite MakeParserSuite() {
  ArtStyleParserSuite suite{};
  // The effect handle and the two integer outputs are ignored; those outputs are never written.
  suite.EffectName = [](EffectHandle, const char** name, int32_t*, int32_t*) -> HostError {
    if (gAnswers.effectNameFails) {
      return kFailure;
    }
    *name = gAnswers.effectName;
    return 0;
  };
  // Every effect reads as visible, which is why each described effect starts with "+".
  suite.EffectIsVisible = [](EffectHandle, int32_t* visible) -> HostError {
    *visible = 1;
    return 0;
  };
  return suite;
}

MatchingArtSuite MakeMatchingArtSuite() {
  MatchingArtSuite suite{};
  // Both outputs are written and success is returned whatever the pair holds, so the count may
  // disagree with the list.
  suite.SelectedArtList = [](ArtHandle*** list, int32_t* count) -> HostError {
    *list = gAnswers.selection;
    *count = gAnswers.selectionCount;
    return 0;
  };
  return suite;
}

// Every object is a top-level, wholly selected one.
ArtSuite MakeArtSuite() {
  ArtSuite suite{};
  suite.KeyArt = [](ArtHandle* key) -> HostError {
    *key = gAnswers.key;
    return 0;
  };
  suite.ArtIsLayerGroup = [](ArtHandle, int32_t* flag) -> HostError {
    *flag = 0;
    return 0;
  };
  // A non-null art has every attribute it asks about. For example, a mask of 0x3 on FakeArt(1)
  // answers 0x3. A null art answers 0.
  suite.ArtAttributes = [](ArtHandle art, int32_t mask, int32_t* attributes) -> HostError {
    *attributes = art != nullptr ? mask : 0;
    return 0;
  };
  // A null parent for every object makes each one top-level.
  suite.ArtParent = [](ArtHandle, ArtHandle* parent) -> HostError {
    *parent = nullptr;
    return 0;
  };
  return suite;
}

UserSuite MakeUserSuite() {
  UserSuite suite{};
  suite.TextToReal = [](const StringHandle*, float* value) -> HostError {
    if (gAnswers.realFails) {
      return kFailure;
    }
    *value = gAnswers.real;
    return 0;
  };
  return suite;
}

// The tables are built once before any test runs; the module reaches them only through the global
// pointers set in SetUp.
const ArtStyleParserSuite kParserSuite = MakeParserSuite();
const MatchingArtSuite kMatchingArtSuite = MakeMatchingArtSuite();
const ArtSuite kArtSuite = MakeArtSuite();
const UserSuite kUserSuite = MakeUserSuite();

class HostAnswersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gAnswers = FakeAnswers{};
    // Every call the module makes through these globals lands in the fakes above. TearDown nulls
    // them again.
    gArtStyleParser = &kParserSuite;
    gMatchingArt = &kMatchingArtSuite;
    gArt = &kArtSuite;
    gUser = &kUserSuite;
  }
  void TearDown() override {
    gArtStyleParser = nullptr;
    gMatchingArt = nullptr;
    gArt = nullptr;
    gUser = nullptr;
  }
};

// Multiplying by 16 gives distinct non-null handles for n of 1 or more. The fakes only compare
// them with null and never follow them.
ArtHandle FakeArt(uintptr_t n) { return reinterpret_cast<ArtHandle>(n * 16); }

TEST_F(HostAnswersTest, EffectWithoutNameReadsAsEmptyName) {
  const EffectHandle effect = reinterpret_cast<EffectHandle>(16);
  gAnswers.effectName = nullptr;
  EXPECT_EQ(DescribeEffect(effect), "+");

  gAnswers.effectNameFails = true;  // the name pointer stays as the module set it
  EXPECT_EQ(DescribeEffect(effect), "+");

  gAnswers.effectNameFails = false;
  gAnswers.effectName = "Roughen";
  EXPECT_EQ(DescribeEffect(effect), "+Roughen");
}

TEST_F(HostAnswersTest, SelectionCountWithoutAListMeansNothingSelected) {
  ArtHandle* noArray = nullptr;
  gAnswers.key = FakeArt(1);
  gAnswers.selectionCount = 3;

  gAnswers.selection = nullptr;
  // A count of 3 with no list must give -1 rather than reading through the null pointer.
  EXPECT_EQ(KeyObjectIndex(), -1);

  gAnswers.selection = &noArray;  // a handle that leads to no array
  EXPECT_EQ(KeyObjectIndex(), -1);
}

TEST_F(HostAnswersTest, KeyObjectIsCountedAmongTopLevelObjectsBeforeIt) {
  ArtHandle objects[] = {FakeArt(1), FakeArt(2), FakeArt(3)};
  ArtHandle* array = objects;
  gAnswers.selection = &array;
  gAnswers.selectionCount = 3;

  // FakeArt(3) is third in the list, and all three objects are top-level and selected. Two objects
  // come before it, so its index is 2.
  gAnswers.key = FakeArt(3);
  EXPECT_EQ(KeyObjectIndex(), 2);
  gAnswers.key = nullptr;  // no key object: nothing in the list can be it
  EXPECT_EQ(KeyObjectIndex(), -1);
}

struct RealCase {
  const char* label;
  float real;
  int32_t lower;
  int32_t upper;
  bool resolves;
  int32_t index;
};

class ResolvePaintIndexTest : public HostAnswersTest, public ::testing::WithParamInterface<RealCase> {};

TEST_P(ResolvePaintIndexTest, ResolvesOnlyNumbersThatFitTheBounds) {
  const RealCase& c = GetParam();
  gAnswers.real = c.real;
  // The sentinel shows whether a failed resolution wrote to the index.
  int32_t index = -12345;
  // A default-made text needs no host string: the argument is an empty string either way.
  const int32_t resolved = ResolvePaintIndex(ai::HostString(), &index, c.lower, c.upper);
  EXPECT_EQ(resolved, c.resolves ? 1 : 0);
  EXPECT_EQ(index, c.resolves ? c.index : -12345) << "a failed resolution leaves the index alone";
}

// Bounds of the whole int32 range let the cases below test only whether the float converts.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Traced cases: -1.9 truncates toward zero to -1, which names the last index, 2 for bounds 0..2.
// 2147483520 is the largest float below 2^31, so it fits; 2^31 itself does not. -2^31 is exactly
// the int32 minimum. An upper bound of -1 leaves nothing to name, so even -1 fails there.
INSTANTIATE_TEST_SUITE_P(
    Reals, ResolvePaintIndexTest,
    ::testing::Values(RealCase{"no_number", FLT_MAX, 0, 2, false, 0},
                      RealCase{"nan", std::numeric_limits<float>::quiet_NaN(), 0, 2, false, 0},
                      RealCase{"plus_infinity", std::numeric_limits<float>::infinity(), kMin, kMax, false, 0},
                      RealCase{"minus_infinity", -std::numeric_limits<float>::infinity(), kMin, kMax, false,
                               0},
                      RealCase{"minus_largest", -FLT_MAX, kMin, kMax, false, 0},
                      RealCase{"two_to_31", 2147483648.0f, kMin, kMax, false, 0},
                      RealCase{"largest_below_two_to_31", 2147483520.0f, kMin, kMax, true, 2147483520},
                      RealCase{"minus_two_to_31", -2147483648.0f, kMin, kMax, true, kMin},
                      RealCase{"below_minus_two_to_31", -2147483904.0f, kMin, kMax, false, 0},
                      RealCase{"truncates_down", 1.9f, 0, 2, true, 1},
                      RealCase{"truncates_up_to_zero", -0.5f, 0, 2, true, 0},
                      RealCase{"minus_one_is_last", -1.0f, 0, 2, true, 2},
                      RealCase{"truncates_to_minus_one", -1.9f, 0, 2, true, 2},
                      RealCase{"minus_two", -2.0f, 0, 2, false, 0},
                      RealCase{"past_the_end", 3.0f, 0, 2, false, 0},
                      RealCase{"nothing_to_name", 0.0f, 0, -1, false, 0},
                      RealCase{"minus_one_of_nothing", -1.0f, 0, -1, false, 0}),
    [](const ::testing::TestParamInfo<RealCase>& info) { return std::string(info.param.label); });

// With no number converted, resolution fails and the index keeps 7.
TEST_F(HostAnswersTest, TextToRealFailingResolvesNothing) {
  gAnswers.realFails = true;
  int32_t index = 7;
  EXPECT_EQ(ResolvePaintIndex(ai::HostString(), &index, 0, 2), 0);
  EXPECT_EQ(index, 7);
}

}  // namespace
