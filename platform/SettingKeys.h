#pragma once
// Every value the player keeps in its settings store, each with its name in
// the file and its default in one place. Read with settings::value(key),
// write with settings::setValue(key, v) (platform/Settings.h).

namespace vornacle::settings {

template <typename T>
struct Key {
    const char* name;
    T defaultValue;
};
using BoolKey = Key<bool>;
using IntKey = Key<int>;
using TextKey = Key<const char*>;

// The main window.
inline constexpr TextKey kSkinName{"SkinName", "evolution"};
inline constexpr BoolKey kOnTop{"OnTop", false};
inline constexpr IntKey kMainTop{"MainTop", 11};
inline constexpr IntKey kMainLeft{"MainLeft", 11};
// Half of the full 200 until the user sets it: a first start is heard.
inline constexpr IntKey kVolume{"Volume", 100};
// The analyser draws only while it is switched on.
inline constexpr BoolKey kVuEnabled{"VUEnabled", false};
// The notification-area icon.
inline constexpr BoolKey kSystray{"Systray", true};

}  // namespace vornacle::settings
