/*
 * Builds the message and keeps the code and detail of a tokenizer error, choosing the fixed
 * sentence for a code and appending the detail after a space.
 */
#include "moldata/archive/RhTokenizerException.h"

namespace {

// With an empty detail no space is added, so the result is then exactly the fixed text.
std::string Compose(int code, const std::string& detail) {
    std::string text = CRhTokenizerException::CodeText(code);
    if (!detail.empty()) {
        text += ' ';
        text += detail;
    }
    return text;
}

}  // namespace

// The base class is initialized first, so Compose reads the detail before it is moved into the
// member.
CRhTokenizerException::CRhTokenizerException(int code, std::string detail)
    : CException(Compose(code, detail)), code_(code), detail_(std::move(detail)) {}

// Codes without a case, noError among them, get the default text.
const char* CRhTokenizerException::CodeText(int code) {
    switch (code) {
        case unexpectedEndOfFile:
            return "Unexpected end of file encountered while reading array of bytes.";
        case badCharacter:
            return "Bad character after reading array of bytes. \"|\" or \"\\n\" expected.";
        case badTextTag:
            return "Bad text tag.";
        case tagExpected:
            return "Unexpected input. Tag was Expected.";
        case wordExpected:
            return "Unexpected input. Word was Expected.";
        case integerExpected:
            return "Unexpected input. Integer was Expected.";
        case numberExpected:
            return "Unexpected input. Number was Expected.";
        case streamSeparatorExpected:
            return "Unexpected input. StreamSeparator was Expected.";
        default:
            return "No error message available.";
    }
}
