#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "moldata/dbtime/DBTime.h"
#include "platform/RandomAccessFile.h"

class CKyChromData;

// A reader of one trace file of an automated sequencer, for the import of one file: it
// delivers the pieces of a fragment (name, bases, chromatogram, gel name, run times, signal
// strengths, peak spacing). The fragment's loader calls the read operations in declaration
// order and stops at the first that fails.
class CKyChromoFile {
public:
    virtual ~CKyChromoFile() = default;

    // Opens the file for reading (closing what was open). False, with no file held, when it
    // cannot be opened.
    virtual bool Open(const std::string& path);
    // Closes the file; harmless when none is held.
    virtual void Close();

    virtual bool ReadName(std::string& name) = 0;
    // Edited bases (the working sequence), then the bases as originally called.
    virtual bool ReadSequences(std::string& edited, std::string& original) = 0;
    // Fills the chromatogram's traces and both peak arrays; nothing else of it.
    virtual bool ReadChromData(CKyChromData& chrom) = 0;
    // The gel name; left as it was when the trace has none.
    virtual bool ReadComment(std::string& text) = 0;
    virtual bool ReadRunStart(DBTime& time) = 0;
    virtual bool ReadRunStop(DBTime& time) = 0;
    // Signal strengths of the dyes, stored A, C, G, T.
    virtual bool ReadSignalStrengths(std::array<std::int16_t, 4>& strengths) = 0;
    // The average number of samples between two adjacent peaks.
    virtual bool ReadSpacing(float& spacing) = 0;

    // Why the file was refused or a read failed, for the import's message; empty when the
    // reader gave no reason.
    const std::string& GetErrorText() const { return m_error; }

protected:
    const platform::RandomAccessFile* GetFile() const { return m_file.get(); }
    const std::string& GetPath() const { return m_path; }
    void SetErrorText(std::string text) { m_error = std::move(text); }

    // Where a trace file places its bases: each base's position (the sample of its peak) against
    // the `samples` samples of the file's trace as the file holds them, before a reader drops any
    // of them. A base placed past the trace's last sample has no peak to be shown at or edited
    // against: the file is damaged, and the reason names how many bases lie there and the first
    // of them (not its sample, which a reader may hold cut to 16 bits). A position before the first
    // sample, and positions out of order, are left to the chromatogram, which copes with them, and
    // so is a read without trace samples (as a ZTR file of bases alone reads). Nothing when every
    // base lies within the trace, or there is no trace.
    static std::optional<std::string> BasesPastTheTrace(std::span<const std::int32_t> positions,
                                                        std::size_t samples);

private:
    std::unique_ptr<platform::RandomAccessFile> m_file;
    std::string m_path;
    std::string m_error;
};
