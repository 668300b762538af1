// A program folder for skin tests: a temporary copy of the shipped skins that a
// test may then break.
#pragma once

#include <QString>
#include <QTemporaryDir>

class SkinFixture {
public:
    // Copies "Skins.ini", the "Skins" folder and the state pictures of the
    // repository's data folder into a new temporary program folder.
    SkinFixture();

    // The temporary program folder, ending in '/'.
    QString folder() const { return dir_.path() + '/'; }
    QString path(const QString& relative) const { return folder() + relative; }

    bool remove(const QString& relative) const;
    bool write(const QString& relative, const QByteArray& bytes) const;

    // The repository's data folder, ending in '/'.
    static QString shippedData();

private:
    QTemporaryDir dir_;
};
