#pragma once

// New molecules derived from a region of another: its fragment, its translation, a copy, or its
// reverse complement.

#include <cstdint>
#include <memory>

class CKyMol;

enum class DerivedKind : int {
    fragment = 0,
    translation = 1,
    copy = 2,
    reverseComplement = 3,
};

// How far a feature of one position is widened when it is carried into a derived molecule: 0.
std::int32_t FeatureEndExtension(std::int32_t end, std::int32_t type, std::int32_t complement);

// A new molecule made from positions `from` to `to` (1-based; across the origin when from > to
// on a circular molecule) of `source`, taken from the complementary strand when
// `complementaryStrand` is set. Null when the source is empty, a position lies outside it, a
// linear source is asked for a range across its origin, a protein is asked for a translation, a
// fragment lacks a position, or the kind is unknown. Translations carry no features; fragments
// carry the features that lie inside the region, placed on the new molecule.
std::unique_ptr<CKyMol> DeriveMolecule(const CKyMol& source, std::int32_t from, std::int32_t to,
                                       bool complementaryStrand, int kind);
