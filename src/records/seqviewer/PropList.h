#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "moldata/archive/RhObject.h"

namespace SequenceViewer {

// One attribute given to a range of symbol positions (from..to inclusive; to < from is empty):
// a font face, size, style bit, colour or translation frame.
class CPropListItem : public CObject {
    RH_OBJECT(CPropListItem, CObject)

public:
    enum Kind { kindFace = 1, kindSize = 2, kindMask = 4, kindColour = 8, kindXlat = 16 };

    // A new item of the same class with the same range and value.
    virtual std::unique_ptr<CPropListItem> Clone() const;
    // The value that tells items of one kind apart (style bit, frame); 0 for the others.
    virtual std::int32_t GetValue() const { return 0; }
    // Whether the item holds the same attribute as `value`.
    virtual bool Matches(std::int32_t /*value*/) const { return true; }

    std::int32_t m_kind = 0;
    std::int32_t m_from = 0;
    std::int32_t m_to = 0;

protected:
    explicit CPropListItem(std::int32_t kind = 0) : m_kind(kind) {}
    void CopyRange(const CPropListItem& other) {
        m_from = other.m_from;
        m_to = other.m_to;
    }
};

// An item whose value is one field of type T.
template <class T>
class CValueItem : public CPropListItem {
public:
    T m_value{};

protected:
    explicit CValueItem(std::int32_t kind) : CPropListItem(kind) {}
};

class CFontNameItem : public CValueItem<std::string> {
    RH_OBJECT(CFontNameItem, CPropListItem)

public:
    CFontNameItem() : CValueItem(kindFace) {}
    std::unique_ptr<CPropListItem> Clone() const override;
};

class CFontSizeItem : public CValueItem<std::int32_t> {
    RH_OBJECT(CFontSizeItem, CPropListItem)

public:
    CFontSizeItem() : CValueItem(kindSize) {}
    std::unique_ptr<CPropListItem> Clone() const override;
};

class CFontMaskItem : public CValueItem<std::int32_t> {
    RH_OBJECT(CFontMaskItem, CPropListItem)

public:
    CFontMaskItem() : CValueItem(kindMask) {}
    std::unique_ptr<CPropListItem> Clone() const override;
    std::int32_t GetValue() const override { return m_value; }
    bool Matches(std::int32_t value) const override { return value == m_value; }
};

class CFontColorItem : public CValueItem<std::uint32_t> {
    RH_OBJECT(CFontColorItem, CPropListItem)

public:
    CFontColorItem() : CValueItem(kindColour) {}
    std::unique_ptr<CPropListItem> Clone() const override;
};

class CXLATItem : public CValueItem<std::int32_t> {
    RH_OBJECT(CXLATItem, CPropListItem)

public:
    CXLATItem() : CValueItem(kindXlat) {}
    std::unique_ptr<CPropListItem> Clone() const override;
    std::int32_t GetValue() const override { return m_value; }
    bool Matches(std::int32_t value) const override { return value == m_value; }
};

// The per-range attributes of a sequence, in list order; owns its items.
class CPropList : public CObject {
    RH_OBJECT(CPropList, CObject)

public:
    CPropList() = default;
    CPropList(const CPropList&) = delete;
    CPropList& operator=(const CPropList&) = delete;

    void Append(std::unique_ptr<CPropListItem> item) { m_items.push_back(std::move(item)); }
    // Deletes every item.
    void RemoveAll() { m_items.clear(); }
    const std::vector<std::unique_ptr<CPropListItem>>& items() const { return m_items; }
    // The items for the range algebra, which keeps their order meaningful.
    std::vector<std::unique_ptr<CPropListItem>>& mutable_items() { return m_items; }

protected:
    std::vector<std::unique_ptr<CPropListItem>> m_items;
};

}  // namespace SequenceViewer
