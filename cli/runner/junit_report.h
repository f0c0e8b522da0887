// A test run as a JUnit XML report, in the form CI systems read: one <testsuite> of one <testcase>
// per program. A failed assert() is a <failure>; any other way of failing (syntax error, exception,
// timeout, memory limit, a program that could not start) is an <error>; skip() is <skipped>. Each
// program's output is kept in its <system-out> and <system-err>.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/runner/test_result.h"

namespace cli {

std::string JUnitReport(const std::vector<TestResult>& results, double seconds);

// Text made fit for XML 1.0 and escaped for an element's content or an attribute's value: invalid
// UTF-8 and characters XML cannot carry (most control characters) become U+FFFD.
enum class XmlPlace { kContent, kAttribute };
std::string XmlEscaped(std::string_view text, XmlPlace place);

}  // namespace cli
