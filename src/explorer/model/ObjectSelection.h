#pragma once

// The selected objects of the explorer's list, in list order, shared rather than copied. Every
// command and update handler takes the selection as it stands when it is routed, and an idle
// update runs dozens of them: sharing makes that cost the same with one object selected or ten
// thousand, while a command that runs a dialog still keeps the selection it started with. A
// selection never changes once made; the type its objects have in common is found as it is made.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

class CObjInfo;

namespace explorer {

class ObjectSelection {
public:
    using Items = std::vector<const CObjInfo*>;

    ObjectSelection() = default;
    // Implicit: the objects, in list order, are the selection.
    ObjectSelection(Items objects);  // NOLINT: a vector of objects converts to a selection
    ObjectSelection(std::initializer_list<const CObjInfo*> objects);

    // Read like the vector it shares.
    const Items& Objects() const;
    bool empty() const { return Objects().empty(); }
    std::size_t size() const { return Objects().size(); }
    const CObjInfo* front() const { return Objects().front(); }
    const CObjInfo* operator[](std::size_t i) const { return Objects()[i]; }
    Items::const_iterator begin() const { return Objects().begin(); }
    Items::const_iterator end() const { return Objects().end(); }

    // The type every selected object has; 0 when their types differ or nothing is selected.
    std::int32_t CommonType() const { return shared_ ? shared_->commonType : 0; }

private:
    struct Shared {
        Items objects;
        std::int32_t commonType = 0;
    };
    std::shared_ptr<const Shared> shared_;  // null: nothing selected
};

}  // namespace explorer
