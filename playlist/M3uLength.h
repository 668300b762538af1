#pragma once

#include <QString>

namespace vornacle {

// A track length in seconds as an "#EXTINF:" line holds it: rounded to the
// nearest whole second (halves to even), at least three digits with leading
// zeros, a minus sign before negative values: 7 -> "007", 59.5 -> "060",
// 3725 -> "3725", -1 -> "-001". Not-a-number counts as -1.
QString formatM3uLength(double seconds);

}  // namespace vornacle
