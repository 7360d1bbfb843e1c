/*
 * Converts property lists between the viewer's item classes and the storable ones, and exchanges
 * the storable form with an archive. Both directions run through ConvertItem, which picks the
 * target class from the item's kind and lets CopyAs build it. The target list is emptied first and
 * then owns fresh copies, so the source keeps its own items.
 */
#include "records/seqviewer/AnlzPropList.h"

#include "moldata/archive/RhArchive.h"

using namespace SequenceViewer;

namespace {

// Copies range and value from an item of kind From::kind into a new item of class To.
template <class To, class From>
std::unique_ptr<CPropListItem> CopyAs(const CPropListItem& item) {
    // The constructor of To sets m_kind, so only range and value are copied. The cast is unchecked
    // and relies on the caller having matched the kind to From.
    auto copy = std::make_unique<To>();
    copy->m_from = item.m_from;
    copy->m_to = item.m_to;
    copy->m_value = static_cast<const From&>(item).m_value;
    return copy;
}

// A copy of `item` as the class chosen by its kind (storable or viewer), or null for an
// unknown kind.
template <class Face, class Size, class Mask, class Colour, class Xlat>
std::unique_ptr<CPropListItem> ConvertItem(const CPropListItem& item) {
    // From is the viewer class in both directions, which works because each storable item derives
    // from its viewer counterpart. The kind must match exactly: a combined value such as 3 (face
    // and size) gives null.
    switch (item.m_kind) {
        case CPropListItem::kindFace:
            return CopyAs<Face, CFontNameItem>(item);
        case CPropListItem::kindSize:
            return CopyAs<Size, CFontSizeItem>(item);
        case CPropListItem::kindMask:
            return CopyAs<Mask, CFontMaskItem>(item);
        case CPropListItem::kindColour:
            return CopyAs<Colour, CFontColorItem>(item);
        case CPropListItem::kindXlat:
            return CopyAs<Xlat, CXLATItem>(item);
        default:
            return nullptr;
    }
}

}  // namespace

bool CAnlzPropList::FromViewerList(const CPropList& list) {
    // Without this check, RemoveAll would empty the very list that is about to be copied.
    if (&list == this) {
        return true;
    }
    RemoveAll();
    for (const auto& item : list.items()) {
        auto copy = ConvertItem<CAnlzFontNameItem, CAnlzFontSizeItem, CAnlzFontMaskItem,
                                CAnlzFontColorItem, CAnlzXLATItem>(*item);
        if (copy == nullptr) {
            return false;
        }
        Append(std::move(copy));
    }
    return true;
}

bool CAnlzPropList::ToViewerList(CPropList& list) const {
    // As in FromViewerList, clearing the target would otherwise destroy the source.
    if (&list == this) {
        return true;
    }
    list.RemoveAll();
    for (const auto& item : m_items) {
        auto copy =
            ConvertItem<CFontNameItem, CFontSizeItem, CFontMaskItem, CFontColorItem, CXLATItem>(
                *item);
        if (copy == nullptr) {
            return false;
        }
        list.Append(std::move(copy));
    }
    return true;
}

void CAnlzPropList::Exchange(CRhArchive& ar) {
    // Each item is stored under its own archive class.
    ar.XObList(m_items, nullptr);
}

// The kind is not stored in any of these item records; on loading it comes from the constructor of
// the item's class.
void CAnlzFontNameItem::Exchange(CRhArchive& ar) {
    ar.XMember(m_from).XMember(m_to).XMember(m_value);
}
void CAnlzFontSizeItem::Exchange(CRhArchive& ar) {
    ar.XMember(m_from).XMember(m_to).XMember(m_value);
}
void CAnlzFontMaskItem::Exchange(CRhArchive& ar) {
    // The mask passes through the archive as an unsigned number: -1 goes out as 4294967295 and is
    // cast back to -1. On storing, the final assignment leaves m_value unchanged.
    auto value = static_cast<std::uint32_t>(m_value);
    ar.XMember(m_from).XMember(m_to).XMember(value);
    m_value = static_cast<std::int32_t>(value);
}
void CAnlzFontColorItem::Exchange(CRhArchive& ar) {
    ar.XMember(m_from).XMember(m_to).XMember(m_value);
}
void CAnlzXLATItem::Exchange(CRhArchive& ar) {
    ar.XMember(m_from).XMember(m_to).XMember(m_value);
}
