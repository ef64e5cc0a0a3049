// A real table in a real window, measured as a player runs it: casino and
// Craps under a private X server (no GPU), the table waiting for a bet with
// its LED scroller running, for a fixed number of 20 ms frames. Beside it, in
// the same run and on the same server, our minimal SDL program presenting a
// 640x480 8-bit picture with the scroller's rectangle the cheapest way (and,
// for comparison, through the GPU paths SDL would take by itself).
//
// For each it reports the processor time per frame of the measured process
// over all its threads, the share of one core that makes at 50 frames a
// second, its peak resident memory (VmHWM) and what its resident memory grew
// over the measured frames, its threads, and the time from the start of the
// command to the first frame on the X screen. It also prints what the game
// wrote on the terminal.
//
// With --before DIR it measures, in the same run, the casino and craps of an
// earlier build too (DIR holds both, as a build's bin folder does), to show
// what a change to the present path did.
//
//   window_present [--frames N] [--before DIR]
#include <fcntl.h>
#include <spawn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/window/process_figures.h"
#include "bench/window/x_screen_row.h"
#include "games/craps/craps_layout.h"
#include "platform/backends/sdl/xvfb_server.h"
#include "platform/platform_test_support.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFrameMs = 20;
// The screen row watched for the first frame: inside a 640x480 window at the
// corner and inside a scene centred on the 1024x768 screen.
constexpr int kProbeRow = 240;
constexpr int kDrawnPixelsForAFrame = 100;
constexpr int kSettleMs = 1000;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Starts a program with extra environment entries, its output going to `log`.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args,
            const std::vector<std::pair<std::string, std::string>>& env, const std::string& log) {
  std::vector<std::string> envTexts;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const auto& [name, value] : env)
      replaced |= entry.compare(0, name.size() + 1, name + "=") == 0;
    if (!replaced) envTexts.push_back(entry);
  }
  for (const auto& [name, value] : env) envTexts.push_back(name + "=" + value);
  std::vector<std::string> argTexts{program};
  argTexts.insert(argTexts.end(), args.begin(), args.end());
  std::vector<char*> argv, envp;
  for (std::string& a : argTexts) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : envTexts) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  const int failed =
      posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed) {
    std::fprintf(stderr, "window_present: cannot start %s: %s\n", program.c_str(),
                 std::strerror(failed));
    return -1;
  }
  return pid;
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

template <typename Condition>
bool WaitFor(int timeoutMs, int stepMs, Condition condition) {
  const auto start = Clock::now();
  while (!condition()) {
    if (MsSince(start) > timeoutMs) return false;
    SleepMs(stepMs);
  }
  return true;
}

struct Figures {
  std::string name;
  bool ok = false;
  std::string failure;
  double firstFrameMs = 0;
  double processStartMs = 0;  // from the command's start to the measured process's
  double cpuMsPerFrame = 0;
  double coreShare = 0;  // of one core over the measured time
  long peakKb = 0;
  long grewKb = 0;  // resident memory gained over the measured frames
  long threads = 0;
};

// One program under measurement: how to start it and which process to watch.
struct Subject {
  std::string name;
  // Starts the command; its pid.
  std::function<pid_t()> start;
  // The process to measure once the command runs (-1 while it is not there yet).
  std::function<pid_t(pid_t command)> measured;
  // True once the program is in the state to measure.
  std::function<bool()> ready;
};

Figures Measure(const Subject& subject, const bench::XScreenRow& screen, int frames) {
  Figures f;
  f.name = subject.name;
  const std::vector<uint32_t> before = screen.Row(kProbeRow);
  const auto start = Clock::now();
  const double bootStart = bench::BootClockSeconds();
  const pid_t command = subject.start();
  if (command <= 0) {
    f.failure = "did not start";
    return f;
  }
  pid_t pid = -1;
  const bool shown = WaitFor(20000, 1, [&] {
    return bench::DrawnPixels(before, screen.Row(kProbeRow)) >= kDrawnPixelsForAFrame;
  });
  f.firstFrameMs = MsSince(start);
  WaitFor(5000, 5, [&] { return (pid = subject.measured(command)) > 0; });
  if (pid > 0) f.processStartMs = std::max(0.0, (bench::StartedAt(pid) - bootStart) * 1000.0);
  if (!shown || pid <= 0) {
    f.failure = !shown ? "no frame reached the screen" : "the process to measure is not there";
    Stop(command);
    return f;
  }
  if (!WaitFor(30000, 20, subject.ready)) {
    f.failure = "never got ready";
    Stop(pid);
    Stop(command);
    return f;
  }
  SleepMs(kSettleMs);
  const long resident0 = bench::StatusField(pid, "VmRSS");
  const double cpu0 = bench::CpuSeconds(pid);
  const auto measuredFrom = Clock::now();
  SleepMs(frames * kFrameMs);
  const double cpu1 = bench::CpuSeconds(pid);
  const double wallMs = MsSince(measuredFrom);
  f.grewKb = bench::StatusField(pid, "VmRSS") - resident0;
  f.peakKb = bench::StatusField(pid, "VmHWM");
  f.threads = bench::StatusField(pid, "Threads");
  if (pid != command) Stop(pid);
  Stop(command);
  if (cpu0 < 0 || cpu1 < 0) {
    f.failure = "ended while measured";
    return f;
  }
  f.cpuMsPerFrame = (cpu1 - cpu0) * 1000.0 / frames;
  f.coreShare = (cpu1 - cpu0) * 1000.0 / wallMs;
  f.ok = true;
  return f;
}

void Print(const Figures& f) {
  if (!f.ok) {
    std::printf("%-28s failed: %s\n", f.name.c_str(), f.failure.c_str());
    return;
  }
  std::printf("%-28s %9.3f ms %8.1f %% %9.1f MB %7ld kB %8.0f ms %8.0f ms %8ld\n", f.name.c_str(),
              f.cpuMsPerFrame, 100.0 * f.coreShare, f.peakKb / 1024.0, f.grewKb, f.firstFrameMs,
              f.firstFrameMs - f.processStartMs, f.threads);
}

// A run tree with Craps: the Craps resources, the sounds and the music; no
// options file, so casino starts with a player's first options.
std::string MakeRunTree() {
  const fs::path dir =
      fs::temp_directory_path() / ("casino-window-bench-" + std::to_string(getpid()));
  fs::remove_all(dir);
  const fs::path built = CASINO_RUN_TREE_DIR;
  const auto recursive = fs::copy_options::recursive;
  fs::create_directories(dir / "run/games");
  fs::copy(built / "games/craps", dir / "run/games/craps", recursive);
  fs::copy(built / "games/wav", dir / "run/games/wav", recursive);
  fs::copy(built / "games/midi", dir / "run/games/midi", recursive);
  return dir.string();
}

bool TableWaitsForABet(const std::string& traffic) {
  std::istringstream lines(ReadText(traffic));
  std::string line;
  while (std::getline(lines, line)) {
    if (line.find(" taken ") != std::string::npos &&
        line.find("command=BEGINPLAYANSWER") != std::string::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 500;
  std::string before;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--before") == 0 && i + 1 < argc) {
      before = argv[++i];
    } else {
      std::fprintf(stderr, "usage: window_present [--frames N] [--before DIR]\n");
      return 2;
    }
  }
  if (frames <= 0) frames = 500;
  if (!before.empty() && !(fs::exists(before + "/casino") && fs::exists(before + "/craps"))) {
    std::fprintf(stderr, "window_present: %s holds no casino and craps\n", before.c_str());
    return 2;
  }

  const auto& server = platform::testing::XServer::Get();
  if (!server.Error().empty()) {
    std::fprintf(stderr, "window_present: %s\n", server.Error().c_str());
    return 1;
  }
  // The game meets the machine's sound as a player's would (the X server
  // helper asks for SDL's silent driver).
  unsetenv("SDL_AUDIODRIVER");
  platform::UseFreshRuntimeDir();
  bench::XScreenRow screen(server.Display());
  if (!screen.Open()) {
    std::fprintf(stderr, "window_present: cannot open the display %s\n", server.Display().c_str());
    return 1;
  }

  const std::string dir = MakeRunTree();
  const std::string traffic = dir + "/traffic.txt";
  const std::string referenceLog = dir + "/reference-terminal.txt";
  const std::string bin = CASINO_BIN_DIR;
  const craps_layout::Rect& panel = craps_layout::kScrollerPanel;
  const std::string rect = std::to_string(panel.x) + "," + std::to_string(panel.y) + "," +
                           std::to_string(panel.w) + "," + std::to_string(panel.h);
  // Enough frames for the settling and the measured ones.
  const std::string referenceFrames = std::to_string(frames + 20 * kSettleMs / kFrameMs);

  // The welcome text scrolls once; Home starts it again whenever it has
  // ended, so the scroller runs through the measured frames.
  const std::string script = dir + "/script.txt";
  {
    std::ofstream out(script);
    out << "wait BEGINPLAYANSWER\n";
    for (int f = 0; f < frames + 2 * kSettleMs / kFrameMs; f += 50) out << "key HOME\nframes 50\n";
  }
  // Each run of casino and craps writes on a terminal of its own.
  std::vector<std::pair<std::string, std::string>> terminals;
  auto craps = [&](const std::string& name, const std::string& programs,
                   const std::vector<std::pair<std::string, std::string>>& env) {
    std::vector<std::pair<std::string, std::string>> all = {{"CASINO_BACKEND", "sdl"}};
    all.insert(all.end(), env.begin(), env.end());
    const std::string log = dir + "/terminal-" + std::to_string(terminals.size()) + ".txt";
    terminals.emplace_back(name, log);
    return Subject{
        name,
        [&, all, programs, log] {
          std::filesystem::remove(traffic);
          return Spawn(programs + "/casino",
                       {"--root", dir + "/run", "--traffic", traffic, "--script", script, "craps"},
                       all, log);
        },
        [](pid_t casino) { return bench::FindChild(casino, "craps"); },
        [&] { return TableWaitsForABet(traffic); }};
  };
  std::vector<Subject> subjects;
  subjects.push_back(craps("craps", bin, {}));
  // With a sound device (SDL's silent one) the player's music plays.
  subjects.push_back(craps("craps, a sound device", bin, {{"SDL_AUDIODRIVER", "dummy"}}));
  if (!before.empty()) {
    subjects.push_back(craps("craps before", before, {}));
    subjects.push_back(
        craps("craps before, a sound device", before, {{"SDL_AUDIODRIVER", "dummy"}}));
  }
  for (const char* path : {"surface", "texture", "gl-surface"}) {
    subjects.push_back({std::string("reference --path ") + path,
                        [&, path] {
                          return Spawn(bin + "/present_reference",
                                       {"--path", path, "--frames", referenceFrames, rect}, {},
                                       referenceLog);
                        },
                        [](pid_t reference) { return reference; }, [] { return true; }});
  }

  std::printf("%d frames of %d ms under Xvfb %s (scroller rectangle %s)\n\n", frames, kFrameMs,
              server.Display().c_str(), rect.c_str());
  std::printf("%-28s %12s %10s %12s %10s %11s %11s %8s\n", "", "cpu/frame", "of a core",
              "peak memory", "grew", "first frame", "(its own)", "threads");
  std::vector<Figures> results;
  for (const Subject& subject : subjects) {
    results.push_back(Measure(subject, screen, frames));
    Print(results.back());
    SleepMs(300);  // the window is gone before the next one starts
  }
  auto figuresOf = [&](const std::string& name) -> const Figures& {
    for (const Figures& f : results) {
      if (f.name == name) return f;
    }
    return results.front();
  };
  const Figures& reference = figuresOf("reference --path surface");
  std::printf("\n");
  for (const char* name : {"craps", "craps before"}) {
    const Figures& game = figuresOf(name);
    if (game.name != name || !game.ok || !reference.ok || reference.cpuMsPerFrame <= 0) continue;
    std::printf("%s / reference (surface) processor time per frame: %.2fx\n", name,
                game.cpuMsPerFrame / reference.cpuMsPerFrame);
  }
  std::printf("grew: resident memory gained over the measured frames\n");
  std::printf(
      "first frame: from the command's start; (its own): from the measured process's "
      "start, to 10 ms\n");
  std::printf(
      "aims: within 2x of the reference, under 5 %% of a core, under 40 MB, first frame "
      "within 200 ms\n");

  for (const auto& [name, log] : terminals) {
    const std::string said = ReadText(log);
    int lines = 0;
    for (char c : said) lines += c == '\n';
    std::printf("\nwhat casino and %s wrote on the terminal (%d lines):\n%s", name.c_str(), lines,
                said.c_str());
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return results.front().ok ? 0 : 1;
}
