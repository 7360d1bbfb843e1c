#include "moldata/features/FeatureLines.h"

#include <algorithm>

#include "moldata/features/FeatureTypeTable.h"
#include "moldata/features/LocationString.h"
#include "moldata/model/KyMol.h"
#include "moldata/stream/KyStream.h"
#include "moldata/stream/LineText.h"

using namespace line_text;

namespace {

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

void WriteFeatureLines(CKyStream& stream, const std::string& prefix, const CKyFeature& feature,
                       const CKyMol& molecule) {
    const FeatureTypeEntry* row = FindFeatureKeyEntry(feature.m_feature_type);
    if (row == nullptr) {
        return;
    }
    std::string key = WriterKey(row->genbank_pattern);
    PadTo(key, 16);
    stream.WriteLine(prefix + "   " + key + OneLine(FeatureLocationText(feature, molecule)));
    const std::string indent = prefix + std::string(19, ' ');
    for (const std::string& qualifier : feature.m_qualifiers) {
        stream.WriteLine(indent + OneLine(qualifier));
    }
    stream.WriteLine(indent + "/orvlfkey=\"" + std::to_string(feature.m_feature_type) + "\"");
    if (row->category != -1 && !feature.m_name.empty()) {
        stream.WriteLine(indent + "/label=" + Replace(OneLine(feature.m_name), ' ', '\\'));
    }
    if (!feature.m_description.empty()) {
        stream.WriteLine(indent + "/note=\"" + OneLine(feature.m_description) + "\"");
    }
}

void WriteProteinFeatureLine(CKyStream& stream, const CKyFeature& feature) {
    const FeatureTypeEntry* row = FindFeatureKeyEntry(feature.m_feature_type);
    if (row == nullptr) {
        return;
    }
    std::string line = "FT   " + WriterKey(row->swissprot_pattern);
    const auto position = [&](std::int32_t value, std::int32_t exact, const char* mark,
                              std::size_t width) {
        std::string text;
        if (value != 0 || feature.m_feature_type == 246) {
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
