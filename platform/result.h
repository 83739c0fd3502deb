#pragma once

#include <utility>
#include <variant>

namespace glyphfeed {

// What an operation that can fail gives back: its value, or what went wrong as a value of the
// layer's own failure type, never a sentence. The words the user reads are made from the failure
// in one place per program.
template <typename T, typename Failure>
class Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() { return std::get<0>(state_); }
    const T& value() const { return std::get<0>(state_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const Failure& failure() const { return std::get<1>(state_); }

private:
    std::variant<T, Failure> state_;
};

// The value of an operation that succeeds with nothing to give back.
struct Done {};

// An operation without a value: Done, or its failure.
template <typename Failure>
using Status = Result<Done, Failure>;

}  // namespace glyphfeed
