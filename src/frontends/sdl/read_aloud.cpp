/*
 * Passes a frame's announcement to the speaker, which stays uncalled without one.
 */
#include "read_aloud.hpp"

#include "session/session.hpp"

namespace pediachir {

void ReadAloud::after_frame(const SessionFrame& frame) {
    if (!frame.said.empty()) speaker_.say(frame.said);
}

} // namespace pediachir
