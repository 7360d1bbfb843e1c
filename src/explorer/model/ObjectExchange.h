#pragma once

// The exchange form of project objects copied or dragged out of the explorer: the private block
// that carries their descriptors to this same running program, the line of text other programs
// get, and the token that tells this run's blocks from everyone else's. A block counts as our
// own only when it carries this run's token: a random value that no other program can know,
// unlike a process id.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"
#include "records/explorer/ObjInfo.h"

namespace explorer {

// The random value that marks this run's blocks; made once per run and handed to whoever writes
// or reads them.
class ExchangeToken {
public:
    // A new token of 128 random bits from the system's random source.
    static ExchangeToken MakeRandom();
    // A token with the given text (tests).
    explicit ExchangeToken(std::string text) : text_(std::move(text)) {}

    const std::string& Text() const { return text_; }
    bool operator==(const ExchangeToken& other) const = default;

private:
    std::string text_;
};

// Objects taken from one set of the explorer.
struct ObjectExchangeBlock {
    std::string token;          // the writing run's token
    std::int32_t dataKind = 1;  // 1 "Local", 2 "Shared"
    std::int32_t setType = 1;   // the set's type; an object's own type for a single tree item
    std::string setName;        // empty when none
    std::vector<CObjInfo> objects;

    bool IsFrom(const ExchangeToken& run) const { return token == run.Text(); }
};

// The block as a run of NUL-ended single-byte strings with a closing NUL: token, kind, set
// type, set name, count, then type, id, parent and name of each object.
std::string WriteObjectBlock(const ObjectExchangeBlock& block);
// Reads a block. Refused when the first five strings are missing, the kind is not 1 or 2, the
// set type not 1 to 8 or the count below 1. The rest is taken in groups of four strings up to
// the first empty one; a group with an empty name or numbers that are not decimal is passed
// over, an incomplete last group ignored. Never reads past the end of `bytes`.
platform::Result<ObjectExchangeBlock> ReadObjectBlock(std::string_view bytes);

// The line of text other programs get: "%d|%d|%s" (set type, kind, set name) and per object
// "|type|id|parent|name".
std::string FormatObjectText(const ObjectExchangeBlock& block);

// The names of the objects, in order (for the drop file's names).
std::vector<std::string> ObjectNames(const ObjectExchangeBlock& block);

}  // namespace explorer
