#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pediachir {

// What is wrong with a pack, one line each: "<pack> : <entrée> : <ce qui ne va pas>".
struct PackFault {
    std::string entry;  // "assets/sprites/Grand.png", "pack.json"; empty for the whole file
    std::string message;
};

// The fault without the pack's name: "assets/x.json : …", or the message alone.
std::string fault_line(const PackFault& fault);

// The French line of a fault: "cas.zip : assets/x.json : …", "cas.zip : …".
std::string describe(const std::string& pack, const PackFault& fault);

// The line closing a refused pack's faults: "cas.zip : paquet refusé (2 problèmes) : rien n'en est pris".
std::string refusal_line(const std::string& pack, std::size_t faults);

// A size as the lines give it: "190,7 Mio".
std::string mebibytes(std::uint64_t bytes);

} // namespace pediachir
