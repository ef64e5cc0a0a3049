// Helpers of the end-to-end tests.
#include "tests/e2e/e2e_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/platform_test_support.h"

namespace fs = std::filesystem;

namespace {

// Empty pieces are kept: "a&&b" gives "a", "" and "b", and an empty text gives one empty piece, so
// the result always has at least one element.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return pieces;
    start = at + 1;
  }
}

}  // namespace

// A line is a number, a direction, a state word and the text. One that does not yield the first
// three, such as a blank line, is skipped without an error.
std::vector<TrafficLine> ParseTraffic(const std::string& contents) {
  std::vector<TrafficLine> lines;
  std::istringstream in(contents);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    TrafficLine parsed;
    std::string state;
    if (!(fields >> parsed.ms >> parsed.direction >> state)) continue;
    parsed.taken = state == "taken";
    // Extraction stops in front of the blank. Left in place, it would become part of the first
    // tag's name, and a leading "command=" would not be found below.
    fields.get();  // the blank before the text
    std::getline(fields, parsed.text);
    parsed.command = TagValue(parsed.text, "command");
    lines.push_back(parsed);
  }
  return lines;
}

// The first piece with exactly this name wins, and only its first '=' splits, so "a=b=c" gives
// "b=c" for "a". A missing tag and an empty value both come back as "".
std::string TagValue(const std::string& text, const std::string& name) {
  for (const std::string& piece : Split(text, '&')) {
    const size_t equals = piece.find('=');
    if (equals != std::string::npos && piece.substr(0, equals) == name)
      return piece.substr(equals + 1);
  }
  return "";
}

// The first taken line with the command decides: if it lacks the tag the result is "", even when a
// later one has it.
std::string TakenTag(const std::vector<TrafficLine>& traffic, const std::string& command,
                     const std::string& tag) {
  for (const TrafficLine& line : traffic) {
    if (line.taken && line.command == command) return TagValue(line.text, tag);
  }
  return "";
}

// A line without the tag still adds "", so the values stay in step with the taken lines of that
// command.
std::vector<std::string> TakenValues(const std::vector<TrafficLine>& traffic,
                                     const std::string& command, const std::string& tag) {
  std::vector<std::string> values;
  for (const TrafficLine& line : traffic) {
    if (line.taken && line.command == command) values.push_back(TagValue(line.text, tag));
  }
  return values;
}

std::vector<std::string> TakenCommands(const std::vector<TrafficLine>& traffic,
                                       const std::string& direction) {
  std::vector<std::string> commands;
  for (const TrafficLine& line : traffic) {
    if (line.taken && line.direction == direction) commands.push_back(line.command);
  }
  return commands;
}

std::vector<std::string> ClientCommands(const std::vector<TrafficLine>& traffic) {
  return TakenCommands(traffic, kUp);
}

int TakenCount(const std::vector<TrafficLine>& traffic, const std::string& command) {
  int n = 0;
  for (const TrafficLine& line : traffic) n += line.taken && line.command == command;
  return n;
}

// The result keeps its key: "balance=500", not "500". Two wallets are compared by the whole
// string.
std::string WalletBalance(const std::string& wallet) {
  const size_t at = wallet.find("balance=");
  if (at == std::string::npos) return "";
  const size_t end = wallet.find('\n', at);
  return wallet.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The tabs on both sides make title and text match as whole fields; a mere beginning of the box's
// text is not found.
bool HasBox(const std::string& record, const std::string& title, const std::string& text) {
  return record.find("box\t" + title + "\t" + text + "\t") != std::string::npos;
}

// The search resumes one character on, so overlapping matches count: "aa" occurs twice in "aaa".
int Occurrences(const std::string& text, const std::string& piece) {
  int n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

EnvList SceneKnobs(const std::string& seed, const EnvList& more) {
  EnvList knobs = {{"CASINO_HEADLESS_SCREEN", "640x480"}, {"CASINO_SEED", seed}};
  knobs.insert(knobs.end(), more.begin(), more.end());
  return knobs;
}

std::string ScriptStep(const std::string& step, sheet_layout::Point at) {
  return step + " " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
}

std::string ScriptStepAtCentre(const std::string& step, const sheet_layout::Rect& place) {
  return ScriptStep(step, {place.x + place.w / 2, place.y + place.h / 2});
}

// Built byte by byte, so zeros are kept; a plain string literal would end at the first one.
std::string FileBytes(std::initializer_list<int> bytes) {
  std::string text;
  for (int b : bytes) text.push_back(static_cast<char>(b));
  return text;
}

// The folder is named after the process id and the test's name. Two trees in one test therefore
// share it, and creating the second wipes what the first left: read results out before that.
RunTree::RunTree() {
  platform::UseFreshRuntimeDir();
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  dir = (fs::temp_directory_path() / ("casino-e2e-" + std::to_string(GetCurrentProcessId()) + "-" +
                                      (info ? info->name() : "run")))
            .string();
  // A failed test leaves its folder behind, and the copies below would throw on files that already
  // exist.
  fs::remove_all(dir);
  // The resources the build generated: the test game's sheet and button map
  // (for both of its programs), the sounds and the music.
  const fs::path built = CASINO_RUN_TREE_DIR;
  const auto recursive = fs::copy_options::recursive;
  for (const char* game : {"test_game", "test_game_idle_sleep"}) {
    // This also makes run/games, which the later copies of wav and midi need: a copy creates only
    // the last folder of its target path.
    fs::create_directories(dir + "/run/games/" + game);
    fs::copy(built / "games/test_game/res", dir + "/run/games/" + game + "/res", recursive);
  }
  fs::copy(built / "games/wav", dir + "/run/games/wav", recursive);
  fs::copy(built / "games/midi", dir + "/run/games/midi", recursive);
  WriteFile(Record(), "");
}

// After a failure the tree stays on disk. Otherwise removal errors go into the error code, since
// an exception leaving a destructor would end the test program.
RunTree::~RunTree() {
  if (!::testing::Test::HasFailure()) {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
}

EnvList RunTree::Environment(const EnvList& knobs, bool windowed) const {
  EnvList env = {{"CASINO_BACKEND", windowed ? "sdl" : "headless"}, {"CASINO_RECORD", Record()}};
  env.insert(env.end(), knobs.begin(), knobs.end());
  return env;
}

// Returns at once with the process id. A failed start is only a non-fatal failure here, so callers
// check that the id is above 0 before they wait for it or kill it.
int RunTree::StartCasino(const std::string& script, const EnvList& knobs, bool windowed,
                         const std::string& game) const {
  std::vector<std::string> args = {"--root", Root(), "--traffic", Traffic()};
  if (!windowed) args.insert(args.begin(), "--headless");
  if (!script.empty()) {
    WriteFile(ScriptFile(), script);
    args.insert(args.end(), {"--script", ScriptFile()});
  }
  args.push_back(game);
  std::string error;
  const int pid = platform::SpawnProcess(std::string(CASINO_BIN_DIR) + "/casino", args, dir,
                                         Environment(knobs, windowed), &error);
  EXPECT_GT(pid, 0) << error;
  return pid;
}

// Unlike the casino, the game runs in its own folder, without arguments and always headless.
int RunTree::StartGameAlone(const EnvList& knobs, const std::string& game) const {
  std::string error;
  const int pid =
      platform::SpawnProcess(std::string(CASINO_BIN_DIR) + "/" + game, {},
                             Path("run/games/" + game), Environment(knobs, false), &error);
  EXPECT_GT(pid, 0) << error;
  return pid;
}

// A file that is missing reads as "", the same as an empty one.
std::string RunTree::ReadFile(const std::string& path) const {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void RunTree::WriteFile(const std::string& path, const std::string& text) const {
  std::ofstream(path, std::ios::binary) << text;
}

// Returns the exit status, or -1000 once the time is up. The unsigned subtraction stays right when
// the millisecond clock wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
int WaitForExit(int pid, DWORD timeoutMs) {
  const DWORD start = timeGetTime();
  int status = 0;
  while (platform::PollProcess(pid, &status) == 0) {
    if (timeGetTime() - start >= timeoutMs) {
      // The kill is waited out too, so the process has ended before the caller goes on.
      platform::KillProcess(pid);
      while (platform::PollProcess(pid, &status) == 0) Sleep(5);
      return -1000;
    }
    Sleep(10);
  }
  return status;
}

// The game's process id is known only through its window, so the window is looked up before the
// casino is killed. Without a window only the casino is ended.
void EndWindowedRun(int casino, const char* gameWindowClass) {
  const HWND game = FindWindow(gameWindowClass, nullptr);
  platform::KillProcess(casino);
  WaitForExit(casino, 5000);
  if (game) platform::KillProcess(static_cast<int>(GetWindowProcessId(game)));
}

bool ProcessEnded(int pid) { return !platform::ProcessExists(pid); }
