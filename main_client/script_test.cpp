/*
 * Checks the script parser: which lines become steps, what the steps' fields then hold, and which
 * lines are refused with what message. Script texts go through ParseScript, and the steps or the
 * error that come out are compared; KeyByName is also called directly, to cover more names than
 * the scripts do. Line numbers count from 1 and include comments and blank lines, so they match
 * what an editor shows.
 */
#include "main_client/script.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptParse, ReadsEveryStepAndSkipsCommentsAndBlankLines) {
  const char* text =
      "# a round\n"
      "\n"
      "wait BEGINPLAY\n"
      "  wait endplayanswer 2500  \n"
      "click 10 470\n"
      "rclick 639 0\n"
      "key F5\n"
      "frames 25\n"
      "shot out/table.png\n"
      "expect-box Cannot find local Main Client!  # not a comment\n"
      "kill\n"
      "close\n"
      "crash";
  std::vector<ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(ParseScript(text, &steps, &error)) << error;
  // Fatal, because the indexing below would run past the end of a shorter vector.
  ASSERT_EQ(steps.size(), 11u);

  EXPECT_EQ(steps[0].kind, StepKind::Wait);
  EXPECT_EQ(steps[0].line, 3);
  EXPECT_EQ(steps[0].text, "BEGINPLAY");
  EXPECT_EQ(steps[0].timeoutMs, kDefaultWaitMs);
  // The spaces around the line are gone, but the command keeps its case; matching without regard
  // to case is left to the runner.
  EXPECT_EQ(steps[1].text, "endplayanswer");
  EXPECT_EQ(steps[1].timeoutMs, 2500u);
  EXPECT_EQ(steps[2].kind, StepKind::Click);
  EXPECT_EQ(steps[2].x, 10);
  EXPECT_EQ(steps[2].y, 470);
  EXPECT_EQ(steps[3].kind, StepKind::RightClick);
  EXPECT_EQ(steps[3].x, 639);
  EXPECT_EQ(steps[3].y, 0);
  EXPECT_EQ(steps[4].kind, StepKind::Key);
  // The function keys are numbered in a row from F1 at 0x70, so F5 is 0x70 + 4.
  EXPECT_EQ(steps[4].virtualKey, 0x74u);
  EXPECT_EQ(steps[5].kind, StepKind::Frames);
  EXPECT_EQ(steps[5].frames, 25);
  EXPECT_EQ(steps[6].kind, StepKind::Shot);
  EXPECT_EQ(steps[6].text, "out/table.png");
  EXPECT_EQ(steps[7].kind, StepKind::ExpectBox);
  EXPECT_EQ(steps[7].text, "Cannot find local Main Client!  # not a comment");
  EXPECT_EQ(steps[8].kind, StepKind::Kill);
  EXPECT_EQ(steps[9].kind, StepKind::Close);
  EXPECT_EQ(steps[9].line, 12);
  EXPECT_EQ(steps[10].kind, StepKind::Crash);
}

TEST(ScriptParse, RefusesABadStepWithItsLineNumber) {
  // The reason is just a part of the expected message. Coordinates stop at 32767 because each one
  // has to fit a signed 16-bit half of a mouse message's lParam.
  struct Case {
    const char* line;
    const char* reason;
  } cases[] = {
      {"jump 3", "unknown step \"jump\""},
      {"Wait BEGINPLAY", "unknown step"},
      {"wait", "wait COMMAND"},
      {"wait A 10 20", "wait COMMAND"},
      {"wait A 0", "milliseconds"},
      {"wait A soon", "milliseconds"},
      {"wait A -5", "milliseconds"},
      {"click 1", "click X Y"},
      {"click 1 2 3", "click X Y"},
      {"click -1 5", "0 to 32767"},
      {"rclick 5 40000", "0 to 32767"},
      {"click 1.5 2", "0 to 32767"},
      {"key", "key NAME"},
      {"key TAB", "unknown key"},
      {"key a b", "key NAME"},
      {"frames", "frames N"},
      {"frames -1", "frames"},
      {"frames 99999999999", "frames"},
      {"shot", "shot FILE"},
      {"expect-box   ", "expect-box TEXT"},
      {"close now", "close"},
      {"kill -9", "kill"},
      {"crash now", "crash"},
      {"dialog", "dialog STEPS"},
      {"dialog ; ;", "dialog STEPS"},
      {"dialog press", "press ID"},
      {"dialog check 1008;tick 1006", "\"tick 1006\" is not"},
      {"dialog press 1 2", "press ID"},
      {"dialog uncheck -5", "uncheck ID"},
      {"dialog press 12345678", "press ID"},
  };
  for (const Case& c : cases) {
    // The bad line stands third, behind a comment and a good step, so the expected number also
    // shows that comments are counted.
    const std::string text = std::string("# first\nwait CLIENTINIT\n") + c.line + "\nclose\n";
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_FALSE(ParseScript(text, &steps, &error)) << c.line;
    // A search backwards from position 0 can match only there, which makes this a test of how the
    // message starts.
    EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << c.line << " gave: " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << " gave: " << error;
  }
}

TEST(ScriptParse, DialogStepsAreKeptAsWritten) {
  std::vector<ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(ParseScript("dialog uncheck 1008; check 1006;press 1\n", &steps, &error)) << error;
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].kind, StepKind::Dialog);
  // Each dialog step was checked, yet the text stays one string, down to the space after the first
  // semicolon.
  EXPECT_EQ(steps[0].text, "uncheck 1008; check 1006;press 1");
  EXPECT_EQ(DescribeStep(steps[0]), "line 1: dialog uncheck 1008; check 1006;press 1");
}

TEST(ScriptParse, NamesKeysByTheirVirtualKeyCodes) {
  // A letter's case changes the character but not the code; the longer names match in either case.
  // The character is 0 for a key that types none.
  struct Case {
    const char* name;
    UINT code;
    char character;
  } cases[] = {
      {"a", 0x41, 'a'},    {"Z", 0x5A, 'Z'},    {"0", 0x30, '0'},    {"9", 0x39, '9'},
      {"ESCAPE", 0x1B, 0}, {"escape", 0x1B, 0}, {"RETURN", 0x0D, 0}, {"SPACE", 0x20, ' '},
      {"F1", 0x70, 0},     {"F10", 0x79, 0},    {"f12", 0x7B, 0},    {"HOME", 0x24, 0},
      {"END", 0x23, 0},    {"LEFT", 0x25, 0},   {"UP", 0x26, 0},     {"RIGHT", 0x27, 0},
      {"DOWN", 0x28, 0},
  };
  for (const Case& c : cases) {
    UINT code = 0;
    // Starts as something other than 0, so a key without a character must really have it cleared.
    char character = 'x';
    ASSERT_TRUE(KeyByName(c.name, &code, &character)) << c.name;
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_EQ(character, c.character) << c.name;
  }
  // Near misses: numbers outside F1 to F12, a leading zero, a shortened name, two letters at once.
  for (const char* name : {"", "F0", "F13", "F01", "TAB", "ab", "!", "ESC"}) {
    UINT code = 0;
    char character = 0;
    EXPECT_FALSE(KeyByName(name, &code, &character)) << name;
  }
}

}  // namespace
