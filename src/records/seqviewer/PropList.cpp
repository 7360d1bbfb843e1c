/*
 * Implements the polymorphic copying of property items. Each value class hands itself to
 * CloneItem, which deduces the class to create from that argument.
 */
#include "records/seqviewer/PropList.h"

namespace SequenceViewer {

namespace {

template <class T>
std::unique_ptr<CPropListItem> CloneItem(const T& item) {
    auto copy = std::make_unique<T>();
    // m_kind needs no copying, as the constructor of T has set it.
    copy->m_from = item.m_from;
    copy->m_to = item.m_to;
    copy->m_value = item.m_value;
    return copy;
}

}  // namespace

std::unique_ptr<CPropListItem> CPropListItem::Clone() const {
    // The constructor is protected, so std::make_unique could not call it.
    auto copy = std::unique_ptr<CPropListItem>(new CPropListItem(0));
    copy->CopyRange(*this);
    return copy;
}

std::unique_ptr<CPropListItem> CFontNameItem::Clone() const {
    return CloneItem(*this);
}
std::unique_ptr<CPropListItem> CFontSizeItem::Clone() const {
    return CloneItem(*this);
}
std::unique_ptr<CPropListItem> CFontMaskItem::Clone() const {
    return CloneItem(*this);
}
std::unique_ptr<CPropListItem> CFontColorItem::Clone() const {
    return CloneItem(*this);
}
std::unique_ptr<CPropListItem> CXLATItem::Clone() const {
    return CloneItem(*this);
}

}  // namespace SequenceViewer
