/*
 * Gives the game a spoken voice through libspeechd when PEDIACHIR_SPEECHD is defined; otherwise
 * the same two functions report its absence and return no speaker. The speaker takes over an open
 * connection and closes it when destroyed.
 */
#include "speech_dispatcher_speaker.hpp"

#ifdef PEDIACHIR_SPEECHD
#include <libspeechd.h>

#include <cstdlib>
#endif

namespace pediachir {

#ifdef PEDIACHIR_SPEECHD

namespace {

class SpeechDispatcherSpeaker final : public Speaker {
public:
    explicit SpeechDispatcherSpeaker(SPDConnection* connection) : connection_(connection) {}
    ~SpeechDispatcherSpeaker() override { spd_close(connection_); }
    SpeechDispatcherSpeaker(const SpeechDispatcherSpeaker&) = delete;
    SpeechDispatcherSpeaker& operator=(const SpeechDispatcherSpeaker&) = delete;

    void say(const std::string& text) override {
        // Drops what this connection is saying or has waiting, so that texts do not queue up.
        spd_cancel(connection_);
        spd_say(connection_, SPD_MESSAGE, text.c_str());
    }

private:
    SPDConnection* connection_;
};

} // namespace

bool speech_dispatcher_built_in() { return true; }

std::unique_ptr<Speaker> open_speech_dispatcher(Log& log) {
    char* error = nullptr;
    // The null address means the default one, and the 1 lets the library start the server if it is
    // not running.
    SPDConnection* connection = spd_open2("pediachir", "lecture", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
    if (!connection) {
        log.write(std::string("lecture à voix haute impossible : speech-dispatcher injoignable (") +
                  (error ? error : "raison inconnue") + ")");
        // The library allocates the error text and leaves freeing it to the caller; free accepts
        // null.
        std::free(error);
        return nullptr;
    }
    spd_set_language(connection, "fr");
    return std::make_unique<SpeechDispatcherSpeaker>(connection);
}

#else

bool speech_dispatcher_built_in() { return false; }

std::unique_ptr<Speaker> open_speech_dispatcher(Log& log) {
    log.write("lecture à voix haute indisponible : ce programme a été construit sans speech-dispatcher (libspeechd-dev)");
    return nullptr;
}

#endif

} // namespace pediachir
