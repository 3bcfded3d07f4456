#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace pediachir {

// The lines of a label's text as every front-end breaks them: at its own line
// breaks, and at spaces where the next word would not fit; never inside a
// word, so that "Continuer..." never leaves its last dot on a line of its
// own. A word wider than the label keeps a line to itself. The desktop, the
// browser (web/js/renderer.js, the same rule in JavaScript) and the content
// check differ only in how they measure: `width_of(line)` in the label's units.
template <class String, class WidthOf>
std::vector<String> wrap_words(const String& text, float width, WidthOf width_of) {
    using Char = typename String::value_type;
    std::vector<String> lines;
    std::size_t paragraph_start = 0;
    while (paragraph_start <= text.size()) {
        const std::size_t paragraph_end = std::min(text.find(Char('\n'), paragraph_start), text.size());
        String line;
        bool line_started = false;
        for (std::size_t i = paragraph_start; i <= paragraph_end;) {
            const std::size_t space = std::min(text.find(Char(' '), i), paragraph_end);
            const String word = text.substr(i, space - i);
            String candidate = line_started ? line + Char(' ') + word : word;
            if (line_started && static_cast<float>(width_of(candidate)) > width) {
                lines.push_back(std::move(line));
                line = word;
            } else {
                line = std::move(candidate);
            }
            line_started = true;
            i = space + 1;
        }
        lines.push_back(std::move(line));
        paragraph_start = paragraph_end + 1;
    }
    return lines;
}

} // namespace pediachir
