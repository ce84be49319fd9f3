#include "kit/json/IJsonWriter.h"

#include "base/text/Strings.h"
#include "kit/json/JsonFragment.h"

namespace Qorva {

void IJsonWriter::Write(const JsonFragment& fragment) {
    if (&fragment == this)
        WriteSerialized(fragment.ToString(), false);  // A copy, since the text moves when it grows.
    else
        WriteSerialized(fragment.Text(), false);
}

void IJsonWriter::PutNull(std::string_view key) {
    ObjectKey(key);
    WriteNull();
}

void IJsonWriter::Put(std::string_view key, const JsonFragment& fragment) {
    if (fragment.Text().empty()) return;
    ObjectKey(key);
    Write(fragment);
}

void IJsonWriter::PutSerialized(std::string_view key, std::string_view json) {
    if (base::Trim(json).empty()) return;
    ObjectKey(key);
    WriteSerialized(json);
}

}  // namespace Qorva
