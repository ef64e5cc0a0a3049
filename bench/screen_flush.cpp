// The screen buffer's flush to a window of the headless backend: the whole
// scene (a full repaint), and a typical frame of 12 sprites of 60x40 (this
// frame's rectangles plus the previous frame's).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/platform.h"
#include "platform/platform_test_support.h"
#include "shell/graphics/palette.h"
#include "shell/graphics/screen_buffer.h"

namespace {

// Builds one scene on first use (a window with its device context, a 640x480 background, a 60x40
// sprite and a palette) and shares it between both benchmarks. One flushes the untouched buffer
// with the last argument 1; the other draws twelve sprites into it and flushes with 0. Because the
// window is created only inside a benchmark, main can still choose the headless backend before the
// run starts.
LRESULT SceneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

struct Scene {
  HWND window = 0;
  HDC dc = nullptr;
  CDib sheet;
  CDib chip;
  CGdiHandle palette;
  CScreenBuffer buffer;
  bool ready = false;
};

Scene& TheScene() {
  // Kept for the whole process. The ready flag is set last, from the device context, so a build
  // without one is tried again by the next caller.
  static Scene scene;
  if (scene.ready) return scene;
  platform::UseFreshRuntimeDir();
  WNDCLASS windowClass = {0, SceneProc, nullptr, "FlushBench"};
  RegisterClass(&windowClass);
  scene.window = CreateWindow("FlushBench", "flush", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, 0,
                              nullptr, nullptr);
  scene.dc = GetDC(scene.window);
  scene.sheet.Create(640, 480);
  for (int y = 0; y < 480; ++y) {
    // The cast keeps the low eight bits, so the pattern stays within 256 palette indices: x 300
    // and y 5 give 297, stored as 41.
    for (int x = 0; x < 640; ++x) *scene.sheet.PixelAddress(x, y) = static_cast<uint8_t>(x ^ y);
  }
  scene.chip.Create(60, 40);
  scene.chip.Fill(0, 0, 60, 40, 9);
  // Covers the inner 40x20 only, leaving a border of index 9 ten pixels wide.
  scene.chip.Fill(10, 10, 40, 20, 200);
  scene.palette.CreatePaletteFromDib(scene.sheet);
  // RealizePalette works on the palette currently selected into the device context, so the
  // selection comes first.
  SelectPalette(scene.dc, scene.palette.handle, FALSE);
  RealizePalette(scene.dc);
  scene.buffer.Init(scene.dc, &scene.sheet, 640, 480);
  scene.ready = scene.dc != nullptr;
  return scene;
}

void BM_FlushWholeScene(benchmark::State& state) {
  Scene& scene = TheScene();
  if (!scene.ready) {
    state.SkipWithError("no window surface");
    return;
  }
  for (auto _ : state) {
    scene.buffer.Flush(scene.dc, 0, 0, 1);
  }
}
BENCHMARK(BM_FlushWholeScene)->Unit(benchmark::kMicrosecond);

void BM_FlushTypicalFrame(benchmark::State& state) {
  Scene& scene = TheScene();
  if (!scene.ready) {
    state.SkipWithError("no window surface");
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    // The sprites move a little each frame, as chips and dice do.
    const int shift = frame++ % 8;
    for (int i = 0; i < 12; ++i) {
      // Four columns by three rows: sprite 6 lands at x 320 plus the shift, y 180. The last column
      // ends at 537 at most and the last row at 360, so no sprite leaves the 640x480 scene.
      scene.buffer.DrawSprite(20 + (i % 4) * 150 + shift, 40 + (i / 4) * 140, &scene.chip, 0, 0, 60,
                              40, 9 | (1 << 24));
    }
    scene.buffer.Flush(scene.dc, 0, 0, 0);
  }
}
BENCHMARK(BM_FlushTypicalFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("CASINO_BACKEND", "headless", 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
