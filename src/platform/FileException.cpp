/*
 * Turns a failed file operation into an exception whose message is composed once, at construction,
 * as the file's name, a colon and a reason. The reason is the system's text when there is an error
 * number, otherwise one drawn from the cause. ReasonWithoutFileName takes the leading name off
 * again for callers that name the file themselves.
 */
#include "platform/FileException.h"

#include <cerrno>
#include <cstring>

#include "platform/Windows1252.h"

namespace platform {

namespace {

std::string Describe(CFileException::Cause cause, const std::string& fileName, int osError) {
    std::string text = TextOfFileName(fileName) + ": ";
    if (osError != 0) {
        text += std::strerror(osError);
    } else if (cause == CFileException::endOfFile) {
        text += "unexpected end of file";
    } else {
        // With no error number, diskFull reads "file error 13".
        text += "file error " + std::to_string(static_cast<int>(cause));
    }
    return text;
}

}  // namespace

// The base is initialised before the members, so Describe reads fileName before it is moved from.
CFileException::CFileException(Cause cause, std::string fileName, int osError)
    : CException(Describe(cause, fileName, osError)),
      cause_(cause),
      fileName_(std::move(fileName)),
      osError_(osError) {}

CFileException::Cause CFileException::CauseFromErrno(int error) {
    switch (error) {
        case 0:
            return none;
        case ENOENT:
            return fileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return badPath;
        case EMFILE:
        case ENFILE:
            return tooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return accessDenied;
        case EBADF:
            return invalidFile;
        case ESPIPE:
            return badSeek;
        case EIO:
            return hardIO;
        case ETXTBSY:
        case EBUSY:
            return sharingViolation;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return diskFull;
        default:
            return generic;
    }
}

std::string ReasonWithoutFileName(std::string reason, const std::string& fileName) {
    if (fileName.empty()) {
        return reason;
    }
    // Either spelling of the name may lead the reason. The first match ends the search, so a
    // reason that repeats the name loses it once.
    for (const std::string& name : {TextOfFileName(fileName), fileName}) {
        if (const std::string named = name + ": "; reason.starts_with(named)) {
            reason.erase(0, named.size());
            break;
        }
    }
    return reason;
}

}  // namespace platform
