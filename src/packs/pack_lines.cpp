/*
 * Builds the French lines shown for a pack, describe putting the pack's name before what
 * fault_line gives.
 */
#include "pack_lines.hpp"

namespace pediachir {

std::string fault_line(const PackFault& fault) { return (fault.entry.empty() ? "" : fault.entry + " : ") + fault.message; }

std::string describe(const std::string& pack, const PackFault& fault) { return pack + " : " + fault_line(fault); }

std::string refusal_line(const std::string& pack, std::size_t faults) {
    return pack + " : paquet refusé (" + std::to_string(faults) + (faults > 1 ? " problèmes" : " problème") + ") : rien n'en est pris";
}

// Works in tenths, rounded to the nearest, without floating point: 200000000 bytes make 1907
// tenths, "190,7 Mio"; 20 MiB make 200, whose zero tenth is dropped.
std::string mebibytes(std::uint64_t bytes) {
    const std::uint64_t tenths = (bytes * 10 + 1024 * 1024 / 2) / (1024 * 1024);
    std::string s = std::to_string(tenths / 10);
    if (tenths % 10) s += "," + std::to_string(tenths % 10);
    return s + " Mio";
}

} // namespace pediachir
