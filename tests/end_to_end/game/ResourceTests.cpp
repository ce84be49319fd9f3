// Finds whatever the game names and does not have. A missing picture, sound or template also shows in the log.

#include <filesystem>
#include <regex>
#include <set>

#include "base/files/Files.h"
#include "framework/services/strings/AppStrings.h"
#include "game/data/AppDataModels.h"
#include "game/scene/Feedback.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/scene/Resources.h"
#include "tests/support/game/GameTest.h"

namespace {

using engine::Resources;

// Gathers names from two places, the string literals in the game's sources and the tables of the
// launched game, and tries each against the resources. Names put together at run time cannot be
// found by the search, so the tests add them from the tables or from the function that builds
// them.
class Named : public test::GameTest {
protected:
    Named() { player.Launch(); }

    /// The string literals in the game's sources that match as a whole, and are not the beginning of a longer text.
    static std::set<std::string> Literals(const std::string& pattern) {
        // Group 1 is the text without its quotes. The lookahead drops a literal followed by a plus
        // sign, with or without a closing bracket between: "Art/Sky" + name is skipped, while
        // "Art/Sky") alone is found.
        const std::regex literal('"' + ("(" + pattern + ")") + R"("(?!\)?\s*\+))");
        std::set<std::string> found;
        for (const auto& file : std::filesystem::recursive_directory_iterator(TUMBAK_SOURCES "/game")) {
            if (!file.is_regular_file()) continue;
            for (const std::string& line : base::SplitLines(base::ReadFile(file.path()))) {
                // Leaves out includes and other directives, and spares lines without a quote the
                // slower regex search.
                if (line.starts_with('#') || !base::Contains(line, "\"")) continue;
                for (std::sregex_iterator match(line.begin(), line.end(), literal), end; match != end; ++match)
                    found.insert((*match)[1]);
            }
        }
        // Without this, a pattern that matches nothing would let a loop over the names pass with
        // nothing checked.
        EXPECT_FALSE(found.empty()) << pattern;
        return found;
    }
};

TEST_F(Named, TemplatesExistAndFindTheirPictures) {
    const auto& tuning = *Data::AppDataModels::Instance();
    std::set<std::string> paths = Literals(R"(Prefabs/[\w/]*\w)");
    for (const auto& rock : tuning.RockList().Items()) paths.insert(rock.PrefabPath);
    for (const auto& skin : tuning.SkinList().Items()) paths.insert(skin.PrefabPath);
    // Compares both ways: a name without a template fails, and so does a template that nothing
    // names.
    EXPECT_THAT(Resources::PrefabPaths(), testing::UnorderedElementsAreArray(paths));

    for (const auto& path : Resources::PrefabPaths())
        engine::DestroyImmediate(Resources::LoadPrefab(path).Instantiate());
    for (const auto& skin : tuning.SkinList().Items()) player.Climber().ApplySkin(&skin);
    for (const bool perfect : {false, true}) player.Climber().GetTumbakVFX().PlayGrabVFX({}, perfect, false);
}

TEST_F(Named, PicturesExist) {
    const auto& tuning = *Data::AppDataModels::Instance();
    std::set<std::string> paths = Literals(R"(Art/[\w/]*\w)");
    for (const auto& cloud : tuning.CloudList().Items()) paths.insert(cloud.SpritePath);
    for (const auto& skin : tuning.SkinList().Items()) paths.insert(skin.ShowcaseSpritePath);
    for (const auto& path : paths) EXPECT_TRUE(engine::Sprite::Load(path)) << path;
}

TEST_F(Named, SoundsArePreloaded) {
    std::set<std::string> names = Literals(R"(Tumbak_\w+)");
    for (int streak = 1; streak <= GameScene::Sounds::kHighestStreak; ++streak)
        names.insert(GameScene::Sounds::ForStreak(streak));
    // Forgets the sounds noted since the launch, so that the list compared below holds only those
    // of the loop. Both follow the sorted order of the set.
    player.Noticing() = {};
    for (const auto& name : names) GameScene::PlaySound(name);
    EXPECT_THAT(player.Noticing().sounds, testing::ElementsAreArray(names));
}

TEST_F(Named, TextsExistInEveryLanguage) {
    const auto keys = Literals(R"([a-z_]+\.[a-z_]+)");
    for (const std::string_view language : VeskEngineCore::AppStrings::kSupportedLanguages) {
        // The added line break lets the first line match too. With a break before the key and a
        // colon after it, "menu.play" is not found in "menu.play_again:". A file that cannot be
        // loaded counts as lacking every key.
        const std::string lines = "\n" + Resources::LoadText("AppStrings/" + std::string(language)).value_or("");
        for (const auto& key : keys)
            EXPECT_TRUE(base::Contains(lines, "\n" + key + ":")) << language << " lacks " << key;
    }
}

}  // namespace
