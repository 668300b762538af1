/*
 * Maps file-system bytes to a QString and back without loss. Runs of valid UTF-8 decode as usual,
 * and each other byte becomes one lone low surrogate, U+DC80 plus (byte - 0x80).
 * validSequenceLength decides what counts as valid. decodeNativePath and encodeNativePath copy
 * whole runs at once and escape only the bytes between them. displayNativePath turns the escapes
 * into Latin-1 characters for showing.
 */
#include "playlist/NativePath.h"

#include <QStringDecoder>

namespace vornacle {
namespace {

constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;

// The length of the valid UTF-8 sequence at the start of bytes, or 0 when
// its first byte does not begin one.
qsizetype validSequenceLength(QByteArrayView bytes) {
    const auto at = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) return 1;
    qsizetype length = 0;
    unsigned char low = 0x80;   // the range of the second byte, narrowed for
    unsigned char high = 0xBF;  // overlong forms, surrogates and U+10FFFF
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 the second byte must be A0 or above; anything lower would be an overlong form
        // of a value below U+0800.
        if (lead == 0xE0) low = 0xA0;
        // ED A0..BF would encode U+D800..U+DFFF, the surrogates.
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 needs a second byte of 90 or above to exceed U+FFFF, and F4 stops at 8F, which is
        // U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of bytes is invalid, so its lead and each following byte are
    // escaped one at a time.
    if (bytes.size() < length || at(1) < low || at(1) > high) return 0;
    for (qsizetype i = 2; i < length; ++i) {
        if (at(i) < 0x80 || at(i) > 0xBF) return 0;
    }
    return length;
}

bool isEscape(const QString& text, qsizetype i) {
    const char16_t c = text[i].unicode();
    // A DC80..DCFF unit right after a high surrogate is half of a real pair decoded from valid
    // UTF-8, not an escape.
    return c >= kFirstEscape && c <= kLastEscape && (i == 0 || !text[i - 1].isHighSurrogate());
}

}  // namespace

QString fromValidUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom |
                                                       QStringConverter::Flag::Stateless);
    return decoder(bytes);
}

bool isValidUtf8(QByteArrayView bytes) {
    for (qsizetype pos = 0; pos < bytes.size();) {
        const qsizetype length = validSequenceLength(bytes.sliced(pos));
        if (length == 0) return false;
        pos += length;
    }
    return true;
}

QString decodeNativePath(QByteArrayView bytes) {
    QString path;
    path.reserve(bytes.size());
    qsizetype run = 0;  // start of the valid bytes not yet appended
    for (qsizetype pos = 0; pos < bytes.size();) {
        const qsizetype length = validSequenceLength(bytes.sliced(pos));
        if (length > 0) {
            pos += length;
            continue;
        }
        path += fromValidUtf8(bytes.sliced(run, pos - run));
        path += QChar(
            static_cast<char16_t>(kFirstEscape + static_cast<unsigned char>(bytes[pos]) - 0x80));
        run = ++pos;
    }
    path += fromValidUtf8(bytes.sliced(run));
    return path;
}

QByteArray encodeNativePath(const QString& path) {
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype run = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (!isEscape(path, i)) continue;
        bytes += QStringView(path).sliced(run, i - run).toUtf8();
        bytes += static_cast<char>(path[i].unicode() - kFirstEscape + 0x80);
        run = i + 1;
    }
    bytes += QStringView(path).sliced(run).toUtf8();
    return bytes;
}

QString displayNativePath(const QString& path) {
    QString shown = path;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // Each escape is replaced in place by one character, so indices stay aligned; U+DC56 shows
        // as U+00D6.
        if (isEscape(path, i)) shown[i] = QChar(path[i].unicode() - kFirstEscape + 0x80);
    }
    return shown;
}

}  // namespace vornacle
