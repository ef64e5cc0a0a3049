/*
 * Runs the music player against the platform layer's MCI devices, on a clock that moves only when
 * a test adds to fakeNow, so a three-second tune takes no real waiting. Advancing the clock does
 * not call the player: the end notification is a window message, and it reaches OnNotify only when
 * Pump dispatches it to GameWindow. Device state is mostly read straight from MCI and compared
 * with what the player reports. The frame timer test stands apart and waits in real time.
 */
#include "shell/audio/midi_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/mci_test_support.h"
#include "platform/platform_test_support.h"
#include "shell/frame/options.h"

namespace {

using namespace platform::test;

DWORD fakeNow = 0;
DWORD FakeClock() { return fakeNow; }

// GameWindow is a plain function without access to the fixture, so it finds its player here. It
// must be set before messages are dispatched.
CMidiPlayer* player = nullptr;  // the one the window procedure serves

LRESULT GameWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == MM_MCINOTIFY) {
    player->OnNotify(window, static_cast<MCIDEVICEID>(lParam));
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

class MidiPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseFreshRuntimeDir();
    // Devices are reset before and after each test, so one left open cannot upset the next test's
    // device count.
    platform::ResetMciDevices();
    fakeNow = 100;
    platform::SetClockForTest(&FakeClock);
    player = &music;
    WNDCLASS windowClass{0, &GameWindow, nullptr, "Game"};
    ASSERT_TRUE(RegisterClass(&windowClass));
    window = CreateWindow("Game", "game", 0, 0, 0, 100, 100, 0, nullptr, nullptr);
    ASSERT_NE(window, 0u);
    file = folder.Path("tune.mid");
    ASSERT_TRUE(WriteBytes(file, OneNoteFile(3000)));
    // The option test changes this global configuration; TearDown puts the copy back.
    savedCfg = casinoCfg;
  }
  void TearDown() override {
    casinoCfg = savedCfg;
    platform::ResetMciDevices();
    platform::SetClockForTest(nullptr);
  }

  void Pump() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  // Asks the device directly rather than through the player, so the player's lastError is not
  // disturbed by the check.
  DWORD Status(DWORD item) {
    MCI_STATUS_PARMS status{};
    status.dwItem = item;
    EXPECT_EQ(mciSendCommand(music.DeviceId(), MCI_STATUS, MCI_STATUS_ITEM, &status), 0u);
    return status.dwReturn;
  }

  platform::ScopedWorkingFolder folder;
  CMidiPlayer music;
  HWND window = 0;
  std::string file;
  CasinoCfg savedCfg;
};

TEST_F(MidiPlayer, StartsStoppedAndPlays) {
  EXPECT_TRUE(music.Stopped());
  EXPECT_EQ(music.DeviceId(), 0u);
  music.Play(window, file.c_str());
  EXPECT_EQ(music.LastError(), 0u);
  EXPECT_NE(music.DeviceId(), 0u);
  EXPECT_FALSE(music.Stopped());
  EXPECT_FALSE(music.Paused());
  EXPECT_EQ(music.Length(), 3000u);
  EXPECT_EQ(Status(MCI_STATUS_MODE), MCI_MODE_PLAY);
}

TEST_F(MidiPlayer, LoopsThroughTheNotification) {
  music.Play(window, file.c_str());
  const MCIDEVICEID id = music.DeviceId();
  for (int loop = 0; loop < 3; ++loop) {
    // Each pass moves the clock by exactly one tune length. The replay starts at that same moment,
    // hence position 0, and a second and third loop work only if every replay asks for a new
    // notification.
    fakeNow += 3000;
    Pump();
    EXPECT_EQ(Status(MCI_STATUS_MODE), MCI_MODE_PLAY) << loop;
    EXPECT_EQ(Status(MCI_STATUS_POSITION), 0u) << loop;
  }
  // Looping replays the open device, whereas KeepPlaying would open a new one with another id.
  EXPECT_EQ(music.DeviceId(), id);
  EXPECT_EQ(platform::OpenMciDeviceCount(), 1);
}

TEST_F(MidiPlayer, InactiveGamePausesAndResumesAtTheSamePosition) {
  music.Play(window, file.c_str());
  fakeNow += 1200;
  music.Pause(window, 1);
  EXPECT_TRUE(music.Paused());
  EXPECT_EQ(Status(MCI_STATUS_MODE), MCI_MODE_PAUSE);
  // Far longer than the 3000 ms tune, so a device that was still running would have reached its
  // end.
  fakeNow += 50000;
  Pump();
  // While paused neither the check nor a notification restarts it.
  music.KeepPlaying(window, file.c_str());
  music.OnNotify(window, music.DeviceId());
  EXPECT_EQ(Status(MCI_STATUS_MODE), MCI_MODE_PAUSE);
  EXPECT_EQ(Status(MCI_STATUS_POSITION), 1200u);

  music.Pause(window, 0);
  EXPECT_FALSE(music.Paused());
  EXPECT_EQ(Status(MCI_STATUS_MODE), MCI_MODE_PLAY);
  EXPECT_EQ(Status(MCI_STATUS_POSITION), 1200u);
  fakeNow += 300;
  // 1200 before the pause plus 300 after it; the 50000 spent paused do not count.
  EXPECT_EQ(Status(MCI_STATUS_POSITION), 1500u);

  // -1 toggles; resuming what plays, or pausing what is paused, does nothing.
  music.Pause(window, -1);
  EXPECT_TRUE(music.Paused());
  // The device already reports pause mode, so no pause command is sent, and the successful status
  // query leaves lastError at 0.
  music.Pause(window, 1);
  EXPECT_EQ(music.LastError(), 0u);
  EXPECT_EQ(Status(MCI_STATUS_POSITION), 1500u);
  music.Pause(window, -1);
  EXPECT_FALSE(music.Paused());
  music.Pause(window, 0);
  EXPECT_EQ(Status(MCI_STATUS_MODE), MCI_MODE_PLAY);
}

TEST_F(MidiPlayer, TheCheckRestartsWithExactlyOneDevice) {
  // The device stopped by itself: by a stop from elsewhere, or at its end
  // with the notification lost.
  const bool endedUnnoticed[] = {false, true};
  for (bool ended : endedUnnoticed) {
    music.Play(window, file.c_str());
    const MCIDEVICEID first = music.DeviceId();
    fakeNow += 1000;
    music.KeepPlaying(window, file.c_str());  // still playing: left alone
    EXPECT_EQ(music.DeviceId(), first);

    if (ended) {
      // Together with the 1000 above this reaches 3000, the end of the tune.
      fakeNow += 2000;
      MSG msg;
      // Messages are removed but not dispatched, so the notification never gets to OnNotify.
      while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
      }
    } else {
      // Sent past the player, whose stopped flag stays clear; that is why the check takes this for
      // a stop to recover from.
      ASSERT_EQ(mciSendCommand(first, MCI_STOP, MCI_WAIT, nullptr), 0u);
    }
    music.KeepPlaying(window, file.c_str());
    // A new id shows that the file was opened afresh, and the count of one shows that the old
    // device was closed first.
    EXPECT_NE(music.DeviceId(), first) << ended;
    EXPECT_EQ(platform::OpenMciDeviceCount(), 1) << ended;
    EXPECT_EQ(Status(MCI_STATUS_MODE), MCI_MODE_PLAY) << ended;
    EXPECT_EQ(Status(MCI_STATUS_POSITION), 0u) << ended;
    music.Close();
    EXPECT_EQ(platform::OpenMciDeviceCount(), 0);
  }
}

TEST_F(MidiPlayer, PlayingAgainReplacesTheOpenDevice) {
  music.Play(window, file.c_str());
  music.Play(window, file.c_str());
  EXPECT_EQ(platform::OpenMciDeviceCount(), 1);
  // A device closed behind the player's back is simply forgotten.
  ASSERT_EQ(mciSendCommand(music.DeviceId(), MCI_CLOSE, MCI_WAIT, nullptr), 0u);
  music.KeepPlaying(window, file.c_str());  // the status fails: nothing happens
  EXPECT_EQ(platform::OpenMciDeviceCount(), 0);
  EXPECT_EQ(music.LastError(), MCIERR_INVALID_DEVICE_ID);
  // Play still holds the dead id; its attempt to close it fails without effect, and the open that
  // follows replaces the error with 0.
  music.Play(window, file.c_str());
  EXPECT_EQ(music.LastError(), 0u);
  EXPECT_EQ(platform::OpenMciDeviceCount(), 1);
}

TEST_F(MidiPlayer, ANotificationForAnotherDeviceIsIgnored) {
  music.Play(window, file.c_str());
  fakeNow += 1000;
  music.OnNotify(window, music.DeviceId() + 1);
  EXPECT_EQ(Status(MCI_STATUS_POSITION), 1000u);
  // OnNotify does not look at the position, so a message with the right id rewinds the tune even
  // in the middle, from 1000 to 0.
  music.OnNotify(window, music.DeviceId());
  EXPECT_EQ(Status(MCI_STATUS_POSITION), 0u);
}

TEST_F(MidiPlayer, UnplayableFilesLeaveTheGameSilent) {
  // A header chunk that announces six bytes of data and then ends.
  ASSERT_TRUE(WriteBytes(folder.Path("broken.mid"), {'M', 'T', 'h', 'd', 0, 0, 0, 6}));
  struct Case {
    std::string file;
    MCIERROR error;
  };
  const Case cases[] = {{folder.Path("missing.mid"), MCIERR_FILE_NOT_FOUND},
                        {folder.Path("broken.mid"), MCIERR_INVALID_FILE}};
  for (const Case& c : cases) {
    music.Play(window, c.file.c_str());
    EXPECT_EQ(music.LastError(), c.error) << c.file;
    EXPECT_EQ(music.DeviceId(), 0u);
    EXPECT_TRUE(music.Stopped());
    MCIERROR code = 0;
    const char* text = music.GetErrorText(&code);
    EXPECT_EQ(code, c.error);
    EXPECT_GT(std::strlen(text), 0u);
    EXPECT_LT(std::strlen(text), CMidiPlayer::kErrorTextSize);
    // Without a device nothing else acts.
    music.KeepPlaying(window, c.file.c_str());
    music.Pause(window, 1);
    music.Close();
    // The calls above return before sending any command, so the code of the failed play is still
    // there to be reported.
    EXPECT_EQ(music.LastError(), c.error);
    EXPECT_EQ(platform::OpenMciDeviceCount(), 0);
  }
}

TEST_F(MidiPlayer, TheOptionSwitchesTheMusic) {
  // Without this, notifications for the global player's device would go to the fixture's player,
  // which opens nothing in this test.
  player = &midiPlayer;  // the global one the switch drives
  casinoCfg.midiMusic = 0;
  StartMusicIfOn(window, file.c_str());
  EXPECT_EQ(platform::OpenMciDeviceCount(), 0);

  SwitchMusic(window, file.c_str(), true);
  EXPECT_EQ(casinoCfg.midiMusic, 1);
  EXPECT_EQ(platform::OpenMciDeviceCount(), 1);
  SwitchMusic(window, file.c_str(), true);  // unchanged: still one
  EXPECT_EQ(platform::OpenMciDeviceCount(), 1);

  SwitchMusic(window, file.c_str(), false);
  EXPECT_EQ(casinoCfg.midiMusic, 0);
  EXPECT_EQ(platform::OpenMciDeviceCount(), 0);
  EXPECT_TRUE(midiPlayer.Stopped());
  midiPlayer.KeepPlaying(window, file.c_str());  // off: the check does nothing
  EXPECT_EQ(platform::OpenMciDeviceCount(), 0);

  // Set directly, not through SwitchMusic, so that StartMusicIfOn is what opens the device.
  casinoCfg.midiMusic = 1;
  StartMusicIfOn(window, file.c_str());
  EXPECT_EQ(platform::OpenMciDeviceCount(), 1);
  CloseMusicIfOn();
  EXPECT_EQ(platform::OpenMciDeviceCount(), 0);
}

TEST(FrameTimer, SetsTheTickFlagUntilStopped) {
  // The flag is shared by all timers, so an earlier tick must be cleared before waiting for a new
  // one.
  CMMTimer::ClearTick();
  CMMTimer timer;
  EXPECT_FALSE(timer.Running());
  // TimerProc reads the callback without calling it, so an empty one will do; the flag is what
  // shows that the timer runs.
  timer.Start(2, [] {});
  ASSERT_TRUE(timer.Running());
  EXPECT_NE(timer.GetCallback(), nullptr);
  // The deadline only bounds a failing run; the loop ends as soon as the flag is seen.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!CMMTimer::GetTick() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(CMMTimer::GetTick(), 1);
  timer.Stop();
  EXPECT_FALSE(timer.Running());
  EXPECT_EQ(timer.GetCallback(), nullptr);
  CMMTimer::ClearTick();
  // Ten periods of the 2 ms timer: an event that survived Stop would have set the flag again by
  // then.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(CMMTimer::GetTick(), 0);
  // The period it asked for was given back: ending it again is refused.
  EXPECT_EQ(timeEndPeriod(1), TIMERR_NOCANDO);
}

}  // namespace
