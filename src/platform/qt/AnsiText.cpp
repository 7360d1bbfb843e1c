/*
 * Converts text between Windows-1252 bytes and QString, one character at a time.
 */
#include "platform/qt/AnsiText.h"

#include "platform/Windows1252.h"

namespace platform::qt {

QString FromAnsi(std::string_view text) {
    // The buffer may start uninitialised because the loop writes exactly one character per byte.
    QString result(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* out = result.data();
    for (const char c : text) {
        // Every byte's character lies in the basic plane.
        *out++ = QChar(static_cast<char16_t>(CharacterOfAnsiByte(static_cast<unsigned char>(c))));
    }
    return result;
}

std::string ToAnsi(QStringView text) {
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The bounds check comes before looking at the next unit. A surrogate without its partner
        // goes through ByteOfCharacter like any other unit.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;  // one character outside the basic plane: one "?"
            result += kNoAnsiByte;
            continue;
        }
        result += ByteOfCharacter(c.unicode());
    }
    return result;
}

}  // namespace platform::qt
