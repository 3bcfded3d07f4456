#pragma once

#include "speaker.hpp"

#include <string>

namespace pediachir {

struct SessionFrame;

// The desktop's read-aloud mode: what a screen reader is told on the web
// (the prompts, the verdicts with their explanations, the boxes as they are
// toggled, where the focus goes) is said by a voice, for learners who see
// the screen poorly and run no screen reader; SDL's window shows nothing to one.
class ReadAloud {
public:
    explicit ReadAloud(Speaker& speaker) : speaker_(speaker) {}
    // Says what this frame announced, if anything.
    void after_frame(const SessionFrame& frame);

private:
    Speaker& speaker_;
};

} // namespace pediachir
