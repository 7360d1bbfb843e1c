// Reading the feature table of a GenBank or EMBL entry into the molecule's features.

#include "moldata/features/FeatureTypeTable.h"
#include "moldata/features/GBFeatObj.h"
#include "moldata/features/QualifierQuotes.h"
#include "moldata/model/KyMol.h"
#include "moldata/stream/KyStream.h"
#include "moldata/stream/LineText.h"
#include "moldata/stream/LineTokenizer.h"

using namespace line_text;

namespace {

constexpr std::size_t keyBlanks = 5;
constexpr std::size_t qualifierBlanks = 21;
constexpr std::size_t locationColumn = 21;  // 0-based: column 22

// Double quotes become blanks, trailing blanks go; then the text after the leading blanks.
std::string NoteText(std::string_view line) {
    std::string text = Replace(line, '"', ' ');
    TrimRightInPlace(text);
    return std::string(TrimLeft(text));
}

}  // namespace

void CKyMol::FlushFeatureRecord(int state, CGBFeatObj& record, int organismClass,
                                CFeatureNameCounter* counter) {
    if (state == featureStateLocation) {
        record.EndLocation();
    }
    // A record with a key is a feature line the reader met: it becomes a feature, or it is
    // counted (no location came for it, or no row of the feature-type table takes it).
    const bool met = !record.m_feature_text.empty();
    if (record.Finish(m_features, m_type, organismClass, counter)) {
        m_features.push_back(std::make_unique<CKyFeature>(record));
    } else if (met) {
        ++m_features_left_out;
    }
}

void CKyMol::ReadFeatureLine(std::string_view line, FeatureTable table, int organismClass,
                             int& state, CGBFeatObj& record, CFeatureNameCounter* counter) {
    const std::size_t blanks = LeadingBlanks(line);
    if (blanks == keyBlanks) {
        const int ending = state;
        state = featureStateNone;
        FlushFeatureRecord(ending, record, organismClass, counter);
        record.Reset();
        CLineTokenizer words(line);
        const auto key = words.Next(" \f\r\n");
        if (!key) {
            return;
        }
        const bool siteKey =
            m_type == proteinMolecule && IsKnownFeatureKey(*key, featureModeSwissProt);
        if (siteKey) {
            record.m_feature_text = std::string(*key);
            record.m_mode = CGBFeatObj::modeSite;
            switch (record.ReadSiteLine(line, words, table == FeatureTable::embl)) {
                case CGBFeatObj::SiteLayout::twoWords:
                    state = featureStateSite;
                    return;
                case CGBFeatObj::SiteLayout::location:
                    return;  // qualifier lines follow, as in a GenBank feature
                case CGBFeatObj::SiteLayout::none:
                    break;  // a GenPept key line, such as "CDS  1..367", reads in GenBank form
            }
        }
        if (IsKnownFeatureKey(*key, featureModeGenBank)) {
            record.m_feature_text = std::string(*key);
            record.m_mode = CGBFeatObj::modeFeature;
            // The location from column 22; one that the key line lacks may come on the lines
            // that follow.
            record.m_location = std::string(TrimRight(From(line, locationColumn)));
            state = featureStateLocation;
        } else {
            // A key of no known kind (or a SWISS-PROT key in no form of a feature line): its
            // lines are passed over.
            ++m_features_left_out;
        }
        return;
    }
    if (state == featureStateSite) {
        record.m_note += " " + NoteText(line);
        return;
    }
    if (blanks != qualifierBlanks || (!record.IsComplete() && state != featureStateLocation)) {
        return;
    }
    const std::string q(TrimRight(From(line, locationColumn)));
    const char first = line.size() > locationColumn ? line[locationColumn] : '\0';
    if (first == '/' || first == '$') {
        if (state == featureStateLocation) {
            record.EndLocation();
        }
        state = featureStateNone;
        CLineTokenizer words(line);
        const std::string_view w = words.Next(" =\f\r\n").value_or(std::string_view{});
        const std::string_view name = w.empty() ? w : w.substr(1);
        const std::size_t equals = line.find('=');
        const bool hasValue = equals != std::string_view::npos;
        // The value on this line, its quotes undone as every qualifier's are.
        const std::string value =
            hasValue ? UnquotedQualifierValue(line.substr(equals + 1)) : std::string();
        if (name == "translation") {
            state = featureStateTranslation;
        } else if (name == "gene") {
            record.m_qualifiers.push_back(q);
            if (hasValue) {
                record.m_gene = value;
            }
        } else if (name == "number") {
            record.m_qualifiers.push_back(q);
            if (hasValue) {
                record.m_number = value;
            }
        } else if (name == "orvlfkey") {
            if (hasValue) {
                record.m_file_type = ToInt(value);
            }
        } else if (name == "note") {
            record.StartNote(hasValue ? line.substr(equals + 1) : std::string_view{});
            state = featureStateNote;
        } else if (name == "label" || (name == "standard_name" && record.m_label.empty())) {
            if (name == "standard_name") {
                record.m_qualifiers.push_back(q);
            }
            if (hasValue) {
                record.m_label = Replace(value, '\\', ' ');
            }
        } else if (IsKnownQualifierName(name)) {
            record.m_qualifiers.push_back(q);
            // A site's classification reads its key and description only.
            if (record.m_mode == CGBFeatObj::modeFeature) {
                record.m_feature_text += "|" + std::string(name) + "|" + value;
            }
        } else if (ToUpper(w) == "$$$" && record.m_label.empty()) {
            const auto next = words.Next(" =\f\r\n");
            if (next) {
                std::string label(*next);
                std::erase(label, ' ');
                record.m_label = Replace(label, '\\', ' ');
            }
        } else {
            record.m_qualifiers.push_back(q);
        }
        return;
    }
    switch (state) {
        case featureStateLocation:
            record.m_location += q;
            break;
        case featureStateNote:
            record.ContinueNote(line);
            break;
        case featureStateTranslation:
            break;
        default:
            record.m_qualifiers.push_back(q);
            break;
    }
}

bool CKyMol::ReadGenBankFeatures(CKyStream& stream, std::string& line, int organismClass,
                                 int& lineCount) {
    CGBFeatObj record;
    CFeatureNameCounter counter;
    int state = featureStateNone;
    while (stream.ReadLine(line)) {
        ++lineCount;
        if (line.size() <= 12 && !line.starts_with("ORIGIN")) {
            if (line.starts_with("//")) {
                // The pending feature is dropped.
                return true;
            }
            continue;
        }
        if (LeadingBlanks(line) < keyBlanks) {
            FlushFeatureRecord(state, record, organismClass, &counter);
            return true;
        }
        ReadFeatureLine(line, FeatureTable::genBank, organismClass, state, record, &counter);
    }
    line.clear();
    return false;
}

bool CKyMol::ReadEMBLFeatures(CKyStream& stream, std::string& line, int organismClass,
                              int& lineCount) {
    CGBFeatObj record;
    CFeatureNameCounter counter;
    int state = featureStateNone;
    for (;;) {
        if (line.size() >= 2) {
            if (!line.starts_with("FT")) {
                FlushFeatureRecord(state, record, organismClass, &counter);
                return true;
            }
            std::string blanked = line;
            blanked[0] = ' ';
            blanked[1] = ' ';
            ReadFeatureLine(blanked, FeatureTable::embl, organismClass, state, record, &counter);
        }
        if (!stream.ReadLine(line)) {
            // The stream ended inside the table: the pending feature is dropped.
            line.clear();
            return false;
        }
        ++lineCount;
    }
}
