#include "kit/protobuf/ProtoSerializer.h"

namespace Qorva {

void GeneratedSerializer::Serialize(int, const std::any&, std::ostream&) const {
    throw base::InvalidOperationException("Invalid type!");
}

const DisplayableTypeModel& ProtoSerializer::GetTypeModel() {
    const std::lock_guard lock(_mutex);
    if (!_typeModel) {
        const auto type = GetTypeModelType();
        if (!type)
            throw base::InvalidOperationException(
                "No type model defined to serialize with.  Please make sure it has been generated, or choose Qorva -> "
                "ProtoBuf -> Generate ProtoBuf Serializer.");
        _typeModel = type->create();
    }
    return *_typeModel;
}

std::optional<ProtoSerializer::TypeModelType> ProtoSerializer::GetTypeModelType() const {
    return TypeModelType{GeneratedSerializer::kTypeName, [] { return std::make_unique<GeneratedSerializer>(); }};
}

}  // namespace Qorva
