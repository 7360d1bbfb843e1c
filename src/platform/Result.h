#pragma once

// How operations that can fail for a reason the user is to be told report it: a value (or
// nothing) on success, the reason's text on failure.

#include <string>
#include <utility>
#include <variant>

namespace platform {

// Success, or the reason of a failure.
class Status {
public:
    static Status Ok() { return Status(); }
    static Status Failure(std::string reason) { return Status(std::move(reason)); }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    // Empty on success.
    const std::string& reason() const { return reason_; }

private:
    Status() = default;
    explicit Status(std::string reason) : failed_(true), reason_(std::move(reason)) {}

    bool failed_ = false;
    std::string reason_;
};

// A value, or the reason why there is none.
template <class T>
class Result {
public:
    Result(T value) : state_(std::move(value)) {}  // NOLINT: a value converts to success
    static Result Failure(std::string reason) { return Result(Reason{std::move(reason)}); }

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(state_); }
    const T& value() const { return std::get<0>(state_); }
    const std::string& reason() const {
        static const std::string none;
        return ok() ? none : std::get<1>(state_).text;
    }

private:
    struct Reason {
        std::string text;
    };
    explicit Result(Reason reason) : state_(std::move(reason)) {}

    std::variant<T, Reason> state_;
};

}  // namespace platform
