#pragma once

#include <string>

#include "platform/Exception.h"

// A lexical error met while reading archive text.
class CRhTokenizerException : public CException {
public:
    enum Code {
        noError = 0,
        unexpectedEndOfFile = 1,
        badCharacter = 2,
        badTextTag = 3,
        tagExpected = 4,
        wordExpected = 5,
        integerExpected = 6,
        numberExpected = 7,
        streamSeparatorExpected = 8,
    };

    explicit CRhTokenizerException(int code, std::string detail = {});

    int code() const { return code_; }
    const std::string& detail() const { return detail_; }

    // The fixed text of a code, without detail.
    static const char* CodeText(int code);

private:
    int code_;
    std::string detail_;
};
