// JsonCoroutine: a variant of Json whose serializer works a few milliseconds at a time.
#pragma once

#include <string>
#include <string_view>

#include "base/tasks/Routine.h"
#include "base/values/Value.h"

namespace Qorva {

class JsonCoroutine {
public:
    /// Stricter than Json::Deserialize(): a text that ends too early throws base::OverflowException, and a number that
    /// does not parse base::FormatException or base::OverflowException. Only a number with a point is a double.
    static base::Value Deserialize(std::string_view json);

    /// Appends the whole text in one call; for null, nothing. Like Json, it writes a list or dictionary nested deeper
    /// than 256 levels as null, and so never throws for a value however deep.
    static void Serialize(const base::Value& obj, std::string& builder);

    /// Borrows the value and the builder. The value must not change until the last slice has run.
    class Serializer {
    public:
        Serializer(const base::Value& obj, std::string& builder) : _obj(obj), _builder(builder) {}

        /// Each step writes for about 5 ms, and then waits for the next frame. The serializer must outlive the routine.
        base::Routine Serialize();

        bool MakeHumanReadable = false;

    private:
        // These yield after each element, and yield the routines of their elements.
        base::Routine WriteValue(const base::Value* value);
        base::Routine WriteObject(const base::Dictionary* dictionary);
        base::Routine WriteArray(const base::List* list);
        void StartLine();

        const base::Value& _obj;
        std::string& _builder;
        std::size_t _depth = 0;
        /// The lists and dictionaries open around the value being written.
        int _groups = 0;
    };
};

}  // namespace Qorva
