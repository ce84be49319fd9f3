/// Writes every sound of the game into a folder: tumbak_synth resources/Audio
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "Sounds.h"

namespace tumbak::synth {
namespace {

void SaveAll(const std::filesystem::path& folder) {
    // Must come before the first save, which needs the folder to be there. A folder that already
    // exists is no error.
    std::filesystem::create_directories(folder);
    const auto save = [&](const std::string& name, const Clip& clip) { clip.Save(folder / (name + ".wav")); };

    save("Tumbak_Music_Menu", MenuTune());
    save("Tumbak_NewHighScore", NewHighScore());
    save("Tumbak_SFX_Fail_01", Fail());
    save("Tumbak_SFX_Grab_01", Grab());
    save("Tumbak_SFX_LootAnticipate_03", LootAnticipate());
    save("Tumbak_SFX_LootOpen_01", LootOpen());
    save("Tumbak_SFX_Start_01", Start());
    save("Tumbak_SFX_UI_Interact_02", Click());
    // The name has a fixed 0 before the number, so the two-digit form holds only up to 9; a streak
    // of 10 would be saved as 010.
    for (int streak = 1; streak <= kStreakSounds; ++streak)
        save("Tumbak_SFX_Streak_0" + std::to_string(streak), Streak(streak));
}

}  // namespace
}  // namespace tumbak::synth

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: tumbak_synth <output folder>\n";
        return 2;
    }
    try {
        // An exception stops the run at the sound that failed, and files saved before it stay in
        // the folder. The exit code is then 1, against 2 for wrong usage.
        tumbak::synth::SaveAll(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
