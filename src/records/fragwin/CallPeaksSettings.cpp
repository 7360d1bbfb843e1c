/*
 * Moves one record of three numbers through an archive, inside an embedded object or as the root
 * of a stream. Loading and storing share a single member chain.
 */
#include "records/fragwin/CallPeaksSettings.h"

#include "moldata/archive/RhArchive.h"

void SerializeCallPeaksSettings(CallPeaksSettings& s, CRhArchive& ar) {
    ar.Exchange(s.m_min_percent).Exchange(s.m_replace_ns).Exchange(s.m_replace_edited);
}

void ExchangeCallPeaksSettings(CRhArchive& ar, CallPeaksSettings& settings) {
    ar.XObject(settings, &SerializeCallPeaksSettings, "CallSecondPeaksSettings");
}

void ReadCallPeaksSettingsFile(platform::ByteSource& file, CallPeaksSettings& settings) {
    // Loading goes into a local, so an exception partway leaves the caller's settings untouched.
    CallPeaksSettings read;
    CRhArchive ar(file, CRhArchive::load);
    ExchangeCallPeaksSettings(ar, read);
    settings = read;
}

void WriteCallPeaksSettingsFile(platform::ByteSink& file, CallPeaksSettings& settings) {
    CRhArchive ar(file, CRhArchive::store);
    ExchangeCallPeaksSettings(ar, settings);
}
