/*
 * Answers lookups by id and by extension over one constant array, and hands the same array out as
 * a span. Both lookups scan from the top and stop at the first match, so the order of the rows is
 * part of the behaviour, while the ids need not be in sequence. Nothing changes at run time, and
 * the returned pointers and span stay valid for the whole program.
 */
#include "uikit/model/FileTypes.h"
#include "platform/TextCase.h"

#include <array>
#include <cctype>

namespace uikit {

namespace {

// The initializer is positional, so it must follow the field order of WyvFileTypeInfo. The two
// flags come last here so that plain rows can leave them out.
constexpr WyvFileTypeInfo Row(WyvFileType id, const char* filterName, const char* extension,
                              const char* patterns, const char* description, const char* macType,
                              const char* macCreator, bool guessable = false,
                              bool program = false) {
    return WyvFileTypeInfo{id, filterName,  extension, patterns,   guessable, nullptr, nullptr,
                           0,  description, macType,   macCreator, program,   0};
}

// The row of id 0 must stay first, because WyvGetFileTypeInfo falls back to the front of the
// table.
constexpr std::array kTable = {
    Row(0, nullptr, ".", nullptr, nullptr, "TEXT", "ORVp"),
    Row(1, nullptr, ".tmp", nullptr, nullptr, "TEXT", "ORVp"),
    Row(2, "EMBL Files", ".txt", nullptr, "EMBL file", "TEXT", "ORVL"),
    Row(3, "GenBank Files", ".gb", "*.gb;*.gbk", "GenBank file", "TEXT", "ORVL"),
    Row(4, "FASTA Files", ".txt", nullptr, "FASTA file", "TEXT", "ORVL"),
    Row(7, "SWISS-PROT Files", ".txt", nullptr, "SWISS-PROT file", "TEXT", "ORVL"),
    Row(8, "GenPept Files", ".gp", "*.gp;*.gbk", "GenPept file", "TEXT", "ORVL"),
    Row(9, "Protein FASTA Files", ".txt", nullptr, "Protein FASTA file", "TEXT", "ORVL"),
    Row(5, "Nucleotide Sequence Files", ".txt", nullptr, "Nucleotide Sequence file (ASCII)", "TEXT",
        "ORVL"),
    Row(6, "Amino Acid Sequence Files", ".txt", nullptr, "Amino Acid Sequence file (ASCII)", "TEXT",
        "ORVL"),
    Row(10, "Log Files", ".log", nullptr, nullptr, "TEXT", "ttxt"),
    Row(11, "Text Files", ".txt", nullptr, nullptr, "TEXT", "ORVp"),
    Row(12, "Picture Files", ".wmf", nullptr, nullptr, "PICT", "ttxt"),
    Row(13, "Rich Text Files", ".rtf", nullptr, nullptr, "TEXT", "ttxt"),
    Row(14, "Text Files", ".txt", nullptr, nullptr, "TEXT", "ttxt"),
    Row(15, nullptr, ".ini", nullptr, nullptr, "pref", "ORVp"),
    Row(16, "Programs", ".exe", nullptr, nullptr, "APPL", "APPL", true, true),
    Row(17, nullptr, ".def", nullptr, nullptr, "pref", "ORVp"),
    Row(22, "Scripts", ".ss", nullptr, nullptr, "TEXT", "DovM", true),
    Row(28, "ORVL Tool Unit file", ".tq", nullptr, "ORVL Tool Unit file", "TEXT", "ORVL", true,
        true),
};

}  // namespace

std::span<const WyvFileTypeInfo> WyvFileTypeTable() {
    return kTable;
}

const WyvFileTypeInfo* WyvGetFileTypeInfo(WyvFileType id) {
    for (const WyvFileTypeInfo& row : kTable) {
        if (row.id == id) {
            return &row;
        }
    }
    // Id 18, for example, has no row and gets the row with extension ".".
    return &kTable.front();
}

WyvFileType WyvGuessFileTypeFromExtension(std::string_view extension) {
    for (const WyvFileTypeInfo& row : kTable) {
        if (platform::EqualsIgnoringCase(row.extension, extension)) {
            // The first match ends the search even when it yields 0: ".txt" stops at the row of id
            // 2, so a guessable ".txt" row further down would never be reached. ".EXE" gives 16.
            return row.guessable ? row.id : wyvFileTypeNone;
        }
    }
    return wyvFileTypeNone;
}

}  // namespace uikit
