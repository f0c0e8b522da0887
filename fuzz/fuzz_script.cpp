// Script messages with arbitrary selectors, arguments and target arts against a generated
// document, each checked against the model of what it must do, on a host that says "nothing there"
// whichever way the input picks.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz_failure.h"
#include "generated_document.h"
#include "module_pin.h"
#include "script_checker.h"
#include "script_inputs.h"
#include "support/leftovers.h"

namespace {

// Any nonzero code from a lifecycle message stops the run and names the message and the code.
void ExpectSuccess(HostError code, const char* message) {
  if (code != 0) {
    fuzz::Fail(std::string(message) + " answered " + std::to_string(code));
  }
}

ArtHandle PickArt(FuzzedDataProvider& in, const fuzz::GeneratedDocument& generated) {
  // A choice of -1 gives a null target, so scripts also run with no art. Removed arts stay in the
  // list, so a removed art's handle can still be picked.
  const int choice = in.ConsumeIntegralInRange<int>(-1, static_cast<int>(generated.arts.size()) - 1);
  return choice < 0 ? nullptr : generated.arts[choice].handle;
}

std::optional<std::string> PickInitialOutput(FuzzedDataProvider& in) {
  // Cases 2 and 3 both reach the default, so half the picks leave no initial output. The rest
  // start from an empty text or from one holding non-ASCII bytes.
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return std::string();
    case 1:
      return std::string("left by the script \xC3\xA9");
    default:
      return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::PinModule();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  sim::Host host;
  // Hosts say "nothing there" with 0 and a null handle or with an error code; the model holds for both.
  host.document().SetMissingEntryAnswer(in.ConsumeBool() ? sim::MissingEntryAnswer::kErrorCode
                                                         : sim::MissingEntryAnswer::kNullHandle);
  if (!host.Load()) {
    fuzz::Fail("cannot load the module: " + host.LoadError());
  }
  // Start-up and the application-started notification must both succeed before the document is
  // generated from the remaining bytes.
  ExpectSuccess(host.Startup(), "Startup");
  ExpectSuccess(host.ApplicationStarted(), "the application-started notification");

  fuzz::GeneratedDocument generated = fuzz::GenerateDocument(in, host.document());
  fuzz::ScriptChecker checker(host, generated);
  sim::Document& document = host.document();

  for (int step = 0; step < 32 && in.remaining_bytes() > 0; ++step) {
    const int action = in.ConsumeIntegralInRange(0, 19);
    // The index is drawn on every step, even when the action ends up not using it.
    const int index = in.ConsumeIntegralInRange<int>(0, static_cast<int>(generated.arts.size()) - 1);
    fuzz::GeneratedArt& art = generated.arts[index];
    if (action == 0) {
      generated.Remove(document, index);
    } else if (action == 1) {
      // Only a copied style that is still live becomes unusable, and it is recorded in
      // unusableStyles so the model knows about it.
      const ArtStyleHandle copied = checker.clipboard().style;
      if (copied != nullptr && document.IsLiveStyle(copied)) {
        document.SetStyleUsable(copied, false);
        generated.unusableStyles.insert(copied);
      }
    } else if (action == 2 && !art.removed) {
      // When the picked art is removed, action 2 falls through to the script branch below.
      document.SetStyle(art.handle, fuzz::GenerateStyle(in));
    } else {
      const std::string selector = fuzz::PickSelector(in);
      const std::string argument = fuzz::PickArgument(in);
      const ArtHandle target = PickArt(in, generated);
      checker.Send(selector, argument, target, PickInitialOutput(in));
    }
  }

  // The notification comes before Shutdown because that is where the access hold is given back,
  // and the check below expects zero holds.
  ExpectSuccess(host.ApplicationShutdown(), "the application-shutdown notification");
  ExpectSuccess(host.Shutdown(), "Shutdown");
  if (const auto leftovers = test_support::Leftovers(host); !leftovers.empty()) {
    fuzz::Fail("after Shutdown the module still holds: " + test_support::Describe(leftovers));
  }
  if (host.AccessHolds() != 0) {
    fuzz::Fail("the access hold was not given back at the application-shutdown notification");
  }
  return 0;
}
