#include "playlist/DecodePlaylistText.h"

#include <QStringDecoder>

namespace vornacle {
namespace {

// Qt keeps a lone surrogate in the string; UTF-8 cannot hold one.
bool hasLoneSurrogate(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (text[i].isSurrogate()) {
            return true;
        }
    }
    return false;
}

PlaylistText fromUtf16(QByteArrayView body, QStringConverter::Encoding encoding) {
    // Stateless: a byte left over at the end counts as an error instead of
    // waiting for more input. The mark was cut off already, so a second
    // U+FEFF is text and must stay.
    QStringDecoder decoder(
        encoding, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder(body);
    return {text.toUtf8(), !decoder.hasError() && body.size() % 2 == 0 && !hasLoneSurrogate(text)};
}

}  // namespace

PlaylistText decodePlaylistText(const QByteArray& raw) {
    const QByteArrayView all(raw);
    if (all.startsWith("\xEF\xBB\xBF")) return {raw.sliced(3), true};
    if (all.startsWith("\xFF\xFE")) return fromUtf16(all.sliced(2), QStringConverter::Utf16LE);
    if (all.startsWith("\xFE\xFF")) return fromUtf16(all.sliced(2), QStringConverter::Utf16BE);
    return {raw, true};
}

}  // namespace vornacle
