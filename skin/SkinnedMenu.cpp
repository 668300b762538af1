#include "skin/SkinnedMenu.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include "skin/MenuPainting.h"

namespace vornacle {

namespace {

const char kItemWidthProperty[] = "skinnedMenuItemWidth";

// Gives the menu its fixed item sizes and no frame or margins, so that item
// rectangles start at x = 0 and the banner strip sits at the menu's corner.
class SkinnedMenuStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        if (type == CT_MenuItem) {
            const auto* menu = qobject_cast<const SkinnedMenu*>(widget);
            const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
            if (menu && item) {
                // The menu is as wide as its widest item, so every item takes that width.
                int width = menu->itemWidth();
                bool submenus = false;
                for (const QAction* action : menu->actions()) {
                    width = qMax(width, action->property(kItemWidthProperty).toInt());
                    submenus = submenus || action->menu() != nullptr;
                }
                // As on the desktop the design comes from, the submenu arrow gets a
                // column of its own beyond the item width.
                if (submenus) width += SkinnedMenu::kArrowColumn;
                if (item->menuItemType == QStyleOptionMenuItem::Separator) return QSize(width, 7);
                return QSize(width, SkinnedMenu::kItemHeight);
            }
        }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (qobject_cast<const SkinnedMenu*>(widget)) {
            switch (metric) {
                case PM_MenuPanelWidth:
                case PM_MenuHMargin:
                case PM_MenuVMargin:
                case PM_MenuDesktopFrameWidth:
                    return 0;
                default:
                    break;
            }
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

}  // namespace

SkinnedMenu::SkinnedMenu(QWidget* parent) : QMenu(parent) {
    auto* style = new SkinnedMenuStyle();
    style->setParent(this);
    setStyle(style);
}

SkinnedMenu::~SkinnedMenu() = default;

void SkinnedMenu::setBannerText(const QString& text) {
    banner_ = text;
    update();
}

void SkinnedMenu::setItemWidth(int width) {
    itemWidth_ = width;
    relayout();
}

void SkinnedMenu::setItemWidth(QAction* action, int width) {
    action->setProperty(kItemWidthProperty, width);
    for (QObject* owner : action->associatedObjects()) {
        if (auto* menu = qobject_cast<SkinnedMenu*>(owner)) menu->relayout();
    }
}

void SkinnedMenu::relayout() {
    // QMenu measures its items again only after a style change.
    QEvent styleChange(QEvent::StyleChange);
    QCoreApplication::sendEvent(this, &styleChange);
    updateGeometry();
}

QAction* SkinnedMenu::addSkinnedItem(const QPixmap& icon, const QString& text) {
    return addAction(QIcon(icon), text);
}

void SkinnedMenu::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.fillRect(rect(), palette().color(QPalette::Window));

    const QList<QAction*> items = actions();
    for (QAction* action : items) {
        if (!action->isVisible()) continue;
        const QRect r = actionGeometry(action);
        if (action->isSeparator()) {
            const int y = r.center().y();
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawLine(kMenuTextLeft - 4, y, r.right() - 4, y);
            continue;
        }
        MenuItemLook look;
        look.selected = action == activeAction() && action->isEnabled();
        look.enabled = action->isEnabled();
        look.checked = action->isCheckable() && action->isChecked();
        look.hasSubmenu = action->menu() != nullptr;
        const QPixmap icon = action->icon().pixmap(QSize(16, 16));
        painter.setFont(action->font().resolve(font()));
        drawSkinnedMenuItem(painter, r, icon, action->text(), look);
    }
    // The banner is painted after the last item, over the whole strip.
    painter.setFont(font());
    drawMenuBanner(painter, banner_, height());
}

}  // namespace vornacle
