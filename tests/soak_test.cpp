// A long run of script messages through the module's entry point in one process: every command,
// the queries and the clipboard, over and over, with the host's call log off. The heap in use
// must come back to the same level at the end of every cycle once the run has warmed up, and the
// session must end with nothing of the host's held.
//
// CTest runs one million messages (100,000 under the sanitizers, where each costs far more).
// Another count is the same test with SELVANE_SOAK_MESSAGES set:
//   SELVANE_SOAK_MESSAGES=10000000 ./build/default/soak_test
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "sim/document.h"
#include "sim/host.h"
#include "support/nothing_held.h"

#if defined(__SANITIZE_ADDRESS__)
#define SELVANE_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SELVANE_SOAK_ASAN 1
#endif
#endif

#if defined(SELVANE_SOAK_ASAN)
// The sanitizer's allocator keeps the count; its header does not ship with every compiler.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

using sim::Colour;
using sim::MakeFill;
using sim::MakeStroke;
using sim::NoColour;
using sim::StyleValue;

// Bytes the process has allocated and not freed, whoever allocated them: the module shares the
// process heap with the host, so a module leak shows up here.
int64_t HeapInUse() {
#if defined(SELVANE_SOAK_ASAN)
  return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#elif defined(_WIN32)
  int64_t used = 0;
  _HEAPINFO entry{};
  while (_heapwalk(&entry) == _HEAPOK) {
    if (entry._useflag == _USEDENTRY) used += static_cast<int64_t>(entry._size);
  }
  return used;
#else
  const struct mallinfo2 info = mallinfo2();
  return static_cast<int64_t>(info.uordblks + info.hblkhd);
#endif
}

// Resident set size; 0 where the system does not tell.
int64_t ResidentBytes() {
#if defined(__linux__)
  std::ifstream statm("/proc/self/statm");
  int64_t pages = 0;
  int64_t resident = 0;
  statm >> pages >> resident;
  return resident * 4096;
#else
  return 0;
#endif
}

uint64_t MessagesToSend() {
  const char* text = std::getenv("SELVANE_SOAK_MESSAGES");
  const uint64_t requested = text != nullptr ? std::strtoull(text, nullptr, 10) : 0;
#if defined(SELVANE_SOAK_ASAN)
  constexpr uint64_t kDefault = 100000;
#else
  constexpr uint64_t kDefault = 1000000;
#endif
  return requested > 0 ? requested : kDefault;
}

StyleValue Appearance() {
  StyleValue style;
  style.pre = {{"Roughen", true}, {"Blur", false}};
  style.paints = {MakeFill(Colour(1, 0.2f, 0.4f, 0.6f, 0.8f), true, {{"Inner Glow", true}}),
                  MakeStroke(NoColour(), 2.0f, true, {{"Dash", true}}), MakeFill(NoColour())};
  style.post = {{"Shadow", true}, {"Glow", true}, {"Bevel", false}};
  style.contents = 1;
  style.name = "Soak";
  style.unnamed = false;
  return style;
}

struct Message {
  const char* selector;
  const char* argument;
  bool onOther;  // sent to the second art object
};

// One cycle: every command at least once; the edits change the appearance as a script would.
constexpr Message kCycle[] = {
    {"getKeyObject", "", false},
    {"getArtType", "", false},
    {"getGraphicStyleName", "", false},
    {"getStyleString", "", false},
    {"addFill", "", false},
    {"addStroke", "", false},
    {"movePaintTop", "-1", false},
    {"movePaintUp", "1", false},
    {"movePaintDown", "0", false},
    {"movePaintBottom", "0", false},
    {"moveContentsTop", "", false},
    {"moveContentsDown", "", false},
    {"moveContentsUp", "", false},
    {"moveContentsBottom", "", false},
    {"moveLastEffectToPaint", "pre", false},
    {"moveLastEffectToPaint", "0", false},
    {"focusPaint", "1", false},
    {"removeEffectsOfPaint", "0", false},
    {"removeEffectsOfPaint", "pre", false},
    {"removePaint", "-1", false},
    {"getStyleString", "", false},
    {"copyStyle", "", false},
    {"pasteStyle", "", true},
    {"removeAllEffects", "", true},
    {"removeEffectsOfPaint", "post", true},
    {"noSuchCommand", "2", false},
};
constexpr uint64_t kCycleLength = std::size(kCycle);

TEST(Soak, ScriptMessagesKeepTheHeapFlat) {
  const uint64_t messages = MessagesToSend();
  const uint64_t cycles = std::max<uint64_t>((messages + kCycleLength - 1) / kCycleLength, 20);
  const uint64_t warmUp = cycles / 10;
  const int64_t slack = 64 * 1024;

  sim::Host host;
  ASSERT_TRUE(host.Load()) << host.LoadError();
  host.log().SetRecording(false);
  ASSERT_EQ(host.Startup(), 0);
  ASSERT_EQ(host.ApplicationStarted(), 0);
  sim::Document& document = host.document();
  document.SetStyleRetention(64);  // keeps the host's own share of the heap small and fixed
  const ArtHandle art = document.AddArt({"soak", 1, nullptr, false, 8, Appearance()});
  const ArtHandle other = document.AddArt({"other", 1, nullptr, false, 8, Appearance()});
  document.SetSelection({other, art});
  document.SetKeyArt(art);

  int64_t baseline = 0;
  int64_t highest = 0;
  int64_t residentAfterWarmUp = 0;
  uint64_t sent = 0;
  const auto started = std::chrono::steady_clock::now();
  for (uint64_t cycle = 0; cycle < cycles; ++cycle) {
    for (const Message& message : kCycle) {
      const sim::ScriptResult result =
          host.Script(message.selector, message.onOther ? other : art, message.argument);
      ASSERT_EQ(result.code, 0) << message.selector << " in cycle " << cycle;
      ++sent;
    }
    ASSERT_EQ(host.state().LiveStrings(), 0) << "cycle " << cycle;
    ASSERT_LE(document.LiveParsers(), 1) << "cycle " << cycle;  // the clipboard's
    // Back to the starting appearance from the host's side, so every cycle does the same work.
    document.SetStyle(art, Appearance());
    document.SetStyle(other, Appearance());

    const int64_t heap = HeapInUse();
    if (cycle == warmUp) {
      baseline = highest = heap;
      residentAfterWarmUp = ResidentBytes();
    }
    if (cycle > warmUp) {
      highest = std::max(highest, heap);
      ASSERT_LE(heap - baseline, slack)
          << "the heap grew by " << heap - baseline << " bytes after " << sent << " messages";
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
#if !defined(SELVANE_SOAK_ASAN)
  // With the heap flat the process has no reason to touch new pages. The sanitizer's quarantine
  // keeps freed memory resident on purpose, so there only the heap is checked.
  EXPECT_LE(ResidentBytes() - residentAfterWarmUp, 2 * 1024 * 1024) << "resident memory grew";
#endif

  EXPECT_EQ(host.ApplicationShutdown(), 0);
  EXPECT_EQ(host.Shutdown(), 0);
  EXPECT_TRUE(test_support::NothingHeld(host));

  std::cout << "soak: " << sent << " script messages in " << seconds << " s, "
            << static_cast<uint64_t>(sent / seconds) << " messages/s; heap in use after warm-up " << baseline
            << " bytes, highest " << highest << " bytes; resident " << residentAfterWarmUp / 1024
            << " KiB after warm-up, " << ResidentBytes() / 1024 << " KiB at the end\n";
  RecordProperty("messages", std::to_string(sent));
  RecordProperty("heap_growth_bytes", std::to_string(highest - baseline));
}

}  // namespace
