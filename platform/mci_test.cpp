/*
 * Drives the sequencer through mciSendCommand and compares its modes, positions, error codes,
 * notifications and record lines with what a 4000 ms file should give. Time comes from a fake
 * clock that moves only when a test adds to fakeNow, so the end of a tune is reached exactly and
 * without waiting. The fixture's helpers fill in the parameter structures, and end notifications
 * are taken from the message queue of the window it creates. A last test without the fixture
 * covers the error texts.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/mci_test_support.h"
#include "platform/mci.h"
#include "platform/platform.h"
#include "platform/platform_test_support.h"

namespace {

using namespace platform::test;

// Milliseconds, shared by the tests; SetUp puts it back to 5000 before each one.
DWORD fakeNow = 0;
DWORD FakeClock() { return fakeNow; }

// Notifications are read straight from the queue and not dispatched, so this procedure needs no
// case for them.
LRESULT Ignore(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

class Sequencer : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseFreshRuntimeDir();
    // A device left open by an earlier test would upset the checks on OpenMciDeviceCount.
    platform::ResetMciDevices();
    // Not 0, so a position that was really the raw clock would show: 1500 ms into a play the clock
    // reads 6500.
    fakeNow = 5000;
    platform::SetClockForTest(&FakeClock);
    WNDCLASS windowClass{0, &Ignore, nullptr, "MusicOwner"};
    ASSERT_TRUE(RegisterClass(&windowClass));
    window = CreateWindow("MusicOwner", "music", 0, 0, 0, 100, 100, 0, nullptr, nullptr);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(WriteBytes(folder.Path("tune.mid"), OneNoteFile(4000)));
  }
  void TearDown() override {
    // Devices go first, while the clock their positions were measured on is still in place.
    platform::ResetMciDevices();
    platform::SetClockForTest(nullptr);
  }

  // *id is overwritten on failure too, so an id from an earlier open does not survive a failed
  // one.
  MCIERROR Open(const std::string& file, MCIDEVICEID* id, const char* type = "sequencer") {
    MCI_OPEN_PARMS open{};
    open.lpstrDeviceType = type;
    open.lpstrElementName = file.c_str();
    const MCIERROR error =
        mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | MCI_WAIT, &open);
    *id = open.wDeviceID;
    return error;
  }
  DWORD Status(MCIDEVICEID id, DWORD item) {
    MCI_STATUS_PARMS status{};
    status.dwItem = item;
    // EXPECT rather than ASSERT, since gtest's fatal checks need a function that returns void.
    EXPECT_EQ(mciSendCommand(id, MCI_STATUS, MCI_STATUS_ITEM, &status), 0u);
    return status.dwReturn;
  }
  // Flags given by the caller replace the default: Play(id, MCI_FROM) therefore asks for no
  // notification. A start point is passed together with MCI_FROM.
  MCIERROR Play(MCIDEVICEID id, DWORD flags = MCI_NOTIFY, DWORD from = 0) {
    MCI_PLAY_PARMS play{window, from, 0};
    return mciSendCommand(id, MCI_PLAY, flags, &play);
  }
  // The notifications waiting in the queue, as device ids.
  std::vector<LPARAM> TakeNotifications() {
    std::vector<LPARAM> ids;
    MSG msg;
    // The filter takes this one message and leaves others queued. Removing it means a second call
    // returns only what arrived since the first.
    while (PeekMessage(&msg, 0, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE)) {
      EXPECT_EQ(msg.hwnd, window);
      EXPECT_EQ(msg.wParam, MCI_NOTIFY_SUCCESSFUL);
      ids.push_back(msg.lParam);
    }
    return ids;
  }

  // Being a member, it is destroyed only after TearDown has closed the devices that opened files
  // in it.
  platform::ScopedWorkingFolder folder;
  HWND window = 0;
};

TEST_F(Sequencer, PlaysOnItsClockPausesAndNotifiesOnceAtTheEnd) {
  MCIDEVICEID id = 0;
  ASSERT_EQ(Open(folder.Path("tune.mid"), &id), 0u);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(Status(id, MCI_STATUS_LENGTH), 4000u);
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), MCI_MODE_STOP);

  ASSERT_EQ(Play(id), 0u);
  fakeNow += 1500;
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), 1500u);
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), MCI_MODE_PLAY);

  ASSERT_EQ(mciSendCommand(id, MCI_PAUSE, MCI_WAIT, nullptr), 0u);
  fakeNow += 60000;  // paused far past the end: nothing moves, nothing ends
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), MCI_MODE_PAUSE);
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), 1500u);
  EXPECT_TRUE(TakeNotifications().empty());

  // Playing without a start point continues where it stood.
  ASSERT_EQ(Play(id), 0u);
  // 1500 + 2499 = 3999, one millisecond short of the end; the next step of 1 reaches 4000. No
  // command is sent in between, so looking at the queue must be enough for the end to be noticed.
  fakeNow += 2499;
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), 3999u);
  EXPECT_TRUE(TakeNotifications().empty());
  fakeNow += 1;
  EXPECT_EQ(TakeNotifications(), std::vector<LPARAM>{static_cast<LPARAM>(id)});
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), MCI_MODE_STOP);
  // The position stays at the end after the stop and does not fall back to 0.
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), 4000u);
  fakeNow += 10000;
  EXPECT_TRUE(TakeNotifications().empty());

  // From 0 again; a play without notify ends silently.
  ASSERT_EQ(Play(id, MCI_FROM), 0u);
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), 0u);
  fakeNow += 5000;
  EXPECT_TRUE(TakeNotifications().empty());
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), MCI_MODE_STOP);

  ASSERT_EQ(mciSendCommand(id, MCI_CLOSE, MCI_WAIT, nullptr), 0u);
  EXPECT_EQ(platform::OpenMciDeviceCount(), 0);
  // Sent directly because the Status helper expects success.
  MCI_STATUS_PARMS status{0, 0, MCI_STATUS_MODE, 0};
  EXPECT_EQ(mciSendCommand(id, MCI_STATUS, MCI_STATUS_ITEM, &status), MCIERR_INVALID_DEVICE_ID);
}

TEST_F(Sequencer, ClosingBeforeTheEndSendsNoNotification) {
  MCIDEVICEID id = 0;
  ASSERT_EQ(Open(folder.Path("tune.mid"), &id), 0u);
  ASSERT_EQ(Play(id), 0u);
  ASSERT_EQ(mciSendCommand(id, MCI_CLOSE, MCI_WAIT, nullptr), 0u);
  // Well past the 4000 ms at which the notification would have been due.
  fakeNow += 10000;
  EXPECT_TRUE(TakeNotifications().empty());
}

TEST_F(Sequencer, BadRequestsAreErrorCodes) {
  // The tag is right but nine bytes are fewer than the 14 a header takes, so the file is found and
  // then refused as invalid.
  ASSERT_TRUE(WriteBytes(folder.Path("broken.mid"), {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0}));
  MCIDEVICEID id = 0;
  EXPECT_EQ(Open(folder.Path("missing.mid"), &id), MCIERR_FILE_NOT_FOUND);
  EXPECT_EQ(Open(folder.Path("broken.mid"), &id), MCIERR_INVALID_FILE);
  EXPECT_EQ(Open(folder.Path("tune.mid"), &id, "waveaudio"), MCIERR_INVALID_DEVICE_NAME);
  EXPECT_EQ(mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE, nullptr), MCIERR_MISSING_PARAMETER);
  // None of the failed opens above may leave a device behind.
  EXPECT_EQ(platform::OpenMciDeviceCount(), 0);

  ASSERT_EQ(Open(folder.Path("tune.mid"), &id), 0u);
  EXPECT_EQ(mciSendCommand(id, MCI_STATUS, MCI_STATUS_ITEM, nullptr), MCIERR_MISSING_PARAMETER);
  EXPECT_EQ(mciSendCommand(id, MCI_PLAY, MCI_NOTIFY, nullptr), MCIERR_MISSING_PARAMETER);
  // One millisecond past the length of the file.
  EXPECT_EQ(Play(id, MCI_FROM, 4001), MCIERR_OUTOFRANGE);
  EXPECT_EQ(mciSendCommand(id, 0x7777, 0, nullptr), MCIERR_UNRECOGNIZED_COMMAND);
  EXPECT_EQ(mciSendCommand(id + 1, MCI_PAUSE, 0, nullptr), MCIERR_INVALID_DEVICE_ID);
}

TEST_F(Sequencer, RecordsEveryCommand) {
  const std::string record = folder.Path("record");
  platform::SetEnv("CASINO_RECORD", record.c_str());
  MCIDEVICEID id = 0;
  ASSERT_EQ(Open(folder.Path("tune.mid"), &id), 0u);
  ASSERT_EQ(Play(id), 0u);
  fakeNow += 4000;
  // This must come before the close: the record's notify line stands for the natural end, and a
  // device closed earlier sends no notification.
  EXPECT_EQ(TakeNotifications().size(), 1u);
  ASSERT_EQ(mciSendCommand(id, MCI_CLOSE, MCI_WAIT, nullptr), 0u);
  platform::SetEnv("CASINO_RECORD", "");
  std::string text;
  ASSERT_TRUE(platform::ReadWholeFile(record, &text));
  const std::string device = std::to_string(id);
  // The open line carries the file name, the later ones the device id.
  EXPECT_EQ(text, "music\topen\t" + folder.Path("tune.mid") + "\nmusic\tplay\t" + device +
                      "\nmusic\tnotify\t" + device + "\nmusic\tclose\t" + device + "\n");
}

TEST(MciErrorString, FitsTheBufferAndNamesUnknownCodes) {
  char text[200];
  EXPECT_TRUE(mciGetErrorString(MCIERR_FILE_NOT_FOUND, text, sizeof text));
  EXPECT_GT(std::strlen(text), 0u);
  char small[8];
  // Filled without a terminator, so a length of 7 shows that the call cut the text and ended it in
  // the last byte.
  std::memset(small, 'x', sizeof small);
  EXPECT_TRUE(mciGetErrorString(MCIERR_INVALID_FILE, small, sizeof small));
  EXPECT_EQ(std::strlen(small), sizeof small - 1);
  EXPECT_FALSE(mciGetErrorString(12345, text, sizeof text));
  EXPECT_GT(std::strlen(text), 0u);
  EXPECT_TRUE(mciGetErrorString(0, nullptr, 0));  // no buffer: nothing written
}

}  // namespace
