/*
 * Checks that storage transfers are counted for the scope open at the time, for the file and in
 * the grand total. Opening a StorageScope makes it current and closing it brings back the one
 * outside, while the manager singleton holds the counts that results are read from. The manager is
 * called directly, because the static StorageProfiler entry for registering records nothing.
 */
#include <filesystem>

#include "kit/foundation/diagnostics/StorageProfiler.h"
#include "tests/support/AppTest.h"

namespace Qorva {
namespace {

using testing::HasSubstr;

using StorageProfiling = test::AppTest;

TEST_F(StorageProfiling, IsSwitchedOffAtItsEntry) {
    // The ten bytes must leave no trace in the manager's totals either, so the entry drops them
    // before they are counted.
    StorageProfiler::RegisterStorageOutputTransfer("file", 10);
    EXPECT_FALSE(StorageProfiler::IsEnabled() || StorageProfiler::TryActivate());
    EXPECT_FALSE(StorageProfiler::GetStorageProfilingResult());
    EXPECT_FALSE(StorageProfiler::SaveState());
    EXPECT_FALSE(StorageScopeManager::StorageScopeManagerInstance()
                     ->GetStorageProfilingResult()
                     .TotalTransferInfo.IsTransferDetected());
}

TEST_F(StorageProfiling, CountsPerScopePerFileAndInTotal) {
    const auto manager = StorageScopeManager::StorageScopeManagerInstance();
    const std::string file = DataPath("batch.txt");
    {
        const StorageScope scope("S", "uid-s");
        manager->RegisterStorageOutputTransfer(file, 100);
        // With the trailing slash this is still the same file: 100 + 50 land in one entry of 150
        // bytes, named without the slash.
        manager->RegisterStorageOutputTransfer(file + "/", 50);
    }
    // The scope has closed by now, so these 8 bytes reach the total but not "S", whose input stays
    // at 0.
    manager->RegisterStorageInputTransfer(file, 8);

    const auto result = manager->GetStorageProfilingResult();
    EXPECT_EQ(result.TotalTransferInfo.ToString(),
              "output=150 bytes (2 transfers), input=8 bytes (1 transfers), output_average=75 bytes, "
              "input_average=8 bytes");
    const StorageScopeInfo* scope = result.GetStorageScopeInfo("S");
    ASSERT_TRUE(scope);
    EXPECT_EQ(scope->NumberOfCalls, 1u);
    EXPECT_THAT(scope->TransferInfo.TransferCallers(), testing::ElementsAre(HasSubstr("StorageProfilingTests/")));
    EXPECT_THAT(result.ToString(),
                HasSubstr("Place: \"S\" output=150 bytes (2 transfers), input=0 bytes (0 transfers), "
                          "output_average=75 bytes, input_average=0 bytes, calls=1\n"));
    ASSERT_EQ(result.FileTransferInfos.size(), 1u);
    EXPECT_EQ(result.FileTransferInfos[0].FileName, file);
    EXPECT_EQ(result.FileTransferInfos[0].TransferInfo.OutputBytes, 150u);

    // An empty path is reported as a problem and left out even of the total, which stays at two
    // writes.
    manager->RegisterStorageOutputTransfer("", 1);
    EXPECT_THAT(Problems(), testing::ElementsAre(HasSubstr("Cannot get full path for ")));
    EXPECT_EQ(manager->GetStorageProfilingResult().TotalTransferInfo.OutputTransfers, 2u);
}

TEST_F(StorageProfiling, AClosedScopeRestoresTheOuterOneAndAStateCanBeSetAside) {
    const auto manager = StorageScopeManager::StorageScopeManagerInstance();
    const StorageScope outer("Outer", "uid-outer");
    {
        StorageScope inner("Inner", "uid-inner");
        EXPECT_EQ(StorageScope::CurrentStorageScopeUid(), "uid-inner");
        inner.Dispose();
        EXPECT_EQ(StorageScope::CurrentStorageScopeUid(), "uid-outer");
    }
    // The destructor ran after Dispose; closing twice must not close the outer scope too.
    EXPECT_EQ(StorageScope::CurrentStorageScopeUid(), "uid-outer");
    manager->RegisterStorageOutputTransfer(DataPath("a"), 3);
    const ProfilerState saved = manager->SaveState();
    StorageProfiler::Reset();
    EXPECT_FALSE(manager->GetStorageProfilingResult().GetStorageScopeInfo("Outer"));
    manager->SetState(saved);
    EXPECT_EQ(manager->GetStorageProfilingResult().GetStorageScopeInfo("Outer")->TransferInfo.OutputBytes, 3u);

    StorageProfiler::Dispose();
    EXPECT_FALSE(StorageScopeManager::StorageScopeManagerInstance());
    // With the manager gone, a new scope does not become current, and the last uid stays as it
    // was.
    const StorageScope unseen("Unseen", "uid-unseen");
    EXPECT_EQ(StorageScope::CurrentStorageScopeUid(), "uid-outer");
}

}  // namespace
}  // namespace Qorva
