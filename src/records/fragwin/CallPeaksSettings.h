#pragma once

#include <cstdint>

#include "platform/ByteStream.h"

class CRhArchive;

// The settings of secondary-peak calling: the share of the strongest trace that another trace
// must reach, and whether N bases and edited bases may be replaced.
struct CallPeaksSettings {
    std::int32_t m_min_percent = 70;
    std::int32_t m_replace_ns = 0;
    std::int32_t m_replace_edited = 0;

    bool operator==(const CallPeaksSettings&) const = default;
};

// Exchanges the record's three members.
void SerializeCallPeaksSettings(CallPeaksSettings& settings, CRhArchive& ar);

// Exchanges `settings` as the embedded object "CallSecondPeaksSettings".
void ExchangeCallPeaksSettings(CRhArchive& ar, CallPeaksSettings& settings);

// A secondary-peak setup file (".cps"): a text archive whose one root object is the record.
// Reading fills `settings` only when the whole record was read, and throws the archive's
// exceptions on a file that holds no such record.
void ReadCallPeaksSettingsFile(platform::ByteSource& file, CallPeaksSettings& settings);
void WriteCallPeaksSettingsFile(platform::ByteSink& file, CallPeaksSettings& settings);
