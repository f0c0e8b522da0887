// Programs are often written in the JavaScript of today, which the engine (ECMAScript 5.1) does not
// read: its syntax error then says only "parse error". This names what the program used, so that
// the message can point to the way to write such a program (compiling it with tsc).
#pragma once

#include <string>
#include <string_view>

namespace cli {

// What a later edition of the language the source uses on `line` (1-based) or the two lines before
// it, where the engine may report an error that began there: "an arrow function (=>)". Empty when
// nothing of the kind is seen outside strings and comments.
std::string NewerSyntaxNear(std::string_view source, int line);

}  // namespace cli
