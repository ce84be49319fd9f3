#include "kit/json/IJsonWriter.h"

#include "kit/json/JsonFragment.h"

namespace Qorva {

void IJsonWriter::Write(const JsonFragment& fragment) {
    if (&fragment == this)
        WriteSerialized(fragment.ToString(), false);  // A copy, since the text moves when it grows.
    else
        WriteSerialized(fragment.Text(), false);
}

void IJsonWriter::Put(std::string_view key, const JsonFragment& fragment) {
    if (fragment.Text().empty()) return;
    ObjectKey(key);
    Write(fragment);
}

}  // namespace Qorva
