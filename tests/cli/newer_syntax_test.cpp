// Which later-edition constructs a failed program is told about, and where none is claimed.
#include "cli/program/newer_syntax.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  const char* source;
  int line;  // where the engine reported the syntax error
  const char* named;
};

const Case kCases[] = {
    {"let count = 0;", 1, "let"},
    {"var t = `width ${w}`;", 1, "a template string (`...`)"},
    {"var f = (x) => x + 1;", 1, "an arrow function (=>)"},
    {"var f = [1].map(\n  x =>\n    x);", 3, "an arrow function (=>)"},  // reported on a later line
    {"for (const art of document.arts) {}", 1, "for...of"},
    {"for (art of list) {}", 1, "for...of"},
    {"class Swatch {}", 1, "a class"},
    {"var { name } = art;", 1, "a destructuring declaration"},
    {"send.apply(null, [...parts]);", 1, "spread or rest (...)"},
    {"async function go() {}", 1, "async/await"},
    {"function* names() {}", 1, "a generator (function*)"},
    {"function pad(text, width = 8) {}", 1, "a default parameter value"},
    {"import { x } from 'y';", 1, "a module (import/export)"},
    // Nothing newer: strings and comments do not count, nor lines far from the error.
    {"var arrow = \"=>\"; var x = ;", 1, ""},
    {"var x = ; // let us see => here", 1, ""},
    {"var quote = 'let it be'; var y = ;", 1, ""},
    {"var f = (x) => x;\n\n\n\nvar y = ;", 5, ""},
    {"var letter = 1; var classic = 2; x = ;", 1, ""},
    {"", 1, ""},
    {"var x = ;", 7, ""},  // a line past the end
};

TEST(NewerSyntax, NamesTheConstructNearTheReportedLine) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(cli::NewerSyntaxNear(c.source, c.line), c.named);
  }
}

}  // namespace
