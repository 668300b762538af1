// vornacle-skinpreview PROGRAM_FOLDER OUTPUT_FOLDER: loads every skin of the
// program folder onto a stand-in main window built from the real controls and
// saves what it looks like, with a skinned popup menu and a dialog-skinned
// window, so the design can be checked by eye.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

#include "platform/DataFilePath.h"
#include "platform/ProgramFolder.h"
#include "skin/DialogSkin.h"
#include "skin/LoadSkin.h"
#include "skin/MenuIcons.h"
#include "skin/SkinnedMenu.h"
#include "skin/controls/BitmapFontLabel.h"
#include "skin/controls/SkinnedSlider.h"
#include "skin/controls/TitleFont.h"

using namespace vornacle;

namespace {

// A spectrum-like picture so the analyser's area can be judged in place.
class SampleSpectrum : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Draws 16 fixed-height bars, each inset 1 pixel on both sides, with a gradient from its
    // bottom up and a 1 pixel white cap 3 pixels above its top. In a 26 pixel high area the first
    // bar (.55) is int(14.3) = 14 high, spans y 12..26 and has its cap at y 9.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        const int bars = 16;
        const qreal w = width() / qreal(bars);
        const qreal levels[bars] = {.55, .8,  .95, .7,  .62, .75, .5,  .42,
                                    .5,  .38, .3,  .34, .22, .18, .12, .08};
        for (int i = 0; i < bars; ++i) {
            const int h = int(height() * levels[i]);
            QLinearGradient g(0, height(), 0, 0);
            g.setColorAt(0, QColor(0x10, 0x90, 0xd0));
            g.setColorAt(1, QColor(0x80, 0xf0, 0xff));
            p.fillRect(QRectF(i * w + 1, height() - h, w - 2, h), g);
            p.fillRect(QRectF(i * w + 1, height() - h - 3, w - 2, 1), Qt::white);
        }
    }
};

class PreviewWindow : public QWidget, public SkinTarget {
public:
    // Builds the controls with the same sizes the skin only places (the display is 57 x 13, the
    // sliders as in sizes below), so the loaded skin positions them as it would in the player.
    PreviewWindow() {
        resize(234, 89);
        title_ = new BitmapFontLabel(this);
        // The title font picture is looked up in the program folder ignoring case, so it must be
        // set with setProgramFolder before a window is created.
        TitleFont::apply(*title_, resolvePathIgnoringCase(programFolder(), TitleFont::kFileName));
        title_->setGlyphWidth(16);
        title_->setFramed(false);
        for (auto*& b : buttons_) b = new QLabel(this);
        display_ = new QWidget(this);
        display_->setAutoFillBackground(true);
        display_->setPalette(QPalette(Qt::black));
        display_->resize(57, 13);
        elapsed_ = new QLabel(QStringLiteral("1:23"), display_);
        elapsed_->setStyleSheet(QStringLiteral("color: yellow; font: 8pt 'DejaVu Sans';"));
        elapsed_->move(5, 0);
        status_ = new QLabel(display_);
        status_->setGeometry(36, 3, 6, 6);
        channels_ = new QLabel(QStringLiteral("2 ch"), this);
        channels_->setStyleSheet(
            QStringLiteral("color: lime; background: black; font: 7pt 'DejaVu Serif';"));
        spectrum_ = new SampleSpectrum(this);
        // Index 0 is the position slider, 1 balance and 2 volume, matching skinControl and
        // slider(); balance runs -100..100 and is set to its centre, volume runs 0..200.
        const int ranges[3][2] = {{0, 100}, {-100, 100}, {0, 200}};
        const QSize sizes[3] = {{176, 12}, {33, 12}, {78, 12}};
        for (int i = 0; i < 3; ++i) {
            sliders_[i] = new SkinnedSlider(this);
            sliders_[i]->resize(sizes[i]);
            sliders_[i]->setEdgeSize(0);
            sliders_[i]->setOptions({});
            sliders_[i]->setColor(Qt::black);
            sliders_[i]->setMaximum(ranges[i][1]);
            sliders_[i]->setMinimum(ranges[i][0]);
            sliders_[i]->setSingleStep(1);
        }
        sliders_[0]->setValue(38);
        sliders_[1]->setValue(0);
        sliders_[2]->setValue(150);
    }

    QWidget& skinWindow() override { return *this; }
    SkinState& skinState() override { return state_; }
    // buttons_ holds playlist, previous, play, stop, pause and next in that order; an enumerator
    // outside the switch gets nullptr.
    QWidget* skinControl(SkinControl c) override {
        switch (c) {
            case SkinControl::PlaylistButton:
                return buttons_[0];
            case SkinControl::PreviousButton:
                return buttons_[1];
            case SkinControl::PlayButton:
                return buttons_[2];
            case SkinControl::StopButton:
                return buttons_[3];
            case SkinControl::PauseButton:
                return buttons_[4];
            case SkinControl::NextButton:
                return buttons_[5];
            case SkinControl::StatusDisplay:
                return display_;
            case SkinControl::Title:
                return title_;
            case SkinControl::PositionSlider:
                return sliders_[0];
            case SkinControl::BalanceSlider:
                return sliders_[1];
            case SkinControl::VolumeSlider:
                return sliders_[2];
            case SkinControl::ChannelIndicator:
                return channels_;
            case SkinControl::Spectrum:
                return spectrum_;
        }
        return nullptr;
    }
    void setTitleText(const QString& text) override { title_->setText(text); }
    QString titleText() const override { return title_->text(); }
    void setTitleScrolling(bool on) override { title_->setScrolling(on); }
    void setTitleColor(const QColor& color) override { title_->setColor(color); }
    // The label is indexed by the enumerator's value, so buttons_ has to be in SkinButton's order;
    // resizing it to the picture shows the whole picture.
    void setButtonPicture(SkinButton b, const QPixmap& picture) override {
        QLabel* label = buttons_[int(b)];
        label->setPixmap(picture);
        label->resize(picture.size());
    }
    // The preview has no playlist, so the sizer picture is dropped.
    void setPlaylistSizer(const QPixmap&) override {}
    void setSliderTrack(SkinSlider s, const QImage& track) override {
        slider(s)->setHorizontalTrack(track);
    }
    void setSliderThumb(SkinSlider s, const QImage& thumb) override {
        slider(s)->setHorizontalThumb(thumb);
    }
    // Only the play state is shown in the display; other state pictures are ignored.
    void setStatePicture(SkinStatePicture which, const QPixmap& picture) override {
        if (which == SkinStatePicture::Play) status_->setPixmap(picture);
    }
    // Swaps in the pressed picture kept in state_, so it is only meaningful after loadSkin has
    // filled state_.
    void pressButton(int i) { buttons_[i]->setPixmap(state_.pressedButtons[i]); }

protected:
    // Only the skin's background is painted here; the child controls draw over it.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawPixmap(0, 0, state_.background);
    }

private:
    // Any other value falls back to the position slider.
    SkinnedSlider* slider(SkinSlider s) {
        switch (s) {
            case SkinSlider::Position:
                return sliders_[0];
            case SkinSlider::Balance:
                return sliders_[1];
            case SkinSlider::Volume:
                return sliders_[2];
        }
        return sliders_[0];
    }

    SkinState state_;
    BitmapFontLabel* title_;
    QLabel* buttons_[6];
    QWidget* display_;
    QLabel* elapsed_;
    QLabel* status_;
    QLabel* channels_;
    SampleSpectrum* spectrum_;
    SkinnedSlider* sliders_[3];
};

// The window as the desktop shows it: only its region, on a plain backdrop.
QImage shaped(QWidget& window, const QRegion& region, int scale) {
    // The grab gets a 12 pixel backdrop margin on each side and is clipped to the region moved by
    // the same 12, so pixels outside the region show the backdrop. A 308 x 124 window becomes 332
    // x 148, and 664 x 296 at scale 2; FastTransformation keeps the pixels sharp.
    const QPixmap shot = window.grab();
    QImage out(shot.size() + QSize(24, 24), QImage::Format_ARGB32);
    out.fill(QColor(0x6b, 0x7a, 0x8c));
    QPainter p(&out);
    p.setClipRegion(region.translated(12, 12));
    p.drawPixmap(12, 12, shot);
    p.end();
    return scale == 1
               ? out
               : out.scaled(out.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Failure is only reported on stderr, so the remaining pictures are still written; each written
// path is printed on stdout.
void save(const QImage& image, const QString& path) {
    if (!image.save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

void previewMenu(const QString& out) {
    const QVector<QPixmap> icons = loadMenuIcons();
    // An index past the loaded icons yields an empty pixmap instead of reading out of range.
    auto icon = [&icons](int i) { return i < icons.size() ? icons[i] : QPixmap(); };
    SkinnedMenu menu;
    menu.setBannerText(QStringLiteral("Vornacle Player"));
    const struct {
        const char* text;
        int icon;
        bool sub;
    } items[] = {{"Vornacle", 0, true}, {"Controls", 2, true},   {"Preferences", 4, true},
                 {"Visuals", 7, true},  {"File info", 3, false}, {"Show player", 9, false},
                 {"Exit", 8, false}};
    QAction* second = nullptr;
    for (const auto& item : items) {
        QAction* a = menu.addSkinnedItem(icon(item.icon), QString::fromLatin1(item.text));
        // An empty submenu is attached so the item is drawn as one that opens a submenu.
        if (item.sub) a->setMenu(new QMenu(&menu));
        if (QLatin1String(item.text) == QLatin1String("Show player")) {
            a->setCheckable(true);
            a->setChecked(true);
        }
        if (!second && QLatin1String(item.text) == QLatin1String("Controls")) second = a;
    }
    // Polishing first lets sizeHint account for the menu's styling; the Controls item is made
    // active so the picture shows a highlighted entry.
    menu.ensurePolished();
    menu.resize(menu.sizeHint());
    menu.setActiveAction(second);
    save(menu.grab().toImage().scaled(menu.size() * 2, Qt::IgnoreAspectRatio,
                                      Qt::FastTransformation),
         out + "/menu.png");
    // One 20 pixel cell per icon, each drawn 2 pixels in from its cell's corner, then scaled 3
    // times.
    QImage strip(loadMenuIcons().size() * 20, 20, QImage::Format_ARGB32);
    strip.fill(Qt::white);
    QPainter p(&strip);
    for (int i = 0; i < icons.size(); ++i) p.drawPixmap(i * 20 + 2, 2, icons[i]);
    p.end();
    save(strip.scaled(strip.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation),
         out + "/menuicons.png");
}

void previewDialog(const QString& out) {
    QWidget window;
    auto* background = new QLabel(&window);
    auto* close = new QLabel(&window);
    applyDialogSkin(window, *background, *close);
    // Placed after applyDialogSkin, using the width the window has then: 8 pixels from the right
    // edge, 5 from the top.
    close->move(window.width() - close->width() - 8, 5);
    auto* caption = new QLabel(QStringLiteral("Vornacle Eq"), &window);
    caption->setStyleSheet(QStringLiteral("color: #dce4ee; font: bold 8pt 'DejaVu Sans';"));
    caption->move(12, 6);
    auto* text = new QLabel(QStringLiteral("Profile:  Rock\nPreamp: 0 dB"), &window);
    text->move(24, 44);
    auto* link = new QLabel(QStringLiteral("Save"), &window);
    link->setStyleSheet(QStringLiteral("color: red; font: bold 8pt 'DejaVu Sans';"));
    link->move(24, 290);
    // Cut to the window's own mask and kept at scale 1.
    save(shaped(window, window.mask(), 1), out + "/dialog.png");
}

}  // namespace

int main(int argc, char** argv) {
    // Set before QApplication is created so the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: vornacle-skinpreview PROGRAM_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    setProgramFolder(QString::fromLocal8Bit(argv[1]));
    const QString out = QString::fromLocal8Bit(argv[2]);
    // Creates the output folder and any missing parents.
    QDir().mkpath(out);
    for (const QString& name : listSkins()) {
        // A fresh window per skin, so no picture of the previous skin carries over.
        PreviewWindow window;
        // The title text is set before loadSkin.
        window.setTitleText(QStringLiteral("Vornacle - Evening Tide 3:42 "));
        // A skin that fails to load is reported and skipped; the others are still previewed.
        if (loadSkin(window, name) != SkinLoadResult::Loaded) {
            std::fprintf(stderr, "skin %s did not load\n", qPrintable(name));
            continue;
        }
        save(shaped(window, window.skinState().region, 2), out + '/' + name + ".png");
        // Index 2 is the play button, so the second picture shows it pressed.
        window.pressButton(2);
        save(shaped(window, window.skinState().region, 2), out + '/' + name + "-pressed.png");
    }
    previewMenu(out);
    previewDialog(out);
    return 0;
}
