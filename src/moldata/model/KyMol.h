#pragma once

// One molecule of the molecule database: a nucleotide or protein sequence with its features,
// everything a flat-file entry says about it, its analysis groups, and the members that a newer
// program appended, kept for writing back. Fragments derive from it.
//
// Its members are defined in:
// - KyMol.cpp: the molecule's construction, copy, archive and analysis groups;
// - moldata/flatfile/KyMolGenBank.cpp: GenBank and GenPept entries read and written;
// - moldata/flatfile/KyMolEmbl.cpp: EMBL and SWISS-PROT entries read and written;
// - moldata/flatfile/KyMolFasta.cpp: the FASTA, plain, numbered and raw sequence texts;
// - moldata/flatfile/KyMolCoded.cpp: the suite's line-coded molecule text read;
// - moldata/flatfile/KyMolFlatFileEntry.cpp: the step that completes a flat-file entry;
// - moldata/flatfile/SuiteComments.cpp: the keys of the suite's comment lines;
// - moldata/features/KyMolFeatureTable.cpp: an entry's feature table read into features.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "moldata/archive/RhXDataWrapper.h"
#include "moldata/model/KyAnalysisGroup.h"
#include "moldata/model/KyBioObj.h"
#include "moldata/model/KyFeature.h"
#include "moldata/model/SeqReadResult.h"

class CFeatureNameCounter;
class CGBFeatObj;
class CKyStream;
class CLineTokenizer;

class CKyMol : public CKyBioObj {
    RH_OBJECT(CKyMol, CKyBioObj)

public:
    // A nucleotide molecule, circular until a reader or the caller says otherwise.
    CKyMol();
    // A molecule of the given bio-object type; proteins (type 2) are linear.
    explicit CKyMol(std::int32_t type);
    // As CKyMol(type), holding `sequence` with its length, identifier and name.
    CKyMol(std::int32_t type, std::string sequence, std::string id, std::string name);
    // A copy as CopyFrom makes it.
    CKyMol(const CKyMol& other);
    CKyMol& operator=(const CKyMol&) = delete;

    // Empties the sequence, features (and the count of those left out), lists, analysis groups
    // and kept newer members. Keeps m_linear, m_rna, m_length, m_origdb, m_data_class, m_nid,
    // m_date, m_source, m_ssbm_value, m_division and the type and sequence kind: readers set
    // what they need.
    void Clear();
    // Clear, then copies of everything `other` holds except its analysis groups, analysis names
    // and identifiers and spare lists, which stay empty.
    void CopyFrom(const CKyMol& other);

    // Cuts the sequence to its first m_length characters.
    void TruncateToLength();
    // Replaces every analysis group of the same kind and group text by `group`.
    void AddAnGroup(std::unique_ptr<CKyAnGroup> group);
    // Replaces every analysis group with the same group text by `group`.
    void AddAnalysisGroup(std::unique_ptr<CKyAnalysisGroup> group);

    void Exchange(CRhArchive& ar);

    // --- GenBank, GenPept, EMBL and SWISS-PROT entries, and their feature tables ---

    // Reads the display data that rides in an entry's comments: the stream and the comment
    // prefix; false when it failed. No caller passes one; it is kept for the suite's viewers.
    using DisplayDataReader = std::function<bool(CKyStream&, const std::string&)>;

    // Reads one GenBank entry (m_type 1) or GenPept entry (m_type 2). `lineCount` grows by one
    // for every line taken from the stream. seqReadMolecule, or seqReadNoMore when the stream
    // holds no further entry, or the entry's error.
    SeqReadResult ReadGenBank(CKyStream& stream, int& lineCount,
                              const DisplayDataReader& displayData = {});
    // Writes one GenBank or GenPept entry. The two modes go to the author and owner blocks
    // (every caller passes 2 and 2).
    void WriteGenBank(CKyStream& stream, int authorMode = 2, int ownerMode = 2);
    // The same for EMBL (m_type 1) and SWISS-PROT (m_type 2) entries.
    SeqReadResult ReadEMBL(CKyStream& stream, int& lineCount,
                           const DisplayDataReader& displayData = {});
    void WriteEMBL(CKyStream& stream, int authorMode = 2, int ownerMode = 2);

    // Takes one key of the suite's comment block, its values pulled from the tokenizer that
    // stands behind the key's "|". False when the key is not one of the molecule's.
    bool ParseSuiteKey(std::string_view key, CLineTokenizer& values);
    // The last step of both readers: author and owner defaults, keywords and lineage from their
    // collected texts, organelles, plasmids and gene names from the qualifiers, and the feature
    // locations resolved.
    void CompleteFlatFileEntry(std::string_view keywordText, std::string_view lineageText);

    // Feature tables. Reading states of the feature-table lines.
    static constexpr int featureStateNone = 0;
    static constexpr int featureStateLocation = 6;
    static constexpr int featureStateNote = 7;
    static constexpr int featureStateSite = 8;
    static constexpr int featureStateTranslation = 9;
    // The flat file a feature table comes from. In a protein molecule a SWISS-PROT key line
    // gives its site's positions as two words; a SWISS-PROT table (read by the EMBL reader) may
    // give them as one location word instead, as the current SWISS-PROT layout does.
    enum class FeatureTable { genBank, embl };
    // One line of a feature table (an EMBL line with its code blanked).
    // `counter`, when given, numbers default labels without scanning the whole feature list.
    void ReadFeatureLine(std::string_view line, FeatureTable table, int organismClass, int& state,
                         CGBFeatObj& record, CFeatureNameCounter* counter = nullptr);
    // Reads a GenBank feature table after its "FEATURES" line and leaves in `line` the line that
    // ended it; false when the stream ended first.
    bool ReadGenBankFeatures(CKyStream& stream, std::string& line, int organismClass,
                             int& lineCount);
    // Reads an EMBL feature table from its first "FT" line, which `line` holds, and leaves in
    // `line` the line that ended it; false when the stream ended first.
    bool ReadEMBLFeatures(CKyStream& stream, std::string& line, int organismClass, int& lineCount);
    // Ends the feature being collected: its location ended, and a new feature appended when the
    // record yields one; a complete record of a kind the feature-type table does not know is
    // counted in m_features_left_out.
    void FlushFeatureRecord(int state, CGBFeatObj& record, int organismClass,
                            CFeatureNameCounter* counter = nullptr);

    // --- FASTA, plain, numbered and raw sequence text, and the line-coded molecule text ---
    //
    // Each reader reads one molecule from the stream's position, raising `lineCount` by one for
    // every line it takes, and answers a SeqReadResult (seqReadMolecule for a molecule); the
    // molecule's m_type, set by the caller, decides between nucleotides (1) and protein (2).
    // Callers call again until the answer is not seqReadMolecule; on any other answer the
    // molecule is partly filled and is to be discarded. The writers write one molecule; the two
    // integers are not used (callers pass 2 and 2, as to the other writers).

    // One FASTA entry: a ">" header line, whose first word is the name, then sequence lines up
    // to the next line holding ">" (left in the stream for the next call) or the end. Blank lines
    // are skipped. seqReadNoMore when no header came, seqReadNoSequence for no symbols.
    SeqReadResult ReadFASTA(CKyStream& stream, std::int32_t& lineCount);
    // Plain sequence text: letters of the molecule's alphabet; hyphens, blanks, tabs and digits
    // are ignored; a blank line after the text ends it. seqReadIllegalCharacter (with lineCount
    // at that line) for any other character, seqReadNoSequence for no symbols.
    SeqReadResult ReadPlainSequence(CKyStream& stream, std::int32_t& lineCount);
    // ">" + name (blanks written as "\"), the sequence in lines of 70, an empty line.
    void WriteFASTA(CKyStream& stream, int, int) const;
    // 60 symbols a line in groups of 10, each line led by its first symbol's position.
    void WriteNumberedSequence(CKyStream& stream, int, int) const;
    // The whole sequence as one line.
    void WriteRawSequence(CKyStream& stream, int, int) const;

    // One molecule of the suite's line-coded text (a 212 line, the header up to code 24,
    // sequence lines of code 209, a 210 line); the stream stays after the 210 line.
    // seqReadNoMore for a 207 line, no further block, or a refused or incomplete header;
    // seqReadNoSequence for an empty sequence; seqReadNoName for an empty name.
    SeqReadResult ReadCodedText(CKyStream& stream, std::int32_t& lineCount);
    // The parts of a coded molecule, each reading lines up to its end (code 24 for the header,
    // code 50 for a sub-block). The header answers true when it ended with a name and its kind
    // was not refused; a sub-block that the stream ends inside adds nothing.
    bool ReadCodedHeader(CKyStream& stream, std::int32_t& lineCount);
    void ReadCodedComments(CKyStream& stream, std::int32_t& lineCount);
    void ReadCodedFeature(CKyStream& stream, std::int32_t& lineCount);
    void ReadCodedCreator(CKyStream& stream, std::int32_t& lineCount, CCreatorData& record);
    void ReadCodedUserField(CKyStream& stream, std::int32_t& lineCount);

    std::int32_t m_linear = 0;  // 1 linear, 0 circular
    std::int32_t m_rna = 0;     // 1 RNA, 0 DNA
    std::int32_t m_length = 0;  // symbols in m_sequence, kept by whoever changes it
    std::vector<std::unique_ptr<CKyFeature>> m_features;
    std::string m_sequence;
    std::string m_origdb;
    std::string m_data_class;
    std::vector<std::string> m_accessions;
    std::string m_nid;
    std::string m_date;
    std::string m_source;
    std::vector<std::string> m_gene_lines;
    std::vector<std::string> m_origdbsrclines;
    std::int32_t m_ssbm_value = 0;
    std::vector<std::string> m_db_refs;
    std::string m_division;
    std::vector<std::string> m_gene_names;
    std::vector<std::string> m_organisms;
    std::vector<std::string> m_common_names;  // by position in m_organisms
    // Not stored: the OS text of the EMBL or SWISS-PROT entry read (without the full stop that
    // ends a SWISS-PROT line), which the EMBL and GenBank writers give back as it stands while
    // m_organisms and m_common_names are still the ones it names.
    std::string m_organism_text;
    std::vector<std::string> m_organelles;
    std::vector<std::string> m_lineage;
    std::vector<std::string> m_orvlspecifics;  // "key|value"
    std::vector<std::unique_ptr<CKyAnalysisGroup>> m_analysis_groups;
    std::vector<std::string> m_analysis_name;
    std::vector<std::string> m_analysis_id;
    std::vector<std::string> m_spare_list1;
    std::vector<std::string> m_spare_list2;
    CRhXDataWrapper m_xdata{CRhXDataWrapper::keepTrailing};
    // Not stored: the entries of the last feature table read whose kind the feature-type table
    // does not know (unknown keys, or keys it cannot classify for this molecule), which became no
    // feature. Clear empties it with the features.
    std::int32_t m_features_left_out = 0;
    // Not stored: the length the header line of the last GenBank or EMBL entry read stated with
    // its unit ("698 bp", "365 AA."), -1 when it stated none. A file cut short holds fewer
    // symbols than its header says. Clear sets it to -1.
    std::int32_t m_stated_length = -1;
};
