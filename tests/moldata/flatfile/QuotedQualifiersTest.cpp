// A double quote inside a qualifier's value, through GenBank and EMBL entries: every quoted
// value, a note, a label, a gene or a product alike, reads a doubled quote as one, and what the
// program writes of it reads back as it was. A label is written bare, its quotes as they are.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "moldata/features/QualifierQuotes.h"
#include "moldata/model/KyFeature.h"
#include "tests/moldata/flatfile/FlatFileTestSupport.h"

namespace quoted_qualifiers_test {

using flatfile_test::Format;
using flatfile_test::ReadText;
using flatfile_test::WriteText;

const char* FormatName(Format format) {
    return format == Format::embl ? "EMBL" : "GenBank";
}

// An entry of 20 bases with one misc_feature over 1..10 whose qualifier lines hold the texts (from
// column 22 on), as another program writes it.
std::string Entry(Format format, const std::vector<std::string>& qualifiers) {
    if (format == Format::embl) {
        std::string entry =
            "ID   P7 standard; DNA; SYN; 20 BP.\n"
            "XX\n"
            "FH   Key             Location/Qualifiers\n"
            "FH\n"
            "FT   misc_feature    1..10\n";
        for (const std::string& qualifier : qualifiers) {
            entry += "FT                   " + qualifier + "\n";
        }
        return entry +
               "XX\n"
               "SQ   Sequence 20 BP;\n"
               "     acgtacgtac acgtacgtac                                              20\n"
               "//\n";
    }
    std::string entry =
        "LOCUS       P7                        20 bp    DNA     linear   SYN 01-JAN-2000\n"
        "FEATURES             Location/Qualifiers\n"
        "     misc_feature    1..10\n";
    for (const std::string& qualifier : qualifiers) {
        entry += std::string(21, ' ') + qualifier + "\n";
    }
    return entry +
           "ORIGIN\n"
           "        1 acgtacgtac acgtacgtac\n"
           "//\n";
}

// The one entry of the text.
std::unique_ptr<CKyMol> ReadEntry(const std::string& text, Format format) {
    auto outcome = ReadText(text, 1, format);
    EXPECT_EQ(outcome.molecules.size(), 1u) << text;
    return outcome.molecules.empty() ? nullptr : std::move(outcome.molecules.front());
}

// The value of the feature's kept qualifier line of that name, as qualifiers are read.
std::string KeptValue(const CKyFeature& feature, const std::string& name) {
    const std::string start = "/" + name + "=";
    for (const std::string& line : feature.m_qualifiers) {
        if (line.starts_with(start)) {
            return UnquotedQualifierValue(std::vector<std::string>{line.substr(start.size())});
        }
    }
    return "(no /" + name + " line)";
}

// What the program makes of each qualifier: the value it reads from the entry.
struct Qualifier {
    const char* name;
    std::string (*value)(const CKyMol& mol);
};
const Qualifier kQualifiers[] = {
    {"label", [](const CKyMol& mol) { return mol.m_features.at(0)->m_name; }},
    {"note", [](const CKyMol& mol) { return mol.m_features.at(0)->m_description; }},
    {"standard_name", [](const CKyMol& mol) { return mol.m_features.at(0)->m_name; }},
    {"gene",
     [](const CKyMol& mol) {
         return mol.m_gene_names.size() == 1 ? mol.m_gene_names[0] : std::string("(no gene)");
     }},
    {"product", [](const CKyMol& mol) { return KeptValue(*mol.m_features.at(0), "product"); }},
};

// Each qualifier holding a value with double quotes, as another program writes it in either
// format (quoted, each quote inside doubled): the program reads the value, and the entry it
// writes in either format reads back with the same value.
TEST(QuotedQualifiers, AValueWithADoubleQuoteReadsAndIsWrittenBackAsItWasInEveryQualifier) {
    const struct {
        std::string value;
        std::string written;  // as the other program writes it, after "="
    } values[] = {
        {"the \"p7\" clone", "\"the \"\"p7\"\" clone\""},
        {"\"p7\"", "\"\"\"p7\"\"\""},
        {"p7 \"", "\"p7 \"\"\""},
    };
    for (const Qualifier& qualifier : kQualifiers) {
        for (const Format format : {Format::genBank, Format::embl}) {
            for (const auto& v : values) {
                const std::string line = "/" + std::string(qualifier.name) + "=" + v.written;
                SCOPED_TRACE(std::string(FormatName(format)) + ": " + line);
                const auto read = ReadEntry(Entry(format, {line}), format);
                ASSERT_NE(read, nullptr);
                ASSERT_EQ(read->m_features.size(), 1u);
                EXPECT_EQ(qualifier.value(*read), v.value);
                for (const Format to : {Format::genBank, Format::embl}) {
                    const std::string text = WriteText(*read, to);
                    SCOPED_TRACE(std::string("written as ") + FormatName(to) + ":\n" + text);
                    const auto back = ReadEntry(text, to);
                    ASSERT_NE(back, nullptr);
                    ASSERT_EQ(back->m_features.size(), 1u);
                    EXPECT_EQ(qualifier.value(*back), v.value);
                }
            }
        }
    }
}

// Feature tables write a label bare, a blank as a backslash: its double quotes are written as
// they are, and it is quoted only when it opens with one, which would read as a quoted value's.
// A bare value, written so by another program, keeps its quotes.
TEST(QuotedQualifiers, ALabelIsWrittenBareAndQuotedOnlyWhenItOpensWithAQuote) {
    const struct {
        const char* label;
        const char* written;
    } cases[] = {
        {"my site", "/label=my\\site"},
        {"the \"p7\" clone", "/label=the\\\"p7\"\\clone"},
        {"\"p7\" clone", "/label=\"\"\"p7\"\"\\clone\""},
    };
    for (const Format format : {Format::genBank, Format::embl}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(FormatName(format)) + ": " + c.label);
            const auto read = ReadEntry(Entry(format, {"/label=x"}), format);
            ASSERT_NE(read, nullptr);
            ASSERT_EQ(read->m_features.size(), 1u);
            read->m_features[0]->m_name = c.label;
            const std::string text = WriteText(*read, format);
            EXPECT_NE(text.find(std::string(19, ' ') + c.written + "\r\n"), std::string::npos)
                << text;
            const auto back = ReadEntry(text, format);
            ASSERT_NE(back, nullptr);
            ASSERT_EQ(back->m_features.size(), 1u);
            EXPECT_EQ(back->m_features[0]->m_name, c.label);
        }
    }
    // Bare values of another program's, quotes and all.
    const auto bare =
        ReadEntry(Entry(Format::genBank, {"/label=p\"7\"", "/gene=lac\"Z\""}), Format::genBank);
    ASSERT_NE(bare, nullptr);
    ASSERT_EQ(bare->m_features.size(), 1u);
    EXPECT_EQ(bare->m_features[0]->m_name, "p\"7\"");
    EXPECT_EQ(bare->m_gene_names, std::vector<std::string>{"lac\"Z\""});
}

}  // namespace quoted_qualifiers_test
