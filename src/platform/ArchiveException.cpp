/*
 * Turns the cause of an archive failure into the exception's message, on a line of its own below
 * the file name when one is given.
 */
#include "platform/ArchiveException.h"

#include "platform/Windows1252.h"

namespace platform {

namespace {

const char* CauseText(CArchiveException::Cause cause) {
    switch (cause) {
        case CArchiveException::none:
            return "No error.";
        case CArchiveException::readOnly:
            return "Internal error (read only).";
        case CArchiveException::endOfFile:
            return "Premature end of file.";
        case CArchiveException::writeOnly:
            return "Internal error (write only).";
        case CArchiveException::badIndex:
            return "Unexpected file format (index error).";
        case CArchiveException::badClass:
            return "Unexpected file format (class error).";
        case CArchiveException::badSchema:
            return "File format not supported (version error).";
        // Shares the fallback text with values outside the enumeration.
        case CArchiveException::generic:
            break;
    }
    return "Unexpected file format.";
}

}  // namespace

// The base is initialized before the members, so the message is built from the name before the
// last initializer moves it away.
CArchiveException::CArchiveException(Cause cause, std::string fileName)
    : CException(fileName.empty() ? std::string(CauseText(cause))
                                  : TextOfFileName(fileName) + "\n" + CauseText(cause)),
      cause_(cause),
      fileName_(std::move(fileName)) {}

}  // namespace platform
