/*
 * Replays stored inputs through the fuzz targets as ordinary tests, without a fuzzing engine. A
 * table joins each target function to a name, which selects its corpus folder and labels its test.
 * A last test compares the table with the folders, so neither can grow without the other.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

extern "C" {
// With C linkage the linker matches these by name alone, so a wrong parameter list here would not
// be noticed.
int FuzzBatchLines(const std::uint8_t* data, std::size_t size);
int FuzzIdentityReplies(const std::uint8_t* data, std::size_t size);
int FuzzJsonFragment(const std::uint8_t* data, std::size_t size);
int FuzzJsonReader(const std::uint8_t* data, std::size_t size);
int FuzzJsonValue(const std::uint8_t* data, std::size_t size);
int FuzzSecrets(const std::uint8_t* data, std::size_t size);
int FuzzStringTables(const std::uint8_t* data, std::size_t size);
int FuzzTrackLines(const std::uint8_t* data, std::size_t size);
}

namespace {

namespace fs = std::filesystem;

struct Target {
    std::string name;
    int (*run)(const std::uint8_t*, std::size_t);
};

// GoogleTest finds this by the argument's type and uses it in messages. Otherwise it would print
// the raw bytes of the struct.
void PrintTo(const Target& target, std::ostream* stream) {
    *stream << target.name;
}

const Target kTargets[] = {
    {"BatchLines", FuzzBatchLines},     {"IdentityReplies", FuzzIdentityReplies},
    {"JsonFragment", FuzzJsonFragment}, {"JsonReader", FuzzJsonReader},
    {"JsonValue", FuzzJsonValue},       {"Secrets", FuzzSecrets},
    {"StringTables", FuzzStringTables}, {"TrackLines", FuzzTrackLines},
};

class FuzzCorpus : public testing::TestWithParam<Target> {};

// A target that fails aborts the program, after printing what it found wrong; the file is named before it runs.
TEST_P(FuzzCorpus, EveryInputPasses) {
    const fs::path folder = fs::path(TUMBAK_FUZZ_CORPORA) / GetParam().name;
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Binary mode keeps line endings and other bytes as stored, so the target gets the exact
        // input.
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string input{std::istreambuf_iterator<char>(file), {}};
        std::fprintf(stderr, "%s\n", entry.path().filename().c_str());
        EXPECT_EQ(GetParam().run(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()), 0);
        ++count;
    }
    // An empty folder would otherwise pass without running a single seed.
    EXPECT_GT(count, 0) << "No seeds in " << folder;
    // The empty input is tried for every target, with a valid pointer and size 0.
    const std::uint8_t none = 0;
    EXPECT_EQ(GetParam().run(&none, 0), 0);
}

// The name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, testing::ValuesIn(kTargets),
                         [](const auto& info) { return info.param.name; });

TEST(FuzzCorpus, EveryCorpusHasItsTarget) {
    std::set<std::string> named;
    for (const Target& target : kTargets) named.insert(target.name);
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(TUMBAK_FUZZ_CORPORA)) folders.insert(entry.path().filename());
    // Comparing whole sets catches both a folder without a target and a target without a folder.
    EXPECT_EQ(folders, named);
}

}  // namespace
