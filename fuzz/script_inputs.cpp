#include "script_inputs.h"

#include <cctype>

namespace fuzz {
namespace {

constexpr const char* kArguments[] = {
    // indices and the values truncation turns into them
    "0", "1", "2", "3", "4", "-1", "-2", "1.9", "-0.5", "-1.5", "-1.9", "0.99", "+1", "00002", "1e0",
    // the words some commands look for first
    "pre", "post", "pre1", "postal", "prefix 2", "pr", "po", "PRE", "Post", " pre", "pre\xC3\xA9",
    // numbers that do not fit, or just fit
    "1e39", "-1e39", "3.4028235e38", "3.4028234e38", "-3.4028235e38", "2147483647", "2147483648",
    "-2147483648", "-2147483649", "4294967296", "1e-45", "-0", "0x1p1", "0x7fffffff",
    // not numbers
    "nan", "-nan", "NaN(1)", "inf", "-Infinity", "", " ", "abc", ".", "-", "e5",
    // blanks, other scripts, broken encodings
    "  2", "\t1", "\n-1", "\xEF\xBC\x91", "1\xC3", "\xFF\xFE", "\xE2\x80\x8B\x31"};

std::string Mutate(FuzzedDataProvider& in, std::string text) {
  switch (in.ConsumeIntegralInRange(0, 5)) {
    case 0:
      if (!text.empty()) {
        auto& c = text[in.ConsumeIntegralInRange<size_t>(0, text.size() - 1)];
        c = static_cast<char>(std::isupper(static_cast<unsigned char>(c))
                                  ? std::tolower(static_cast<unsigned char>(c))
                                  : std::toupper(static_cast<unsigned char>(c)));
      }
      return text;
    case 1:
      return text + " ";
    case 2:
      return text.empty() ? text : text.substr(0, text.size() - 1);
    case 3:
      return text + static_cast<char>(in.ConsumeIntegral<uint8_t>());
    case 4:
      return " " + text;
    default:
      return in.ConsumeRandomLengthString(32);
  }
}

}  // namespace

std::string PickSelector(FuzzedDataProvider& in) {
  const std::string name = in.PickValueInArray(kScriptSelectors);
  return in.ConsumeIntegralInRange(0, 7) == 0 ? Mutate(in, name) : name;
}

std::string PickArgument(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 9)) {
    case 0:
      return in.ConsumeRandomLengthString(64);
    case 1:
      return std::to_string(in.ConsumeIntegralInRange(-4, 8));
    case 2: {
      // very long texts: leading zeros keep a small number, other digits make a huge one
      const char digit = in.ConsumeBool() ? '0' : '9';
      return std::string(in.ConsumeIntegralInRange(100, 8000), digit) + in.PickValueInArray(kArguments);
    }
    case 3:
      return std::string(in.PickValueInArray(kArguments)) + in.ConsumeRandomLengthString(8);
    default:
      return in.PickValueInArray(kArguments);
  }
}

}  // namespace fuzz
