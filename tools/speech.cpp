/*
 * Runs a command-line synthesiser as a child process, waits for it to finish, then decodes the WAV
 * it left at a temporary path. Each failed step throws, so a returned Pcm always holds samples.
 */
#include "tools/speech.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace resources {

Pcm Speak(const std::string& program, const std::string& text, const std::string& tempPath) {
  std::vector<std::string> args = {program, "-v", "en-us", "-s",     "150",
                                   "-p",    "45", "-w",    tempPath, text};
  std::vector<char*> argv;
  // These pointers borrow from args, which must stay unchanged until the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (rc != 0) {
    throw std::runtime_error(
        "cannot run " + program + " (" + std::strerror(rc) +
        "): the spoken call-outs need espeak-ng; run scripts/setup to install it");
  }
  int status = 0;
  // A signal can interrupt the wait, so EINTR retries.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) throw std::runtime_error("waitpid failed for " + program);
  // A child killed by a signal has no exit status and counts as failed.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(program + " failed to speak \"" + text + "\"");

  std::ifstream file(tempPath, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
  file.close();
  // The bytes are in memory by now, so a decoding error leaves no file behind.
  std::filesystem::remove(tempPath);
  std::string error;
  auto pcm = DecodeWav(bytes, &error);
  if (!pcm) throw std::runtime_error(program + " wrote an unreadable file: " + error);
  // A fiftieth of the rate is 20 ms, 441 samples at 22050 Hz.
  Pcm speech = TrimAndLevel(*pcm, 0.01, pcm->sampleRate / 50, 0.8);
  if (speech.samples.empty())
    throw std::runtime_error(program + " produced silence for \"" + text + "\"");
  return speech;
}

}  // namespace resources
