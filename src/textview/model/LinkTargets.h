#pragma once

// Decides what following a link may do. Links come from text read from molecule files, so a
// link is never handed to the desktop as it stands: only http, https and mailto addresses are
// opened, the program's own database schemes are turned into fixed https addresses, the
// program's molecule links are handled inside the program, and everything else (file paths,
// other schemes, malformed ids) is refused with a reason the user can read.

#include <string>
#include <string_view>

#include "platform/Result.h"

namespace textview {

struct LinkTarget {
    enum class Kind { openAddress, internalMolecule };
    Kind kind = Kind::openAddress;
    std::string address;  // the address to open, or the molecule link to handle inside
};

platform::Result<LinkTarget> ResolveLink(std::string_view href);

}  // namespace textview
