#pragma once

// The page setup every printed view takes its printer, paper, margins, orientation and header
// and footer banners from, kept in the profile section "PageSetup". Sizes are thousandths of an
// inch once loaded; the profile may hold them in hundredths of a millimetre ("IsMetric" 1).

#include <cstdint>
#include <string>

#include "platform/Geometry.h"
#include "platform/Profile.h"

namespace platform {

struct CPageSetupInfo {
    // The printer chosen for the setup; empty for the program's default printer.
    std::string printerName;
    std::int32_t paperWidth = 0;
    std::int32_t paperHeight = 0;
    std::int32_t marginLeft = 0;
    std::int32_t marginTop = 0;
    std::int32_t marginRight = 0;
    std::int32_t marginBottom = 0;
    std::int32_t orientation = 1;  // 1 portrait, 0 landscape
    std::string header;
    std::string footer;
    // Whether the profile holds the sizes in hundredths of a millimetre.
    std::int32_t metric = 0;

    bool operator==(const CPageSetupInfo&) const = default;
};

inline constexpr const char* kPageSetupSection = "PageSetup";
inline constexpr const char* kDefaultHeaderBanner = "&D&c";
inline constexpr const char* kDefaultFooterBanner = "&s Page &p&l";

// The page setup where none is stored: the default printer, margins 750, 500, 750, 500,
// portrait, header "&D&c", footer "&s Page &p&l".
CPageSetupInfo DefaultPageSetup();

// The setup's margins (thousandths of an inch) in dots of a device with `xDpi` and `yDpi` dots
// per inch: left, top, right and bottom.
CRect MarginsInDots(const CPageSetupInfo& setup, int xDpi, int yDpi);

// Hundredths of a millimetre to thousandths of an inch (x × 100 / 254 to the nearest) and back
// (x × 254 / 100).
std::int32_t MetricToInch(std::int32_t hundredthsOfMm);
std::int32_t InchToMetric(std::int32_t thousandthsOfInch);
// The paper size and the margins converted one way or the other.
void ConvertPageSetupToInch(CPageSetupInfo& info);
void ConvertPageSetupToMetric(CPageSetupInfo& info);

// Brings the record's sizes to the units of the user's locale (hundredths of a millimetre when
// `metric`, else thousandths of an inch) and sets its flag to match; nothing when they agree.
void ConvertPageSetupToUnits(CPageSetupInfo& info, bool metric);

// Reads the record from the profile (missing values take their defaults: the default printer,
// margins 750, 500, 750, 500, portrait, header "&D&c", footer "&s Page &p&l") and converts
// metric sizes to thousandths of an inch. Sizes below 0 or beyond 100 inches take their
// defaults (the printer's paper, the default margins); an orientation other than 0 is
// portrait. False, leaving the record as it was, without a profile.
bool WyvLoadPageSetup(const Profile* profile, CPageSetupInfo& info);
// Reads the record as stored, without the metric conversion.
bool WyvReadStoredPageSetup(const Profile* profile, CPageSetupInfo& info);
// Writes every value of the record (sizes as they are in the record, "IsMetric" as its flag).
void WyvWritePageSetup(Profile& profile, const CPageSetupInfo& info);

}  // namespace platform
