/*
 * Holds FileSystem and FileSystemInMemory to the same expectations, so that code can use either
 * one. A typed fixture builds a small tree under the test's data path, and the typed tests move,
 * delete, stream and read it through the directory and file interfaces. Further tests cover what
 * is asked of one implementation alone: a full disk in memory, and byte order marks and recursive
 * walks on FileSystem. The text decoder gets the same bytes whole and one at a time, since its
 * state has to carry over between calls.
 */
#include "kit/foundation/files/FileSystem.h"
#include "kit/foundation/files/FileSystemInMemory.h"
#include "kit/foundation/files/FileUtil.h"
#include "tests/support/AppTest.h"

namespace Qorva {
namespace {

using base::FileMode;
using base::IOException;
using testing::ElementsAre;

template <typename TFileSystem>
class EveryFileSystem : public test::AppTest {
protected:
    EveryFileSystem() {
        directories.CreateDirectory(DataPath("a/b"));
        files.WriteAllText(DataPath("a/b/file"), "one\ntwo\n");
    }

    TFileSystem system;
    // Members are initialised in the order of their declaration, so system must stay above the two
    // references taken from it.
    IFileSystemDirectory& directories = system.Directory();
    IFileSystemFile& files = system.File();
};

using FileSystems = testing::Types<FileSystem, FileSystemInMemory>;
TYPED_TEST_SUITE(EveryFileSystem, FileSystems);

TYPED_TEST(EveryFileSystem, MovesAndDeletesTreesButDestroysNothingByAccident) {
    auto& directories = this->directories;
    auto& files = this->files;
    const auto at = [this](std::string_view path) { return this->DataPath(path); };
    files.WriteAllBytes(at("a/other"), "x");

    // The refused calls come first, because the moves further down need the tree intact. A folder
    // cannot go into itself, one with content is not deleted without the recursive flag, and a
    // move does not overwrite a file.
    EXPECT_THROW(directories.Move(at("a"), at("a/b/inside")), IOException);
    EXPECT_THROW(directories.Delete(at("a")), IOException);
    EXPECT_THROW(directories.CreateDirectory(at("a/other/below")), IOException);
    EXPECT_THROW(files.Move(at("a/other"), at("a/b/file")), IOException);
    EXPECT_THROW(files.WriteAllBytes(at("missing/file"), "x"), IOException);
    EXPECT_THROW(files.Delete(at("a/b")), IOException);
    EXPECT_FALSE(files.Exists(at("a/b")));
    // Deleting an absent file is no error, unlike writing into an absent folder above.
    files.Delete(at("a/missing"));

    directories.Move(at("a"), at("c"));
    files.Move(at("c/other"), at("c/renamed"));
    EXPECT_THAT(directories.GetDirectories(at("c")), ElementsAre(at("c/b")));
    EXPECT_THAT(directories.GetFiles(at("c")), ElementsAre(at("c/renamed")));
    EXPECT_THAT(files.ReadAllLines(at("c/b/file")), ElementsAre("one", "two"));
    directories.Delete(at("c"), true);
    EXPECT_FALSE(directories.Exists(at("a")) || directories.Exists(at("c")));
}

TYPED_TEST(EveryFileSystem, StreamsReplaceAndReadAFile) {
    const std::string path = this->DataPath("a/b/file");
    const auto output = this->system.FileStream(path, FileMode::Create);
    output->Write("new ");
    output->Write("text");
    output->Flush(true);
    output->Dispose();

    const auto input = this->system.FileStream(path, FileMode::Open, base::FileAccess::Read);
    // The file holds eight characters. The first read takes five, and the second returns the three
    // that are left although five were asked for.
    EXPECT_EQ(input->Read(5), "new t");
    EXPECT_EQ(input->Read(5), "ext");
    EXPECT_THROW(input->Write("x"), base::Exception);
}

TEST(FileSystemInMemory, AFullDiskTakesOnlyEmptyFiles) {
    FileSystemInMemory system({{"home", {.children = std::make_shared<FileSystemInMemory::Entries>()}}}, "/home");
    system.SetStorageIsFull(true);
    const auto stream = system.FileStream("file", FileMode::Create);
    stream->Write("x");

    // Write accepted the byte without complaint, so a full disk shows only at Flush, and once more
    // at Dispose.
    EXPECT_THAT([&] { stream->Flush(false); },
                testing::Throws<IOException>(testing::Property(&IOException::IsDiskFull, true)));
    EXPECT_THROW(stream->Dispose(), IOException);
    // Creating the file succeeded and left it empty. Its relative name was resolved against /home,
    // and the doubled slash still reaches the same entry.
    EXPECT_EQ(system.File().ReadAllBytes("//home/file"), "");
    EXPECT_THROW(system.FileStream("file", FileMode::Append), base::NotImplementedException);
}

using RealFiles = EveryFileSystem<FileSystem>;

TEST_F(RealFiles, TextFollowsItsByteOrderMark) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the full length of each literal, because the UTF-16 texts contain zero
    // bytes that would end a plain C string.
    for (const auto bytes : {"\xEF\xBB\xBFh\xC3\xA9"sv, "\xFF\xFEh\0\xE9\0"sv, "\xFE\xFF\0h\0\xE9"sv}) {
        files.WriteAllBytes(DataPath("text"), bytes);
        EXPECT_EQ(files.ReadAllText(DataPath("text")), "hé");
    }
}

TEST(FileTextDecoder, GivesTheSameTextWhenTheBytesComeOneByOne) {
    using namespace std::string_view_literals;
    // A character of two UTF-8 bytes, one of two UTF-16 units, a lone high surrogate and an odd byte at the end.
    for (const auto bytes : {"h\xC3\xA9"sv, "\xEF\xBB\xBFh\xC3\xA9"sv, "\xFF\xFEh\0\x3D\xD8\x00\xDE\x3D\xD8z\0!"sv,
                             "\xFE\xFF\xD8\x3D\xDE\x00\0h"sv, "\xFE"sv}) {
        FileTextDecoder whole;
        std::string expected = whole.Decode(bytes);
        expected += whole.Finish();
        FileTextDecoder pieces;
        std::string text;
        for (const char byte : bytes) text += pieces.Decode(std::string_view(&byte, 1));
        text += pieces.Finish();
        EXPECT_EQ(text, expected) << testing::PrintToString(bytes);
    }
    FileTextDecoder decoder;
    // The units D83D and DE00 arrive low byte first and join to U+1F600, which takes four bytes in
    // UTF-8.
    EXPECT_EQ(decoder.Decode("\xFF\xFE\x3D\xD8\x00\xDE"sv), "\xF0\x9F\x98\x80");
    EXPECT_EQ(decoder.Finish(), "");
}

TEST_F(RealFiles, AWalkTakesFilesBeforeFoldersAndReportsAFailure) {
    files.WriteAllText(DataPath("a/z-file"), "");
    files.WriteAllText(DataPath("a/skipped"), "");
    std::vector<std::string> visited;
    const auto visit = [&](const std::string& path) { visited.push_back(path); };

    EXPECT_TRUE(FileUtil::RecurseFiles(DataPath("a"), base::Regex("file$"), visit).IsSuccessful());
    // z-file comes before b/file although it sorts after b, and skipped is left out because the
    // pattern wants "file" at the end.
    EXPECT_THAT(visited, ElementsAre(DataPath("a/z-file"), DataPath("a/b/file")));
    // A walk over a missing folder returns its failure as a result and does not throw.
    EXPECT_EQ(FileUtil::RecurseFiles(DataPath("missing"), {}, visit).ErrorValue(), "Could not recurse files.");
}

}  // namespace
}  // namespace Qorva
