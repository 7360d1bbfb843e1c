/*
 * Turns the href of a link into an address to open, a molecule link for the program itself, or a
 * refusal message. ResolveLink cuts the text at its first colon and picks a branch by scheme,
 * ignoring case. Web, mail and molecule links keep their text once its characters are checked,
 * while database links go to ResolveDatabaseLink, which builds a new address from a constant
 * prefix and the checked parts of the reference. The first failed check ends the work with a
 * Refusal that quotes the link. No state is kept between calls.
 */
#include "textview/model/LinkTargets.h"

#include <array>
#include <cctype>

#include "platform/TextCase.h"

namespace textview {

namespace {

using platform::EqualsIgnoringCase;

constexpr std::string_view kNucleotide = "https://www.ncbi.nlm.nih.gov/nuccore/";
constexpr std::string_view kProtein = "https://www.ncbi.nlm.nih.gov/protein/";
constexpr std::string_view kCitation = "https://pubmed.ncbi.nlm.nih.gov/";
constexpr std::string_view kTaxonomyName =
    "https://www.ncbi.nlm.nih.gov/Taxonomy/Browser/wwwtax.cgi?name=";
constexpr std::string_view kTaxonomyId =
    "https://www.ncbi.nlm.nih.gov/Taxonomy/Browser/wwwtax.cgi?id=";
constexpr std::string_view kCrossReference = "https://www.ncbi.nlm.nih.gov/search/all/?term=";

// A database link: "<scheme>:<kind>/<id>" becomes the template followed by the id.
struct DatabaseLink {
    std::string_view scheme;
    std::string_view kind;
    std::string_view address;
};

// The first row whose scheme and kind both match is used. A new record kind under ncbi or ncbilink
// needs just a row, but a new scheme must also be named in the last scheme test of ResolveLink.
// The genbank scheme has no row because it is handled before the search.
constexpr std::array kDatabaseLinks = {
    DatabaseLink{"ncbi", "sequence", kNucleotide},
    DatabaseLink{"ncbi", "dnarna", kNucleotide},
    DatabaseLink{"ncbi", "protein", kProtein},
    DatabaseLink{"ncbi", "citation", kCitation},
    DatabaseLink{"ncbilink", "dnarna", kNucleotide},
    DatabaseLink{"ncbilink", "protein", kProtein},
    DatabaseLink{"ncbilink", "taxonomy", kTaxonomyName},
    DatabaseLink{"ncbilink", "taxonomyid", kTaxonomyId},
};

// Ids of database records: letters, digits and the few marks accessions and names use.
bool IsSafeId(std::string_view id) {
    // An empty id would leave the bare prefix as the address. This is also how a link without a
    // slash, such as "ncbi:protein", ends in a refusal.
    if (id.empty())
        return false;
    for (const char c : id) {
        // The cast keeps bytes above 0x7F from reaching isalnum as negative values, which is
        // undefined. Blanks fail, so a name of two words must be joined by one of the marks, as in
        // "Homo+sapiens".
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-' &&
            c != '+')
            return false;
    }
    return true;
}

// A web or mail address that is handed on must be plain: printable ASCII without blanks.
bool IsPlainAddress(std::string_view address) {
    // An empty address passes, so a caller that needs content tests the length itself.
    for (const char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || u >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\')
            return false;
    }
    return true;
}

bool IsSchemeName(std::string_view scheme) {
    // Two characters at least, so the drive letter in "C:\data" is not taken for a scheme. The
    // length is tested first because front() of an empty view is undefined.
    if (scheme.size() < 2 || !std::isalpha(static_cast<unsigned char>(scheme.front())))
        return false;
    for (const char c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '.' && c != '-')
            return false;
    }
    return true;
}

platform::Failure Refusal(std::string_view href, std::string_view why) {
    return {"The link \"" + std::string(href) + "\" is not opened: " + std::string(why)};
}

platform::Result<LinkTarget> Open(std::string address) {
    return LinkTarget{LinkTarget::Kind::openAddress, std::move(address)};
}

platform::Result<LinkTarget> ResolveDatabaseLink(std::string_view href, std::string_view scheme,
                                                 std::string_view rest) {
    if (EqualsIgnoringCase(scheme, "genbank")) {
        // A cross-reference "db:id" searched as it is, the colon encoded.
        const std::size_t colon = rest.find(':');
        const std::string_view db = rest.substr(0, colon);
        const std::string_view id =
            colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        // For "genbank:GI:123" db is "GI" and id is "123", and the search term becomes "GI%3A123".
        // Without a second colon the whole rest is the term; a colon with nothing after it, or a
        // further colon inside the id, is refused.
        if (!IsSafeId(db) || (colon != std::string_view::npos && !IsSafeId(id)))
            return Refusal(href, "its reference is not a database id.");
        return Open(std::string(kCrossReference) + std::string(db) +
                    (colon == std::string_view::npos ? "" : "%3A" + std::string(id)));
    }
    const std::size_t slash = rest.find('/');
    const std::string_view kind = rest.substr(0, slash);
    const std::string_view id =
        slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    for (const DatabaseLink& link : kDatabaseLinks) {
        if (!EqualsIgnoringCase(link.scheme, scheme) || !EqualsIgnoringCase(link.kind, kind))
            continue;
        // The split was at the first slash, so "ncbi:protein/12/3" has the id "12/3" and fails
        // here, while "ncbi:protein/123" gives the protein prefix followed by "123".
        if (!IsSafeId(id))
            return Refusal(href, "its record id is not a database id.");
        return Open(std::string(link.address) + std::string(id));
    }
    return Refusal(href, "the program does not know this kind of database record.");
}

}  // namespace

platform::Result<LinkTarget> ResolveLink(std::string_view href) {
    const std::size_t colon = href.find(':');
    const std::string_view scheme =
        colon == std::string_view::npos ? std::string_view() : href.substr(0, colon);
    // This must come before rest is cut: without a colon the scheme is empty and fails here,
    // whereas colon + 1 would wrap to zero and make rest the whole href.
    if (!IsSchemeName(scheme) || EqualsIgnoringCase(scheme, "file"))
        return Refusal(href, "links to files are never opened from a document.");
    const std::string_view rest = href.substr(colon + 1);
    if (EqualsIgnoringCase(scheme, "http") || EqualsIgnoringCase(scheme, "https")) {
        // Three characters are the two slashes and at least one more. The whole href is checked
        // because the whole href is returned.
        if (rest.size() < 3 || rest.substr(0, 2) != "//" || !IsPlainAddress(href))
            return Refusal(href, "it is not a plain web address.");
        return Open(std::string(href));
    }
    if (EqualsIgnoringCase(scheme, "mailto")) {
        if (rest.empty() || !IsPlainAddress(href))
            return Refusal(href, "it is not a plain mail address.");
        return Open(std::string(href));
    }
    if (EqualsIgnoringCase(scheme, "orvl")) {
        if (!IsPlainAddress(href))
            return Refusal(href, "it is not a plain molecule link.");
        return LinkTarget{LinkTarget::Kind::internalMolecule, std::string(href)};
    }
    if (EqualsIgnoringCase(scheme, "ncbi") || EqualsIgnoringCase(scheme, "ncbilink") ||
        EqualsIgnoringCase(scheme, "genbank"))
        return ResolveDatabaseLink(href, scheme, rest);
    return Refusal(href, "only web, mail and database links are opened.");
}

}  // namespace textview
