// libFuzzer target: a "Skins.ini" of any bytes read into a window's controls,
// under the section the input's first line names ("[name]" or "name"). Every place and size must
// land inside the range a skin may use.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "skin/SkinParameters.h"
#include "skin/SkinTarget.h"

namespace {

using vornacle::SkinControl;

// The controls the reader places, as plain widgets.
class Target : public QWidget, public vornacle::SkinTarget {
public:
    // Creates one child widget for every control slot, so skinControl never returns null and each
    // geometry the reader sets can be checked afterwards.
    Target() {
        for (QWidget*& control : controls_) control = new QWidget(this);
    }
    QWidget& skinWindow() override { return *this; }
    vornacle::SkinState& skinState() override { return state_; }
    // Indexes the array by the control's integer value, which must be below kSkinControlCount.
    QWidget* skinControl(SkinControl control) override { return controls_[int(control)]; }
    // Title, picture and slider calls are accepted and dropped; only control geometry is checked.
    void setTitleText(const QString&) override {}
    QString titleText() const override { return {}; }
    void setTitleScrolling(bool) override {}
    void setTitleColor(const QColor&) override {}
    void setButtonPicture(vornacle::SkinButton, const QPixmap&) override {}
    void setPlaylistSizer(const QPixmap&) override {}
    void setSliderTrack(vornacle::SkinSlider, const QImage&) override {}
    void setSliderThumb(vornacle::SkinSlider, const QImage&) override {}
    void setStatePicture(vornacle::SkinStatePicture, const QPixmap&) override {}

    // Public so that the fuzz entry point can walk every control after reading.
    std::array<QWidget*, vornacle::kSkinControlCount> controls_{};

private:
    vornacle::SkinState state_;
};

struct Setup {
    Setup() {
        // The offscreen platform lets QApplication start without a display, and it must be set
        // before the application is created.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Static because QApplication keeps using argc and argv for as long as it lives.
        static int argc = 1;
        static char name[] = "skin_parameters_fuzzer";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        ini = folder.filePath(QStringLiteral("Skins.ini"));
    }
    std::unique_ptr<QApplication> app;
    QTemporaryDir folder;
    QString ini;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built once per process, since only one QApplication may exist; each run reuses its temporary
    // folder and file path.
    static Setup setup;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QFile file(setup.ini);
    // The same file is overwritten on every run; if it cannot be opened, the input is skipped.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    file.write(bytes);
    file.close();
    // The first line, trimmed and stripped of brackets, names the section; with no newline,
    // indexOf gives -1 and left() returns all the bytes.
    QString section = QString::fromUtf8(bytes.left(bytes.indexOf('\n'))).trimmed();
    section.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    Target target;
    // An empty first line falls back to the "evolution" section.
    vornacle::readSkinParameters(target, setup.ini, section.isEmpty() ? "evolution" : section);
    constexpr int kMax = vornacle::kMaxSkinCoordinate;
    for (QWidget* control : target.controls_) {
        const QRect at = control->geometry();
        // Any place or size beyond kMaxSkinCoordinate traps, which the fuzzer reports as a crash.
        if (std::abs(at.x()) > kMax || std::abs(at.y()) > kMax || at.width() > kMax ||
            at.height() > kMax)
            __builtin_trap();
    }
    return 0;
}
