#include "moldata/features/FeatureLines.h"

#include <algorithm>

#include "moldata/features/FeatureTypeTable.h"
#include "moldata/features/GBFeatObj.h"
#include "moldata/features/LocationString.h"
#include "moldata/features/QualifierQuotes.h"
#include "moldata/model/KyMol.h"
#include "moldata/stream/KyStream.h"
#include "moldata/stream/LineText.h"

using namespace line_text;

namespace {

// The initiator methionine, whose residue 0 is a position of its own.
constexpr std::int32_t kInitiatorMethionineType = 246;

// The key a writer uses for a pattern: the text up to the first "$" or "|", or the whole
// pattern when that is empty.
std::string WriterKey(const char* pattern) {
    if (pattern == nullptr) {
        return {};
    }
    const std::string_view text = pattern;
    const std::string_view key = text.substr(0, text.find_first_of("$|"));
    return std::string(key.empty() ? text : key);
}

}  // namespace

std::string FeatureLocationText(const CKyFeature& feature, const CKyMol& molecule) {
    COrigLocStr parser(molecule.m_length, molecule.m_linear != 1);
    if (!feature.m_location.empty() && parser.Parse(feature.m_location) && parser.IsConsistent()) {
        const bool describes = feature.m_segments.empty()
                                   ? parser.Ranges().front().start == feature.m_start &&
                                         parser.Ranges().front().end == feature.m_end
                                   : parser.MatchesSegments(feature.m_segments, feature.m_start);
        if (describes) {
            return feature.m_location;
        }
    }
    // A feature without a known start or end would be written as 0..0, which no reader takes
    // and which loses the location it came with (such as one-of(1888,1901)..2479): its text as
    // read is kept instead.
    if ((feature.m_start == 0 || feature.m_end == 0) && !feature.m_location.empty()) {
        return feature.m_location;
    }
    return parser.FormatLocation(feature);
}

namespace {

// A feature's entry in the GenBank layout, which EMBL and the current SWISS-PROT layout share:
// the key from column 6 and the location from column 22 after the prefix, then the kept
// qualifier lines, "/orvlfkey=", "/label=" and "/note=".
void WriteFeatureEntry(CKyStream& stream, const std::string& prefix, std::string key,
                       const std::string& location, const CKyFeature& feature,
                       const FeatureTypeEntry& row) {
    PadTo(key, 16);
    stream.WriteLine(prefix + "   " + key + OneLine(location));
    const std::string indent = prefix + std::string(19, ' ');
    for (const std::string& qualifier : feature.m_qualifiers) {
        stream.WriteLine(indent + OneLine(qualifier));
    }
    stream.WriteLine(indent +
                     "/orvlfkey=" + QuotedQualifierValue(std::to_string(feature.m_feature_type)));
    if (row.category != -1 && !feature.m_name.empty()) {
        // Bare, as feature tables write a label, a blank as a backslash.
        stream.WriteLine(
            indent + "/label=" + BareQualifierValue(Replace(OneLine(feature.m_name), ' ', '\\')));
    }
    if (!feature.m_description.empty()) {
        stream.WriteLine(indent + "/note=" + QuotedQualifierValue(OneLine(feature.m_description)));
    }
}

// One position of a site: the number, led by `mark` when it is not exact; an unknown one (0,
// except the initiator methionine's residue 0) as "?".
std::string SitePositionText(const CKyFeature& feature, std::int32_t value, std::int32_t exact,
                             const char* mark) {
    if (value == 0 && feature.m_feature_type != kInitiatorMethionineType) {
        return "?";
    }
    return (exact == 0 ? mark : "") + std::to_string(value);
}

// The location word of the current SWISS-PROT layout: "start..end", or one position when both
// read the same.
std::string SiteLocationText(const CKyFeature& feature) {
    const std::string start =
        SitePositionText(feature, feature.m_start, feature.m_start_exact, "<");
    const std::string end = SitePositionText(feature, feature.m_end, feature.m_end_exact, ">");
    return start == end ? start : start + ".." + end;
}

// Whether the feature was read from a SWISS-PROT entry of the current layout: its location text
// is a site location.
bool HasSiteLocation(const CKyFeature& feature) {
    std::int32_t start = 0;
    std::int32_t end = 0;
    std::int32_t startExact = 1;
    std::int32_t endExact = 1;
    return ReadSiteLocation(feature.m_location, start, end, startExact, endExact);
}

}  // namespace

void WriteFeatureLines(CKyStream& stream, const std::string& prefix, const CKyFeature& feature,
                       const CKyMol& molecule) {
    const FeatureTypeEntry* row = FindFeatureKeyEntry(feature.m_feature_type);
    if (row == nullptr) {
        return;
    }
    WriteFeatureEntry(stream, prefix, WriterKey(row->genbank_pattern),
                      FeatureLocationText(feature, molecule), feature, *row);
}

void WriteProteinFeatureLine(CKyStream& stream, const CKyFeature& feature) {
    const FeatureTypeEntry* row = FindFeatureKeyEntry(feature.m_feature_type);
    if (row == nullptr) {
        return;
    }
    if (HasSiteLocation(feature)) {
        WriteFeatureEntry(stream, "FT", WriterKey(row->swissprot_pattern),
                          SiteLocationText(feature), feature, *row);
        return;
    }
    std::string line = "FT   " + WriterKey(row->swissprot_pattern);
    const auto position = [&](std::int32_t value, std::int32_t exact, const char* mark,
                              std::size_t width) {
        std::string text;
        if (value != 0 || feature.m_feature_type == kInitiatorMethionineType) {
            text = (exact == 0 ? mark : "") + std::to_string(value);
        } else {
            text = "     ?";
        }
        if (line.size() + text.size() < width) {
            line.append(width - line.size() - text.size(), ' ');
        }
        line += text;
    };
    position(feature.m_start, feature.m_start_exact, "<", 20);
    position(feature.m_end, feature.m_end_exact, ">", 27);
    PadTo(line, 34);
    if (!feature.m_description.empty()) {
        line += OneLine(feature.m_description);
        stream.WriteLine(line);
        line = "FT" + std::string(32, ' ');
    }
    line += "ORVLFKEY:" + std::to_string(feature.m_feature_type);
    if (row->category != -1 && !feature.m_name.empty()) {
        line += "; ORVLNAME:" + OneLine(feature.m_name);
    }
    stream.WriteLine(line);
}
