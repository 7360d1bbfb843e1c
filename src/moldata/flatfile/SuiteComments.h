#pragma once

// The suite's own data in the comment lines of flat files: one key per line, written as the line
// prefix, the key and its values each followed by "|" ("COMMENT     " in GenBank, "CC   " in
// EMBL, SWISS-PROT and enzyme lists). Writers for the block that the GenBank and EMBL writers
// emit, and the parsers that take the keys back.
//
// Values are written on one line: a CR, LF or "|" inside a value becomes a blank, so that a
// written entry never gains lines or values.

#include <string>
#include <string_view>
#include <vector>

#include "moldata/dbtime/DBTime.h"
#include "moldata/model/BioObjRecords.h"

class CKyEnz;
class CKyMol;
class CKyStream;
class CLineTokenizer;

// The banner that opens the suite's data in a comment block.
inline constexpr std::string_view suiteBanner = "This file is created by Orrinvale suite";
// The suite's web address, which readers never take as a comment either.
inline constexpr std::string_view suiteWebAddress = "orrinvale.invalid";
// Marker lines of the suite's display data.
inline constexpr std::string_view suiteDisplayDataKey = "ORVLDISPDATA5";
inline constexpr std::string_view suiteDisplayDataMarker = "Orrinvale_Display_Data_(Do_Not_Edit!)";

// --- Reading ---

// The enzyme's parser: ORVDATE, the author and owner keys, ORVUDF and ORVKW (values that hold
// "ATCC " are collected in `atcc`, and the keyword ATCC is added once). False for other keys.
bool ParseEnzymeSuiteKey(CKyEnz& enzyme, std::string_view key, CLineTokenizer& values,
                         std::string& atcc);
// When the owner has no name, the owner becomes a copy of the author.
void DefaultOwnerToAuthor(const CCreatorData& author, CCreatorData& owner);
// The display data of a comment block: nothing is kept of it; true.
bool ReadDisplayDataBlock(CKyStream& stream, const std::string& prefix);

// --- Writing; `first` goes before the first line of a list, `next` before every further one ---

void WriteSuiteBanner(CKyStream& stream, const std::string& prefix);
// Nothing for the stamp 0.
void WriteSuiteDate(CKyStream& stream, const std::string& prefix, DBTime stamp);
void WriteSuiteName(CKyStream& stream, const std::string& prefix, const std::string& name);
// The author lines (none for an author named "" or "UNKNOWN"); returns the author's name.
std::string WriteAuthorBlock(CKyStream& stream, const std::string& prefix,
                             const CCreatorData& author);
// The owner lines (none for an owner named "", "LOCAL" or as the author).
void WriteOwnerBlock(CKyStream& stream, const std::string& prefix, const CCreatorData& owner,
                     const std::string& authorName);
void WriteUserFields(CKyStream& stream, const std::string& prefix,
                     const std::vector<std::unique_ptr<CUserField>>& fields);
void WritePrefixedLines(CKyStream& stream, const std::string& first, const std::string& next,
                        const std::vector<std::string>& lines);
void WriteKeyList(CKyStream& stream, const std::string& first, const std::string& next,
                  const std::string& key, const std::vector<std::string>& values);

// The formats that carry a suite comment block.
enum class SuiteBlockFormat { genBank, embl };

// The molecule's kept reference lines, its comment lines and the suite comment block, as the
// GenBank (prefix "COMMENT     ", continuation 12 blanks) or EMBL ("CC   ") writer emits them.
void WriteSuiteCommentBlock(CKyStream& stream, const CKyMol& molecule, SuiteBlockFormat format);
