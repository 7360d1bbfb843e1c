#pragma once

// The wait cursor over every window of the program while a long step runs on the GUI thread.
// Steps nest: the cursor shows from the first begin until the matching last end. The
// application keeps one and hands it to whoever runs long steps.

namespace platform::qt {

class WaitCursor {
public:
    WaitCursor() = default;
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    // Takes the cursor away if steps are still open.
    ~WaitCursor();

    void Begin();
    // Ends one step; an end without a begin does nothing.
    void End();
    bool IsShown() const { return depth_ > 0; }

    // One step for the life of the object.
    class [[nodiscard]] Scope {
    public:
        explicit Scope(WaitCursor& cursor) : cursor_(cursor) { cursor_.Begin(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { cursor_.End(); }

    private:
        WaitCursor& cursor_;
    };

private:
    int depth_ = 0;
};

}  // namespace platform::qt
