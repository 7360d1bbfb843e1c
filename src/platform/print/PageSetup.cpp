/*
 * Converts page setup records between thousandths of an inch and hundredths of a millimetre, and
 * carries them to and from the profile. Loading runs in a fixed order: the raw values are read
 * with defaults for missing ones, metric sizes are converted, and then implausible sizes are
 * replaced. Writing does no conversion, so the record's sizes must already be in the units its
 * flag names.
 */
#include "platform/print/PageSetup.h"

#include "platform/draw/MulDiv.h"

namespace platform {

// A sheet 210 mm wide is 21000 here and gives 8268, since 8267.7 is rounded.
std::int32_t MetricToInch(std::int32_t hundredthsOfMm) {
    return MulDiv(hundredthsOfMm, 100, 254);
}
// 750 gives 1905. Because the metric unit is finer, converting back restores the same inch value;
// the opposite round trip can lose a little, as 1 becomes 0 and stays 0.
std::int32_t InchToMetric(std::int32_t thousandthsOfInch) {
    return MulDiv(thousandthsOfInch, 254, 100);
}

namespace {

// Both directions share this list of sizes, so a new size field has to be added here. The metric
// flag is not touched.
template <class Fn>
void ConvertSizes(CPageSetupInfo& info, Fn convert) {
    for (std::int32_t* v : {&info.paperWidth, &info.paperHeight, &info.marginLeft, &info.marginTop,
                            &info.marginRight, &info.marginBottom}) {
        *v = convert(*v);
    }
}

}  // namespace

void ConvertPageSetupToInch(CPageSetupInfo& info) {
    ConvertSizes(info, MetricToInch);
}
void ConvertPageSetupToMetric(CPageSetupInfo& info) {
    ConvertSizes(info, InchToMetric);
}

void ConvertPageSetupToUnits(CPageSetupInfo& info, bool metric) {
    // Any non-zero flag counts as metric. Returning early keeps a repeated call from converting
    // the same sizes twice.
    if ((info.metric != 0) == metric) {
        return;
    }
    if (metric) {
        ConvertPageSetupToMetric(info);
    } else {
        ConvertPageSetupToInch(info);
    }
    info.metric = metric ? 1 : 0;
}

CPageSetupInfo DefaultPageSetup() {
    // The paper size stays 0 and the flag stays 0, so these margins count as thousandths of an
    // inch.
    CPageSetupInfo setup;
    setup.marginLeft = 750;
    setup.marginRight = 750;
    setup.marginTop = 500;
    setup.marginBottom = 500;
    setup.header = kDefaultHeaderBanner;
    setup.footer = kDefaultFooterBanner;
    return setup;
}

// The rectangle holds four distances, not two corners. The sizes must be in thousandths of an
// inch: a left margin of 750 at 600 dots per inch gives 450.
CRect MarginsInDots(const CPageSetupInfo& setup, int xDpi, int yDpi) {
    constexpr int kThousandthsPerInch = 1000;
    return CRect{MulDiv(setup.marginLeft, xDpi, kThousandthsPerInch),
                 MulDiv(setup.marginTop, yDpi, kThousandthsPerInch),
                 MulDiv(setup.marginRight, xDpi, kThousandthsPerInch),
                 MulDiv(setup.marginBottom, yDpi, kThousandthsPerInch)};
}

bool WyvReadStoredPageSetup(const Profile* profile, CPageSetupInfo& info) {
    if (profile == nullptr) {
        return false;
    }
    const CPageSetupInfo defaults = DefaultPageSetup();
    const char* s = kPageSetupSection;
    info.printerName = profile->GetString(s, "Printer", defaults.printerName);
    info.paperWidth = profile->GetInt(s, "PageSizeX", defaults.paperWidth);
    info.paperHeight = profile->GetInt(s, "PageSizeY", defaults.paperHeight);
    info.marginLeft = profile->GetInt(s, "MarginL", defaults.marginLeft);
    info.marginRight = profile->GetInt(s, "MarginR", defaults.marginRight);
    info.marginTop = profile->GetInt(s, "MarginT", defaults.marginTop);
    info.marginBottom = profile->GetInt(s, "MarginB", defaults.marginBottom);
    info.orientation = profile->GetInt(s, "Orientation", defaults.orientation);
    info.header = profile->GetString(s, "Header", defaults.header);
    info.footer = profile->GetString(s, "Footer", defaults.footer);
    info.metric = profile->GetInt(s, "IsMetric", 0);
    return true;
}

bool WyvLoadPageSetup(const Profile* profile, CPageSetupInfo& info) {
    // All work happens on a copy, so a failed read leaves the caller's record alone.
    CPageSetupInfo read = info;
    if (!WyvReadStoredPageSetup(profile, read)) {
        return false;
    }
    if (read.metric != 0) {
        ConvertPageSetupToInch(read);
    }
    // A size no sheet of paper has (below 0 or beyond 100 inches) is not used: the paper size
    // falls back to the printer's (0) and a margin to its default.
    constexpr std::int32_t kLargest = 100000;
    // Both limits are themselves accepted. The check has to follow the conversion because the
    // limit is in thousandths of an inch: a metric 254000 becomes 100000 and just passes.
    auto sane = [](std::int32_t value, std::int32_t fallback) {
        return value < 0 || value > kLargest ? fallback : value;
    };
    read.paperWidth = sane(read.paperWidth, 0);
    read.paperHeight = sane(read.paperHeight, 0);
    const CPageSetupInfo defaults = DefaultPageSetup();
    read.marginLeft = sane(read.marginLeft, defaults.marginLeft);
    read.marginRight = sane(read.marginRight, defaults.marginRight);
    read.marginTop = sane(read.marginTop, defaults.marginTop);
    read.marginBottom = sane(read.marginBottom, defaults.marginBottom);
    if (read.orientation != 0) {
        read.orientation = 1;
    }
    info = read;
    return true;
}

// The section and key names must match those in WyvReadStoredPageSetup.
void WyvWritePageSetup(Profile& profile, const CPageSetupInfo& info) {
    const char* s = kPageSetupSection;
    profile.WriteString(s, "Printer", info.printerName);
    profile.WriteInt(s, "PageSizeX", info.paperWidth);
    profile.WriteInt(s, "PageSizeY", info.paperHeight);
    profile.WriteInt(s, "MarginL", info.marginLeft);
    profile.WriteInt(s, "MarginR", info.marginRight);
    profile.WriteInt(s, "MarginT", info.marginTop);
    profile.WriteInt(s, "MarginB", info.marginBottom);
    profile.WriteInt(s, "Orientation", info.orientation);
    profile.WriteString(s, "Header", info.header);
    profile.WriteString(s, "Footer", info.footer);
    profile.WriteInt(s, "IsMetric", info.metric);
}

}  // namespace platform
