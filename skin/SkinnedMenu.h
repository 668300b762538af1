// A popup menu whose items are painted as skinned items (MenuPainting.h): a
// grey banner strip on the left with vertical text, then icon and bold caption.
// Submenus added to it are ordinary menus.
#pragma once

#include <QMenu>
#include <QPixmap>
#include <QString>

namespace vornacle {

class SkinnedMenu : public QMenu {
    Q_OBJECT

public:
    explicit SkinnedMenu(QWidget* parent = nullptr);
    ~SkinnedMenu() override;

    // The banner text painted with the last item; empty paints a plain grey strip.
    void setBannerText(const QString& text);
    QString bannerText() const { return banner_; }

    // Width of every item (140 unless set); one action may ask for more with
    // setItemWidth(action, width). The menu is as wide as its widest item.
    void setItemWidth(int width);
    static void setItemWidth(QAction* action, int width);
    int itemWidth() const { return itemWidth_; }
    // Height of every item; icons are 16 x 16 drawn at top + 2.
    static constexpr int kItemHeight = 22;
    // Extra width on the right for submenu arrows, when the menu has submenus.
    static constexpr int kArrowColumn = 14;

    // Adds an item whose icon is `icon` (one picture of the menu icon list).
    QAction* addSkinnedItem(const QPixmap& icon, const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void relayout();

    QString banner_;
    int itemWidth_ = 140;
};

}  // namespace vornacle
