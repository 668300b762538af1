#pragma once
// The main window's popup menu (also the tray icon's), built from one table:
// each command with its caption, place, icon, short-cut and check mark. A
// toggle bound to a setting starts from the stored value and stores every
// change; a mark that mirrors a state owned elsewhere (paused, player shown)
// moves only when that state says so. What a command does is connected by
// the program; the web pages open here.

#include <QObject>
#include <map>

class QAction;
class QMenu;
class QWidget;

namespace vornacle {

class SkinnedMenu;

enum class MenuCommand {
    About,
    WebSite,
    MorePlugins,
    MakeMoney,
    MakingSkins,
    Repeat,
    Previous,
    Play,
    Pause,
    Stop,
    Next,
    Equalizer,
    Playlist,
    InternetRadio,
    Video,
    Dsp,
    Configuration,
    Skins,
    StayOnTop,
    SoniquePlugins,
    FileInfo,
    ShowPlayer,
    Exit,
};

class MainMenu : public QObject {
    Q_OBJECT
public:
    // The menu belongs to `window`, whose focus makes the short-cuts work.
    explicit MainMenu(QWidget& window);

    QMenu* menu() const;
    QAction* action(MenuCommand command) const { return actions_.at(command); }

private:
    void build(QWidget& window);

    SkinnedMenu* menu_;
    std::map<MenuCommand, QAction*> actions_;
};

}  // namespace vornacle
