#pragma once

#include <string>

#include "platform/Exception.h"

namespace platform {

// A failed file operation: what went wrong (the cause), on which file (its path, as the file
// system's bytes; the message names it as the program's text), and the system's error code.
class CFileException : public CException {
public:
    enum Cause {
        none = 0,
        generic = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    CFileException(Cause cause, std::string fileName, int osError = 0);

    // The cause that matches a system error number.
    static Cause CauseFromErrno(int error);

    Cause cause() const { return cause_; }
    const std::string& fileName() const { return fileName_; }
    int osError() const { return osError_; }

private:
    Cause cause_;
    std::string fileName_;
    int osError_;
};

// A reason that may begin with the file's name ("name: reason", as file errors and the trace
// readers give it, the name as the program's text or as the file system's bytes) without that
// name, for a message that names the file itself.
std::string ReasonWithoutFileName(std::string reason, const std::string& fileName);

}  // namespace platform
