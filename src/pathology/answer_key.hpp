#pragma once

#include <array>

namespace pediachir {

inline constexpr int max_check_boxes = 7;

// What a question's key requires of one check box.
enum class BoxRule { Checked, Unchecked, NotLookedAt };

using AnswerKey = std::array<BoxRule, max_check_boxes>;
using BoxStates = std::array<bool, max_check_boxes>;

// Right when every box the key names is in the state it requires.
constexpr bool answer_is_right(const AnswerKey& key, const BoxStates& boxes) {
    for (int i = 0; i < max_check_boxes; ++i) {
        if (key[i] == BoxRule::Checked && !boxes[i]) return false;
        if (key[i] == BoxRule::Unchecked && boxes[i]) return false;
    }
    return true;
}

} // namespace pediachir
