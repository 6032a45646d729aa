#pragma once

#include <stdexcept>
#include <string>

namespace orvex {

// The system's own failure kind: raised once a run has set its result code, caught once at the top of a worker.
class OrvexException : public std::runtime_error {
public:
    explicit OrvexException(const std::string& message) : std::runtime_error(message) {}
};

// A stop request that ends a run quietly (the worker reports "EAbort").
class EAbort : public std::runtime_error {
public:
    explicit EAbort(const std::string& message = "Operation aborted") : std::runtime_error(message) {}
};

// Name of the failure kind as the LOG lines show it: "OrvexException", "EAbort" or the library's class name.
std::string exceptionClassName(const std::exception& e);

} // namespace orvex
