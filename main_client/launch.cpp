// Turning casino's options into the run's settings.
#include "main_client/launch.h"

#include <filesystem>
#include <system_error>

#include "main_client/script.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace {

// The game works in its own folder, so every path handed to it is absolute.
std::string Absolute(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

// The file a wallet path names: a symbolic link is followed (to a file that
// may not exist yet), so the wallet is written where the link points and the
// link stays. False when the links do not end within a few steps.
bool FollowLinks(const std::string& path, std::string* target) {
  std::filesystem::path at = path;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, error))) {
      const std::filesystem::path resolved = std::filesystem::weakly_canonical(at, error);
      *target = error ? at.string() : resolved.string();
      return true;
    }
    const std::filesystem::path link = std::filesystem::read_symlink(at, error);
    if (error) return false;
    at = (link.is_absolute() ? link : at.parent_path() / link).lexically_normal();
  }
  return false;
}

}  // namespace

bool BuildMainClientConfig(const CasinoOptions& options, MainClientConfig* config,
                           std::string* error) {
  *config = MainClientConfig();
  const std::string exeDir = platform::ExecutableDir();
  config->program = exeDir + "/" + options.game;
  if (!platform::FileExists(config->program)) {
    *error = "no game program \"" + options.game + "\" in " + exeDir;
    return false;
  }
  const std::string root = Absolute(options.root.empty() ? exeDir + "/../run" : options.root);
  config->workDir = root + "/games/" + options.game;
  if (!platform::MakeDirectories(config->workDir)) {
    *error = "cannot make the game folder " + config->workDir;
    return false;
  }
  config->game = options.game;
  config->rootDir = root;
  const std::string wallet =
      Absolute(options.walletPath.empty() ? root + "/wallet" : options.walletPath);
  if (!FollowLinks(wallet, &config->walletPath)) {
    *error = "the wallet " + wallet + " is a link that leads nowhere";
    return false;
  }
  config->trafficPath = options.trafficPath.empty() ? "" : Absolute(options.trafficPath);

  if (!options.scriptPath.empty()) {
    std::string text, reason;
    if (platform::ReadFileOfKind(options.scriptPath, platform::FileKind::Script, &text, &reason) !=
        platform::FileOpen::Opened) {
      *error = "cannot read the script " + options.scriptPath +
               (reason.empty() ? std::string() : " (" + reason + ")");
      return false;
    }
    if (!ParseScript(text, &config->script, &reason)) {
      *error = "script " + options.scriptPath + " " + reason;
      return false;
    }
    config->hasScript = true;
  }

  const std::string inherited = platform::GetEnv("CASINO_RECORD");
  if (!inherited.empty()) {
    // Someone else reads this record too: keep what it holds and look only
    // at what this run adds.
    config->recordPath = Absolute(inherited);
    std::string contents;
    if (platform::ReadWholeFile(config->recordPath, &contents))
      config->recordStart = contents.size();
  } else {
    config->recordPath = config->workDir + "/casino.record";
    if (!platform::WriteFileAtomic(config->recordPath, "", 0)) {
      *error = "cannot write the record file " + config->recordPath;
      return false;
    }
  }
  config->env.emplace_back("CASINO_RECORD", config->recordPath);
  if (options.headless) config->env.emplace_back("CASINO_BACKEND", "headless");
  return true;
}
