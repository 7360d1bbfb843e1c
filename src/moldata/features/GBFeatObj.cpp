/*
 * Collects what the lines of one flat-file feature say, settles its type, note and label, and
 * builds the molecule's feature from the result. Two kinds of input share the one record: a site,
 * whose positions are read straight from its line, and a feature, which must bring a location
 * text. Note lines gather as raw pieces until Finish unquotes and joins them, picks the type and
 * makes a label if none was given. The CKyFeature constructor copies the type and label that
 * Finish sets, so Finish has to succeed first.
 */
#include "moldata/features/GBFeatObj.h"

#include "moldata/features/FeatureTypeTable.h"
#include "moldata/features/QualifierQuotes.h"
#include "moldata/model/KyBioObj.h"
#include "moldata/model/KyFeature.h"
#include "moldata/stream/LineText.h"
#include "moldata/stream/LineTokenizer.h"

using namespace line_text;

namespace {

// The text after `marker` in the note, leading blanks removed, up to the first blank (the whole
// rest when that is empty), trailing blanks removed.
std::string WordAfter(std::string_view note, std::string_view marker) {
    const std::size_t at = note.find(marker);
    if (at == std::string_view::npos) {
        return {};
    }
    const std::string_view rest = TrimLeft(note.substr(at + marker.size()));
    std::string_view word = rest.substr(0, rest.find(' '));
    if (word.empty()) {
        word = rest;
    }
    return std::string(TrimRight(word));
}

// What stands between the notes of one feature when they are joined into its note.
constexpr std::string_view kNoteSeparator = "; ";

// The column (0-based) where the current SWISS-PROT layout puts a site's location word, as
// GenBank and EMBL put a feature's location.
constexpr std::size_t siteLocationColumn = 21;

// A site position: digits, optionally led by "<", ">" or "?"; "?" alone stands for an unknown one.
bool IsSitePosition(std::string_view word) {
    if (!word.empty() && (word[0] == '<' || word[0] == '>' || word[0] == '?')) {
        if (word == "?") {
            return true;
        }
        word.remove_prefix(1);
    }
    // A bare "<" or ">" fails here because nothing is left after the prefix is dropped; an empty
    // word fails too.
    return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

// The number of a site position; a leading "<", ">" or "?" clears `exact`.
std::int32_t SitePosition(std::string_view word, std::int32_t& exact) {
    if (!word.empty() && (word[0] == '<' || word[0] == '>' || word[0] == '?')) {
        word.remove_prefix(1);
        // The flag is only ever cleared, so the caller must set its starting value before the
        // call.
        exact = 0;
    }
    return ToInt(word);
}

}  // namespace

// Reads "a..b" or a single position, which then serves as both ends. For example, "<5..20" gives
// start 5 with startExact 0, and end 20 with endExact left as it was. Both halves are checked
// before anything is stored, so a refused word such as "5.." changes none of the outputs.
bool ReadSiteLocation(std::string_view word, std::int32_t& start, std::int32_t& end,
                      std::int32_t& startExact, std::int32_t& endExact) {
    const std::size_t dots = word.find("..");
    const std::string_view from = word.substr(0, dots);
    const std::string_view to = dots == std::string_view::npos ? from : word.substr(dots + 2);
    if (!IsSitePosition(from) || !IsSitePosition(to)) {
        return false;
    }
    start = SitePosition(from, startExact);
    end = SitePosition(to, endExact);
    return true;
}

// Keeps a tally for each base and looks only at features added since the last call for that base,
// so numbering a long import does not rescan the whole list every time. This relies on the list
// growing at its end and on names already counted staying as they are; only a list shorter than
// the scanned part triggers a recount.
int CFeatureNameCounter::CountWithPrefix(const std::vector<std::unique_ptr<CKyFeature>>& features,
                                         const std::string& base) {
    Tally& tally = m_tallies[base];
    if (tally.scanned > features.size()) {
        tally = Tally();  // the list was replaced: count again
    }
    for (; tally.scanned < features.size(); ++tally.scanned) {
        if (features[tally.scanned]->m_name.starts_with(base)) {
            ++tally.count;
        }
    }
    return tally.count;
}

void CGBFeatObj::Reset() {
    *this = CGBFeatObj();
}

bool CGBFeatObj::IsComplete() const {
    return !m_feature_text.empty() && (m_mode == modeSite || !m_location.empty());
}

void CGBFeatObj::EndLocation() {
    m_location = std::string(TrimLeft(m_location));
}

// Tries the layout with two separate position words first, then, if allowed, the single location
// word. A line that fits neither clears the whole record, including anything stored before the
// call.
CGBFeatObj::SiteLayout CGBFeatObj::ReadSiteLine(std::string_view line, CLineTokenizer& tokenizer,
                                                bool locations) {
    constexpr std::string_view separators = " \f\r\n";
    const auto first = tokenizer.Next(separators);
    const auto second = first ? tokenizer.Next(separators) : std::nullopt;
    if (first && second && IsSitePosition(*first) && IsSitePosition(*second)) {
        m_start = SitePosition(*first, m_start_exact);
        m_end = SitePosition(*second, m_end_exact);
        if (const auto rest = tokenizer.Next("\r\n")) {
            m_note = std::string(*rest);
        }
        return SiteLayout::twoWords;
    }
    // The pointer comparison checks the word's column, so the tokenizer must be handing out views
    // into this same line.
    if (locations && first && !second && first->data() == line.data() + siteLocationColumn &&
        ReadSiteLocation(*first, m_start, m_end, m_start_exact, m_end_exact)) {
        // Kept as read: the feature is written back in this layout.
        m_location = std::string(*first);
        return SiteLayout::location;
    }
    Reset();
    return SiteLayout::none;
}

void CGBFeatObj::StartNote(std::string_view value) {
    m_note_lines.push_back({std::string(value)});
}

void CGBFeatObj::ContinueNote(std::string_view line) {
    // A continuation line that arrives before any note has begun opens one, so its text is kept.
    if (m_note_lines.empty()) {
        m_note_lines.emplace_back();
    }
    m_note_lines.back().emplace_back(line);
}

std::vector<std::string> CGBFeatObj::Notes() const {
    std::vector<std::string> notes;
    for (const std::vector<std::string>& lines : m_note_lines) {
        // Notes that are empty once unquoted are dropped, so joining leaves no stray separators.
        std::string note = UnquotedQualifierValue(lines);
        if (!note.empty()) {
            notes.push_back(std::move(note));
        }
    }
    return notes;
}

// Returns false for an incomplete record or one whose type cannot be determined. Call it once per
// record, since it appends the notes to the feature text and may shorten the note.
bool CGBFeatObj::Finish(const std::vector<std::unique_ptr<CKyFeature>>& features,
                        std::int32_t moleculeType, int organismClass,
                        CFeatureNameCounter* counter) {
    if (!IsComplete()) {
        return false;
    }
    // Several notes of one feature are all kept, joined in their order.
    const std::vector<std::string> notes = Notes();
    // Without collected notes, the note taken from the site line itself stays.
    if (!notes.empty()) {
        m_note = JoinWith(notes, kNoteSeparator);
    }
    m_note = std::string(TrimLeft(m_note));
    if (m_mode == modeSite) {
        // The name is read before the cut below, so it is found even when it stands after the
        // "ORVLFKEY:" marker.
        if (m_note.find("ORVLNAME:") != std::string::npos) {
            m_label = WordAfter(m_note, "ORVLNAME:");
        }
        if (const std::size_t at = m_note.find("ORVLFKEY:"); at != std::string::npos) {
            // 9 is the length of "ORVLFKEY:". The marker and everything after it then leave the
            // note.
            m_file_type = ToInt(std::string_view(m_note).substr(at + 9));
            m_note.resize(at);
        }
    }
    TrimRightInPlace(m_note);
    // A type given by the note is taken as it is; the classifier runs only when there is none.
    if (m_file_type == -1) {
        if (m_mode == modeFeature) {
            // Each note by itself, as the file gives it: a pattern's word ends at a note's end.
            for (const std::string& note : notes) {
                m_feature_text += "|note|" + note;
            }
        } else if (m_mode == modeSite && !m_note.empty()) {
            m_feature_text += "|" + m_note;
        }
        m_resolved_type =
            ClassifyFlatFileFeature(moleculeType, m_mode, m_feature_text, organismClass);
    } else {
        m_resolved_type = m_file_type;
    }
    if (m_resolved_type == -1) {
        return false;
    }
    if (m_label.empty()) {
        MakeDefaultLabel(features, moleculeType, counter);
    }
    return true;
}

void CGBFeatObj::MakeDefaultLabel(const std::vector<std::unique_ptr<CKyFeature>>& features,
                                  std::int32_t moleculeType, CFeatureNameCounter* counter) {
    if (m_note.find("#label ") != std::string::npos) {
        m_label = WordAfter(m_note, "#label ");
        if (!m_label.empty()) {
            return;
        }
    }
    std::string base;
    if (!GetFeatureShortName(m_resolved_type, base)) {
        base = "Feature";
    }
    // The number is one more than the count of names starting with the base: with three such names
    // the label ends in "_4". The count uses the base before the gene is added, so features of
    // different genes share one numbering.
    if (m_number.empty()) {
        int count = 0;
        if (counter != nullptr) {
            count = counter->CountWithPrefix(features, base);
        } else {
            for (const auto& feature : features) {
                if (feature->m_name.starts_with(base)) {
                    ++count;
                }
            }
        }
        m_number = std::to_string(count + 1);
    }
    // With base "X", gene "abc" and number 4, a nucleotide feature is labelled "X(abc)_4"; other
    // molecules get "X_4".
    if (!m_gene.empty() && moleculeType == CKyBioObj::nucleotideMolecule) {
        base += "(" + m_gene + ")";
    }
    m_label = base + "_" + m_number;
}

// A feature of the molecule made from the record of a GenBank feature.
CKyFeature::CKyFeature(const CGBFeatObj& record)
    : m_feature_type(record.m_resolved_type),
      m_alt_type(record.m_resolved_type),
      m_complement(record.m_complement),
      m_start(record.m_start),
      m_end(record.m_end),
      m_qualifiers(record.m_qualifiers) {
    m_name = record.m_label;
    m_description = record.m_note;
    m_aux_number = 0;
    m_usable = 1;
    m_unplaced = 0;
    // A zero at either end means the feature has no place on the molecule.
    if (m_start == 0 || m_end == 0) {
        m_usable = 0;
        m_unplaced = 1;
    }
    // This also covers a type the table does not know, since the lookup gives -1 for it as well.
    if (GetFeatureCategory(m_feature_type) == -1) {
        m_usable = 0;
    }
    // A feature of a single position is not usable when a qualifier line contains "/partial";
    // longer features are not tested for it.
    if (m_start == m_end) {
        for (const std::string& line : m_qualifiers) {
            if (line.find("/partial") != std::string::npos) {
                m_usable = 0;
                break;
            }
        }
    }
    m_imported = 1;
    m_start_exact = record.m_start_exact;
    m_end_exact = record.m_end_exact;
    m_location = record.m_location;
}
