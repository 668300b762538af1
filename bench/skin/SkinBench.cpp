// Run from the build folder (the program folder):
//   QT_QPA_PLATFORM=offscreen bench/skin_bench
// LoadSkin of "evolution": Skins.ini, every picture, the window region; and the
// region's rectangles against twice the mask rows that change class.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <cstdio>

#include "platform/DataFilePath.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedDialogs.h"
#include "skin/LoadSkin.h"
#include "skin/MaskClass.h"
#include "skin/WindowShape.h"
#include "tests/skin/SkinTestWindow.h"

using namespace vornacle;

namespace {

// The folder that holds Skins.ini. main sets it once before any benchmark runs, and both
// benchmarks and reportRegionFigures build their paths from it.
QString g_programFolder;

void BM_LoadSkinEvolution(benchmark::State& state) {
    SkinTestWindow window;
    for (auto _ : state) {
        // Each iteration loads the whole skin into the same window, so every load replaces the
        // previous skin's state. A failed load ends the run with an error instead of timing a
        // partial load.
        if (loadSkin(window, QString::fromLatin1(kDefaultSkinName), g_programFolder) !=
            SkinLoadResult::Loaded) {
            state.SkipWithError("evolution did not load");
            break;
        }
    }
    // The rectangle count of the region left by the last load, reported beside the timing.
    state.counters["rects"] = window.skinState().region.rectCount();
}
BENCHMARK(BM_LoadSkinEvolution)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RegionFromEvolutionMask(benchmark::State& state) {
    // The mask is read once, outside the loop, so only the region building is timed.
    const QImage mask =
        loadSkinImage(resolvePathIgnoringCase(g_programFolder, "Skins/evolution/evolution.bmp"));
    for (auto _ : state) benchmark::DoNotOptimize(regionFromSkinMask(mask));
}
BENCHMARK(BM_RegionFromEvolutionMask)->Unit(benchmark::kMicrosecond);

void reportRegionFigures(const QString& skin) {
    const QImage mask = loadSkinImage(
        resolvePathIgnoringCase(g_programFolder, "Skins/" + skin + '/' + skin + ".bmp"));
    int changing = 0;
    // Counts the rows in which some pixel differs in class from its left neighbour; the break
    // stops at the first change, so each row counts once. Example: a 3-row mask where only row 1
    // changes class gives changing = 1 and a limit of 2.
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 1; x < mask.width(); ++x) {
            if (classifyMaskPixel(mask.pixel(x, y)) != classifyMaskPixel(mask.pixel(x - 1, y))) {
                ++changing;
                break;
            }
        }
    }
    const int rects = regionFromSkinMask(mask).rectCount();
    // The limit is printed only for comparison and is not checked.
    std::printf("%s: mask %dx%d, %d rows change class, region %d rectangles (limit %d)\n",
                qPrintable(skin), mask.width(), mask.height(), changing, rects, 2 * changing);
}

}  // namespace

int main(int argc, char** argv) {
    // A platform chosen by the caller is kept; only an unset or empty value becomes "offscreen",
    // so the bench runs without a display.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ScriptedDialogs dialogs;  // a failed load must not block on a message box
    ScopedDialogs scoped(dialogs);
    // The executable is first assumed to sit one folder below the program folder, so "/../" is
    // tried first; when Skins.ini is not there, programFolder() is used instead.
    g_programFolder = QCoreApplication::applicationDirPath() + "/../";
    if (!QDir(g_programFolder).exists(QStringLiteral("Skins.ini")))
        g_programFolder = programFolder();
    // These figures are printed before benchmark::Initialize, so they appear above the benchmark
    // table.
    for (const QString& skin : listSkins(g_programFolder)) reportRegionFigures(skin);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
