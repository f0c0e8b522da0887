// What the fuzzers found, kept as tests: each case is the smallest document and message that showed
// the fault, checked for the sound answer. Run under the sanitizers (asan preset) they also catch the
// undefined behaviour the fuzzers saw.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "sim/document.h"
#include "support/nothing_held.h"
#include "support/started_host.h"

namespace {

using sim::EffectValue;
using sim::MakeFill;
using sim::NoColour;
using sim::StyleValue;

EffectValue Unnamed(bool visible) {
  EffectValue effect;
  effect.visible = visible;
  effect.nameIsNull = true;
  return effect;
}

struct DescriptionCase {
  const char* what;
  StyleValue style;
  std::string expected;
};

class FuzzFindings : public test_support::StartedHostTest,
                     public ::testing::WithParamInterface<DescriptionCase> {};

// An effect the host names with a null pointer was copied from that pointer into the line.
TEST_P(FuzzFindings, EffectWithoutANameIsDescribedByItsSignAlone) {
  const DescriptionCase& c = GetParam();
  const ArtHandle art = host.document().AddArt({"art", 1, nullptr, false, 0, c.style});
  const sim::ScriptResult result = host.Script("getStyleString", art, "");
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.output, c.expected);
  EXPECT_EQ(host.Shutdown(), 0);
  EXPECT_TRUE(test_support::NothingHeld(host));
}

StyleValue WithPost(EffectValue effect) {
  StyleValue style;
  style.post = {effect};
  return style;
}

StyleValue Everywhere() {
  StyleValue style;
  style.pre = {Unnamed(true)};
  style.paints = {MakeFill(NoColour(), true, {Unnamed(false), {"Grain", true}})};
  style.post = {Unnamed(false)};
  return style;
}

INSTANTIATE_TEST_SUITE_P(
    NullEffectNames, FuzzFindings,
    ::testing::Values(DescriptionCase{"hidden post effect", WithPost(Unnamed(false)), "-\r"},
                      DescriptionCase{"visible post effect", WithPost(Unnamed(true)), "+\r"},
                      DescriptionCase{"pre, paint and post effects", Everywhere(),
                                      "+\r+[Fill]\r\t-\r\t+Grain\r-\r"}),
    [](const ::testing::TestParamInfo<DescriptionCase>& info) {
      std::string name;
      for (const char ch : std::string(info.param.what)) name += std::isalnum(ch) ? ch : '_';
      return name;
    });

}  // namespace
