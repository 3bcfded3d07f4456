/*
 * Carries the game's calls over to methods of the page's Module.host, through JavaScript functions
 * declared with EM_JS. The C++ wrappers lower strings to C pointers and flags to 0 or 1, and the
 * JavaScript bodies turn them back into strings and booleans before calling the host. Reports to
 * the page return nothing, while the storage and reduced-motion calls bring an answer back.
 * Reading the storage is the one call that passes memory to C++, which then has to free it.
 */
#include "browser.hpp"

#include <emscripten/emscripten.h>

#include <cstdlib>

// Strings cross as UTF-8 pointers; the page owns no C++ memory beyond the call.
EM_JS(void, js_play_sound, (const char* clip, float volume), {
    Module.host.playSound(UTF8ToString(clip), volume);
});
EM_JS(void, js_request_fullscreen, (int fullscreen), { Module.host.requestDisplayMode(fullscreen !== 0); });
EM_JS(void, js_quit, (), { Module.host.quit(); });
EM_JS(void, js_evaluate_script, (const char* script), { Module.host.evaluateScript(UTF8ToString(script)); });
EM_JS(void, js_scene_loaded, (const char* name), { Module.host.sceneLoaded(UTF8ToString(name)); });
EM_JS(void, js_log, (const char* line), { Module.host.log(UTF8ToString(line)); });
EM_JS(void, js_debug_log, (const char* line), { Module.host.debug(UTF8ToString(line)); });
// One call serves both question forms: the answer object gets places for a location question, and
// tickedRows and rightRows for a choice, so the host must look at form before reading them.
EM_JS(void, js_question_answered,
      (const char* condition, const char* question, int location, const char* response, int correct, double latency,
       const char* ticked_rows, const char* right_rows, const char* places), {
    const answer = {
        condition: UTF8ToString(condition),
        question: UTF8ToString(question),
        form: location ? "location" : "choice",
        response: UTF8ToString(response),
        result: correct ? "correct" : "wrong",
        latency,
    };
    if (location) {
        const lines = UTF8ToString(places);
        // In JavaScript, splitting an empty string gives one empty entry, so no places at all has
        // to be turned into an empty array here.
        answer.places = lines ? lines.split("\n") : [];
    } else {
        answer.tickedRows = UTF8ToString(ticked_rows);
        answer.rightRows = UTF8ToString(right_rows);
    }
    Module.host.questionAnswered(answer);
});
// The host gets a parsed value here, so malformed JSON throws in this call; describeScreen below
// is given the raw text instead.
EM_JS(void, js_conditions_found, (const char* json), { Module.host.conditionsFound(JSON.parse(UTF8ToString(json))); });
EM_JS(void, js_announce, (const char* text), { Module.host.announce(UTF8ToString(text)); });
EM_JS(void, js_describe_screen, (const char* json), { Module.host.describeScreen(UTF8ToString(json)); });
EM_JS(int, js_reduced_motion, (), { return Module.host.reducedMotion() ? 1 : 0; });
EM_JS(void, js_new_string, (int id, const char* text), { Module.host.newString(id, UTF8ToString(text)); });
// HEAPF32 is indexed by float, so the byte address is divided by 4: address 4096 is index 1024.
// The subarray is a view of the module's memory, not a copy, so a host that needs the numbers
// after the call must copy them.
EM_JS(void, js_draw, (const float* commands, int count, int changed), {
    Module.host.draw(HEAPF32.subarray(commands >> 2, (commands >> 2) + count), changed !== 0);
});
EM_JS(int, js_storage_available, (), { return Module.host.storage.available() ? 1 : 0; });
// A null from the host becomes a null pointer, while an empty text still gets a one-byte buffer,
// so the two stay distinct. The size counts UTF-8 bytes plus the closing NUL: "é" needs 3. The
// buffer belongs to the caller.
EM_JS(char*, js_storage_read, (), {
    const text = Module.host.storage.read();
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
EM_JS(int, js_storage_set, (const char* key, int value), { return Module.host.storage.set(UTF8ToString(key), value) ? 1 : 0; });
EM_JS(int, js_storage_delete_all, (), { return Module.host.storage.deleteAll() ? 1 : 0; });
EM_JS(int, js_storage_keep_aside, (const char* text), {
    return Module.host.storage.keepAside(UTF8ToString(text)) ? 1 : 0;
});

namespace pediachir::browser {

void play_sound(const std::string& clip, float volume) { js_play_sound(clip.c_str(), volume); }
void request_fullscreen(bool fullscreen) { js_request_fullscreen(fullscreen ? 1 : 0); }
void quit() { js_quit(); }
void evaluate_script(const std::string& script) { js_evaluate_script(script.c_str()); }
void scene_loaded(const std::string& name) { js_scene_loaded(name.c_str()); }
void log(const std::string& line) { js_log(line.c_str()); }
void debug_log(const std::string& line) { js_debug_log(line.c_str()); }
// The places pressed go one a line: their words hold commas, never a line break.
void question_answered(const AnsweredQuestion& answer) {
    std::string places;
    // The separator goes before each place but the first, so "a" and "b" give "a\nb", which the
    // JavaScript side splits again.
    for (const std::string& place : answer.places) places += (places.empty() ? "" : "\n") + place;
    js_question_answered(answer.condition.c_str(), answer.question.c_str(), answer.form == QuestionForm::Location,
                         answer.response.c_str(), answer.result == AnswerResult::Correct, answer.latency,
                         answer.ticked_rows.c_str(), answer.right_rows.c_str(), places.c_str());
}

void conditions_found(const std::string& json) { js_conditions_found(json.c_str()); }

void announce(const std::string& text) { js_announce(text.c_str()); }
void describe_screen(const std::string& json) { js_describe_screen(json.c_str()); }
bool reduced_motion() { return js_reduced_motion() != 0; }

void new_string(int id, const std::string& text) { js_new_string(id, text.c_str()); }
void draw(const float* commands, int count, bool changed) { js_draw(commands, count, changed ? 1 : 0); }

Storage storage_state() { return js_storage_available() ? Storage::Available : Storage::Refused; }

// Copies the text into a string and releases the buffer that js_storage_read allocated; a null
// pointer means nothing was stored and needs no release.
std::optional<std::string> storage_read() {
    char* text = js_storage_read();
    if (!text) return std::nullopt;
    std::string copy(text);
    std::free(text);
    return copy;
}

bool storage_set(const std::string& key, std::int32_t value) { return js_storage_set(key.c_str(), value) != 0; }
bool storage_delete_all() { return js_storage_delete_all() != 0; }
bool storage_keep_aside(const std::string& text) { return js_storage_keep_aside(text.c_str()) != 0; }

} // namespace pediachir::browser
