// The backup of a batcher's jobs, from which those that were not delivered come back in the next run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/events/Event.h"
#include "kit/foundation/jobs/BatchEvents.h"
#include "kit/foundation/util/Disposable.h"

namespace Qorva {

template <typename TJob>
class IJobSerializer {
public:
    virtual ~IJobSerializer() = default;

    /// One line of the form "data,additional", where `additional` holds no comma.
    virtual std::string Serialize(const TJob& job) const = 0;
    /// Throwing, or returning a null pointer, skips the line.
    virtual TJob Deserialize(std::string_view data, std::string_view additional) const = 0;
};

template <typename TJob>
class IBatchedJobStorage : public virtual IDisposable {
public:
    /// Raised for each job of earlier runs. A handler that wants the job to stay backed up stores it again, inside the
    /// call, here or in another storage.
    virtual const base::Event<const JobEventArgs<TJob>&>& OnJobLoaded() const = 0;
    /// Raised with the job that was being written when space ran out, if there was one.
    virtual const base::Event<const std::optional<TJob>&>& OnInsufficientJobStorage() const = 0;
    virtual bool IsDisposed() const = 0;

    /// Reads back the jobs of earlier runs, and opens the first batch. Subscribe first.
    virtual void Init() = 0;
    /// Adds a job to the current batch.
    virtual void Store(TJob job) = 0;
    /// For jobs that are being moved out of a batch that is about to end: none is dropped because the storage is busy.
    virtual void StoreAll(std::vector<TJob> jobs) = 0;
    /// Closes the current batch and gives its id. Later jobs go to the next one.
    virtual int BeginBatch() = 0;
    /// Forgets that batch.
    virtual void EndBatch(int batchId) = 0;
};

namespace detail {

/// A null pointer, or an empty record.
template <typename TJob>
bool IsDefaultJob(const TJob& job) {
    if constexpr (std::regular<TJob>)
        return job == TJob();
    else
        return false;
}

inline constexpr std::string_view kJobIsNotDefault = "!job.Equals(default(TJob))";

/// Throws base::FormatException for a line without a comma.
template <typename TJob>
TJob DeserializeLine(const IJobSerializer<TJob>& serializer, std::string_view line) {
    const auto comma = line.rfind(',');
    if (comma == std::string_view::npos) throw base::FormatException("The line has no comma.");
    return serializer.Deserialize(line.substr(0, comma), line.substr(comma + 1));
}

}  // namespace detail
}  // namespace Qorva
