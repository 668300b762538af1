#pragma once
// The player's face inside the main window: the title display, the elapsed
// time with the state picture, the balance, volume and position sliders, the
// six picture buttons, the channel count and the analyser's area, all placed
// and painted by the skin. It shows what the engine says (its slots) and tells
// what the user does (its signals); it never reaches the engine itself.

#include <QPixmap>
#include <QWidget>
#include <array>

#include "audio/PlaybackEngine.h"
#include "skin/SkinTarget.h"

class QLabel;

namespace vornacle {

class BitmapFontLabel;
class PictureButton;
class SkinnedSlider;

class PlayerPanel : public QWidget, public SkinTarget {
    Q_OBJECT
public:
    static constexpr int kDesignedWidth = 234;
    static constexpr int kDesignedHeight = 89;

    explicit PlayerPanel(QWidget* parent = nullptr);
    ~PlayerPanel() override;

    BitmapFontLabel* titleDisplay() const { return titleDisplay_; }
    SkinnedSlider* positionSlider() const { return positionSlider_; }
    SkinnedSlider* volumeSlider() const { return volumeSlider_; }
    SkinnedSlider* balanceSlider() const { return balanceSlider_; }
    QLabel* elapsedLabel() const { return elapsedLabel_; }
    QLabel* channelsLabel() const { return channelsLabel_; }
    PictureButton* button(SkinButton which) const;
    PlaybackState shownState() const { return shownState_; }
    // The playlist window's grip picture, as the skin gave it.
    QPixmap playlistSizer() const { return playlistSizer_; }

    // SkinTarget
    QWidget& skinWindow() override { return *window(); }
    SkinState& skinState() override { return skin_; }
    QWidget* skinControl(SkinControl control) override;
    void setTitleText(const QString& text) override;
    QString titleText() const override;
    void setTitleScrolling(bool on) override;
    void setTitleColor(const QColor& color) override;
    void setButtonPicture(SkinButton button, const QPixmap& picture) override;
    void setPlaylistSizer(const QPixmap& picture) override;
    void setSliderTrack(SkinSlider slider, const QImage& track) override;
    void setSliderThumb(SkinSlider slider, const QImage& thumb) override;
    void setStatePicture(SkinStatePicture which, const QPixmap& picture) override;

public slots:
    // The title display's text, copied into the main window's caption.
    void showTitle(const QString& text);
    void showState(vornacle::PlaybackState state);
    void showElapsed(const QString& text);
    void showPosition(int seconds);
    void showDuration(int seconds);
    void showChannelCount(int channels);
    void showAnalyserIdle();
    // Moves the volume slider as the user would (restored at start).
    void setVolume(int volume);

signals:
    void previousClicked();
    void playClicked();
    void stopClicked();
    void nextClicked();
    void pauseClicked();
    void playlistClicked();
    void volumeChanged(int volume);
    void balanceChanged(int balance);
    // The position slider: thumb taken, thumb let go at `seconds`, any change.
    void seekStarted();
    void seekFinished(int seconds);
    // A click on the position track: the thumb jumped to `seconds`.
    void seekRequested(int seconds);
    void positionMoved(int seconds);
    // A control that borrowed the title display is let go: the engine puts
    // the track's title back (PlaybackEngine::restoreTitle).
    void titleReleased();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void createTitleDisplay();
    void createStatusDisplay();
    void createSliders();
    void createButtons();
    void createChannelsLabel();
    void connectControls();
    SkinnedSlider* slider(SkinSlider which) const;
    // Shows a control's own text in the title display while it is held.
    void borrowTitle(const QString& text);
    void onVolumeChanged(int volume);
    void onBalanceChanged(int balance);

    SkinState skin_;
    BitmapFontLabel* titleDisplay_ = nullptr;
    QWidget* statusPanel_ = nullptr;
    QLabel* elapsedLabel_ = nullptr;
    QLabel* stateIcon_ = nullptr;
    SkinnedSlider* balanceSlider_ = nullptr;
    SkinnedSlider* volumeSlider_ = nullptr;
    SkinnedSlider* positionSlider_ = nullptr;
    QWidget* analyserArea_ = nullptr;
    QLabel* channelsLabel_ = nullptr;
    std::array<PictureButton*, kSkinButtonCount> buttons_{};
    std::array<QPixmap, kSkinStatePictureCount> statePictures_;
    QPixmap playlistSizer_;
    PlaybackState shownState_ = PlaybackState::Stopped;
};

}  // namespace vornacle
