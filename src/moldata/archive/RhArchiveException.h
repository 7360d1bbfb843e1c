/*
 * Carries an archive error as a number, a class path and a detail, beside the combined message
 * handed to the base class. The string accessors return references into the exception, so they
 * last no longer than it does.
 */
#pragma once

#include <string>

#include "platform/Exception.h"

// A format error met by the archive's object layer, with the path of archive classes that were
// being exchanged when it happened ("A>Object*>B").
class CRhArchiveException : public CException {
public:
    // The values are positions in the text table behind CauseText; a new cause takes the next
    // number, 25, with its text appended there.
    enum Cause {
        noCause = 0,
        badArchive = 1,
        badClass = 2,
        writeOnly = 3,
        readOnly = 4,
        closeErrorOnRead = 5,
        badObjectTag = 6,
        badLabel = 7,
        classNotFound = 8,
        noCurrentClass = 9,
        cannotCreateClass = 10,
        notImplementedYet = 11,
        parameterOutOfLimits = 12,
        badListCount = 13,
        badStringListCount = 14,
        moreArrayElements = 15,
        badStringMapCount = 16,
        badObjectMapCount = 17,
        badSharedReference = 18,
        badSharedDefinition = 19,
        unexpectedSharing = 20,
        cannotClone = 21,
        cannotSkip = 22,
        unsupportedVersion = 23,
        notImplemented = 24,
    };

    CRhArchiveException(int cause, std::string classPath, std::string detail);

    int cause() const { return cause_; }
    const std::string& classPath() const { return classPath_; }
    const std::string& detail() const { return detail_; }

    static const char* CauseText(int cause);

private:
    int cause_;
    std::string classPath_;
    std::string detail_;
};
