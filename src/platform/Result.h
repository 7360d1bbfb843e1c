#pragma once

// The outcome of an operation that can fail: the value, or the reason it could not be had.

#include <string>
#include <utility>
#include <variant>

namespace platform {

struct Failure {
    std::string reason;
};

// Not to be dropped: a caller that ignores a failure must say so. A failure that carries more
// than its reason is a type of its own with a `reason` member (F).
template <class T, class F = Failure>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::move(value)) {}      // NOLINT: a value converts to success
    Result(F failure) : state_(std::move(failure)) {}  // NOLINT

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const { return std::get<0>(state_); }
    T& value() { return std::get<0>(state_); }
    // Empty on success.
    std::string reason() const { return ok() ? std::string() : std::get<1>(state_).reason; }
    // The failure whole; only when not ok().
    const F& failure() const { return std::get<1>(state_); }

private:
    std::variant<T, F> state_;
};

// Success without a value.
struct Done {};
using Status = Result<Done>;

// The one spelling of a deliberate drop: the caller has no use for the failure's reason (the
// outcome shows elsewhere, or a failure changes nothing for it). Takes only a `Result`, so that a
// reader can find every dropped failure by this name.
template <class T, class F>
void IgnoreFailure(const Result<T, F>& /*outcome*/) {}

}  // namespace platform
