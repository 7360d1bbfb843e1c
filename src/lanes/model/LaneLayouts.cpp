/*
 * Formats a lane's number label and cuts its title to a width the caller measures.
 */
#include "lanes/model/LaneLayouts.h"

namespace lanes {

namespace {

constexpr char kBullet = '\x95';
constexpr std::string_view kEllipsis = "...";
constexpr int kNoWidthLimit = -1;

}  // namespace

std::string LaneNumberLabel(int number, bool trailingBlank) {
    std::string out = "(";
    if (number < 0) {
        out += kBullet;
        // Widened before negating, since the lowest int has no positive counterpart.
        out += std::to_string(-static_cast<long long>(number));
    } else {
        out += std::to_string(number);
    }
    out += trailingBlank ? ") " : ")";
    return out;
}

std::string WidestNumberColumnText(int length, bool trailingBlank) {
    return " " + LaneNumberLabel(-length, trailingBlank);
}

std::string FitTextWithEllipsis(std::string_view text, int width,
                                const std::function<int(std::string_view)>& measure) {
    if (width == kNoWidthLimit || measure(text) <= width) {
        return std::string(text);
    }
    std::string part;
    for (const char c : text) {
        std::string longer = part + c;
        // The candidate is measured with its ellipsis: at 10 per character and width 80,
        // "Consensus" becomes "Cons...", as "Conse..." already reaches 80. If not even one letter
        // fits, the ellipsis alone is returned.
        if (measure(longer + std::string(kEllipsis)) >= width) {
            break;
        }
        part = std::move(longer);
    }
    return part + std::string(kEllipsis);
}

}  // namespace lanes
