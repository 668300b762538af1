/*
 * Builds a throwaway program folder that tests may then break. The constructor copies the listed
 * top-level files and every file under "Skins" from the data folder into a new temporary
 * directory, keeping their relative paths. remove and write then act on paths inside that copy.
 */
#include "tests/skin/SkinFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

QString SkinFixture::shippedData() {
    return qEnvironmentVariable("VORNACLE_SOURCE_DIR") + "/data/";
}

SkinFixture::SkinFixture() {
    const QString from = shippedData();
    QStringList files{"Skins.ini", "playdisplay.png", "pausedisplay.png", "stopdisplay.png"};
    QDirIterator it(from + "Skins", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files.append(QDir(from).relativeFilePath(it.next()));
    for (const QString& file : files) {
        // QFile::copy does not create folders, so each target's folder is made first. The
        // temporary directory is new, so no target already exists.
        QDir().mkpath(QFileInfo(path(file)).absolutePath());
        QFile::copy(from + file, path(file));
    }
}

bool SkinFixture::remove(const QString& relative) const { return QFile::remove(path(relative)); }

bool SkinFixture::write(const QString& relative, const QByteArray& bytes) const {
    QDir().mkpath(QFileInfo(path(relative)).absolutePath());
    QFile file(path(relative));
    // Truncate replaces any earlier content. The result is true only when every byte was written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}
