#pragma once
// What the engine knows of the internet radio station that plays: its status
// text (empty while no station plays), its name and the stream's title.

#include <QString>

namespace vornacle {

struct StationState {
    QString status{};
    QString station{};
    QString streamTitle{};

    bool isPlaying() const { return !status.isEmpty(); }
};

}  // namespace vornacle
