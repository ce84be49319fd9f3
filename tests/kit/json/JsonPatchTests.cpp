/*
 * Sends patch documents through Parse and ToJson and compares the text that comes back, then
 * checks that a faulty operation makes parsing throw.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kit/json/JsonPatchOperation.h"

namespace Qorva {
namespace {

TEST(JsonPatch, IsWrittenBackInItsOwnOrder) {
    // Members come out in the order op, from, path, value, whatever the input order. Those the
    // operation has no use for are dropped, such as x, or from and value on a remove, and a
    // missing value or from is written as null. The large integer comes back with fifteen
    // significant digits.
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"value":1,"path":"/a","op":"replace","x":[1]}])", R"([{"op":"replace","path":"/a","value":1}])"},
        {R"([{"op":"add","path":"/a","value":["é",2.5]}])", R"([{"op":"add","path":"/a","value":["\u00e9",2.5]}])"},
        {R"([{"op":"add","path":"/a","value":9007199254740993}])",
         R"([{"op":"add","path":"/a","value":9.00719925474099E+15}])"},
        {R"([{"op":"test","path":"/a"}])", R"([{"op":"test","path":"/a","value":null}])"},
        {R"([{"op":"remove","path":"/a","from":"/b","value":1}])", R"([{"op":"remove","path":"/a"}])"},
        {R"([{"op":"copy","path":"/b","from":"/a"}])", R"([{"op":"copy","from":"/a","path":"/b"}])"},
        {R"([null,{"op":"move","path":"/b"}])", R"([null,{"op":"move","from":null,"path":"/b"}])"},
        {"null", "null"}};
    for (const auto& [text, written] : cases)
        EXPECT_EQ(JsonPatchOperationUtil::ToJson(JsonPatchOperationUtil::Parse(text)).ToString(), written);
}

TEST(JsonPatch, OneBadOperationFailsTheDocument) {
    // The first operation is valid, so the exception shows that it is not returned on its own.
    EXPECT_THAT([] { JsonPatchOperationUtil::Parse(R"([{"op":"remove","path":"/"},{"op":"merge"}])"); },
                testing::ThrowsMessage<base::Exception>("Unexpected operation type: merge"));
    for (const char* text : {"[{}]", R"([{"op":"remove","path":null}])", R"([{"op":"remove")"})
        EXPECT_THROW(JsonPatchOperationUtil::Parse(text), base::Exception) << text;
}

}  // namespace
}  // namespace Qorva
