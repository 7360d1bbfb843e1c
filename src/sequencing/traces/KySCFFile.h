#pragma once

// The reader of every trace format the trace library (io_lib) detects by content, chiefly SCF
// and ALF: the library reads the whole file when it is opened (in a process of its own, see
// TraceLibraryRecord); the reads convert its record.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sequencing/traces/KyChromoFile.h"

class CKySCFFile : public CKyChromoFile {
public:
    CKySCFFile();
    ~CKySCFFile() override;
    CKySCFFile(const CKySCFFile&) = delete;
    CKySCFFile& operator=(const CKySCFFile&) = delete;

    // Reads the whole file through the library, which detects its format; false when the
    // library cannot read it or fails on it. The file itself is not held open.
    bool Open(const std::string& path) override;

    // The comment's "NAME", else the file name with its extension (at most 255 characters).
    // Texts of the record end at their first NUL byte.
    bool ReadName(std::string& name) override;
    // The record's bases, every character that is not a nucleotide letter ("-", NUL and other
    // bytes) made "N", as both the edited and the original read.
    bool ReadSequences(std::string& edited, std::string& original) override;
    // The traces without their leading and trailing samples at which all four are 0; the
    // peaks move with them, so a peak in the dropped lead gets a negative position. False for a
    // record that places a base past the last of its samples (BasesPastTheTrace).
    bool ReadChromData(CKyChromData& chrom) override;
    // The gel name: the comment's "DATN", else its "GELN" (as the trace library's ABI reader
    // names it); text is left as it was without either.
    bool ReadComment(std::string& text) override;
    // The comment's "STRT", else the start of its "RUND"; time is left as it was without either.
    bool ReadRunStart(DBTime& time) override;
    // The comment's "STOP", else the stop of its "RUND", else its "STRT"; time is left as it
    // was without any.
    bool ReadRunStop(DBTime& time) override;
    // The comment's "SIGN" items A=n, C=n, G=n, T=n; a base not named keeps its strength.
    bool ReadSignalStrengths(std::array<std::int16_t, 4>& strengths) override;
    // The comment's "SPAC", else samples per base; left as it was for a record without bases.
    bool ReadSpacing(float& spacing) override;

    // The value of the first comment line whose key (the text before its first "=") is exactly
    // `key`, up to its first NUL byte; false, with value untouched, without record, comment or
    // such a line.
    bool FindCommentValue(std::string_view key, std::string& value) const;

    // A date and time written as month abbreviation, day, year, hours:minutes:seconds (for
    // instance "Jun 20 2000 14:05:33"), as local time; what is missing or unreadable keeps its
    // default of 1999-01-01 00:00:00.
    static DBTime ParseDate(std::string_view text);
    // A run time as the trace library writes the two of a "RUND" line ("20010717.145633 -
    // 20010718.075007"): year, month and day, a point, hours, minutes and seconds, as local time;
    // nothing for any other text.
    static std::optional<DBTime> ParseRunDate(std::string_view text);

private:
    struct Reading;

    enum class RunEnd { start, stop };
    // The start or stop of the comment's "RUND"; nothing without one or when it does not read.
    std::optional<DBTime> RunDateTime(RunEnd end) const;

    // The record; nothing, with the error text set, when no file was read.
    const Reading* CheckedReading();

    std::unique_ptr<Reading> m_reading;
};
