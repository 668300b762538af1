/*
 * Builds the main popup menu by walking one static table in order, creating each submenu when its
 * row appears and adding every later row to the menu its row names. Each command's action is kept
 * under its MenuCommand so the program can connect it through action(). This file itself connects
 * only three things: opening local pages, putting back marks that mirror outside state, and
 * storing toggles bound to a setting.
 */
#include "app/MainMenu.h"

#include <QAction>
#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

#include "platform/DataFilePath.h"
#include "platform/Dialogs.h"
#include "platform/Settings.h"
#include "skin/MenuIcons.h"
#include "skin/SkinnedMenu.h"

namespace vornacle {
namespace {

// The menu a row is placed in, or the submenu a row opens; Top is the skinned menu itself.
enum class Place { Top, Vornacle, Web, FreeTraffic, Controls, PlayControls, Preferences, Visuals };

enum class Check {
    None,
    Toggle,    // a click moves the mark
    Mirrored,  // the mark shows a state owned elsewhere; a click alone does not move it
};

// One row: a submenu (`opens` set) or a command, in menu order. Items of the
// top level are skinned items with a picture of the menu icon list.
struct Row {
    Place in;
    const char* caption;
    std::optional<Place> opens = {};
    std::optional<MenuCommand> command = {};
    int icon = -1;
    const char* shortcut = nullptr;
    Check check = Check::None;
    const settings::BoolKey* setting = nullptr;  // a toggle stored in the settings
    const char* page = nullptr;                  // a local page of the docs folder
};

// A row must come after the row that opens its Place, because build looks menus up with at(),
// which throws for a place not yet opened; for example "Web" opens Place::Web before the three
// rows placed in it.
const Row kRows[] = {
    {Place::Top, "Vornacle", Place::Vornacle, {}, 0},
    {Place::Vornacle, "About", {}, MenuCommand::About},
    {Place::Vornacle, "Web", Place::Web},
    {Place::Web,
     "Vornacle player website",
     {},
     MenuCommand::WebSite,
     -1,
     nullptr,
     Check::None,
     nullptr,
     "index.html"},
    {Place::Web,
     "Get more BASS plugins",
     {},
     MenuCommand::MorePlugins,
     -1,
     nullptr,
     Check::None,
     nullptr,
     "plugins.html"},
    {Place::Web, "Make money", {}, MenuCommand::MakeMoney},
    {Place::Web, "Free traffic", Place::FreeTraffic},
    {Place::FreeTraffic,
     "Making skins",
     {},
     MenuCommand::MakingSkins,
     -1,
     nullptr,
     Check::None,
     nullptr,
     "skins.html"},
    {Place::Top, "Controls", Place::Controls, {}, 2},
    {Place::Controls, "Play controls", Place::PlayControls},
    {Place::PlayControls, "Repeat", {}, MenuCommand::Repeat, -1, nullptr, Check::Toggle},
    {Place::PlayControls, "Previous", {}, MenuCommand::Previous, -1, "Ctrl+B"},
    {Place::PlayControls, "Play", {}, MenuCommand::Play, -1, "Ctrl+P"},
    {Place::PlayControls, "Pause", {}, MenuCommand::Pause, -1, nullptr, Check::Mirrored},
    {Place::PlayControls, "Stop", {}, MenuCommand::Stop, -1, "Ctrl+S"},
    {Place::PlayControls, "Next", {}, MenuCommand::Next, -1, "Ctrl+N"},
    {Place::Controls, "Equalizer", {}, MenuCommand::Equalizer},
    {Place::Controls, "Playlist", {}, MenuCommand::Playlist},
    {Place::Controls, "Internet radio", {}, MenuCommand::InternetRadio},
    {Place::Controls, "Video", {}, MenuCommand::Video},
    {Place::Controls, "DSP", {}, MenuCommand::Dsp},
    {Place::Top, "Preferences", Place::Preferences, {}, 4},
    {Place::Preferences, "Configuration && Effects", {}, MenuCommand::Configuration},
    {Place::Preferences, "Skins", {}, MenuCommand::Skins},
    {Place::Preferences,
     "Stay on top",
     {},
     MenuCommand::StayOnTop,
     -1,
     nullptr,
     Check::Toggle,
     &settings::kOnTop},
    {Place::Top, "Visuals", Place::Visuals, {}, 7},
    {Place::Visuals, "Sonique plugins", {}, MenuCommand::SoniquePlugins},
    {Place::Top, "File info", {}, MenuCommand::FileInfo, 3},
    {Place::Top, "Show player", {}, MenuCommand::ShowPlayer, 9, nullptr, Check::Mirrored},
    {Place::Top, "Exit", {}, MenuCommand::Exit, 8, "Ctrl+X"},
};

// A page the desktop cannot show (no browser, or none that starts) is said,
// not silently dropped.
void openLocalPage(QWidget* owner, const char* page) {
    // The page name is joined under docs/, so "index.html" becomes
    // dataFilePath("docs/index.html").
    const QString path = dataFilePath(QStringLiteral("docs/") + QLatin1String(page));
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return;
    Dialogs::current().showMessage(
        owner, QStringLiteral("Web"),
        QStringLiteral("Can't open the web page: no web browser could be started.\n%1").arg(path),
        MessageIcon::kWarning);
}

}  // namespace

MainMenu::MainMenu(QWidget& window) : QObject(&window), menu_(new SkinnedMenu(&window)) {
    menu_->setObjectName(QStringLiteral("mainMenu"));
    menu_->setBannerText(QStringLiteral("Vornacle Player"));
    build(window);
}

QMenu* MainMenu::menu() const { return menu_; }

void MainMenu::build(QWidget& window) {
    const QVector<QPixmap> icons = loadMenuIcons();
    // Only the top level is known at first; each submenu row adds its Place here as it is built.
    std::map<Place, QMenu*> menus{{Place::Top, menu_}};
    for (const Row& row : kRows) {
        QMenu* in = menus.at(row.in);
        const QString caption = QString::fromUtf8(row.caption);
        QAction* item = nullptr;
        // Top-level rows become skinned items; an icon index past the end of the loaded list gives
        // an empty picture instead of reading out of range.
        if (row.in == Place::Top)
            item = menu_->addSkinnedItem(row.icon < icons.size() ? icons[row.icon] : QPixmap(),
                                         caption);
        // A submenu row gets no action in actions_: at the top level the submenu hangs off the
        // skinned item, deeper down it is added to its parent menu.
        if (row.opens) {
            auto* sub = new QMenu(caption, in);
            if (item)
                item->setMenu(sub);
            else
                in->addMenu(sub);
            menus[*row.opens] = sub;
            continue;
        }
        if (!item) item = in->addAction(caption);
        // Every row that opens nothing carries a command in the table, so this dereference is
        // filled for each of them.
        actions_[*row.command] = item;
        if (row.shortcut) {
            item->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
            window.addAction(item);  // short-cuts work whenever the window has the focus
        }
        if (row.page) {
            const char* page = row.page;
            QWidget* owner = &window;
            // The page pointer points into the static table, so the lambda can keep it for as long
            // as the connection lives.
            connect(item, &QAction::triggered, this, [owner, page] { openLocalPage(owner, page); });
        }
        if (row.check == Check::None) continue;
        item->setCheckable(true);
        if (row.check == Check::Mirrored) {
            // Qt moved the mark on the click: put it back until the state says so.
            connect(item, &QAction::triggered, item,
                    [item] { item->setChecked(!item->isChecked()); });
        }
        if (row.setting) {
            const settings::BoolKey key = *row.setting;
            // The stored value is applied before toggled is connected, so the mark starts from the
            // setting without writing it straight back.
            item->setChecked(settings::value(key));
            connect(item, &QAction::toggled, this, [key](bool on) { settings::setValue(key, on); });
        }
    }
    // The player window starts out counted as shown, so its mirrored mark starts on; after this,
    // clicks never move it, and only a setChecked call from the program does.
    action(MenuCommand::ShowPlayer)->setChecked(true);
}

}  // namespace vornacle
