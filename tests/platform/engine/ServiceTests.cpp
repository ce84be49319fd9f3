#include <set>
#include <thread>

#include "base/process/Global.h"
#include "platform/engine/Random.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/scene/Resources.h"
#include "tests/support/AppTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using EngineServices = test::AppTest;

TEST_F(EngineServices, RandomDrawsAreFixedBySeedAndStayInRange) {
    Random::Seed(0);
    EXPECT_EQ(Random::Range(0, 0x10000), 0xE220);  // The first output of SplitMix64 is 0xE220A8397B1DCDAF.

    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(Random::Range(-1, 2));
    EXPECT_THAT(drawn, ElementsAre(-1, 0, 1));

    Random::Replace([] { return 0xFFFFFFFF; });
    EXPECT_EQ(Random::Range(1.0f, 3.0f), 3.0f);
    EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), INT_MAX - 1);
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST_F(EngineServices, ConsoleListenersHearOnTheMainThreadAndDoNotEcho) {
    std::vector<std::string> heard;
    const auto listener = Console::MessageReceived().Subscribe([&](const LogMessage& message) {
        heard.push_back(message.text);
        Console::Log("echo");
    });
    std::thread([] { Console::Error("background"); }).join();
    Console::Warning("main");
    EXPECT_THAT(heard, ElementsAre("main"));
    Step();
    EXPECT_THAT(heard, ElementsAre("main", "background"));
}

TEST_F(EngineServices, ResourcesComeOnALaterFrameAndOnlyFromTheirFolder) {
    Resources::OverrideText("Texts/Greeting", "hello");
    const auto text = Resources::LoadTextAsync("Texts/Greeting");
    EXPECT_FALSE(text.IsDone());
    Step();
    EXPECT_EQ(text.Result(), "hello");

    EXPECT_TRUE(Resources::FindFile("Audio/Tumbak_Music_Menu", {".ogg", ".wav"}));
    EXPECT_FALSE(Resources::LoadText("../CMakePresets"));
}

TEST(SystemInfo, TheLanguageFollowsTheFirstLocaleVariableThatIsSet) {
    const std::tuple<const char*, const char*, const char*> cases[] = {{"", "de_DE.UTF-8", "German"},
                                                                       {"ru_RU", "de_DE", "Russian"},
                                                                       {"C.UTF-8", "de_DE", "English"},
                                                                       {"", "xx_YY", "Unknown"}};
    unsetenv("LC_MESSAGES");
    for (const auto& [all, lang, language] : cases) {
        const base::GlobalsScope globals;
        setenv("LC_ALL", all, 1);
        setenv("LANG", lang, 1);
        EXPECT_EQ(SystemInfo::Get().systemLanguage, language);
    }
}

}  // namespace
}  // namespace engine
