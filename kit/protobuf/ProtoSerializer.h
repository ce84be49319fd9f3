// ProtoSerializer: turns records into protocol-buffer bytes and back through the program's type model, and reports a
// failure to read as a result.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <vector>

#include "base/types/TypeName.h"
#include "kit/foundation/results/Result.h"
#include "kit/logger/Log.h"
#include "kit/protobuf/TypeModel.h"

namespace Qorva {

template <typename T>
struct ProtoDeserialized {
    T DeserializedObject;
};

/// Usable from any thread, provided the type model is.
class ProtoSerializer {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.ProtoBuf.ProtoSerializer";

    /// How the model is made; none when there is no model.
    struct TypeModelType {
        std::string_view name;
        std::function<std::unique_ptr<DisplayableTypeModel>()> create;
    };

    virtual ~ProtoSerializer() = default;

    /// Throws what the model throws.
    template <typename T>
    std::vector<std::uint8_t> Serialize(const T& value) {
        std::ostringstream stream;
        Serialize(value, stream);
        const std::string bytes = std::move(stream).str();
        return {bytes.begin(), bytes.end()};
    }

    template <typename T>
    void Serialize(const T& value, std::ostream& stream) {
        Log<ProtoSerializer>::Trace("Serializing protobuf object of type: {0}", NameOf<T>());
        const DisplayableTypeModel& model = GetTypeModel();
        model.Serialize(model.GetKey(typeid(T)), std::any(value), stream);
    }

    template <typename T>
    Result<ProtoDeserialized<T>, DeserializationError> Deserialize(const std::vector<std::uint8_t>& bytes) {
        std::istringstream stream(std::string(bytes.begin(), bytes.end()));
        return Deserialize<T>(stream, std::nullopt);
    }

    /// Reads into `value` when one is given. Never throws: any failure gives InvalidFormat.
    template <typename T>
    Result<ProtoDeserialized<T>, DeserializationError> Deserialize(std::istream& stream, std::optional<T> value) {
        using Read = Result<ProtoDeserialized<T>, DeserializationError>;
        try {
            Log<ProtoSerializer>::Trace("Deserializing protobuf object of type: {0}", NameOf<T>());
            const DisplayableTypeModel& model = GetTypeModel();
            const std::any read =
                model.Deserialize(model.GetKey(typeid(T)), stream, value ? std::any(std::move(*value)) : std::any());
            return Read::Success({std::any_cast<T>(read)});
        } catch (...) {
            return Read::Error(DeserializationError::InvalidFormat, "Unable to deserialize protocol buffer.", {},
                               std::current_exception());
        }
    }

    /// Throws when there is no model.
    template <typename T>
    std::string Display(const T& value, bool compact = false) {
        return GetTypeModel().DisplayProtoBuf(std::any(value), compact);
    }

protected:
    /// Made on first use and kept. Throws base::InvalidOperationException when there is no model.
    virtual const DisplayableTypeModel& GetTypeModel();
    /// GeneratedSerializer, until a generated model takes its place.
    virtual std::optional<TypeModelType> GetTypeModelType() const;

private:
    /// For the trace lines: the declared name, or else the C++ one.
    template <typename T>
    static std::string NameOf() {
        if constexpr (base::NamedType<T>)
            return std::string(T::kTypeName);
        else
            return base::QualifiedNameOf(typeid(T));
    }

    std::mutex _mutex;
    std::unique_ptr<DisplayableTypeModel> _typeModel;
};

}  // namespace Qorva
