// The read-aloud mode's wiring: a session played by keys, its frames handed
// to the read-aloud mode as the desktop loop hands them, with a speaker that
// records what it is given. The voice is given each announcement once, in
// order, and nothing on the frames that announce nothing.
#include "frontends/sdl/read_aloud.hpp"
#include "engine/keys.hpp"
#include "session/session.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>

namespace pediachir {
namespace {

struct RecordingSpeaker final : Speaker {
    std::vector<std::string> said;
    void say(const std::string& text) override { said.push_back(text); }
};

struct QuietLog final : Log {
    void write(const std::string&) override {}
};

struct NoPlatform final : PlatformServices {
    void play_sound(const std::string&, float, std::string_view) override {}
    void set_display_mode(DisplayMode) override {}
    void quit() override {}
    void evaluate_script(const std::string&) override {}
};

TEST(ReadAloud, TheVoiceIsGivenEveryAnnouncementOnceInOrderAndNothingElse) {
    QuietLog log;
    NoPlatform platform;
    Session session({PEDIACHIR_ASSETS, std::make_unique<MemorySettingsStore>(), log, platform});
    ASSERT_FALSE(session.start("AppendicectomieAccueil").has_value());
    RecordingSpeaker speaker;
    ReadAloud read_aloud(speaker);
    std::vector<std::string> announced;
    auto frames = [&](int n, std::vector<std::string> keys = {}) {
        for (int i = 0; i < n; ++i) {
            InputFrame input;
            if (i == 0) input.keys_down = keys;
            const SessionFrame frame = session.step(1.0 / 60, input);
            if (!frame.said.empty()) announced.push_back(frame.said);
            read_aloud.after_frame(frame);
        }
    };
    frames(60);
    frames(2, {std::string(keys::tab)});
    frames(90, {std::string(keys::enter)});  // the location question opens
    EXPECT_EQ(speaker.said, announced);
    std::ifstream in(std::filesystem::path(PEDIACHIR_ASSETS) / "pathologies/Appendicectomie.json");
    const std::string prompt = nlohmann::json::parse(in)["consigne de localisation"];
    ASSERT_FALSE(speaker.said.empty());
    EXPECT_NE(speaker.said.back().find(prompt), std::string::npos) << speaker.said.back();
    for (const std::string& text : speaker.said) EXPECT_FALSE(text.empty());
}

} // namespace
} // namespace pediachir
