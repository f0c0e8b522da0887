// The script reader hands out one line at a time from blocks read off the file; these cases put
// lines across block edges, at the length limit and around the bytes that make a line bad.
#include "cli/io/line_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace cli {
namespace {

struct Read {
  std::string text;  // the line, or "!" + the problem
  std::string where;
};

// One file per test: ctest runs the tests of this file side by side.
std::string ScriptPath() {
  return ::testing::TempDir() + "line_reader_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
}

std::vector<Read> ReadAll(const std::string& content) {
  const std::string path = ScriptPath();
  std::ofstream(path, std::ios::binary) << content;
  std::string error;
  auto lines = FileLines(path, error);
  EXPECT_NE(lines, nullptr) << error;
  std::vector<Read> read;
  while (lines) {
    const std::optional<std::string> text = lines->Next();
    if (lines->Problem()) {
      read.push_back({"!" + *lines->Problem(), lines->Where()});
      break;  // a bad line ends a script
    }
    if (!text) break;
    read.push_back({*text, lines->Where()});
  }
  lines.reset();  // the reader closes the file first: Windows removes no file that is still open
  std::filesystem::remove(path);
  return read;
}

std::string Repeated(std::size_t count) { return std::string(count, 'x'); }

TEST(ScriptLines, SplitsAtLineEndsWhereverTheBlocksEnd) {
  const std::string path = ScriptPath();
  const std::string block = Repeated(70'000);  // longer than one read
  const struct {
    std::string content;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\n\nb\n", {"a", "", "b"}},
      // LF, CR LF and a lone CR each end one line; lines ending in CR alone never run together.
      {"a\r\nb\r\n", {"a", "b"}},
      {"addFill\raddFill\r", {"addFill", "addFill"}},
      {"a\r\rb\n\r\nc", {"a", "", "b", "", "c"}},
      {Repeated(65'535) + "\r\nz", {Repeated(65'535), "z"}},  // CR ends a block, its LF starts the next
      // Neither the CR of a CR LF nor a byte-order mark counts toward the limit.
      {Repeated(kMaxLineBytes) + "\r\nz", {Repeated(kMaxLineBytes), "z"}},
      {"\xEF\xBB\xBF" + Repeated(kMaxLineBytes) + "\nz", {Repeated(kMaxLineBytes), "z"}},
      {block + "\n" + block + "\ny", {block, block, "y"}},
      {Repeated(65'535) + "\nz", {Repeated(65'535), "z"}},  // the line feed ends a block
      {Repeated(65'536) + "\nz", {Repeated(65'536), "z"}},  // the line feed starts a block
      {Repeated(kMaxLineBytes) + "\nz", {Repeated(kMaxLineBytes), "z"}},
      // Only a byte-order mark at the very start is skipped.
      {"\xEF\xBB\xBF"
       "a\n\xEF\xBB\xBF"
       "b",
       {"a",
        "\xEF\xBB\xBF"
        "b"}},
  };
  for (const auto& c : cases) {
    const std::vector<Read> read = ReadAll(c.content);
    ASSERT_EQ(read.size(), c.lines.size()) << c.content.substr(0, 40);
    for (std::size_t i = 0; i < read.size(); ++i) {
      EXPECT_EQ(read[i].text, c.lines[i]) << "line " << i + 1;
      EXPECT_EQ(read[i].where, path + ":" + std::to_string(i + 1));
    }
  }
}

TEST(ScriptLines, ABadLineIsReportedAtItsNumber) {
  const std::string path = ScriptPath();
  const struct {
    std::string content;
    std::string problem;
    std::size_t line;
  } cases[] = {
      {std::string("ok\nget\0x\nlater\n", 15), "NUL byte at column 4", 2},
      {std::string("\0", 1), "NUL byte at column 1", 1},
      {"ok\n" + Repeated(kMaxLineBytes + 1) + "\nlater\n", "the line is longer than 1 MiB", 2},
      {Repeated(3 * kMaxLineBytes), "the line is longer than 1 MiB", 1},
      // The allowance for a byte-order mark is for the mark only.
      {"\xEF\xBB\xBF" + Repeated(kMaxLineBytes + 1) + "\n", "the line is longer than 1 MiB", 1},
      {"ok\r" + Repeated(kMaxLineBytes + 1) + "\r\n", "the line is longer than 1 MiB", 2},
  };
  for (const auto& c : cases) {
    const std::vector<Read> read = ReadAll(c.content);
    ASSERT_EQ(read.size(), c.line) << c.problem;
    EXPECT_EQ(read.back().text, "!" + c.problem);
    EXPECT_EQ(read.back().where, path + ":" + std::to_string(c.line));
  }
}

}  // namespace
}  // namespace cli
