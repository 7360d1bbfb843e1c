#pragma once

#include <memory>

#include "records/seqviewer/PropList.h"

class CRhArchive;

// The storable form of a viewer property list: a fragment keeps its per-range fonts, colours
// and translations in one and stores it with the fragment. Its items are the storable item
// classes below, each with its own archive class.
class CAnlzPropList : public SequenceViewer::CPropList {
    RH_OBJECT(CAnlzPropList, SequenceViewer::CPropList)

public:
    CAnlzPropList() = default;

    // Replaces the items by storable copies of the other list's items. An item of an unknown
    // kind stops the copy with false; the items copied before it stay.
    bool FromViewerList(const SequenceViewer::CPropList& list);
    // Replaces the other list's items by viewer copies of this list's items; false as above.
    bool ToViewerList(SequenceViewer::CPropList& list) const;

    void Exchange(CRhArchive& ar);
};

class CAnlzFontNameItem : public SequenceViewer::CFontNameItem {
    RH_OBJECT(CAnlzFontNameItem, SequenceViewer::CFontNameItem)

public:
    void Exchange(CRhArchive& ar);
};

class CAnlzFontSizeItem : public SequenceViewer::CFontSizeItem {
    RH_OBJECT(CAnlzFontSizeItem, SequenceViewer::CFontSizeItem)

public:
    void Exchange(CRhArchive& ar);
};

class CAnlzFontMaskItem : public SequenceViewer::CFontMaskItem {
    RH_OBJECT(CAnlzFontMaskItem, SequenceViewer::CFontMaskItem)

public:
    void Exchange(CRhArchive& ar);
};

class CAnlzFontColorItem : public SequenceViewer::CFontColorItem {
    RH_OBJECT(CAnlzFontColorItem, SequenceViewer::CFontColorItem)

public:
    void Exchange(CRhArchive& ar);
};

class CAnlzXLATItem : public SequenceViewer::CXLATItem {
    RH_OBJECT(CAnlzXLATItem, SequenceViewer::CXLATItem)

public:
    void Exchange(CRhArchive& ar);
};
