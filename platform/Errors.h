#pragma once
// The exception classes of the class library that the shared units raise and callers catch.
#include <stdexcept>

// A text that does not convert to the number asked for.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An index or bit outside a container.
class ERangeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Misuse of a string list (a duplicate in a list that refuses them).
class EStringListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The silent abort: the application's exception box swallows it.
class EAbort : public std::runtime_error {
public:
    EAbort() : std::runtime_error("Operation aborted") {}
};
