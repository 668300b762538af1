/*
 * Cuts "menuicons.png" into 16-pixel square tiles, from left to right along its top rows.
 */
#include "skin/MenuIcons.h"

#include <QImage>

#include "platform/DataFilePath.h"
#include "platform/ProgramFolder.h"

namespace vornacle {

QVector<QPixmap> loadMenuIcons(const QString& programFolder) {
    QVector<QPixmap> icons;
    const QImage strip(resolvePathIgnoringCase(programFolder, QStringLiteral("menuicons.png")));
    if (strip.isNull()) return icons;
    // Only whole tiles are taken: a strip 210 pixels wide gives 13 icons and drops its last 2
    // columns.
    for (int x = 0; x + kMenuIconSize <= strip.width(); x += kMenuIconSize)
        icons.append(QPixmap::fromImage(strip.copy(x, 0, kMenuIconSize, kMenuIconSize)));
    return icons;
}

QVector<QPixmap> loadMenuIcons() { return loadMenuIcons(programFolder()); }

}  // namespace vornacle
