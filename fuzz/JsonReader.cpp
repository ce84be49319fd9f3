// Fuzzes the pull parser: any text is read to its end, or fails with one of the errors that the reader documents, and
// skipping a value must take the same path as reading it.
#include <cstdint>
#include <string>

#include "base/errors/Exception.h"
#include "kit/json/JsonReader.h"

namespace {

using Qorva::JsonReader;
using Qorva::JsonToken;

/// Reads the next value with the typed reads that the records use, chosen by what comes next.
void Walk(JsonReader& reader, int depth) {
    switch (reader.Peek()) {
        case JsonToken::ObjectBegin:
            reader.ReadObjectStart();
            while (const auto key = reader.ReadKey()) {
                (void)key->Length();
                if (depth < 64)
                    Walk(reader, depth + 1);
                else
                    reader.IgnoreObject();
            }
            return;
        case JsonToken::ArrayBegin:
            reader.ReadArrayStart();
            for (bool more = reader.ReadArrayInitial(); more; more = reader.ReadArrayNext()) {
                if (depth < 64)
                    Walk(reader, depth + 1);
                else
                    reader.IgnoreObject();
            }
            return;
        case JsonToken::Number: {
            JsonReader again = reader;
            (void)again.ReadInt();
            again = reader;
            (void)again.ReadFloat();
            again = reader;
            (void)again.ReadDouble();
            (void)reader.ReadLong();
            return;
        }
        case JsonToken::String: (void)reader.ReadText(); return;
        case JsonToken::True:
        case JsonToken::False: (void)reader.ReadBool(); return;
        default: (void)reader.ReadObject();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        JsonReader reader(text);
        JsonReader skipping = reader;
        Walk(reader, 0);
        (void)skipping.IgnoreObject();
    } catch (const Qorva::ParseException&) {
    } catch (const base::ArgumentException&) {  // An escape that does not decode, in a text that is read.
    }
    try {
        JsonReader reader(text);
        (void)reader.ReadDictionary();
    } catch (const Qorva::ParseException&) {
    } catch (const base::ArgumentException&) {
    }
    return 0;
}
