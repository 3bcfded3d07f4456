#pragma once

#include <stdexcept>
#include <string>

namespace pediachir {

// Thrown when a lookup finds nothing or a reference is missing. It stops the
// running operation where it stands; the frame loop catches it at the
// boundaries the game relies on (a press handler, a button handler, a slice of
// a timed sequence), so controllers can be written as plain lists of steps.
class NotFound : public std::runtime_error {
public:
    explicit NotFound(const std::string& what) : std::runtime_error(what) {}
};

template <class T>
T& require(T* p, const std::string& what) {
    if (p == nullptr) throw NotFound(what);
    return *p;
}

} // namespace pediachir
