#pragma once

namespace pediachir {

// How a question was answered, for its badge, sound, mark and score.
enum class Verdict { Right, Wrong };

} // namespace pediachir
