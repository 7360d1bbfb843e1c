// The completion step that both flat-file readers run when an entry has been read.

#include <algorithm>

#include "moldata/features/LocationString.h"
#include "moldata/features/QualifierQuotes.h"
#include "moldata/flatfile/FlatFileWords.h"
#include "moldata/flatfile/SuiteComments.h"
#include "moldata/model/KyMol.h"
#include "moldata/stream/LineText.h"

namespace {

void AddOnce(std::vector<std::string>& list, const std::string& text) {
    if (std::find(list.begin(), list.end(), text) == list.end()) {
        list.push_back(text);
    }
}

// The value of a qualifier line: the text after its first "=" (the whole line without one), its
// quotes undone as every qualifier's are, blanks removed at both ends.
std::string QualifierValue(std::string_view line) {
    const std::size_t equals = line.find('=');
    return UnquotedQualifierValue(equals == std::string_view::npos ? line
                                                                   : line.substr(equals + 1));
}

}  // namespace

void CKyMol::CompleteFlatFileEntry(std::string_view keywordText, std::string_view lineageText) {
    if (m_author.m_name.empty()) {
        m_author.m_name = "UNKNOWN";
    }
    DefaultOwnerToAuthor(m_author, m_owner);
    SplitListText(lineageText, m_lineage);
    SplitKeywordText(keywordText, m_keywords);

    static constexpr struct {
        std::string_view qualifier;
        const char* organelle;
    } organelles[] = {
        {"/chloroplast", "Chloroplast"},     {"/chromoplast", "Chromoplast"},
        {"/cyanelle", "Cyanelle"},           {"/kinetoplast", "Kinetoplast"},
        {"/mitochondrion", "Mitochondrion"},
    };
    for (const auto& feature : m_features) {
        for (const std::string& line : feature->m_qualifiers) {
            for (const auto& organelle : organelles) {
                if (line.find(organelle.qualifier) != std::string::npos) {
                    AddOnce(m_organelles, organelle.organelle);
                }
            }
            if (line.find("/plasmid") != std::string::npos) {
                const std::string value = QualifierValue(line);
                AddOnce(m_organelles, line_text::ToLower(value).find("plasmid") != std::string::npos
                                          ? value
                                          : "Plasmid " + value);
            }
            if (line.find("/gene") != std::string::npos) {
                AddOnce(m_gene_names, QualifierValue(line));
            }
        }
    }

    COrigLocStr parser(m_length, m_linear != 1);
    for (const auto& feature : m_features) {
        if (!feature->m_segments.empty() || feature->m_location.empty()) {
            continue;
        }
        if (!parser.Parse(feature->m_location) || !parser.IsConsistent()) {
            continue;
        }
        // A position taken from the text keeps its open end ("<", ">"), so that a location
        // made again from the feature still shows it.
        bool exact = true;
        if (feature->m_start == 0) {
            feature->m_start = parser.GetFirstStart(&exact);
            feature->m_start_exact = exact ? 1 : 0;
        }
        if (feature->m_end == 0) {
            feature->m_end = parser.GetLastEnd(&exact);
            feature->m_end_exact = exact ? 1 : 0;
        }
        feature->m_complement = parser.IsComplement() ? 1 : 0;
        if (parser.SpansExactly(feature->m_start, feature->m_end)) {
            parser.ToSegments(feature->m_segments, feature->m_start);
        }
        if (feature->m_usable == 0 && feature->m_unplaced == 1 && feature->m_start != 0 &&
            feature->m_end != 0) {
            feature->m_usable = 1;
        }
    }
}
