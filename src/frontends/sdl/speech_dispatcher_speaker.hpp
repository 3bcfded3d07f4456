#pragma once

#include "engine/log.hpp"
#include "speaker.hpp"

#include <memory>

namespace pediachir {

// Whether this program was built with speech-dispatcher (Debian's libspeechd-dev).
bool speech_dispatcher_built_in();

// A French voice through speech-dispatcher, reached as its clients are
// (SPEECHD_ADDRESS, else the user's own session socket); nothing, with one
// line in the log, when it cannot be reached or was not built in: the game
// plays on silently.
std::unique_ptr<Speaker> open_speech_dispatcher(Log& log);

} // namespace pediachir
