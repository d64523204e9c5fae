/*
 * Checks the built-in listing written by ListBuiltins against a game's connected script engine.
 * Sections parses the listing text into named sections of whitespace-split lines. One test
 * compares section sizes and function order with the engine's registries; the other checks the
 * argument count, access or value field and the subsystem named for sample entries.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "runner/builtins.h"
#include "runner/function_list.h"
#include "runtime/game.h"

namespace qv {
namespace {

// The listing as sections of lines split into words.
std::map<std::string, std::vector<std::vector<std::string>>> Sections() {
  test::FakePlatform platform;
  std::ostringstream out;
  ListBuiltins(platform, out);
  std::map<std::string, std::vector<std::vector<std::string>>> sections;
  std::istringstream in(out.str());
  std::string section;
  for (std::string line; std::getline(in, line);) {
    // A line starting with "# " opens a section named by the text up to the first colon, so "#
    // functions: ..." files the lines after it under "functions"; lines before any header go under
    // the empty name.
    if (line.rfind("# ", 0) == 0) {
      section = line.substr(2, line.find(':') - 2);
      continue;
    }
    if (line.empty()) continue;
    std::istringstream words(line);
    std::vector<std::string> fields;
    for (std::string w; words >> w;) fields.push_back(w);
    sections[section].push_back(fields);
  }
  return sections;
}

// The listing must hold everything a game's engine gets, so no registration goes unlisted.
TEST(FunctionListTest, ListsEveryBuiltinAGameGets) {
  test::FakePlatform platform;
  Game game(platform, RunOptions{});
  ConnectScriptEngine(game);
  auto sections = Sections();
  // ASSERT rather than EXPECT, because the loop below indexes the engine's functions by listing
  // position.
  ASSERT_EQ(sections["functions"].size(), game.script.Functions().Count());
  EXPECT_EQ(sections["variables"].size(), game.script.Variables().Count());
  EXPECT_EQ(sections["constants"].size(), game.script.Constants().Count());
  // Listing order must equal registration id order: line i names the function with id i.
  for (size_t i = 0; i < sections["functions"].size(); ++i)
    EXPECT_EQ(sections["functions"][i][0], game.script.Functions().At(int32_t(i)).name) << "id " << i;
}

TEST(FunctionListTest, NamesTheSubsystemAndArguments) {
  struct Case {
    const char* section;
    const char* name;
    const char* second;
    const char* subsystem;
  };
  const Case cases[] = {
      {"functions", "abs", "1", "functions"},
      {"functions", "choose", "any", "functions"},
      {"functions", "instance_create", "3", "runtime"},
      {"functions", "script_execute", "any", "script"},
      {"functions", "draw_circle", "4", "graphics"},
      {"functions", "show_debug_message", "1", "script"},
      {"variables", "argument0", "writable", "script"},
      {"variables", "id", "read-only", "runtime"},
      {"constants", "pi", "3.141592653589793", "script"},
      {"constants", "c_red", "255", "functions"},
  };
  auto sections = Sections();
  for (const Case& c : cases) {
    std::vector<std::string> found;
    // If the name is missing, found stays empty and the comparison below fails, showing the
    // expected fields.
    for (const auto& fields : sections[c.section])
      if (fields[0] == c.name) found = fields;
    EXPECT_EQ(found, (std::vector<std::string>{c.name, c.second, c.subsystem})) << c.section << " " << c.name;
  }
}

}  // namespace
}  // namespace qv
