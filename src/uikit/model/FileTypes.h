#pragma once

// The kit's table of file types: for each small integer id, the texts that open and save
// dialogs show, the extension that file names get appended, whether the extension alone
// identifies the type, and the classic Macintosh type and creator that a file of the type
// carries.

#include <span>
#include <string_view>

namespace uikit {

// A file-type id, a key of WyvFileTypeTable; 0 means no particular type.
using WyvFileType = int;

enum : WyvFileType {
    wyvFileTypeNone = 0,
    wyvFileTypeTemporary = 1,
    wyvFileTypeEmbl = 2,
    wyvFileTypeGenBank = 3,
    wyvFileTypeFasta = 4,
    wyvFileTypeNucleotideText = 5,
    wyvFileTypeAminoAcidText = 6,
    wyvFileTypeSwissProt = 7,
    wyvFileTypeGenPept = 8,
    wyvFileTypeProteinFasta = 9,
    wyvFileTypeLog = 10,
    wyvFileTypeText = 11,
    wyvFileTypePicture = 12,
    wyvFileTypeRichText = 13,
    wyvFileTypeTextCopy = 14,
    wyvFileTypeIni = 15,
    wyvFileTypeProgram = 16,
    wyvFileTypeUserData = 17,
    wyvFileTypeScript = 22,
    wyvFileTypeToolUnit = 28,
};

// One row of the table. Null texts are absent values.
struct WyvFileTypeInfo {
    WyvFileType id;
    const char* filterName;  // the entry of the type in a file dialog; null: "Data Files"
    const char* extension;   // with its leading dot
    const char* patterns;    // the dialog's pattern list when the type has several extensions
    bool guessable;          // the extension alone identifies the type
    const char* progId;      // shell registration name (null in every row)
    const char* typeName;    // shell registration type name (null in every row)
    int icon;                // shell icon index (0 in every row)
    const char* description;
    const char* macType;     // four characters
    const char* macCreator;  // four characters
    bool program;            // rows of programs and tool units
    int reserved;
};

// The rows in lookup order; constant data of the program.
std::span<const WyvFileTypeInfo> WyvFileTypeTable();

// The row of the id; the first row (id 0, extension ".") when no row has it. Never null.
const WyvFileTypeInfo* WyvGetFileTypeInfo(WyvFileType id);

// The id that the extension (with its leading dot, compared without regard to case) names:
// the first row with that extension decides, and answers its id only when it is guessable.
// 0 when the first such row is not guessable or no row has the extension.
WyvFileType WyvGuessFileTypeFromExtension(std::string_view extension);

}  // namespace uikit
