/*
 * A frameless main window that builds, at fixed places, its own title display, status strip, three
 * sliders, six picture buttons, channel label and hidden analyser box, plus a skinned popup menu
 * with short-cuts. Commands from buttons, sliders and the menu go out through peers_, whose
 * engine, radio and callback members are checked first, so most commands do nothing while these
 * are unset. One timer set routes every tick through timerProc. The spectrum tick is gated by a
 * test, and the position tick is spaced by a plan that state changes, seeks and slider moves
 * re-plan. The skin methods store pictures and re-apply them. Volume, stay-on-top and window place
 * are written to the settings as they change and are read back at construction.
 */
#include "TForm1.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QUrl>

#include "PictureButton.h"
#include "TrayIcon.h"
#include "audio/PlaybackEngine.h"
#include "audio/bass/bass.h"
#include "platform/DataFilePath.h"
#include "platform/ErrorBox.h"
#include "platform/Settings.h"
#include "skin/MenuIcons.h"
#include "skin/SkinnedMenu.h"
#include "skin/WindowDrag.h"
#include "skin/controls/BitmapFontLabel.h"
#include "skin/controls/SkinnedSlider.h"
#include "skin/controls/TitleFont.h"

using vornacle::BitmapFontLabel;
using vornacle::SkinButton;
using vornacle::SkinControl;
using vornacle::SkinnedSlider;
using vornacle::SkinSlider;
using vornacle::SkinStatePicture;
namespace settings = vornacle::settings;
namespace TitleFont = vornacle::TitleFont;

namespace {
// Every control below is placed inside this box, and the skin background is painted from its
// top-left corner.
constexpr int kDesignedWidth = 234;
constexpr int kDesignedHeight = 89;
// The engine starts the spectrum tick at this interval; the preferences' speed
// bar restarts it with its own value.
constexpr int kSpectrumTickMs = 33;
// About an hour: until the hidden main window is shown again.
constexpr int kPositionTicksWhileHidden = 40000;

// Each control gets a Qt object name, so it can be found by that name with findChild.
QLabel* makeLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Opens a page from the data folder's docs directory with the desktop's handler for local files.
void openLocalPage(const QString& page) {
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(vornacle::dataFilePath(QStringLiteral("docs/") + page)));
}
}  // namespace

// The timer set calls back into timerProc on each tick, so all timer work is dispatched in one
// place.
TForm1::TForm1(const QString& commandLineFile, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      timers_([this](int id) { timerProc(id); }),
      commandLineFile_(commandLineFile) {
    setObjectName(QStringLiteral("Form1"));
    resize(kDesignedWidth, kDesignedHeight);
    setCursor(Qt::SizeAllCursor);
    // Controls come before the menu and the handlers. connectHandlers connects signals of the
    // buttons and sliders made here, and readSettings sets the Stay-on-top mark made in
    // createMenu.
    createControls();
    createMenu();
    connectHandlers();
    tray_ = std::make_unique<TrayIcon>(*this);
    // The spectrum tick draws only while the analyser is switched on and the
    // skin shows it; otherwise its identifier runs without waking the program.
    timers_.setTickTest(TimerId::Spectrum, [this] {
        return settings::readBool(QStringLiteral("VUEnabled"), false) && skin_.spectrumVisual();
    });
    // The position tick wakes the program only for the ticks that can move the
    // slider (about once a second while a track plays); a state change, a seek
    // or a slider moved by the user (a track click, a key) plans its next
    // wake-up again. A hidden window shows no position: its ticks wait until it
    // is shown, which runs one at once.
    timers_.setTickPlan(TimerId::Position, [this] {
        if (!isVisible()) return kPositionTicksWhileHidden;
        // Without an engine the plan is 1, so the tick wakes every time until one is set. With an
        // engine, the plan is the engine's answer for the slider's current value.
        return peers_.engine ? peers_.engine->positionTicksUntilChange(SliderPos_->value()) : 1;
    });
    // The caption starts as the title display's designed text.
    setWindowTitle(STitle_->text());
    // Settings are read last, so the stored on-top flag, window place and skin name override the
    // defaults set above.
    readSettings();
}

TForm1::~TForm1() = default;

// ---- construction -----------------------------------------------------------

void TForm1::createControls() {
    STitle_ = new BitmapFontLabel(this);
    STitle_->setObjectName(QStringLiteral("STitle"));
    // The display is 176 pixels wide with 16-pixel glyphs, so 176 / 16 = 11 glyphs show at once,
    // and longer text scrolls.
    STitle_->setGeometry(32, 0, 176, 22);
    TitleFont::apply(*STitle_, vornacle::dataFilePath(QString::fromLatin1(TitleFont::kFileName)));
    STitle_->setGlyphWidth(16);
    STitle_->setFramed(false);
    STitle_->setScrollInterval(300);
    STitle_->setText(QStringLiteral("Vornacle"));
    STitle_->setScrolling(true);

    createStatusDisplay();
    createSliders();

    // Hidden at start; drawAnalyserIdle only asks it to repaint.
    PaintBox1_ = new QWidget(this);
    PaintBox1_->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1_->setGeometry(48, 8, 169, 57);
    PaintBox1_->hide();

    createButtons();

    // Green on black in a 9-pixel serif font. It stays hidden until setChannelText gets non-empty
    // text.
    chindicator_ = makeLabel(this, "chindicator");
    chindicator_->move(88, 72);
    chindicator_->setStyleSheet(QStringLiteral("color: #00ff00; background: black;"));
    QFont small(QStringLiteral("Serif"));
    small.setPixelSize(9);
    chindicator_->setFont(small);
    chindicator_->hide();  // shown while a file stream plays
}

void TForm1::createStatusDisplay() {
    VrDisplay1_ = new QWidget(this);
    VrDisplay1_->setObjectName(QStringLiteral("VrDisplay1"));
    VrDisplay1_->setGeometry(32, 24, 57, 13);
    // Auto-filled with a black window colour, so the strip is black behind the elapsed time and
    // the state dot even without a skin.
    VrDisplay1_->setAutoFillBackground(true);
    QPalette black = VrDisplay1_->palette();
    black.setColor(QPalette::Window, Qt::black);
    VrDisplay1_->setPalette(black);

    Label1_ = makeLabel(VrDisplay1_, "Label1");
    Label1_->setGeometry(5, 0, 40, 13);
    Label1_->setStyleSheet(QStringLiteral("color: yellow;"));
    QFont font = Label1_->font();
    font.setPixelSize(11);
    Label1_->setFont(font);
    Label1_->setText(QStringLiteral("0:00"));
    Label1_->setToolTip(QStringLiteral("Elapsed time"));

    Status_ = makeLabel(VrDisplay1_, "Status");
    Status_->setGeometry(36, 3, 6, 6);
    Status_->setToolTip(QStringLiteral("Status"));

    // Picture i is loaded from kFiles[i]. The file order must therefore follow the
    // SkinStatePicture order that setStatePicture uses as an index, and kFiles needs at least
    // kSkinStatePictureCount names. A missing file leaves a null pixmap.
    for (int i = 0; i < vornacle::kSkinStatePictureCount; ++i) {
        static const char* const kFiles[] = {"playdisplay.png", "pausedisplay.png",
                                             "stopdisplay.png"};
        statePictures_[i] = QPixmap(vornacle::dataFilePath(QString::fromLatin1(kFiles[i])));
    }
}

void TForm1::createSliders() {
    // One row per slider: where its pointer goes, its name, place, range and tool tip, so all
    // three are built by the same loop.
    struct Designed {
        SkinnedSlider** slot;
        const char* name;
        QRect place;
        int min, max;
        const char* hint;
    };
    // Balance spans -100 to 100 with 0 in the middle, and volume spans 0 to 200. Position runs 0
    // to 100 only until setPositionMax gives the track length in seconds.
    const Designed designed[] = {
        {&SliderBal_, "SliderBal", {92, 27, 33, 12}, -100, 100, "Balance"},
        {&SliderVol_, "SliderVol", {133, 27, 78, 12}, 0, 200, "Volume"},
        {&SliderPos_, "SliderPos", {32, 48, 176, 12}, 0, 100, "Position"},
    };
    for (const Designed& d : designed) {
        auto* s = new SkinnedSlider(this);
        s->setObjectName(QString::fromLatin1(d.name));
        s->setThumbStateCount(2);
        s->setMaximum(d.max);
        s->setMinimum(d.min);
        s->setSingleStep(1);
        // Every slider starts at 0: balance centred, volume silent until the stored volume is
        // restored, position at the start.
        s->setValue(0);
        s->setGeometry(d.place);
        s->setToolTip(QString::fromLatin1(d.hint));
        // No focus, so keys stay with the window and its short-cuts instead of moving a slider.
        s->setFocusPolicy(Qt::NoFocus);
        *d.slot = s;
    }
    SliderPos_->setCursor(Qt::PointingHandCursor);
}

void TForm1::createButtons() {
    struct Designed {
        SkinButton which;
        const char* name;
        QPoint place;
        const char* hint;
    };
    const Designed designed[] = {
        {SkinButton::Playlist, "plbutton", {0, 72}, "Playlist"},
        {SkinButton::Previous, "PrevBtn", {40, 72}, "Previous"},
        {SkinButton::Play, "PlayBtn", {80, 72}, "Play"},
        {SkinButton::Stop, "StopBtn", {120, 72}, "Stop"},
        {SkinButton::Next, "NextBtn", {160, 72}, "Next"},
        {SkinButton::Pause, "psBtn", {200, 72}, "Pause"},
    };
    // Each button is 33 by 17 pixels, one every 40 pixels along y = 72, from the playlist button
    // at x = 0 to pause at x = 200.
    for (const Designed& d : designed) {
        auto* b = new PictureButton(this);
        b->setObjectName(QString::fromLatin1(d.name));
        b->setGeometry(QRect(d.place, QSize(33, 17)));
        b->setToolTip(QString::fromLatin1(d.hint));
        // Buttons are stored by their SkinButton value, not by row order, so button() and the
        // skin's pictures find them whatever the order here.
        buttons_[static_cast<int>(d.which)] = b;
    }
}

void TForm1::createMenu() {
    const QVector<QPixmap> icons = vornacle::loadMenuIcons();
    const auto icon = [&icons](int index) {
        // Icons are taken by index; an index past the loaded set gives a null pixmap, so a short
        // icon set only loses pictures.
        return index < icons.size() ? icons[index] : QPixmap();
    };
    auto* menu = new vornacle::SkinnedMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    menu->setBannerText(QStringLiteral("Vornacle Player"));
    PopupMenu1_ = menu;

    // Makes a submenu owned by the popup menu and hangs it on a skinned item that carries the
    // icon.
    const auto addSub = [&](int iconIndex, const QString& caption, const char* name) {
        auto* sub = new QMenu(caption, menu);
        sub->setObjectName(QString::fromLatin1(name));
        QAction* item = menu->addSkinnedItem(icon(iconIndex), caption);
        item->setMenu(sub);
        return sub;
    };
    // Adds an action, gives it short-cut keys when there are any, and runs the handler on each
    // trigger.
    const auto command = [this](QMenu* in, const QString& caption, const QKeySequence& keys,
                                const std::function<void()>& handler) {
        QAction* a = in->addAction(caption);
        if (!keys.isEmpty()) {
            a->setShortcut(keys);
            addAction(a);  // short-cuts work whenever the main window has the focus
        }
        connect(a, &QAction::triggered, this, [handler] { handler(); });
        return a;
    };
    // Returns a closure that asks the showWindow callback for a window by its key, such as "about"
    // or "equalizer"; without the callback it does nothing.
    const auto show = [this](const QString& what) {
        return [this, what] {
            if (peers_.showWindow) peers_.showWindow(what);
        };
    };

    QMenu* about = addSub(0, QStringLiteral("Vornacle"), "Vornacle1");
    command(about, QStringLiteral("About"), {}, show(QStringLiteral("about")));
    QMenu* web = about->addMenu(QStringLiteral("Web"));
    command(web, QStringLiteral("Vornacle player website"), {},
            [] { openLocalPage(QStringLiteral("index.html")); });
    command(web, QStringLiteral("Get more BASS plugins"), {},
            [] { openLocalPage(QStringLiteral("plugins.html")); });
    web->addAction(QStringLiteral("Make money"));
    QMenu* traffic = web->addMenu(QStringLiteral("Free traffic"));
    command(traffic, QStringLiteral("Making skins"), {},
            [] { openLocalPage(QStringLiteral("skins.html")); });

    QMenu* controls = addSub(2, QStringLiteral("Controls"), "Controls1");
    QMenu* play = controls->addMenu(QStringLiteral("Play controls"));
    // Repeat's handler does nothing; its state is read through repeatMark when needed.
    Repeat2_ = command(play, QStringLiteral("Repeat"), {}, [] {});
    Repeat2_->setCheckable(true);
    command(play, QStringLiteral("Previous"), QKeySequence(QStringLiteral("Ctrl+B")),
            engineCommand(&PlaybackEngine::previous));
    command(play, QStringLiteral("Play"), QKeySequence(QStringLiteral("Ctrl+P")),
            engineCommand(&PlaybackEngine::play));
    // Added directly rather than through command, because its trigger has to correct the check
    // mark first.
    Pause1_ = play->addAction(QStringLiteral("Pause"));
    // The check mark is the paused mark: only the pause toggle moves it.
    connect(Pause1_, &QAction::triggered, this, [this] {
        // Qt flips a checkable action's mark before emitting triggered; flipping it back leaves
        // the mark to setPausedMark. For example, unchecked becomes checked through Qt, returns to
        // unchecked here, and then the engine toggles.
        Pause1_->setChecked(!Pause1_->isChecked());
        if (peers_.engine) peers_.engine->togglePause();
    });
    Pause1_->setCheckable(true);
    command(play, QStringLiteral("Stop"), QKeySequence(QStringLiteral("Ctrl+S")),
            engineCommand(&PlaybackEngine::stop));
    command(play, QStringLiteral("Next"), QKeySequence(QStringLiteral("Ctrl+N")),
            engineCommand(&PlaybackEngine::next));
    command(controls, QStringLiteral("Equalizer"), {}, show(QStringLiteral("equalizer")));
    command(controls, QStringLiteral("Playlist"), {}, [this] {
        if (peers_.togglePlaylist) peers_.togglePlaylist();
    });
    command(controls, QStringLiteral("Internet radio"), {}, show(QStringLiteral("radio")));
    command(controls, QStringLiteral("Video"), {}, show(QStringLiteral("video")));
    command(controls, QStringLiteral("DSP"), {}, show(QStringLiteral("dsp")));

    QMenu* prefs = addSub(4, QStringLiteral("Preferences"), "Preferences1");
    command(prefs, QStringLiteral("Configuration && Effects"), {},
            show(QStringLiteral("configuration")));
    command(prefs, QStringLiteral("Skins"), {}, show(QStringLiteral("skins")));
    // Qt flips the mark before triggered, so Sayontop2Click reads the state the user just chose.
    Sayontop2_ = command(prefs, QStringLiteral("Stay on top"), {}, [this] { Sayontop2Click(); });
    Sayontop2_->setCheckable(true);

    QMenu* visuals = addSub(7, QStringLiteral("Visuals"), "Visuals1");
    command(visuals, QStringLiteral("Sonique plugins"), {}, show(QStringLiteral("sonique")));

    QAction* fileInfo = menu->addSkinnedItem(icon(3), QStringLiteral("File info"));
    connect(fileInfo, &QAction::triggered, this, show(QStringLiteral("fileinfo")));
    Showplayer1_ = menu->addSkinnedItem(icon(9), QStringLiteral("Show player"));
    Showplayer1_->setCheckable(true);
    // The player starts shown, so its mark starts checked.
    Showplayer1_->setChecked(true);
    // One click makes one flip overall. For example, checked becomes unchecked through Qt, checked
    // again on the next line, and unchecked in Showplayer1Click, which then hides the window.
    connect(Showplayer1_, &QAction::triggered, this, [this] {
        // Showplayer1Click toggles the mark itself.
        Showplayer1_->setChecked(!Showplayer1_->isChecked());
        Showplayer1Click();
    });
    QAction* exit = menu->addSkinnedItem(icon(8), QStringLiteral("Exit"));
    exit->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    addAction(exit);
    // The key works without the menu because the action is added to the window; what Exit does is
    // left to the exitCommand callback.
    connect(exit, &QAction::triggered, this, [this] {
        if (peers_.exitCommand) peers_.exitCommand();
    });
}

// Wraps an engine member function in a closure that reads peers_.engine at call time, so commands
// wired before the engine is set start working once it is.
std::function<void()> TForm1::engineCommand(void (PlaybackEngine::*command)()) {
    return [this, command] {
        if (peers_.engine) (peers_.engine->*command)();
    };
}

void TForm1::connectHandlers() {
    connect(button(SkinButton::Previous), &PictureButton::clicked, this,
            engineCommand(&PlaybackEngine::previous));
    connect(button(SkinButton::Play), &PictureButton::clicked, this,
            engineCommand(&PlaybackEngine::play));
    connect(button(SkinButton::Stop), &PictureButton::clicked, this,
            engineCommand(&PlaybackEngine::stop));
    connect(button(SkinButton::Next), &PictureButton::clicked, this,
            engineCommand(&PlaybackEngine::next));
    connect(button(SkinButton::Pause), &PictureButton::clicked, this,
            engineCommand(&PlaybackEngine::togglePause));

    // Qt emits pressed, released, then clicked. The playlist button therefore shows "Playlist"
    // while held, puts the track title back on release, and then toggles the playlist.
    PictureButton* pl = button(SkinButton::Playlist);
    connect(pl, &PictureButton::pressed, this, [this] {
        setBanner(false);
        setTitleOnly(QStringLiteral("Playlist"));
    });
    connect(pl, &PictureButton::released, this, [this] { restoreTrackTitle(); });
    connect(pl, &PictureButton::clicked, this, [this] {
        if (peers_.togglePlaylist) peers_.togglePlaylist();
    });
    // Each button shows its pressed picture while held; the skin gives both.
    for (int i = 0; i < vornacle::kSkinButtonCount; ++i) {
        // The pressed picture is read from skin_ on every press, so a skin loaded after
        // construction is used without reconnecting.
        connect(buttons_[i], &PictureButton::pressed, this,
                [this, i] { buttons_[i]->setPressedPicture(skin_.pressedButtons[i]); });
    }

    connect(SliderPos_, &SkinnedSlider::sliderPressed, this, [this] { SliderPosStartTracking(); });
    connect(SliderPos_, &SkinnedSlider::sliderReleased, this, [this] { SliderPosStopTracking(); });
    // valueChanged fires for every change, including those made through setPositionValue, so each
    // one reaches seekToSlider and re-plans the position tick.
    connect(SliderPos_, &SkinnedSlider::valueChanged, this, [this] {
        if (peers_.engine) peers_.engine->seekToSlider();
        timers_.replan(TimerId::Position);
    });
    // Volume and balance show their value in the title while held and on each change; on release
    // the track title comes back.
    connect(SliderVol_, &SkinnedSlider::valueChanged, this, [this] { SliderVolChange(); });
    connect(SliderVol_, &SkinnedSlider::sliderPressed, this, [this] { SliderVolStartTracking(); });
    connect(SliderVol_, &SkinnedSlider::sliderReleased, this, [this] { restoreTrackTitle(); });
    connect(SliderBal_, &SkinnedSlider::valueChanged, this, [this] { SliderBalChange(); });
    connect(SliderBal_, &SkinnedSlider::sliderPressed, this, [this] { SliderBalStartTracking(); });
    connect(SliderBal_, &SkinnedSlider::sliderReleased, this, [this] { restoreTrackTitle(); });
}

void TForm1::readSettings() {
    // The current skinName_ is the fallback when no skin name is stored.
    skinName_ = settings::readString(QStringLiteral("SkinName"), skinName_);
    const bool onTop = settings::readBool(QStringLiteral("OnTop"), false);
    Sayontop2_->setChecked(onTop);
    // A user who asked for "Stay on top" expects it to hold after a restart.
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // The place defaults to 11, 11. MainTop is y and MainLeft is x, the same keys that
    // storeWindowPlace writes.
    const int top = settings::readInteger(QStringLiteral("MainTop"), 11);
    const int left = settings::readInteger(QStringLiteral("MainLeft"), 11);
    move(left, top);
}

// ---- display ----------------------------------------------------------------

PictureButton* TForm1::button(SkinButton which) const { return buttons_[static_cast<int>(which)]; }

// Changes the display only; showText below also sets the caption.
void TForm1::setTitleOnly(const QString& text) { STitle_->setText(text); }

QString TForm1::titleText() const { return STitle_->text(); }

// The caption is read back from the display, so it matches whatever text the display holds after
// setText.
void TForm1::showText(const QString& text) {
    STitle_->setText(text);
    setWindowTitle(STitle_->text());
}

void TForm1::setBanner(bool scrolling) { STitle_->setScrolling(scrolling); }

// Any state other than Playing or Paused shows the Stop picture. The re-plan also runs when a skin
// picture is swapped through the overload below.
void TForm1::setStatePicture(State state) {
    shownState_ = state;
    timers_.replan(TimerId::Position);  // playing, paused or stopped: the position runs or stands
    const SkinStatePicture which = state == State::Playing  ? SkinStatePicture::Play
                                   : state == State::Paused ? SkinStatePicture::Pause
                                                            : SkinStatePicture::Stop;
    Status_->setPixmap(statePictures_[static_cast<int>(which)]);
}

void TForm1::setElapsedText(const QString& text) { Label1_->setText(text); }

void TForm1::setChannelText(const QString& text) {
    chindicator_->setText(text);
    chindicator_->adjustSize();
    // Empty text hides the label; adjustSize makes it just wide enough for non-empty text.
    chindicator_->setVisible(!text.isEmpty());
}

void TForm1::setPositionMax(int seconds) { SliderPos_->setMaximum(seconds); }

void TForm1::setPositionValue(int seconds) { SliderPos_->setValue(seconds); }

int TForm1::volume() const { return SliderVol_->value(); }

void TForm1::startTimer(int id, int intervalMs) { timers_.start(id, intervalMs); }

void TForm1::stopTimer(int id) { timers_.stop(id); }

int TForm1::spectrumIntervalMs() const { return kSpectrumTickMs; }

// Only schedules a repaint of the analyser box.
void TForm1::drawAnalyserIdle() { PaintBox1_->update(); }

bool TForm1::pausedMark() const { return Pause1_->isChecked(); }

void TForm1::setPausedMark(bool on) { Pause1_->setChecked(on); }

bool TForm1::repeatMark() const { return Repeat2_->isChecked(); }

void TForm1::restoreTrackTitle() {
    // Cleared first, so the display stays empty when there is no engine or nothing is playing.
    // Otherwise the track title scrolls, and a non-empty radio stream title replaces it.
    setTitleOnly(QString());
    if (!peers_.engine || !peers_.engine->isPlaying()) return;
    setTitleOnly(peers_.engine->trackTitleText());
    setBanner(true);
    if (peers_.radio && !peers_.radio->streamTitle().isEmpty())
        setTitleOnly(peers_.radio->streamTitle());
}

// ---- skin target ------------------------------------------------------------

QWidget* TForm1::skinControl(SkinControl control) {
    // Maps each skin control to its widget; a value outside the enum falls through to nullptr.
    switch (control) {
        case SkinControl::PlaylistButton:
            return button(SkinButton::Playlist);
        case SkinControl::PreviousButton:
            return button(SkinButton::Previous);
        case SkinControl::PlayButton:
            return button(SkinButton::Play);
        case SkinControl::StopButton:
            return button(SkinButton::Stop);
        case SkinControl::PauseButton:
            return button(SkinButton::Pause);
        case SkinControl::NextButton:
            return button(SkinButton::Next);
        case SkinControl::StatusDisplay:
            return VrDisplay1_;
        case SkinControl::Title:
            return STitle_;
        case SkinControl::PositionSlider:
            return SliderPos_;
        case SkinControl::BalanceSlider:
            return SliderBal_;
        case SkinControl::VolumeSlider:
            return SliderVol_;
        case SkinControl::ChannelIndicator:
            return chindicator_;
        case SkinControl::Spectrum:
            return PaintBox1_;
    }
    return nullptr;
}

void TForm1::setTitleColor(const QColor& color) { STitle_->setColor(color); }

// Only the released picture is set here; the pressed one is taken from skin_.pressedButtons at
// press time.
void TForm1::setButtonPicture(SkinButton which, const QPixmap& picture) {
    button(which)->setReleasedPicture(picture);
}

void TForm1::setPlaylistSizer(const QPixmap& picture) { playlistSizer_ = picture; }

SkinnedSlider* TForm1::slider(SkinSlider which) const {
    switch (which) {
        case SkinSlider::Position:
            return SliderPos_;
        case SkinSlider::Balance:
            return SliderBal_;
        case SkinSlider::Volume:
            return SliderVol_;
    }
    // A value outside the enum falls back to the position slider, so callers never get null.
    return SliderPos_;
}

void TForm1::setSliderTrack(SkinSlider which, const QImage& track) {
    slider(which)->setPicture(SkinnedSlider::Picture::HorizontalTrack, track);
}

void TForm1::setSliderThumb(SkinSlider which, const QImage& thumb) {
    slider(which)->setPicture(SkinnedSlider::Picture::HorizontalThumb, thumb);
}

void TForm1::setStatePicture(SkinStatePicture which, const QPixmap& picture) {
    statePictures_[static_cast<int>(which)] = picture;
    // Re-applies the shown state, so a new picture for that state appears at once.
    setStatePicture(shownState_);
}

// ---- slider handlers ----------------------------------------------------------

bool TForm1::positionSeekAllowed() const {
    // Non-empty radio status text counts as radio playing, and then the position cannot be sought.
    // Otherwise the engine must exist and be playing.
    const bool radioPlaying = peers_.radio && !peers_.radio->statusText().isEmpty();
    return !radioPlaying && peers_.engine && peers_.engine->isPlaying();
}

void TForm1::SliderPosStartTracking() {
    // The same check guards both ends of a drag, so a drag started while seeking was not allowed
    // is ignored at both ends.
    if (!positionSeekAllowed()) return;
    peers_.engine->setPositionDragging(true);
    setBanner(false);
    showText(QStringLiteral("Position change"));
}

void TForm1::SliderPosStopTracking() {
    if (!positionSeekAllowed()) return;
    const quint32 channel = peers_.engine->currentChannel();
    // The slider holds seconds, and BASS converts them to a byte offset for this channel; a value
    // of 90 seeks to 1:30.
    BASS_ChannelSetPosition(channel, BASS_ChannelSeconds2Bytes(channel, SliderPos_->value()));
    peers_.engine->setPositionDragging(false);
    timers_.replan(TimerId::Position);
    setBanner(true);
    // The title goes back to the playing row's title and scrolls again.
    showText(peers_.engine->currentTrackRowTitle());
}

void TForm1::SliderVolChange() {
    const int value = SliderVol_->value();
    // Any exception from the channel call or the tool tip shows an error box; the value is still
    // stored and shown.
    try {
        // In BASS_ChannelSetAttributes, -1 keeps the frequency and -101 keeps the pan, so only the
        // volume changes. The balance handler passes -1 for frequency and volume and changes only
        // the pan.
        if (peers_.engine)
            BASS_ChannelSetAttributes(peers_.engine->currentChannel(), -1, value, -101);
        SliderVol_->setToolTip(QStringLiteral("Volume: %1").arg(value));
    } catch (...) {
        vornacle::showErrorBox(QStringLiteral("Error setting volume!"), this);
    }
    // Written on every change, the start-up restore included, so the setting holds the slider's
    // last value.
    settings::writeInteger(QStringLiteral("Volume"), value);
    setBanner(false);
    showText(QStringLiteral("Volume %1").arg(value));
}

void TForm1::SliderVolStartTracking() {
    setBanner(false);
    showText(QStringLiteral("Volume %1").arg(SliderVol_->value()));
}

void TForm1::SliderBalChange() {
    const int value = SliderBal_->value();
    SliderBal_->setToolTip(QStringLiteral("Balance: %1").arg(value));
    // Skipped without an engine, but the tool tip and the title still show the value.
    if (peers_.engine) BASS_ChannelSetAttributes(peers_.engine->currentChannel(), -1, -1, value);
    setBanner(false);
    showText(QStringLiteral("Balance %1").arg(value));
}

void TForm1::SliderBalStartTracking() {
    setBanner(false);
    showText(QStringLiteral("Balance %1").arg(SliderBal_->value()));
}

// ---- menu commands ------------------------------------------------------------

void TForm1::Sayontop2Click() {
    const bool onTop = Sayontop2_->isChecked();
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (wasVisible) show();  // changing the flags hides a window
    settings::writeBool(QStringLiteral("OnTop"), onTop);
}

// Flips the mark and shows or hides the window to match it.
void TForm1::Showplayer1Click() {
    Showplayer1_->setChecked(!Showplayer1_->isChecked());
    setVisible(Showplayer1_->isChecked());
}

// ---- timers -------------------------------------------------------------------

void TForm1::timerProc(int id) {
    // The position tick goes to the engine. Resize, spectrum and search ticks go to
    // otherTimerTick, and any other id is ignored.
    if (id == TimerId::Position) {
        if (peers_.engine) peers_.engine->onPositionTick();
    } else if (id == TimerId::Resize || id == TimerId::Spectrum || id == TimerId::Search) {
        if (peers_.otherTimerTick) peers_.otherTimerTick(id);
    }
}

// ---- window -------------------------------------------------------------------

void TForm1::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Without a skin background the window is plain white; with one, the picture is drawn unscaled
    // from the top-left corner.
    if (skin_.background.isNull())
        painter.fillRect(rect(), Qt::white);
    else
        painter.drawPixmap(0, 0, skin_.background);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The position ticks skipped while hidden: show the position heard now.
    if (timers_.isArmed(TimerId::Position)) timers_.fire(TimerId::Position);
}

void TForm1::mousePressEvent(QMouseEvent* event) {
    // When the window system takes the drag, moveEvent stores the place; otherwise the window is
    // moved by hand from the cursor's offset.
    if (vornacle::beginWindowDrag(*this)) {
        windowDragging_ = true;
    } else {
        manualDrag_ = true;
        // For example, a cursor at (300, 200) with the frame at (250, 180) gives an offset of (50,
        // 20); a move to (400, 260) then puts the window at (350, 240).
        manualDragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
    }
}

void TForm1::mouseMoveEvent(QMouseEvent* event) {
    if (manualDrag_) move(event->globalPosition().toPoint() - manualDragOffset_);
}

void TForm1::mouseReleaseEvent(QMouseEvent*) {
    // A manual drag stores the place once, at release; a window-system drag stores it on each move
    // event.
    if (manualDrag_) {
        manualDrag_ = false;
        storeWindowPlace();
    }
    windowDragging_ = false;
}

void TForm1::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // The window system moves the window; the last move of a drag is its end.
    if (windowDragging_) storeWindowPlace();
}

// Uses the same keys that readSettings reads, so the next start opens here.
void TForm1::storeWindowPlace() {
    settings::writeInteger(QStringLiteral("MainTop"), y());
    settings::writeInteger(QStringLiteral("MainLeft"), x());
}

// Right-click opens the popup menu at the cursor's screen position.
void TForm1::contextMenuEvent(QContextMenuEvent* event) { PopupMenu1_->popup(event->globalPos()); }

void TForm1::closeEvent(QCloseEvent* event) {
    // closing_ makes the closing callback run only once, even when more close events arrive.
    if (!closing_) {
        closing_ = true;
        if (peers_.closing) peers_.closing();
    }
    // The close is always accepted, and the application's event loop is told to quit after the
    // callback.
    event->accept();
    QCoreApplication::quit();
}
