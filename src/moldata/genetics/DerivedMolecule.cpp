/*
 * Builds a new molecule from a region or the whole of another one, which stays unchanged.
 * DeriveMolecule checks the source and the range first, and the builders rely on that: they do
 * arithmetic on positions without testing them again. Each builder fills in the name, the sequence
 * and, where they are kept, the features; DeriveMolecule then sets the length for all of them. A
 * position of 0 means "not given", which a translation accepts and a fragment does not.
 */
#include "moldata/genetics/DerivedMolecule.h"

#include <algorithm>
#include <string>

#include "moldata/features/CircularPositions.h"
#include "moldata/genetics/SequenceHelpers.h"
#include "moldata/model/KyMol.h"

namespace {

std::int32_t ToPosition(std::int64_t value) {
    return static_cast<std::int32_t>(value);
}

void ReverseComplement(std::string& text) {
    std::reverse(text.begin(), text.end());
    ComplementInPlace(text);
}

std::unique_ptr<CKyMol> Translation(const CKyMol& source, std::int32_t from, std::int32_t to,
                                    bool complementaryStrand) {
    // A missing end stands for the end of the molecule: on a circular source of 100 bases, 5 and 0
    // translate 5 to 100. The description below still shows the numbers as they were passed.
    const std::int32_t first = from == 0 ? 1 : from;
    const std::int32_t last = to == 0 ? source.m_length : to;
    auto mol = std::make_unique<CKyMol>(CKyBioObj::proteinMolecule);
    mol->m_linear = 1;
    mol->m_name = "Translation of " + source.m_name;
    mol->m_description = "Translation of " + std::to_string(from) + "-" + std::to_string(to) +
                         " region of " + source.m_name;
    mol->m_keywords.emplace_back("TRANSLATED");
    std::string region = CircularSubsequence(source.m_sequence, first, last);
    // The region is cut out first and turned round afterwards, so `from` and `to` count along the
    // source's stored strand for either choice of strand.
    if (complementaryStrand) {
        ReverseComplement(region);
    }
    mol->m_sequence = TranslateSequence(region);
    return mol;
}

std::unique_ptr<CKyMol> Fragment(const CKyMol& source, std::int32_t from, std::int32_t to,
                                 bool complementaryStrand) {
    if (from == 0 || to == 0) {
        return nullptr;
    }
    const std::int32_t L = source.m_length;
    auto mol = std::make_unique<CKyMol>(source.m_type);
    mol->m_linear = 1;
    mol->m_name = "Fragment of " + source.m_name;
    mol->m_description = "Created by cutting " + std::to_string(from) + "-" + std::to_string(to) +
                         " region of " + source.m_name;
    mol->m_keywords.emplace_back("FRAGMENT");
    // With from > to the region runs over the origin: 90 to 10 on a circle of 100 bases gives 21
    // bases.
    mol->m_sequence = CircularSubsequence(source.m_sequence, from, to);
    if (complementaryStrand) {
        ReverseComplement(mol->m_sequence);
    }
    for (const auto& feature : source.m_features) {
        // Positions beyond the sequence have no place on the circle, so such a feature is dropped
        // before any circular arithmetic.
        if (feature->m_start > L || feature->m_end > L) {
            continue;
        }
        std::int32_t start = feature->m_start;
        std::int32_t end = feature->m_end;
        // The widened range serves only the test below; the copy is placed from the feature's own
        // positions.
        if (start == end) {
            start = CircularSubtract(L, start,
                                     FeatureEndExtension(feature->m_end, feature->m_feature_type,
                                                         feature->m_complement));
            end = CircularAdd(L, end,
                              FeatureEndExtension(feature->m_end, feature->m_feature_type,
                                                  feature->m_complement));
        }
        // A feature that lies only partly in the region is left out, not shortened.
        if (!IsRangeInCircularRange(L, from, to, start, end)) {
            continue;
        }
        auto copy = std::make_unique<CKyFeature>(*feature);
        if (complementaryStrand) {
            // On the other strand positions count back from `to`, so the old end becomes the new
            // start. For the region 11 to 30, a feature at 15-20 lands on 11-16; on the stored
            // strand it would be 5-10.
            copy->m_start = ToPosition(CircularSpan(L, feature->m_end, to) + 1);
            copy->m_end = ToPosition(CircularSpan(L, feature->m_start, to) + 1);
            copy->m_complement = feature->m_complement == 1 ? 0 : 1;
        } else {
            copy->m_start = ToPosition(CircularSpan(L, from, feature->m_start) + 1);
            copy->m_end = ToPosition(CircularSpan(L, from, feature->m_end) + 1);
        }
        mol->m_features.push_back(std::move(copy));
    }
    return mol;
}

std::unique_ptr<CKyMol> Inverted(const CKyMol& source) {
    const std::int64_t L = source.m_length;
    auto mol = std::make_unique<CKyMol>(source.m_type);
    mol->m_name = "Inverted " + source.m_name;
    mol->m_description = "Created by inverting " + source.m_name;
    mol->m_sequence = ComplementedCopy(source.m_sequence);
    std::reverse(mol->m_sequence.begin(), mol->m_sequence.end());
    for (const auto& feature : source.m_features) {
        if (feature->m_start > L || feature->m_end > L) {
            continue;
        }
        auto copy = std::make_unique<CKyFeature>(*feature);
        // Position p moves to L - p + 1, and start and end change places. With 100 bases, 10-20
        // becomes 81-91, and 95-5 becomes 96-6, which still crosses the origin.
        copy->m_start = ToPosition(L - feature->m_end + 1);
        copy->m_end = ToPosition(L - feature->m_start + 1);
        copy->m_complement = feature->m_complement == 1 ? 0 : 1;
        mol->m_features.push_back(std::move(copy));
    }
    return mol;
}

}  // namespace

std::int32_t FeatureEndExtension(std::int32_t, std::int32_t, std::int32_t) {
    return 0;
}

std::unique_ptr<CKyMol> DeriveMolecule(const CKyMol& source, std::int32_t from, std::int32_t to,
                                       bool complementaryStrand, int kind) {
    const std::int32_t L = source.m_length;
    // The stored length must describe the sequence, or positions would lie outside it.
    if (L <= 0 || static_cast<std::size_t>(L) != source.m_sequence.size()) {
        return nullptr;
    }
    // The range is checked for every kind, though a copy and a reverse complement do not use it; 0
    // and 0 pass for these.
    if ((kind == static_cast<int>(DerivedKind::translation) &&
         source.m_type == CKyBioObj::proteinMolecule) ||
        from < 0 || to < 0 || from > L || to > L || (from > to && source.m_linear == 1)) {
        return nullptr;
    }
    std::unique_ptr<CKyMol> mol;
    // DerivedKind is based on int, so the cast is defined for any number, and one that names no
    // kind reaches the default.
    switch (static_cast<DerivedKind>(kind)) {
        case DerivedKind::translation:
            mol = Translation(source, from, to, complementaryStrand);
            break;
        case DerivedKind::fragment:
            mol = Fragment(source, from, to, complementaryStrand);
            break;
        case DerivedKind::reverseComplement:
            mol = Inverted(source);
            break;
        case DerivedKind::copy:
            mol = std::make_unique<CKyMol>(source);
            mol->m_name = "Copy of " + source.m_name;
            break;
        default:
            return nullptr;
    }
    // A fragment without both positions arrives here as null and is returned as such.
    if (mol) {
        mol->m_length = static_cast<std::int32_t>(mol->m_sequence.size());
        mol->m_xdata.Reset();
    }
    return mol;
}
