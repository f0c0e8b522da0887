// Text from documents and runs written into SVG and HTML: every such text goes through here.
#pragma once

#include <string>
#include <string_view>

namespace cli::markup {

// Appends text escaped for XML and HTML, fit both for character data and for attribute values in
// either kind of quotes: & < > " ' become references. Bytes that are not valid UTF-8, and characters
// XML 1.0 does not allow even as references (controls other than tab, line feed and carriage return,
// U+FFFE, U+FFFF), become U+FFFD, so the file stays well-formed whatever a name or an answer holds.
void AppendEscaped(std::string& out, std::string_view text);
std::string Escaped(std::string_view text);

// A length for a drawing: whole numbers without a fraction, others with at most two decimals.
std::string Number(double value);

}  // namespace cli::markup
