#pragma once

// The reader of ABIF trace files: it reads the file's directory when opened and decodes the
// entries that make a fragment (sample name, bases, dye traces, peaks, run times, signal
// strengths, spacing).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sequencing/traces/AbifDirectory.h"
#include "sequencing/traces/KyChromoFile.h"

class CKyABIFile : public CKyChromoFile {
public:
    // Opens the file and reads its directory; false, with no file held, when the file cannot be
    // opened or has no directory that lies within it.
    bool Open(const std::string& path) override;

    // SMPL 1, ending at its first NUL byte; the file name when that leaves nothing.
    bool ReadName(std::string& name) override;
    // PBAS 1 and PBAS 2, every character that is not a nucleotide letter made "N".
    bool ReadSequences(std::string& edited, std::string& original) override;
    // A dye trace the file lacks is filled with blank samples to the length of the longest, so
    // the four traces always have one length. False for a file that places a base past the
    // traces' last sample, in PLOC 1 or PLOC 2 (BasesPastTheTrace).
    bool ReadChromData(CKyChromData& chrom) override;
    bool ReadComment(std::string& text) override;
    bool ReadRunStart(DBTime& time) override;
    bool ReadRunStop(DBTime& time) override;
    bool ReadSignalStrengths(std::array<std::int16_t, 4>& strengths) override;
    // SPAC 1; a value that is neither 0 nor a normal float (infinite, not a number, subnormal)
    // counts as damaged.
    bool ReadSpacing(float& spacing) override;

    // The first directory entry with exactly this name and number; none without a directory.
    const AbifDirEntry* FindEntry(std::string_view tag, std::int32_t number) const;
    // The entry's data (numbers in host order with `convert`); none when it holds none, no file
    // is open or the data lie outside the file.
    std::optional<platform::ByteArray> ReadEntryData(const AbifDirEntry& entry, bool convert) const;

private:
    // How a required entry came out.
    enum class EntryState { present, missing, damaged };

    // The data of a required entry, or why there are none.
    EntryState ReadRequired(std::string_view tag, std::int32_t number, bool convert,
                            platform::ByteArray& data) const;
    // An entry of 16-bit integers whose data size matches its element count.
    EntryState ReadShorts(std::string_view tag, std::int32_t number,
                          std::vector<std::uint16_t>& values) const;
    // The four dye letters of FWO_ 1.
    EntryState ReadDyeOrder(std::string& letters) const;
    // Decodes a string entry (SMPL, GELN): the text up to its first NUL byte, trimmed.
    static std::string DecodeText(const platform::ByteArray& data);
    bool ReadRunTime(std::int32_t number, DBTime& time);

    // Sets the error text "<path>: <reason>" and returns false.
    bool Fail(const std::string& reason);
    // The failure for a required entry that is missing or damaged.
    bool FailEntry(EntryState state, const char* what, std::string_view tag, std::int32_t number);

    AbifDirectory m_directory;
};
