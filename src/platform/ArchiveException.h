#pragma once

#include <string>

#include "platform/Exception.h"

namespace platform {

// A failed read or write of an object archive, with the cause the archive found.
class CArchiveException : public CException {
public:
    enum Cause {
        none = 0,
        generic = 1,
        readOnly = 2,
        endOfFile = 3,
        writeOnly = 4,
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
    };

    explicit CArchiveException(Cause cause, std::string fileName = {});

    Cause cause() const { return cause_; }
    const std::string& fileName() const { return fileName_; }

private:
    Cause cause_;
    std::string fileName_;
};

}  // namespace platform
