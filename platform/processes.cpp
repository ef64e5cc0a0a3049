#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "platform/platform.h"

extern char** environ;

namespace platform {
namespace {

// The current environment with the extra entries put in (replacing entries
// of the same name).
std::vector<std::string> ChildEnvironment(
    const std::vector<std::pair<std::string, std::string>>& extra) {
  std::map<std::string, std::string> overrides;
  for (const auto& [name, value] : extra) overrides[name] = value;
  std::vector<std::string> entries;
  for (char** each = environ; each && *each; ++each) {
    const std::string entry = *each;
    const std::string name = entry.substr(0, entry.find('='));
    if (overrides.count(name) == 0) entries.push_back(entry);
  }
  for (const auto& [name, value] : overrides) entries.push_back(name + "=" + value);
  return entries;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The parent of a process by its /proc entry ("pid (name) state ppid ..."),
// 0 when it cannot be read.
int ParentOf(int pid) {
  std::string stat;
  if (!ReadWholeFile("/proc/" + std::to_string(pid) + "/stat", &stat)) return 0;
  const size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 4 >= stat.size()) return 0;
  return std::atoi(stat.c_str() + close + 4);
}

}  // namespace

int SpawnProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::string& workDir,
                 const std::vector<std::pair<std::string, std::string>>& env, std::string* error) {
  // The child changes folder before it runs the program, so a relative path
  // is made absolute against ours first.
  std::string path = program;
  if (!path.empty() && path[0] != '/' && path.find('/') != std::string::npos) {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) path = std::string(cwd) + "/" + path;
  }
  std::vector<std::string> argvTexts{program};
  argvTexts.insert(argvTexts.end(), args.begin(), args.end());
  std::vector<std::string> envTexts = ChildEnvironment(env);
  std::vector<char*> argv = Pointers(argvTexts);
  std::vector<char*> envp = Pointers(envTexts);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  pid_t pid = -1;
  // Without a slash the program is looked up on PATH.
  const int result =
      path.find('/') == std::string::npos
          ? posix_spawnp(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data())
          : posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (result != 0) {
    if (error) {
      *error = "cannot start " + program + (workDir.empty() ? "" : " in " + workDir) + ": " +
               std::strerror(result);
    }
    return -1;
  }
  return pid;
}

int PollProcess(int pid, int* status) {
  if (pid <= 0) return -1;
  int raw = 0;
  pid_t done;
  do {
    done = waitpid(pid, &raw, WNOHANG);
  } while (done < 0 && errno == EINTR);
  if (done == 0) return 0;
  if (done < 0) {
    // Not our child, or already collected.
    if (status) *status = -1;
    return -1;
  }
  if (status) {
    if (WIFEXITED(raw)) *status = WEXITSTATUS(raw);
    else if (WIFSIGNALED(raw)) *status = 128 + WTERMSIG(raw);
    else *status = -1;
  }
  return 1;
}

void KillProcess(int pid) {
  // Never 0 or negative: those name process groups or every process.
  if (pid > 0) kill(pid, SIGKILL);
}

bool ProcessExists(int pid) {
  if (pid <= 0 || kill(pid, 0) != 0) return false;
  // An ended process whose parent has not collected it still answers kill();
  // its state in /proc/<pid>/stat (the field after the parenthesised name) is Z
  // (or X while it goes).
  std::string stat;
  if (!ReadWholeFile("/proc/" + std::to_string(pid) + "/stat", &stat)) return true;
  const size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 2 >= stat.size()) return true;
  return stat[close + 2] != 'Z' && stat[close + 2] != 'X';
}

bool IsAncestorProcess(int pid) {
  if (pid <= 1) return false;  // init adopts everyone; it is nobody's sender
  int at = static_cast<int>(getppid());
  // Deep enough for any real chain; a loop in /proc cannot hold us.
  for (int depth = 0; depth < 64 && at > 1; ++depth) {
    if (at == pid) return true;
    at = ParentOf(at);
  }
  return false;
}

}  // namespace platform
