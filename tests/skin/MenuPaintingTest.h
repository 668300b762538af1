#pragma once

#include <QObject>

// The painted popup-menu items and the vertical banner.
class MenuPaintingTest : public QObject {
    Q_OBJECT

private slots:
    void bannerIsGreyWithWhiteTextReadingUpwards();
    void shortMenuStillShowsItsBanner();
    void itemLeavesTheBannerStripAlone_data();
    void itemLeavesTheBannerStripAlone();
    void skinnedMenuItemsAreOneFixedWidth();
    void checkedItemShowsACheckMarkOverItsIcon();
};
