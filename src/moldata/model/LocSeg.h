#pragma once

// One stored segment of a joined feature location: where it starts relative to the feature's
// start, and how far it reaches.

#include <array>
#include <cstdint>

#include "moldata/archive/RhArchive.h"
#include "platform/ByteStream.h"

class CLocSeg : public CObject {
    RH_OBJECT(CLocSeg, CObject)

public:
    CLocSeg() = default;
    CLocSeg(std::int32_t start, std::int32_t length) : m_start(start), m_length(length) {}
    CLocSeg(const CLocSeg&) = default;
    CLocSeg& operator=(const CLocSeg&) = default;

    void Exchange(CRhArchive& ar) { ar.XMember(m_start).XMember(m_length); }

    // The binary form: the start, then the length, each a 32-bit little-endian integer.
    void Serialize(platform::ByteSink& sink) const {
        std::array<std::uint8_t, 8> bytes{};
        PutInt(bytes.data(), m_start);
        PutInt(bytes.data() + 4, m_length);
        sink.Write(bytes.data(), bytes.size());
    }
    // Reads the binary form; false, with the segment unchanged, when fewer than 8 bytes remain.
    bool Deserialize(platform::ByteSource& source) {
        std::array<std::uint8_t, 8> bytes{};
        if (source.Remaining() < bytes.size() || source.Read(bytes.data(), bytes.size()) != 8) {
            return false;
        }
        m_start = GetInt(bytes.data());
        m_length = GetInt(bytes.data() + 4);
        return true;
    }

    // First position relative to the feature's start (0: the segment begins there).
    std::int32_t m_start = 0;
    // Last position minus first (0 for one base), measured forward around a circular molecule.
    std::int32_t m_length = 0;

private:
    static void PutInt(std::uint8_t* out, std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) {
            out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
        }
    }
    static std::int32_t GetInt(const std::uint8_t* in) {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            bits |= std::uint32_t{in[i]} << (8 * i);
        }
        return static_cast<std::int32_t>(bits);
    }
};
