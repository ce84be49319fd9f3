// Fuzzes the reading back of a batch file of the file job storage, whose lines the log service wrote. Each line is
// checked as the storage checks it, and the log entry that it gives must write a line that gives the same entry.
#include <cstdint>
#include <string>

#include "fuzz/Expect.h"
#include "fuzz/JobLines.h"
#include "fuzz/KitLog.h"
#include "kit/foundation/files/FileSystemInMemory.h"
#include "kit/services/common/storage/BatchFiles.h"
#include "kit/services/common/storage/JobLine.h"
#include "kit/services/log/LogEntry.h"

namespace {

using namespace Qorva;

void ReadLine(const std::string& line) {
    const RemoteLog::LogJobSerializer serializer;
    const auto entry = Fuzz::ReadJobLine(serializer, line);
    if (!entry || entry->Level().empty()) return;
    // As with any JSON, the first writing may lose what no valid text holds, such as keys that are no UTF-8.
    const std::string written = serializer.Serialize(detail::DeserializeLine(serializer, serializer.Serialize(*entry)));
    if (ValidateSerializedJobTextLine(written)) return;  // The storage refuses to write such a line.
    Fuzz::ExpectSame(written, serializer.Serialize(detail::DeserializeLine(serializer, written)),
                     "the written line gives the same entry");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::DropKitLog();
    const auto fileSystem = std::make_shared<FileSystemInMemory>();
    fileSystem->Directory().CreateDirectory("/batches");
    fileSystem->File().WriteAllText("/batches/log0.txt", {reinterpret_cast<const char*>(data), size});
    const BatchFiles files(fileSystem, "/batches", "log", nullptr);
    const auto lines = files.ReadNewestLines("/batches/log0.txt", 1000);
    Fuzz::Expect(lines.has_value(), "the file is read");
    for (const std::string& line : *lines) ReadLine(line);
    return 0;
}
