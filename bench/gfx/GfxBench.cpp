// Frame-sized drawing loads on a 1024 x 1024 surface.
#include "platform/gfx/Gfx.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace plat::gfx;

namespace {

void BM_AntiAliasedLines(benchmark::State& state) {
    Bitmap bitmap(1024, 1024);
    Graphics g(bitmap.Dc());
    g.SetSmoothingMode(SmoothingMode::AntiAlias);
    Pen pen(MakeArgb(255, 0, 255, 0), 2);
    for (auto _ : state) {
        for (int i = 0; i < 2000; ++i) {
            // 37 and 1024 share no factor, so the lower ends visit every column before repeating,
            // which varies the slopes: i = 28 runs from x = 28 to 1036 % 1024 = 12.
            const float a = float(i % 1024), b = float((i * 37) % 1024);
            g.DrawLine(&pen, a, 0, b, 1023);
        }
    }
    // Counts single lines, so the reported rate is lines per second.
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_AntiAliasedLines)->Unit(benchmark::kMillisecond);

void BM_TextStrings(benchmark::State& state) {
    Bitmap bitmap(1024, 1024);
    Graphics g(bitmap.Dc());
    g.SetTextRenderingHint(TextRenderingHint::AntiAlias);
    const Font font(L"Courier", 24);
    SolidBrush brush(MakeArgb(255, 255, 255, 255));
    StringFormat centre;
    centre.SetAlignment(StringAlignment::Center);
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i) {
            // Building the string is part of the measured time.
            const std::wstring text = L"FL" + std::to_wstring(100 + i);
            // Ten columns 95 apart and twenty rows 50 apart; the last, i = 199, lands at (905,
            // 970), still on the surface.
            g.DrawString(text, &font, PointF{float(50 + (i % 10) * 95), float(20 + (i / 10) * 50)}, &centre,
                         &brush);
        }
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_TextStrings)->Unit(benchmark::kMillisecond);

} // namespace
