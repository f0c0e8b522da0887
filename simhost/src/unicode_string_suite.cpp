/*
 * Serves the Unicode string suite over the host's StringStore. Each function opens a SuiteCall,
 * returns an injected failure before touching anything, checks its pointers, and then resolves
 * handles. The null handle reads as the empty string but cannot be changed in place. Texts from
 * the module are UTF-8 and are converted to UTF-16 for storage; positions and counts are UTF-16
 * code units.
 */
#include <algorithm>

#include "loud_slots.h"
#include "served_suites.h"
#include "suite_call.h"
#include "utf.h"

namespace sim {
namespace {

constexpr char kSuite[] = kUnicodeStringSuiteName;
constexpr int32_t kUtf8Encoding = 0;

std::string TextArg(const char* text, uint64_t length) {
  if (text == nullptr) return "null";
  // One more than Quoted's limit, so a long text still gets its "..." while only 81 bytes are
  // copied, however large length is.
  constexpr uint64_t kShown = 81;  // Quoted shortens past 80
  return Quoted(std::string(text, static_cast<std::size_t>(std::min(length, kShown))));
}

HostError NewStringFromText(StringHandle* out, const char* text, uint64_t length, int32_t encoding) {
  SuiteCall call(host_calls::NewStringFromText, [&](const Host&) {
    return Join({OutArg(out), TextArg(text, length), std::to_string(length), std::to_string(encoding)});
  });
  if (call.Injected()) return call.InjectedCode();
  // A null text is accepted only with length 0, and then makes an empty string; only encoding 0 is
  // accepted.
  if (out == nullptr || (text == nullptr && length != 0) || encoding != kUtf8Encoding) {
    return call.Done(kBadParameter);
  }
  const std::string_view bytes = text == nullptr ? std::string_view() : std::string_view(text, length);
  *out = call.state().strings.Make(Utf8ToUtf16(bytes));
  return call.Done(0, [&](const Host& host) { return host.log().HandleName(*out); });
}

// Disposing of the empty (null) string is a no-op. The caller's handle is left as it was, so that
// a use after disposal meets a stale handle instead of an empty string.
HostError DisposeString(StringHandle* s) {
  SuiteCall call(host_calls::DisposeString,
                 [&](const Host& host) { return s == nullptr ? "null" : host.log().HandleName(*s); });
  if (call.Injected()) return call.InjectedCode();
  if (s == nullptr) return call.Done(kBadParameter);
  // There is nothing to free, so this succeeds without touching the store.
  if (*s == nullptr) return call.Done(0);
  // Dispose fails for a handle the store does not hold, such as one already disposed.
  return call.Done(call.state().strings.Dispose(*s) ? 0 : kBadHandle);
}

// Shared by Append and Assign: both turn a null target into a new string.
template <class Change>
HostError ChangeString(SuiteCall& call, StringHandle* target, const StringHandle* source, Change change) {
  if (call.Injected()) return call.InjectedCode();
  if (target == nullptr || source == nullptr) return call.Done(kBadParameter);
  auto& strings = call.state().strings;
  // A null source handle reads as the empty string here, so appending it or assigning it is
  // accepted.
  const std::u16string* from = strings.Text(*source);
  if (from == nullptr) return call.Done(kBadHandle);
  // Appending to the empty string and assigning onto it both yield a copy of the source, so one
  // branch serves both operations.
  if (*target == nullptr) {
    *target = strings.Make(*from);
    return call.Done(0, [&](const Host& host) { return host.log().HandleName(*target); });
  }
  std::u16string* to = strings.Mutable(*target);
  if (to == nullptr) return call.Done(kBadHandle);
  change(*to, *from);
  return call.Done(0);
}

HostError AppendString(StringHandle* target, const StringHandle* source) {
  SuiteCall call(host_calls::AppendString, [&](const Host& host) {
    return Join({StringArg(host, target), StringArg(host, source)});
  });
  return ChangeString(call, target, source,
                      [](std::u16string& to, const std::u16string& from) { to.append(from); });
}

HostError AssignString(StringHandle* target, const StringHandle* source) {
  SuiteCall call(host_calls::AssignString, [&](const Host& host) {
    return Join({StringArg(host, target), StringArg(host, source)});
  });
  return ChangeString(call, target, source,
                      [](std::u16string& to, const std::u16string& from) { to = from; });
}

HostError NewStringCopy(StringHandle* out, const StringHandle* source) {
  SuiteCall call(host_calls::NewStringCopy, [&](const Host& host) {
    return Join({OutArg(out), StringArg(host, source)});
  });
  if (call.Injected()) return call.InjectedCode();
  if (out == nullptr || source == nullptr) return call.Done(kBadParameter);
  auto& strings = call.state().strings;
  const std::u16string* from = strings.Text(*source);
  if (from == nullptr) return call.Done(kBadHandle);
  *out = strings.Make(*from);
  return call.Done(0, [&](const Host& host) { return host.log().HandleName(*out); });
}

std::u16string_view Range(const std::u16string& text, uint64_t position, uint64_t count) {
  const std::u16string_view whole(text);
  // Clamps the start, then clamps the count to what is left. For a 5-unit text, position 3 with
  // count 10 gives units 3 and 4, and position 7 gives an empty range.
  const std::size_t start = static_cast<std::size_t>(std::min<uint64_t>(position, whole.size()));
  return whole.substr(start, static_cast<std::size_t>(std::min<uint64_t>(count, whole.size() - start)));
}

// Positions and counts are UTF-16 code units, clamped to the strings. Not an error code: a bad
// argument answers a non-zero value, which reads as "different".
int32_t CompareStringRanges(const StringHandle* a, uint64_t position, uint64_t count, const StringHandle* b,
                            uint64_t otherPosition, uint64_t otherCount) {
  SuiteCall call(host_calls::CompareStringRanges, [&](const Host& host) {
    return Join({StringArg(host, a), std::to_string(position), std::to_string(count), StringArg(host, b),
                 std::to_string(otherPosition), std::to_string(otherCount)});
  });
  if (call.Injected()) return call.InjectedCode();
  if (a == nullptr || b == nullptr) return call.Done(kBadParameter);
  const auto& strings = call.state().strings;
  const std::u16string* first = strings.Text(*a);
  const std::u16string* second = strings.Text(*b);
  if (first == nullptr || second == nullptr) return call.Done(kBadHandle);
  const int order = Range(*first, position, count).compare(Range(*second, otherPosition, otherCount));
  // Folds the sign of compare to -1, 0 or 1; two ranges clamped to empty compare equal.
  return call.Done(order < 0 ? -1 : (order > 0 ? 1 : 0));
}

}  // namespace

const UnicodeStringSuite* UnicodeStringSuiteTable() {
  static const UnicodeStringSuite table = [] {
    auto suite = LoudTable<UnicodeStringSuite, kSuite>();
    SELVANE_UNICODE_STRING_SUITE(SIM_SERVE_SLOT, suite)
    return suite;
  }();
  return &table;
}

}  // namespace sim
