#include "platform/print/PageSetup.h"

#include "platform/draw/MulDiv.h"

namespace platform {

std::int32_t MetricToInch(std::int32_t hundredthsOfMm) {
    return MulDiv(hundredthsOfMm, 100, 254);
}
std::int32_t InchToMetric(std::int32_t thousandthsOfInch) {
    return MulDiv(thousandthsOfInch, 254, 100);
}

namespace {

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

bool WyvReadStoredPageSetup(const Profile* profile, CPageSetupInfo& info) {
    if (profile == nullptr) {
        return false;
    }
    const char* s = kPageSetupSection;
    info.printerName = profile->GetString(s, "Printer", "");
    info.paperWidth = profile->GetInt(s, "PageSizeX", 0);
    info.paperHeight = profile->GetInt(s, "PageSizeY", 0);
    info.marginLeft = profile->GetInt(s, "MarginL", 750);
    info.marginRight = profile->GetInt(s, "MarginR", 750);
    info.marginTop = profile->GetInt(s, "MarginT", 500);
    info.marginBottom = profile->GetInt(s, "MarginB", 500);
    info.orientation = profile->GetInt(s, "Orientation", 1);
    info.header = profile->GetString(s, "Header", kDefaultHeaderBanner);
    info.footer = profile->GetString(s, "Footer", kDefaultFooterBanner);
    info.metric = profile->GetInt(s, "IsMetric", 0);
    return true;
}

bool WyvLoadPageSetup(const Profile* profile, CPageSetupInfo& info) {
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
    auto sane = [](std::int32_t value, std::int32_t fallback) {
        return value < 0 || value > kLargest ? fallback : value;
    };
    read.paperWidth = sane(read.paperWidth, 0);
    read.paperHeight = sane(read.paperHeight, 0);
    read.marginLeft = sane(read.marginLeft, 750);
    read.marginRight = sane(read.marginRight, 750);
    read.marginTop = sane(read.marginTop, 500);
    read.marginBottom = sane(read.marginBottom, 500);
    if (read.orientation != 0) {
        read.orientation = 1;
    }
    info = read;
    return true;
}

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
