// The module's folders depend on one another in one direction only: frame/ at the bottom, then
// support/, scripting/ and shell/ on top. The program's rooms in cli/ do the same. An include against
// that direction fails here with its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders of the module each one must not include.
const std::map<std::string, std::vector<std::string>> kNotIncluded = {
    {"frame", {"support/", "scripting/", "shell/"}},
    {"support", {"scripting/", "shell/"}},
    {"scripting", {"shell/"}},
};

// "file:line: the include line" for every include of a folder the file's own folder must not use.
std::vector<std::string> WrongIncludes(const fs::path& folder, const std::vector<std::string>& forbidden) {
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      if (line.rfind("#include \"", 0) != 0) {
        continue;
      }
      for (const std::string& prefix : forbidden) {
        if (line.compare(10, prefix.size(), prefix) == 0) {
          found.push_back(entry.path().filename().string() + ":" + std::to_string(number) + ": " + line);
        }
      }
    }
  }
  return found;
}

// The rooms of cli/ and the only other rooms each may include; its own room is always allowed.
const std::map<std::string, std::vector<std::string>> kCliRoomMayInclude = {
    {"io", {}},
    {"invocation", {}},
    {"commands", {"io"}},
    {"documents", {"io"}},
    {"printing", {"io", "commands", "documents"}},
    {"session", {"io", "commands", "documents", "printing"}},
    {"pictures", {"io", "commands", "documents", "printing", "session"}},
    {"program", {"io", "invocation", "commands", "documents", "printing", "session", "pictures"}},
    {"runner", {"io", "invocation", "commands", "documents", "printing", "session", "pictures", "program"}},
};

TEST(ModuleLayout, NoFolderIncludesOneAboveIt) {
  for (const auto& [folder, forbidden] : kNotIncluded) {
    const fs::path path = fs::path(SELVANE_SOURCE_DIR) / folder;
    ASSERT_TRUE(fs::is_directory(path)) << path;
    EXPECT_EQ(WrongIncludes(path, forbidden), std::vector<std::string>{}) << folder;
  }
}

TEST(ModuleLayout, NoCliRoomIncludesOneAboveIt) {
  const fs::path cli = fs::path(SELVANE_SOURCE_DIR) / "cli";
  std::vector<std::string> rooms;
  for (const fs::directory_entry& entry : fs::directory_iterator(cli)) {
    if (entry.is_directory()) rooms.push_back(entry.path().filename().string());
  }
  for (const std::string& room : rooms) {
    const auto allowed = kCliRoomMayInclude.find(room);
    ASSERT_NE(allowed, kCliRoomMayInclude.end()) << "cli/" << room << " has no place in the table above";
    std::vector<std::string> forbidden;
    for (const std::string& other : rooms) {
      if (other != room &&
          std::find(allowed->second.begin(), allowed->second.end(), other) == allowed->second.end()) {
        forbidden.push_back("cli/" + other + "/");
      }
    }
    EXPECT_EQ(WrongIncludes(cli / room, forbidden), std::vector<std::string>{}) << "cli/" << room;
  }
}

}  // namespace
