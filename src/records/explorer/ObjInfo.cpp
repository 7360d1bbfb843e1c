/*
 * Archives the explorer's object descriptor and turns an object type into an English noun.
 */
#include "records/explorer/ObjInfo.h"

#include <cctype>

#include "moldata/archive/RhArchive.h"

void CObjInfo::Exchange(CRhArchive& ar) {
    // Loading and storing run this same sequence, so the order of the members here is their order
    // in the record.
    ar.XMember(m_name).XMember(m_id).XMember(m_type).XMember(m_parent);
}

std::string GetItemTypeNoun(std::int32_t type, bool plural, bool capitalise) {
    std::string noun;
    switch (type) {
        // The main set has no noun of its own and shares that of fragments.
        case objMainSet:
        case objFragment:
            noun = plural ? "fragments" : "fragment";
            break;
        case objAssembly:
            noun = plural ? "assemblies" : "assembly";
            break;
        case objFragmentInContig:
            noun = plural ? "fragments (included in assembly)" : "fragment (included in assembly)";
            break;
        case objFragmentUnassembled:
            noun = plural ? "fragments (not included in assembly)"
                          : "fragment (not included in assembly)";
            break;
        case objFragmentNotParticipated:
            noun = plural ? "fragments (not participated in assembly)"
                          : "fragment (not participated in assembly)";
            break;
        case objContig:
        case objContigItem:
            noun = plural ? "contigs" : "contig";
            break;
        default:
            noun = plural ? "items" : "item";
            break;
    }
    // Every branch above sets a non-empty noun, so index 0 exists; the inner cast is there because
    // toupper is undefined for negative values other than EOF.
    if (capitalise)
        noun[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(noun[0])));
    return noun;
}
