#pragma once

#include <QString>

namespace vornacle {

// The path of a data file in the program folder. relative may use "/" or "\"
// ("Skins\evolution\main.bmp"). Each component is taken as written when it
// exists, else the first entry (in name order) that equals it ignoring letter
// case, since skins made elsewhere mix "Skins" and "skins". When a component
// has no match, the rest is appended as written, so the path names the file a
// writer would create and a reader fails on.
QString dataFilePath(const QString& relative);

// The same lookup below any folder.
QString resolvePathIgnoringCase(const QString& folder, const QString& relative);

}  // namespace vornacle
