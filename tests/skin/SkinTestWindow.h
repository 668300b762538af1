// A main window for the skin loader's tests and benchmark: real widgets in the
// places of the player's controls, keeping what the loader hands over.
#pragma once

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include "skin/SkinTarget.h"

// Implements SkinTarget by keeping each value the loader passes in a public field, where tests
// read it back. The child widgets are owned through their Qt parent.
class SkinTestWindow : public QWidget, public vornacle::SkinTarget {
public:
    SkinTestWindow();

    QWidget& skinWindow() override { return *this; }
    vornacle::SkinState& skinState() override { return state_; }
    // The control's int value indexes controls_, so it must be below kSkinControlCount.
    QWidget* skinControl(vornacle::SkinControl control) override { return controls_[int(control)]; }
    void setTitleText(const QString& text) override;
    QString titleText() const override { return title_; }
    void setTitleScrolling(bool on) override { titleScrolling_ = on; }
    void setTitleColor(const QColor& color) override { titleColor_ = color; }
    void setButtonPicture(vornacle::SkinButton button, const QPixmap& picture) override;
    void setPlaylistSizer(const QPixmap& picture) override { sizer_ = picture; }
    void setSliderTrack(vornacle::SkinSlider slider, const QImage& track) override {
        tracks_[int(slider)] = track;
    }
    void setSliderThumb(vornacle::SkinSlider slider, const QImage& thumb) override {
        thumbs_[int(slider)] = thumb;
    }
    void setStatePicture(vornacle::SkinStatePicture which, const QPixmap& picture) override {
        statePictures_[int(which)] = picture;
    }

    QLabel* button(vornacle::SkinButton b) const { return buttons_[int(b)]; }
    QWidget* control(vornacle::SkinControl c) const { return controls_[int(c)]; }

    // Every title text in the order it was shown.
    QStringList titleHistory;
    // Holds the last title text set, by the test or by the loader.
    QString title_;
    bool titleScrolling_ = false;
    QColor titleColor_;
    QPixmap sizer_;
    // One track and one thumb per slider, indexed by SkinSlider. Both stay null until the loader
    // sets them.
    QImage tracks_[vornacle::kSkinSliderCount];
    QImage thumbs_[vornacle::kSkinSliderCount];
    QPixmap statePictures_[vornacle::kSkinStatePictureCount];

private:
    vornacle::SkinState state_;
    // The first kSkinButtonCount entries of controls_ point to these same labels.
    QLabel* buttons_[vornacle::kSkinButtonCount];
    QWidget* controls_[vornacle::kSkinControlCount];
};
