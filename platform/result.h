#pragma once
// An expected-style result for operations that can fail on outside input
// (files, JSON, assets). The caller decides what to do with the message.

#include <optional>
#include <string>
#include <utility>

template <class T>
class Result {
public:
    static Result Ok(T value) { return Result(std::move(value), {}); }
    static Result Fail(std::string message) { return Result(std::nullopt, std::move(message)); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return *value_; }
    T& value() & { return *value_; }
    T&& value() && { return std::move(*value_); }
    const std::string& error() const { return error_; }

private:
    Result(std::optional<T> v, std::string e) : value_(std::move(v)), error_(std::move(e)) {}
    std::optional<T> value_;
    std::string error_;
};

// The result of an operation that yields nothing but can fail.
class Status {
public:
    static Status Ok() { return Status({}); }
    static Status Fail(std::string message) { return Status(std::move(message), true); }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

private:
    explicit Status(std::string e, bool failed = false) : error_(std::move(e)), failed_(failed) {}
    std::string error_;
    bool failed_ = false;
};
