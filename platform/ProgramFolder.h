#pragma once

#include <QString>

namespace vornacle {

// The folder of the running executable, ending in "/". Every data file beside
// the program (playlist.m3u, Skins.ini, skins, eq.ini, ...) is found from it.
QString programFolder();

// Makes programFolder() return folder (a "/" is added when missing) instead
// of the executable's folder; an empty folder restores the default. For tests
// and tools that run the program's parts against a temporary folder.
void setProgramFolder(const QString& folder);

}  // namespace vornacle
