// PluginCallbackResult: a native plug-in's answer to an asynchronous call.
#pragma once

#include <optional>
#include <string>

#include "base/values/Value.h"

namespace Qorva {

/// The typed views of the data and the error are null when it is of another kind.
class PluginCallbackResult {
public:
    /// With an empty id a precondition fails, and nothing is kept.
    PluginCallbackResult(std::string callbackId, base::Value data, base::Value error);

    const std::string& CallbackId() const { return _callbackId; }
    void SetCallbackId(std::string callbackId) { _callbackId = std::move(callbackId); }

    const std::string* Data() const { return _data.GetIf<std::string>(); }
    const std::string* DataAsString() const { return Data(); }
    const base::Dictionary* DataAsDictionary() const { return _data.GetIf<base::Dictionary>(); }
    const base::List* DataAsList() const { return _data.GetIf<base::List>(); }

    bool HasError() const { return !_error.IsNull(); }
    const std::string* Error() const { return _error.GetIf<std::string>(); }
    const std::string* ErrorAsString() const { return Error(); }
    const base::Dictionary* ErrorAsDictionary() const { return _error.GetIf<base::Dictionary>(); }
    const base::List* ErrorAsList() const { return _error.GetIf<base::List>(); }

    /// The id, and the data and the error as far as they are texts. Without data: a failed precondition, and nothing.
    std::optional<std::string> AsJsonString() const;
    std::string ToString() const { return AsJsonString().value_or(""); }

private:
    std::string _callbackId;
    base::Value _data;
    base::Value _error;
};

/// An answer of which only the texts are kept.
class PluginCallbackData : public PluginCallbackResult {
public:
    explicit PluginCallbackData(const PluginCallbackResult& result);
};

}  // namespace Qorva
