// Figures for the playlist: loading 100,000 entries into the model and a
// shown list view, and saving 10,000 entries that each get measured through
// the audio library.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QTreeView>
#include <memory>

#include "audio/bass/bass.h"
#include "bench/playlist/BenchFiles.h"
#include "playlist/LoadPlaylistFile.h"
#include "playlist/PlaylistModel.h"
#include "playlist/SavePlaylistFile.h"

namespace vornacle {
namespace {

// A report view as the playlist window shows it: "Title" 410 wide,
// "Filename" hidden, uniform rows.
std::unique_ptr<QTreeView> makeReportView(PlaylistModel& model) {
    auto view = std::make_unique<QTreeView>();
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setModel(&model);
    view->header()->resizeSection(PlaylistModel::kTitleColumn, 410);
    view->setColumnHidden(PlaylistModel::kFilenameColumn, true);
    view->resize(450, 300);
    view->show();
    return view;
}

std::unique_ptr<QListView> makeListView(PlaylistModel& model) {
    auto view = std::make_unique<QListView>();
    view->setUniformItemSizes(true);
    view->setModel(&model);
    view->resize(450, 300);
    view->show();
    return view;
}

// Range(0): 0 existing files, 1 missing files. Range(1): 0 tree, 1 list view.
void BM_LoadPlaylist100k(benchmark::State& state) {
    const QString path = QString::fromStdString(
        state.range(0) == 0 ? bench::playlistOfExistingFiles() : bench::playlistOfMissingFiles());
    for (auto _ : state) {
        state.PauseTiming();
        PlaylistModel model;
        std::unique_ptr<QAbstractItemView> view;
        if (state.range(1) == 0) {
            view = makeReportView(model);
        } else {
            view = makeListView(model);
        }
        QApplication::processEvents();
        state.ResumeTiming();

        const int appended = loadPlaylistFile(path, model);
        view->scrollToBottom();         // lays out every row
        QApplication::processEvents();  // paints the view with its rows
        if (appended != 100000) state.SkipWithError("not all entries loaded");

        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
    state.SetLabel(std::string(state.range(0) == 0 ? "existing files" : "missing files") +
                   (state.range(1) == 0 ? ", tree view" : ", list view"));
}
BENCHMARK(BM_LoadPlaylist100k)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// Range(0): 1 evicts the MP3 files from the page cache before each save.
// Range(1): 1 repaints a shown label with the please-wait text per entry, as
// the information dialog does.
void BM_SavePlaylist10k(benchmark::State& state) {
    const bench::Mp3Set mp3s = bench::fiveMinuteMp3s(10000, 250);
    std::vector<PlaylistEntry> entries;
    for (std::size_t i = 0; i < mp3s.paths.size(); ++i) {
        entries.push_back({QString("Vornacle Bench - Five Minutes %1").arg(i),
                           QString::fromStdString(mp3s.paths[i]), -1, -1});
    }
    const QString target = QString::fromStdString(bench::dataFolder() + "/saved.m3u");
    QLabel label("Please wait");
    label.resize(339, 54);
    label.show();
    SaveProgress progress;
    if (state.range(1) == 1) {
        progress = [&label](const QString& text) {
            label.setText(text);
            label.repaint();
        };
    }
    for (auto _ : state) {
        if (state.range(0) == 1) {
            state.PauseTiming();
            bench::evictFromPageCache(mp3s.distinct_files);
            state.ResumeTiming();
        }
        if (!savePlaylistFile(target, entries, progress)) state.SkipWithError("save failed");
    }
    QFile saved(target);
    saved.open(QIODevice::ReadOnly);
    const QByteArray text = saved.readAll();
    if (!text.contains("#EXTINF:300,")) state.SkipWithError("lengths were not measured as 300 s");
    state.SetLabel(std::string(state.range(0) == 1 ? "cold page cache" : "warm page cache") +
                   (state.range(1) == 1 ? ", label repainted per entry" : ""));
}
BENCHMARK(BM_SavePlaylist10k)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
}  // namespace vornacle

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (!BASS_Init(0, 44100, 0, nullptr, nullptr)) {
        std::fprintf(stderr, "the audio library did not initialise (error %d)\n",
                     BASS_ErrorGetCode());
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BASS_Free();
    return 0;
}
