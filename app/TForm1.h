#pragma once
// The main window: a frameless strip shaped and painted by the skin, with the
// title display, the elapsed-time panel, three sliders, six picture buttons and
// the popup menu that reaches every other window. It is the engine's display
// and owns the timer service.

#include <QPixmap>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "TimerService.h"
#include "audio/EngineInterfaces.h"
#include "skin/SkinTarget.h"

class PictureButton;
class PlaybackEngine;
class QAction;
class QLabel;
class QMenu;
namespace vornacle {
class BitmapFontLabel;
class SkinnedSlider;
}  // namespace vornacle
class TrayIcon;

class TForm1 : public QWidget, public PlayerDisplay, public vornacle::SkinTarget {
    Q_OBJECT
public:
    // What the main window reaches in the other windows; filled in as they are
    // created (the main window comes first).
    struct Peers {
        PlaybackEngine* engine = nullptr;
        RadioLabels* radio = nullptr;
        std::function<void()> togglePlaylist;  // toggleShown
        std::function<bool()> playlistVisible;
        std::function<void(int id)> otherTimerTick;           // 2000, 2002, 2004
        std::function<void(const QString& what)> showWindow;  // menu items
        std::function<void()> exitCommand;                    // "Exit"
        std::function<void()> closing;                        // the shutdown steps
    };

    explicit TForm1(const QString& commandLineFile, QWidget* parent = nullptr);
    ~TForm1() override;

    Peers& peers() { return peers_; }
    QString skinName() const { return skinName_; }
    QString commandLineFile() const { return commandLineFile_; }
    void clearCommandLineFile() { commandLineFile_.clear(); }
    TimerService& timers() { return timers_; }
    TrayIcon& trayIcon() { return *tray_; }

    // Controls other windows and tests reach by their designed names.
    vornacle::BitmapFontLabel* STitle() const { return STitle_; }
    vornacle::SkinnedSlider* SliderPos() const { return SliderPos_; }
    vornacle::SkinnedSlider* SliderVol() const { return SliderVol_; }
    vornacle::SkinnedSlider* SliderBal() const { return SliderBal_; }
    QLabel* Label1() const { return Label1_; }
    QLabel* chindicator() const { return chindicator_; }
    QMenu* PopupMenu1() const { return PopupMenu1_; }
    QAction* Pause1() const { return Pause1_; }
    QAction* Repeat2() const { return Repeat2_; }
    QAction* Sayontop2() const { return Sayontop2_; }
    QAction* Showplayer1() const { return Showplayer1_; }
    PictureButton* button(vornacle::SkinButton which) const;
    State shownState() const { return shownState_; }

    // Title display text without the caption (skin loader, playlist button).
    void setTitleOnly(const QString& text);
    // Empties the title display and, while something plays, shows the track's
    // title again (end of a volume or balance drag, playlist button released).
    void restoreTrackTitle();

    // Menu and button handlers.
    void Sayontop2Click();
    void Showplayer1Click();

    // PlayerDisplay
    void showText(const QString& text) override;
    void setBanner(bool scrolling) override;
    void setStatePicture(State state) override;
    void setElapsedText(const QString& text) override;
    void setChannelText(const QString& text) override;
    void setPositionMax(int seconds) override;
    void setPositionValue(int seconds) override;
    int volume() const override;
    void startTimer(int id, int intervalMs) override;
    void stopTimer(int id) override;
    int spectrumIntervalMs() const override;
    void drawAnalyserIdle() override;
    bool pausedMark() const override;
    void setPausedMark(bool on) override;
    bool repeatMark() const override;

    // SkinTarget
    QWidget& skinWindow() override { return *this; }
    vornacle::SkinState& skinState() override { return skin_; }
    QWidget* skinControl(vornacle::SkinControl control) override;
    void setTitleText(const QString& text) override { setTitleOnly(text); }
    QString titleText() const override;
    void setTitleScrolling(bool on) override { setBanner(on); }
    void setTitleColor(const QColor& color) override;
    void setButtonPicture(vornacle::SkinButton button, const QPixmap& picture) override;
    void setPlaylistSizer(const QPixmap& picture) override;
    void setSliderTrack(vornacle::SkinSlider slider, const QImage& track) override;
    void setSliderThumb(vornacle::SkinSlider slider, const QImage& thumb) override;
    void setStatePicture(vornacle::SkinStatePicture which, const QPixmap& picture) override;

    // The playlist window's grip picture, as the skin gave it.
    QPixmap playlistSizer() const { return playlistSizer_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void createControls();
    void createStatusDisplay();
    void createSliders();
    void createButtons();
    void createMenu();
    void readSettings();
    void connectHandlers();
    vornacle::SkinnedSlider* slider(vornacle::SkinSlider which) const;
    bool positionSeekAllowed() const;
    void timerProc(int id);
    // A handler that runs an engine command once the engine exists.
    std::function<void()> engineCommand(void (PlaybackEngine::*command)());
    void storeWindowPlace();

    // Slider handlers.
    void SliderPosStartTracking();
    void SliderPosStopTracking();
    void SliderVolChange();
    void SliderVolStartTracking();
    void SliderBalChange();
    void SliderBalStartTracking();

    Peers peers_;
    TimerService timers_;
    std::unique_ptr<TrayIcon> tray_;
    vornacle::SkinState skin_;
    QString skinName_ = QStringLiteral("evolution");
    QString commandLineFile_;

    vornacle::BitmapFontLabel* STitle_ = nullptr;
    QWidget* VrDisplay1_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* Status_ = nullptr;
    vornacle::SkinnedSlider* SliderBal_ = nullptr;
    vornacle::SkinnedSlider* SliderVol_ = nullptr;
    vornacle::SkinnedSlider* SliderPos_ = nullptr;
    QWidget* PaintBox1_ = nullptr;
    QLabel* chindicator_ = nullptr;
    std::array<PictureButton*, vornacle::kSkinButtonCount> buttons_{};
    std::array<QPixmap, vornacle::kSkinStatePictureCount> statePictures_;
    QPixmap playlistSizer_;
    State shownState_ = State::Stopped;

    QMenu* PopupMenu1_ = nullptr;
    QAction* Pause1_ = nullptr;
    QAction* Repeat2_ = nullptr;
    QAction* Sayontop2_ = nullptr;
    QAction* Showplayer1_ = nullptr;

    bool windowDragging_ = false;
    QPoint manualDragOffset_;
    bool manualDrag_ = false;
    bool closing_ = false;
};
