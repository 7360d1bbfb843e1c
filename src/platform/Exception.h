#pragma once

#include <exception>
#include <string>

// Base of the program's own exceptions. Each one composes its user-facing message when it is
// made; catchers show GetErrorMessage().
class CException : public std::exception {
public:
    const std::string& GetErrorMessage() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

protected:
    CException() = default;
    explicit CException(std::string message) : message_(std::move(message)) {}

private:
    std::string message_;
};
