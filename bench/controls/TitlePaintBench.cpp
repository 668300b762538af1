// The title display's cost per frame: painting the title display (176 x 22, 11 glyphs of the
// title font) and the scroll tick with and without a change of the visible text, also for
// a title of characters the strip lacks (drawn once from a scalable font, then cached).
//   build/bench/bench_controls [PROGRAM_FOLDER]
// PROGRAM_FOLDER holds fonts/titlefont.png (default: the folder above the binary).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <memory>

#include "skin/controls/BitmapFontLabel.h"
#include "skin/controls/ManualControlTimer.h"
#include "skin/controls/TitleFont.h"

namespace {

using vornacle::BitmapFontLabel;
using vornacle::ManualControlTimer;
namespace TitleFont = vornacle::TitleFont;

QString g_program_folder;

// Counts the paint events the label receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    long count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

struct Title {
    BitmapFontLabel label;
    ManualControlTimer* timer = nullptr;

    explicit Title(const QString& text) {
        auto manual = std::make_unique<ManualControlTimer>();
        timer = manual.get();
        label.setTimer(std::move(manual));
        label.setFramed(false);
        label.resize(176, 22);
        if (!TitleFont::apply(label, g_program_folder + QLatin1String(TitleFont::kFileName)))
            qFatal("cannot load the title font from %s", qPrintable(g_program_folder));
        label.setText(text);
        label.show();
        QCoreApplication::processEvents();
    }
};

// One frame painted through the widget's paint event into an image of the
// backing store's format.
void BM_PaintTitleFrame(benchmark::State& state) {
    Title title("Vornacle 1:2");  // 11 columns, every one a glyph
    QImage frame(176, 22, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        title.label.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PaintTitleFrame)->Unit(benchmark::kMicrosecond);

// The same frame through the window system path: repaint() paints into the
// backing store and flushes it.
void BM_RepaintTitleWidget(benchmark::State& state) {
    Title title("Vornacle 1:2");
    for (auto _ : state) title.label.repaint();
}
BENCHMARK(BM_RepaintTitleWidget)->Unit(benchmark::kMicrosecond);

// Runs scroll ticks and lets every resulting update paint; reports the paints.
void runScrollTicks(benchmark::State& state, const QString& text) {
    Title title(text);
    title.label.setScrolling(true);
    QCoreApplication::processEvents();
    PaintCounter paints(&title.label);
    for (auto _ : state) {
        title.timer->fire();
        QCoreApplication::processEvents();
    }
    state.counters["paints_per_tick"] =
        benchmark::Counter(static_cast<double>(paints.count) / state.iterations());
}

// A text of one repeated character: every tick shows the same eleven characters.
void BM_ScrollTickUnchangedText(benchmark::State& state) {
    runScrollTicks(state, QStringLiteral("***********"));
}
BENCHMARK(BM_ScrollTickUnchangedText)->Unit(benchmark::kMicrosecond);

// A track title: every tick moves the text one character.
void BM_ScrollTickScrollingText(benchmark::State& state) {
    runScrollTicks(state, QStringLiteral("Artist - Some Title 3:45 "));
}
BENCHMARK(BM_ScrollTickScrollingText)->Unit(benchmark::kMicrosecond);

// A title the strip lacks most of: every tick moves the text one character, and the
// cells for its characters come from the cache.
void BM_ScrollTickFallbackText(benchmark::State& state) {
    runScrollTicks(state, QStringLiteral(u"Привет 東京 ☂ ♫ — Café Ünïcödé "));
}
BENCHMARK(BM_ScrollTickFallbackText)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    g_program_folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                : QCoreApplication::applicationDirPath() + QLatin1String("/..");
    if (!g_program_folder.endsWith(QLatin1Char('/'))) g_program_folder += QLatin1Char('/');
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
