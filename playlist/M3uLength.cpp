#include "playlist/M3uLength.h"

#include <algorithm>
#include <cmath>

namespace vornacle {

QString formatM3uLength(double seconds) {
    if (std::isnan(seconds)) seconds = -1;
    // nearbyint rounds halves to even in the default rounding mode.
    constexpr double kLimit = 1e15;  // far beyond any track, inside a long long
    const long long whole =
        static_cast<long long>(std::nearbyint(std::clamp(seconds, -kLimit, kLimit)));
    const QString digits =
        QStringLiteral("%1").arg(whole < 0 ? -whole : whole, 3, 10, QLatin1Char('0'));
    return whole < 0 ? QLatin1Char('-') + digits : digits;
}

}  // namespace vornacle
