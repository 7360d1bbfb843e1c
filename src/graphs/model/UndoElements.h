#pragma once

// The undo elements of the graph manager's layout changes. Each captures the view (layout
// mode, horizontal origin, vertical offset) and what it needs to take its change back; graphs
// are found again by their ids, so an element whose graph was removed restores nothing for it.

#include <array>
#include <vector>

#include "graphs/model/GraphTypes.h"

namespace graphs {

class CDataManager;

class CUndoElement {
public:
    explicit CUndoElement(CDataManager& manager);
    virtual ~CUndoElement() = default;
    virtual bool Restore() { return true; }

    int LayoutMode() const { return layoutMode_; }
    int FirstVisible() const { return firstVisible_; }
    int VertOffset() const { return vertOffset_; }

protected:
    CDataManager& manager_;

private:
    int layoutMode_;
    int firstVisible_;
    int vertOffset_;
};

class CUndoBottom final : public CUndoElement {
public:
    CUndoBottom(CDataManager& manager, int id, int value)
        : CUndoElement(manager), id_(id), value_(value) {}
    bool Restore() override;

private:
    int id_;
    int value_;  // stacked: the height change; free: the old bottom edge
};

class CUndoTop final : public CUndoElement {
public:
    CUndoTop(CDataManager& manager, int id, int oldTop)
        : CUndoElement(manager), id_(id), oldTop_(oldTop) {}
    bool Restore() override;

private:
    int id_;
    int oldTop_;
};

class CUndoOrder final : public CUndoElement {
public:
    CUndoOrder(CDataManager& manager, std::vector<int> ids)
        : CUndoElement(manager), ids_(std::move(ids)) {}
    bool Restore() override;

private:
    std::vector<int> ids_;
};

class CUndoScale final : public CUndoElement {
public:
    CUndoScale(CDataManager& manager, int oldScale) : CUndoElement(manager), oldScale_(oldScale) {}
    bool Restore() override;

private:
    int oldScale_;
};

class CUndoMove final : public CUndoElement {
public:
    CUndoMove(CDataManager& manager, int dy, std::vector<int> selectedIds)
        : CUndoElement(manager), dy_(dy), ids_(std::move(selectedIds)) {}
    bool Restore() override;

private:
    int dy_;
    std::vector<int> ids_;
};

class CUndoSwap final : public CUndoElement {
public:
    CUndoSwap(CDataManager& manager, int first, int second)
        : CUndoElement(manager), first_(first), second_(second) {}
    bool Restore() override;

private:
    int first_;
    int second_;
};

class CUndoProp final : public CUndoElement {
public:
    struct Entry {
        int id = 0;
        COLORREF color = 0;  // kAreasOnly when only the areas changed
        int type = 0;
        bool scaleArea = false;
    };
    static constexpr COLORREF kAreasOnly = 0xFFFFFFFF;

    CUndoProp(CDataManager& manager, const std::array<int, kAreaSlots>& areaFlags);
    void Add(const Entry& entry) { entries_.push_back(entry); }
    bool Restore() override;

private:
    std::vector<Entry> entries_;
    std::array<int, kAreaSlots> areaFlags_;
};

class CUndoAllign final : public CUndoElement {
public:
    CUndoAllign(CDataManager& manager, int modeToRestore, bool restoreMode)
        : CUndoElement(manager), modeToRestore_(modeToRestore), restoreMode_(restoreMode) {}
    void Add(int id, const CRect& rect) { rects_.push_back({id, rect}); }
    bool Restore() override;

private:
    struct Entry {
        int id;
        CRect rect;
    };
    int modeToRestore_;
    std::vector<Entry> rects_;
    bool restoreMode_;
};

}  // namespace graphs
