// What a player sees is what the game drew: the same round of Craps played
// headless and in a real window under a private X server, the X server's
// own screenshot compared pixel for pixel with the frame the windowed game
// keeps (its whole client area) and with the headless game's frame (the
// table; maximised, the whole screen with the black border around it).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "games/craps/craps_layout.h"
#include "platform/backends/sdl/xvfb_server.h"
#include "tests/e2e/craps_e2e_support.h"

namespace {

namespace layout = craps_layout;

// Maximised or not, animations and sound effects, no music.
std::string CasinoCfg(bool maximised) {
  return std::string{static_cast<char>(maximised), 0, 1, 0, 1, 0, 0, 0, 0, 0};
}
// No voice call-outs and no scroller, so the table stands still once the
// chip is down.
const std::string kStillCraps("\0\0\0\0\0\0\0\0\0\0\0\0\1\0", 14);

// A $5 chip on the Passline, then the table as it stands.
std::string Script(const std::string& shot, bool windowed) {
  const layout::Point passline = layout::ButtonCentre(11);
  return "wait BEGINPLAYANSWER\nframes 25\nclick " + std::to_string(passline.x) + " " +
         std::to_string(passline.y) + "\nframes 100\nshot " + shot + "\n" +
         (windowed ? "frames 300\n" : "") + "close\nwait CLIENTEXITANSWER\n";
}

void Prepare(CrapsTree& craps, bool maximised) {
  craps.Tree().WriteFile(craps.Path("run/Casino.cfg"), CasinoCfg(maximised));
  craps.Tree().WriteFile(craps.GameFile("Craps.cfg"), kStillCraps);
}

// Where two pictures differ: how many pixels, and the first ("" when alike).
std::string Differences(const Scene& a, const Scene& b) {
  if (a.width != b.width || a.height != b.height) {
    return "sizes " + std::to_string(a.width) + "x" + std::to_string(a.height) + " and " +
           std::to_string(b.width) + "x" + std::to_string(b.height);
  }
  int count = 0, firstX = 0, firstY = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (a.At(x, y) == b.At(x, y)) continue;
      if (count++ == 0) firstX = x, firstY = y;
    }
  }
  if (count == 0) return "";
  std::ostringstream out;
  out << count << " pixels, the first at " << firstX << "," << firstY << ": "
      << a.At(firstX, firstY) << " and " << b.At(firstX, firstY);
  return out.str();
}

// A part of a screenshot.
Scene Cut(const Scene& screen, int left, int top, int width, int height) {
  Scene part;
  part.width = width;
  part.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb c = screen.At(left + x, top + y);
      part.rgb.insert(part.rgb.end(), {c.r, c.g, c.b});
    }
  }
  return part;
}

void TheWindowShowsTheHeadlessFrame(bool maximised) {
  const auto& server = platform::testing::XServer::Get();
  ASSERT_TRUE(server.Error().empty()) << server.Error();

  // The frame as the headless game keeps it.
  Scene headless;
  {
    CrapsTree craps;
    Prepare(craps, maximised);
    ASSERT_EQ(craps.Run(Script("frame.png", false), {{"CASINO_SEED", "11"}}), 0) << craps.Record();
    headless = craps.Shot("frame.png");
    ASSERT_FALSE(headless.Empty());
  }

  CrapsTree craps;
  Prepare(craps, maximised);
  const int casino =
      craps.Start(Script("own.png", true), {{"CASINO_SEED", "11"}, {"SDL_AUDIODRIVER", "dummy"}},
                  /*windowed=*/true);
  ASSERT_GT(casino, 0);
  ASSERT_TRUE(WaitUntil(30000, [&] { return std::filesystem::exists(craps.Path("own.png")); }));
  Sleep(1000);  // the frame after the shot is shown
  platform::MakeDirectories(CASINO_ARTIFACT_DIR);
  const std::string artifact = std::string(CASINO_ARTIFACT_DIR) + "/craps_screen_" +
                               (maximised ? "maximised" : "windowed") + ".png";
  const Scene screen = GrabXScreen(artifact);
  EXPECT_EQ(WaitForExit(casino, 20000), 0) << craps.Record();
  ASSERT_FALSE(screen.Empty());

  // The client area on the X screen: found by the table picture, less the
  // table's place in the client area as the windowed game keeps it.
  const Scene own = craps.Shot("own.png");
  const layout::Point at = craps.FindTable(screen);
  const layout::Point inOwn = craps.FindTable(own);
  const layout::Point inHeadless = craps.FindTable(headless);
  ASSERT_GE(at.x, 0) << "the table is not on the screen";
  ASSERT_GE(inOwn.x, 0) << "the table is not in the window's own frame";
  ASSERT_GE(inHeadless.x, 0) << "the table is not in the headless frame";
  const int left = at.x - inOwn.x, top = at.y - inOwn.y;
  ASSERT_TRUE(left >= 0 && top >= 0 && left + own.width <= screen.width &&
              top + own.height <= screen.height);
  const Scene shown = Cut(screen, left, top, own.width, own.height);
  EXPECT_EQ(Differences(shown, own), "");
  // The table as the headless frame shows it.
  EXPECT_EQ(Differences(CutScene(screen, at), CutScene(headless, inHeadless)), "");
  // A maximised window fills the screen on both backends: the border too.
  if (maximised) {
    EXPECT_EQ(Differences(shown, headless), "");
  }
}

TEST(CrapsScreenMatch, AWindowShowsTheTableAsTheHeadlessFrameHasIt) {
  TheWindowShowsTheHeadlessFrame(false);
}

TEST(CrapsScreenMatch, AMaximisedWindowShowsTheTableAndItsBorderAsTheHeadlessFrameHasThem) {
  TheWindowShowsTheHeadlessFrame(true);
}

}  // namespace
