// AggregateException: several errors reported as one, such as those of a faulted task.
#pragma once

#include <vector>

#include "base/errors/Exception.h"

namespace base {

/// Its inner error is the first of them.
class AggregateException : public NamedException<"AggregateException"> {
public:
    explicit AggregateException(std::vector<std::exception_ptr> errors)
        : NamedException("One or more errors occurred.", errors.empty() ? nullptr : errors.front()),
          _errors(std::move(errors)) {}

    /// The errors, with those of a nested aggregate in its place.
    std::vector<std::exception_ptr> Flatten() const {
        std::vector<std::exception_ptr> flat;
        for (const auto& error : _errors) {
            const auto* nested = ErrorAs<AggregateException>(error);
            for (const auto& leaf : nested ? nested->Flatten() : std::vector{error}) flat.push_back(leaf);
        }
        return flat;
    }

private:
    std::vector<std::exception_ptr> _errors;
};

}  // namespace base
