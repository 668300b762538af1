/*
 * Lays out the player's face at fixed designed places: a scrolling title display, a status panel
 * with the elapsed time and a state icon, three sliders, six picture buttons, a channel label and
 * a hidden analyser area. The engine calls the show methods to update it. The skin reaches the
 * widgets through skinControl and the picture setters. The title display is shared: the playlist
 * button and the volume and balance sliders take it over while pressed, and emit titleReleased
 * when they let go. connectControls runs last because it needs every button and slider to exist.
 */
#include "app/PlayerPanel.h"

#include <QLabel>
#include <QPainter>

#include "app/PictureButton.h"
#include "platform/DataFilePath.h"
#include "platform/NamedWidget.h"
#include "platform/Settings.h"
#include "skin/controls/BitmapFontLabel.h"
#include "skin/controls/SkinnedSlider.h"
#include "skin/controls/TitleFont.h"

namespace vornacle {

PlayerPanel::PlayerPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("playerPanel"));
    resize(kDesignedWidth, kDesignedHeight);
    createTitleDisplay();
    createStatusDisplay();
    createSliders();
    // The analyser area starts hidden; the skin reaches it through SkinControl::Spectrum.
    analyserArea_ = new QWidget(this);
    analyserArea_->setObjectName(QStringLiteral("analyserArea"));
    analyserArea_->setGeometry(48, 8, 169, 57);
    analyserArea_->hide();
    createButtons();
    createChannelsLabel();
    connectControls();
}

PlayerPanel::~PlayerPanel() = default;

// ---- construction -----------------------------------------------------------

void PlayerPanel::createTitleDisplay() {
    titleDisplay_ = new BitmapFontLabel(this);
    titleDisplay_->setObjectName(QStringLiteral("titleDisplay"));
    titleDisplay_->setGeometry(32, 0, 176, 22);
    TitleFont::apply(*titleDisplay_, dataFilePath(QString::fromLatin1(TitleFont::kFileName)));
    titleDisplay_->setGlyphWidth(16);
    titleDisplay_->setFramed(false);
    titleDisplay_->setScrollInterval(300);
    titleDisplay_->setText(QStringLiteral("Vornacle"));
    titleDisplay_->setScrolling(true);
}

void PlayerPanel::createStatusDisplay() {
    statusPanel_ = new QWidget(this);
    statusPanel_->setObjectName(QStringLiteral("statusPanel"));
    statusPanel_->setGeometry(32, 24, 57, 13);
    statusPanel_->setAutoFillBackground(true);
    QPalette black = statusPanel_->palette();
    black.setColor(QPalette::Window, Qt::black);
    statusPanel_->setPalette(black);

    elapsedLabel_ = makeNamed<QLabel>(statusPanel_, "elapsedLabel");
    elapsedLabel_->setGeometry(5, 0, 40, 13);
    elapsedLabel_->setStyleSheet(QStringLiteral("color: yellow;"));
    QFont font = elapsedLabel_->font();
    font.setPixelSize(11);
    elapsedLabel_->setFont(font);
    elapsedLabel_->setText(QStringLiteral("0:00"));
    elapsedLabel_->setToolTip(QStringLiteral("Elapsed time"));

    stateIcon_ = makeNamed<QLabel>(statusPanel_, "stateIcon");
    stateIcon_->setGeometry(36, 3, 6, 6);
    stateIcon_->setToolTip(QStringLiteral("Status"));

    // The pictures are kept by position, so this file order is the order statePictures_ is indexed
    // with in showState.
    static const char* const kFiles[] = {"playdisplay.png", "pausedisplay.png", "stopdisplay.png"};
    for (int i = 0; i < kSkinStatePictureCount; ++i)
        statePictures_[i] = QPixmap(dataFilePath(QString::fromLatin1(kFiles[i])));
}

void PlayerPanel::createSliders() {
    // Each slot points at the member that receives the slider built from its row, so the loop
    // fills all three members.
    struct Designed {
        SkinnedSlider** slot;
        const char* name;
        QRect place;
        int min, max;
        const char* hint;
    };
    const Designed designed[] = {
        {&balanceSlider_, "balanceSlider", {92, 27, 33, 12}, -100, 100, "Balance"},
        {&volumeSlider_, "volumeSlider", {133, 27, 78, 12}, 0, 200, "Volume"},
        {&positionSlider_, "positionSlider", {32, 48, 176, 12}, 0, 100, "Position"},
    };
    for (const Designed& d : designed) {
        auto* s = new SkinnedSlider(this);
        s->setObjectName(QString::fromLatin1(d.name));
        s->setThumbStateCount(2);
        s->setMaximum(d.max);
        s->setMinimum(d.min);
        s->setSingleStep(1);
        // Every slider starts at 0, which is the centre for balance (-100 to 100) and silence for
        // volume (0 to 200).
        s->setValue(0);
        s->setGeometry(d.place);
        s->setToolTip(QString::fromLatin1(d.hint));
        s->setFocusPolicy(Qt::NoFocus);
        *d.slot = s;
    }
    positionSlider_->setCursor(Qt::PointingHandCursor);
    // A click on the position track goes where the user pointed, as a drag does.
    positionSlider_->setJumpsToClick(true);
}

void PlayerPanel::createButtons() {
    struct Designed {
        SkinButton which;
        const char* name;
        QPoint place;
        const char* hint;
    };
    const Designed designed[] = {
        {SkinButton::Playlist, "playlistButton", {0, 72}, "Playlist"},
        {SkinButton::Previous, "previousButton", {40, 72}, "Previous"},
        {SkinButton::Play, "playButton", {80, 72}, "Play"},
        {SkinButton::Stop, "stopButton", {120, 72}, "Stop"},
        {SkinButton::Next, "nextButton", {160, 72}, "Next"},
        {SkinButton::Pause, "pauseButton", {200, 72}, "Pause"},
    };
    for (const Designed& d : designed) {
        auto* b = new PictureButton(this);
        b->setObjectName(QString::fromLatin1(d.name));
        // The designed size is 33 by 17 at steps of 40 pixels, until setReleasedPicture resizes a
        // button to its picture.
        b->setGeometry(QRect(d.place, QSize(33, 17)));
        b->setToolTip(QString::fromLatin1(d.hint));
        // buttons_ is indexed by the SkinButton value, which is also how button() reads it back.
        buttons_[static_cast<int>(d.which)] = b;
    }
}

void PlayerPanel::createChannelsLabel() {
    channelsLabel_ = makeNamed<QLabel>(this, "channelsLabel");
    channelsLabel_->move(88, 72);
    channelsLabel_->setStyleSheet(QStringLiteral("color: #00ff00; background: black;"));
    QFont small(QStringLiteral("Serif"));
    small.setPixelSize(9);
    channelsLabel_->setFont(small);
    channelsLabel_->hide();  // shown while a file stream plays
}

void PlayerPanel::connectControls() {
    connect(button(SkinButton::Previous), &PictureButton::clicked, this,
            &PlayerPanel::previousClicked);
    connect(button(SkinButton::Play), &PictureButton::clicked, this, &PlayerPanel::playClicked);
    connect(button(SkinButton::Stop), &PictureButton::clicked, this, &PlayerPanel::stopClicked);
    connect(button(SkinButton::Next), &PictureButton::clicked, this, &PlayerPanel::nextClicked);
    connect(button(SkinButton::Pause), &PictureButton::clicked, this, &PlayerPanel::pauseClicked);

    PictureButton* playlist = button(SkinButton::Playlist);
    // setTitleText is used here rather than showTitle, so the window caption keeps the song title
    // while "Playlist" is shown.
    connect(playlist, &PictureButton::pressed, this, [this] {
        setTitleScrolling(false);
        setTitleText(QStringLiteral("Playlist"));
    });
    connect(playlist, &PictureButton::released, this, &PlayerPanel::titleReleased);
    connect(playlist, &PictureButton::clicked, this, &PlayerPanel::playlistClicked);
    // Each button shows its pressed picture while held; the skin gives both.
    for (int i = 0; i < kSkinButtonCount; ++i) {
        // The pressed picture is read from the skin at each press, so a skin loaded later is used
        // from the next press on. The repaint in mousePressEvent still shows the picture set
        // before, and the update from setPressedPicture paints the new one.
        connect(buttons_[i], &PictureButton::pressed, this,
                [this, i] { buttons_[i]->setPressedPicture(skin_.pressedButtons[i]); });
    }

    // Seeking: a press starts it, a release ends it with the slider's value, and a click on the
    // track asks for a seek of its own.
    connect(positionSlider_, &SkinnedSlider::sliderPressed, this, &PlayerPanel::seekStarted);
    connect(positionSlider_, &SkinnedSlider::sliderReleased, this,
            [this] { emit seekFinished(positionSlider_->value()); });
    connect(positionSlider_, &SkinnedSlider::valueChanged, this, &PlayerPanel::positionMoved);
    connect(positionSlider_, &SkinnedSlider::trackClicked, this, &PlayerPanel::seekRequested);

    connect(volumeSlider_, &SkinnedSlider::valueChanged, this, &PlayerPanel::onVolumeChanged);
    // On a press the title shows the current volume before any change is made.
    connect(volumeSlider_, &SkinnedSlider::sliderPressed, this,
            [this] { borrowTitle(QStringLiteral("Volume %1").arg(volumeSlider_->value())); });
    connect(volumeSlider_, &SkinnedSlider::sliderReleased, this, &PlayerPanel::titleReleased);
    connect(balanceSlider_, &SkinnedSlider::valueChanged, this, &PlayerPanel::onBalanceChanged);
    connect(balanceSlider_, &SkinnedSlider::sliderPressed, this,
            [this] { borrowTitle(QStringLiteral("Balance %1").arg(balanceSlider_->value())); });
    connect(balanceSlider_, &SkinnedSlider::sliderReleased, this, &PlayerPanel::titleReleased);
}

// ---- the sound controls ---------------------------------------------------------

void PlayerPanel::borrowTitle(const QString& text) {
    // Scrolling stops first so the short text stays in place, and showTitle also copies it into
    // the window caption.
    setTitleScrolling(false);
    showTitle(text);
}

void PlayerPanel::onVolumeChanged(int volume) {
    emit volumeChanged(volume);
    volumeSlider_->setToolTip(QStringLiteral("Volume: %1").arg(volume));
    // Volume is stored in the settings on every change, while balance is not stored anywhere here.
    settings::setValue(settings::kVolume, volume);
    borrowTitle(QStringLiteral("Volume %1").arg(volume));
}

void PlayerPanel::onBalanceChanged(int balance) {
    balanceSlider_->setToolTip(QStringLiteral("Balance: %1").arg(balance));
    emit balanceChanged(balance);
    borrowTitle(QStringLiteral("Balance %1").arg(balance));
}

void PlayerPanel::setVolume(int volume) { volumeSlider_->setValue(volume); }

// ---- what the engine shows --------------------------------------------------------

PictureButton* PlayerPanel::button(SkinButton which) const {
    return buttons_[static_cast<int>(which)];
}

void PlayerPanel::showTitle(const QString& text) {
    titleDisplay_->setText(text);
    // The caption is copied from what the display holds after setText, so the two always match.
    window()->setWindowTitle(titleDisplay_->text());
}

void PlayerPanel::showState(PlaybackState state) {
    // The state is kept so setStatePicture can redraw the icon now on screen.
    shownState_ = state;
    // Playing maps to Play and Paused to Pause; every other state shows the Stop picture.
    const SkinStatePicture which = state == PlaybackState::Playing  ? SkinStatePicture::Play
                                   : state == PlaybackState::Paused ? SkinStatePicture::Pause
                                                                    : SkinStatePicture::Stop;
    stateIcon_->setPixmap(statePictures_[static_cast<int>(which)]);
}

void PlayerPanel::showElapsed(const QString& text) { elapsedLabel_->setText(text); }

void PlayerPanel::showPosition(int seconds) { positionSlider_->setValue(seconds); }

// The duration in seconds becomes the slider's maximum, so a 3:30 track gives 210, and
// showPosition's seconds move along that range.
void PlayerPanel::showDuration(int seconds) { positionSlider_->setMaximum(seconds); }

void PlayerPanel::showChannelCount(int channels) {
    // A count of 0 or less clears and hides the label; 2 shows "2 ch".
    channelsLabel_->setText(channels > 0 ? QStringLiteral("%1 ch").arg(channels) : QString());
    // The label was only moved, never sized, so it is fitted to its text here.
    channelsLabel_->adjustSize();
    channelsLabel_->setVisible(channels > 0);
}

void PlayerPanel::showAnalyserIdle() { analyserArea_->update(); }

// ---- skin target --------------------------------------------------------------------

QWidget* PlayerPanel::skinControl(SkinControl control) {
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
            return statusPanel_;
        case SkinControl::Title:
            return titleDisplay_;
        case SkinControl::PositionSlider:
            return positionSlider_;
        case SkinControl::BalanceSlider:
            return balanceSlider_;
        case SkinControl::VolumeSlider:
            return volumeSlider_;
        case SkinControl::ChannelIndicator:
            return channelsLabel_;
        case SkinControl::Spectrum:
            return analyserArea_;
    }
    // Reached only for a value outside the enum's listed cases.
    return nullptr;
}

// Unlike showTitle, this leaves the window caption alone.
void PlayerPanel::setTitleText(const QString& text) { titleDisplay_->setText(text); }

QString PlayerPanel::titleText() const { return titleDisplay_->text(); }

void PlayerPanel::setTitleScrolling(bool on) { titleDisplay_->setScrolling(on); }

void PlayerPanel::setTitleColor(const QColor& color) { titleDisplay_->setColor(color); }

void PlayerPanel::setButtonPicture(SkinButton which, const QPixmap& picture) {
    button(which)->setReleasedPicture(picture);
}

void PlayerPanel::setPlaylistSizer(const QPixmap& picture) { playlistSizer_ = picture; }

SkinnedSlider* PlayerPanel::slider(SkinSlider which) const {
    switch (which) {
        case SkinSlider::Position:
            return positionSlider_;
        case SkinSlider::Balance:
            return balanceSlider_;
        case SkinSlider::Volume:
            return volumeSlider_;
    }
    // A value outside the enum falls back to the position slider, so callers always get a slider.
    return positionSlider_;
}

void PlayerPanel::setSliderTrack(SkinSlider which, const QImage& track) {
    // Only the horizontal pictures are set, since all three sliders lie across the panel.
    slider(which)->setPicture(SkinnedSlider::Picture::HorizontalTrack, track);
}

void PlayerPanel::setSliderThumb(SkinSlider which, const QImage& thumb) {
    slider(which)->setPicture(SkinnedSlider::Picture::HorizontalThumb, thumb);
}

void PlayerPanel::setStatePicture(SkinStatePicture which, const QPixmap& picture) {
    statePictures_[static_cast<int>(which)] = picture;
    // Redrawing the current state makes a new picture show at once when it is the one on screen.
    showState(shownState_);
}

void PlayerPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // With no skin background loaded, the panel is filled white.
    if (skin_.background.isNull())
        painter.fillRect(rect(), Qt::white);
    else
        painter.drawPixmap(0, 0, skin_.background);
}

}  // namespace vornacle
