#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace vornacle {

// Linux file names are bytes, not text. QFile::decodeName turns bytes that are
// not UTF-8 into U+FFFD, so a name in Latin-1 ("\xD6lfa\xDF.mp3") could no
// longer be opened and would be written back changed. These two functions
// map any bytes to a string and back without loss: valid UTF-8 decodes as
// UTF-8 (the same string as QFile::decodeName), and every byte that is not
// part of a valid UTF-8 sequence becomes the lone surrogate U+DC80..U+DCFF,
// which valid UTF-8 can never produce. For a name in valid UTF-8,
// encodeNativePath gives the same bytes as QFile::encodeName, and
// decodeNativePath the same string as QFile::decodeName except that a
// leading U+FEFF is kept (Qt drops it).
QString decodeNativePath(QByteArrayView bytes);
QByteArray encodeNativePath(const QString& path);

// The path as a person reads it: the escaped bytes shown as Latin-1.
QString displayNativePath(const QString& path);

// Valid UTF-8 as text, a leading U+FEFF included: in a name or a title it is
// a character like any other, and QString::fromUtf8 would drop it.
QString fromValidUtf8(QByteArrayView bytes);

// True when bytes are UTF-8 as the standard defines it (no overlong forms,
// no surrogates, nothing above U+10FFFF).
bool isValidUtf8(QByteArrayView bytes);

}  // namespace vornacle
