// F1 at every table opens the game's own installed help page: the headless
// record names a file:// address, and the file it names is there. (A help
// site set with CASINO_HELP_SITE still wins: each game's own tests hold that.)
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "help/help_page_table.h"
#include "platform/platform.h"
#include "platform/shell_execute.h"
#include "tests/e2e/e2e_support.h"

namespace fs = std::filesystem;

namespace help_pages {
// A case is named by its game in the test's output.
void PrintTo(const HelpPage& c, std::ostream* out) { *out << c.game; }
}  // namespace help_pages

namespace {

using HelpCase = help_pages::HelpPage;
constexpr const auto& kCases = help_pages::kHelpPages;

// The lines of the record that tell what was opened, without their tag.
std::vector<std::string> OpenedAddresses(const std::string& record) {
  std::vector<std::string> opened;
  size_t at = 0;
  while ((at = record.find("open\t", at)) != std::string::npos) {
    if (at == 0 || record[at - 1] == '\n') {
      const size_t end = record.find('\n', at);
      opened.push_back(record.substr(at + 5, end == std::string::npos ? end : end - at - 5));
    }
    at += 5;
  }
  return opened;
}

class HelpPageTest : public ::testing::TestWithParam<HelpCase> {};

TEST_P(HelpPageTest, F1OpensTheInstalledPageByItsFileAddress) {
  const HelpCase& c = GetParam();
  RunTree tree;
  const fs::path built = CASINO_RUN_TREE_DIR;
  const std::string folder = std::string("run/games/") + c.game;
  fs::create_directories(tree.Path(folder));
  for (const char* part : {"res", "help"}) {
    fs::copy(built / "games" / c.game / part, tree.Path(folder + "/" + part),
             fs::copy_options::recursive);
  }
  const std::string script =
      "wait BEGINPLAYANSWER\nframes 10\nkey F1\nframes 5\nclose\nwait CLIENTEXITANSWER\n";
  ASSERT_EQ(WaitForExit(tree.StartCasino(script, SceneKnobs("1"), false, c.game), 60000), 0)
      << tree.ReadFile(tree.Record());

  const std::string record = tree.ReadFile(tree.Record());
  const std::vector<std::string> opened = OpenedAddresses(record);
  ASSERT_EQ(opened.size(), 1u) << record;
  const std::string expected =
      platform::FileAddress(fs::canonical(tree.Path(folder)).string()) + "/" + c.page;
  EXPECT_EQ(opened[0], expected);
  const std::string path = platform::detail::FileAddressPath(opened[0]);
  EXPECT_TRUE(fs::is_regular_file(path)) << path;
  EXPECT_NE(tree.ReadFile(path).find(std::string("<h1>") + c.name + "</h1>"), std::string::npos)
      << path;
  EXPECT_EQ(record.find("not associated"), std::string::npos) << "no error box\n" << record;
}

INSTANTIATE_TEST_SUITE_P(EveryGame, HelpPageTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HelpCase>& info) {
                           return std::string(info.param.game);
                         });

}  // namespace
