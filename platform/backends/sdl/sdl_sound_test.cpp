// The sound device of the sdl backend as a player meets it: nothing opened
// before the first sound; on a machine without a device, one line on the
// terminal and the game plays on.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backends/sdl/xvfb_server.h"
#include "platform/platform.h"
#include "platform/platform_test_support.h"

namespace {

using platform::testing::XServer;

void Put(std::vector<uint8_t>* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A 10 ms sound: 8-bit mono PCM at 8000 Hz.
std::vector<uint8_t> ShortWav() {
  const uint32_t samples = 80;
  std::vector<uint8_t> wav = {'R', 'I', 'F', 'F'};
  Put(&wav, 36 + samples, 4);
  wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put(&wav, 16, 4);
  Put(&wav, 1, 2);     // PCM
  Put(&wav, 1, 2);     // mono
  Put(&wav, 8000, 4);  // samples a second
  Put(&wav, 8000, 4);  // bytes a second
  Put(&wav, 1, 2);     // block
  Put(&wav, 8, 2);     // bits
  wav.insert(wav.end(), {'d', 'a', 't', 'a'});
  Put(&wav, samples, 4);
  for (uint32_t i = 0; i < samples; ++i) wav.push_back(static_cast<uint8_t>(128 + (i % 16) * 4));
  return wav;
}

class SdlSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const XServer& server = XServer::Get();
    ASSERT_TRUE(server.Error().empty()) << server.Error();
    platform::UseFreshRuntimeDir();
  }
  const std::vector<uint8_t> wav_ = ShortWav();
};

TEST_F(SdlSoundTest, AShownWindowOpensNoSoundDeviceTheFirstSoundDoes) {
  WNDCLASS windowClass = {0, DefWindowProc, nullptr, "SoundTest"};
  ASSERT_TRUE(RegisterClass(&windowClass));
  const HWND window = CreateWindow("SoundTest", "sound test", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150,
                                   0, nullptr, nullptr);
  ASSERT_NE(window, 0u);
  ShowWindow(window, SW_SHOWNORMAL);
  platform::testing::Pump(100);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

  testing::internal::CaptureStderr();
  EXPECT_TRUE(PlaySound(wav_.data(), nullptr, SND_MEMORY | SND_ASYNC));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  DestroyWindow(window);
}

TEST_F(SdlSoundTest, WithoutADeviceTheFirstSoundSaysSoInOneLineAndTheGamePlaysOn) {
  // SDL cannot open this one, as on a machine without sound.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(PlaySound(wav_.data(), nullptr, SND_MEMORY | SND_ASYNC));
  // A synchronous sound still takes its time, silently.
  EXPECT_TRUE(PlaySound(wav_.data(), nullptr, SND_MEMORY | SND_SYNC));
  EXPECT_TRUE(PlaySound(wav_.data(), nullptr, SND_MEMORY | SND_ASYNC | SND_LOOP));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(said.rfind("sound: no audio device", 0), 0u) << said;
}

}  // namespace
