#pragma once

#include "answer_key.hpp"
#include "pathology_sheet.hpp"

#include <string>
#include <vector>

namespace pediachir {

// The boxes of a check-box question as the learner sees them, from the top
// row down: the sheet's order, or else every box its key looks at, in number
// order (a box the key does not look at is not shown).
inline std::vector<int> box_rows(const BoxOrder& order, const AnswerKey& key) {
    if (!order.empty()) return order;
    std::vector<int> rows;
    for (int n = 1; n <= max_check_boxes; ++n)
        if (key[n - 1] != BoxRule::NotLookedAt) rows.push_back(n);
    return rows;
}

// The rows holding the boxes `wanted` says yes to, as SCORM 1.2's choice
// responses write them: letters from the top, "a,c". A teacher reading the
// platform's report sees what the learner saw, whatever the boxes' numbers.
template <class Wanted>
std::string row_letters(const std::vector<int>& rows, Wanted wanted) {
    std::string letters;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (!wanted(rows[r])) continue;
        if (!letters.empty()) letters += ',';
        letters += static_cast<char>('a' + r);
    }
    return letters;
}

} // namespace pediachir
