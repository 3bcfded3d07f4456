#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pediachir {

// What breaks our texts' French typography, one French phrase per fault:
// a narrow no-break space (U+202F) before « ? ! ; » and inside « », a
// no-break space (U+00A0) before « : » and between a number and its unit,
// « … » rather than three dots, and the spellings and verbs the game keeps
// ("au-dessus", "cæcum", "la hernie", "appuyer" on a game played by touch).
std::vector<std::string> typography_faults(std::string_view text);

// The text with the spaces French wants put in: U+202F before « ? ! ; » and
// inside « », U+00A0 before « : » and between a number and its unit, and
// « … » for three dots, the space that stood there replaced. Spellings and
// verbs are the author's to change: they stay as written.
std::string mend_typography(std::string_view text);

} // namespace pediachir
