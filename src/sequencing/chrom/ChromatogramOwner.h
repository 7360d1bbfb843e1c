#pragma once

// What a chromatogram asks of the fragment that owns it: where each working base comes from.

#include <cstdint>
#include <vector>

class ChromatogramOwner {
public:
    // One entry per working base: the index of the base in the original read, BASE_INSERTED
    // for a base the user inserted, or another negative value for a base not from the read.
    virtual const std::vector<std::int32_t>& GetBaseMap() const = 0;

protected:
    ChromatogramOwner() = default;
    ChromatogramOwner(const ChromatogramOwner&) = default;
    ChromatogramOwner& operator=(const ChromatogramOwner&) = default;
    ~ChromatogramOwner() = default;
};
