#pragma once

// One cloning vector for the vector trimmer: the vector's sequence (a molecule named after its
// file), its site marks (the checked ones are the insertion points in use), the sorted
// insertion positions made from them, whether the vector takes part in trimming, and the path
// of the file it was read from.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "moldata/model/KyMol.h"
#include "records/seqviewer/Signal.h"

class CContaminationDesc : public CKyMol {
    RH_OBJECT(CContaminationDesc, CKyMol)

public:
    // The colour of site marks: palette-relative dark blue.
    static constexpr std::uint32_t markColour = 0x02800000u;

    CContaminationDesc() = default;
    // A copy of the molecule without marks, insertion points, and not used.
    explicit CContaminationDesc(const CKyMol& molecule);
    CContaminationDesc(const CContaminationDesc& other);

    bool IsUsed() const { return m_used != 0; }
    void SetUsed(bool used) { m_used = used ? 1 : 0; }

    // Adds a site mark unless an equal one (start, length, insertion position, label) is there.
    void AddMark(std::int32_t start, std::int32_t length, std::int32_t insertion,
                 const std::string& label, bool checked);
    // The insertion positions of the checked marks, sorted, each once.
    void RebuildPositions();
    // Inserts the position in order; false when present.
    bool AddPosition(std::int32_t position);
    // Adds an unchecked mark at every site in the vector of every enzyme of the enzyme list file;
    // false when the file cannot be opened.
    bool AddEnzymeSites(const std::string& enzymeListPath);
    // The vector's bases before the index-th insertion point and from it to the end; two empty
    // texts for an index beyond the list.
    std::pair<std::string, std::string> GetInsertionSides(std::size_t index) const;

    // The sequence was changed by the user (typed, pasted or deleted bases) since it was read:
    // saving the settings writes it back into the vector's file.
    void MarkSequenceEdited() { m_sequence_edited = true; }
    bool IsSequenceEdited() const { return m_sequence_edited; }

    // The file the vector was read from, as the file system names it (its bytes); empty for a
    // vector from elsewhere (a setup file). The name (m_name) is the file's name as the
    // program's text, which may have lost letters ("?"): the file is found by this path.
    const std::string& GetFile() const { return file_; }
    void SetFile(std::string file) { file_ = std::move(file); }

    const std::vector<std::int32_t>& GetPositions() const { return m_positions; }
    SequenceViewer::CSignalList& GetMarks() { return m_marks; }
    const SequenceViewer::CSignalList& GetMarks() const { return m_marks; }

    // The archive record "ContaminationDesc": the molecule, the insertion points, the marks and
    // the used flag.
    void Exchange(CRhArchive& ar);

private:
    SequenceViewer::CSignalList m_marks;
    std::vector<std::int32_t> m_positions;
    std::int32_t m_used = 0;
    bool m_sequence_edited = false;
    std::string file_;  // not in the archive record
};
