// Turning casino's options into the run's settings.
#include "main_client/launch.h"

#include <filesystem>
#include <system_error>

#include "main_client/script.h"
#include "platform/platform.h"

namespace {

// The game works in its own folder, so every path handed to it is absolute.
std::string Absolute(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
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
  config->walletPath = Absolute(options.walletPath.empty() ? root + "/wallet" : options.walletPath);
  config->trafficPath = options.trafficPath.empty() ? "" : Absolute(options.trafficPath);

  if (!options.scriptPath.empty()) {
    std::string text;
    if (!platform::ReadWholeFile(options.scriptPath, &text)) {
      *error = "cannot read the script " + options.scriptPath;
      return false;
    }
    std::string reason;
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
