/*
 * Pins down how the protocol buffer serializer fails when it has no usable model. Writing throws
 * to the caller, while reading catches the error and returns it inside a failed result, so callers
 * need to handle both ways.
 */
#include "kit/protobuf/ProtoSerializer.h"

#include "tests/support/AppTest.h"

namespace Qorva {
namespace {

struct Profile {
    std::string name;
    int level = 0;
};

using ProtoSerializers = test::AppTest;

TEST_F(ProtoSerializers, ThePlaceholderModelWritesNothingAndReadsNothing) {
    ProtoSerializer serializer;
    EXPECT_THROW(serializer.Serialize(Profile{"Ana", 3}), base::InvalidOperationException);

    // No bytes at all are refused like any others: an empty input does not yield a default
    // Profile.
    for (const std::vector<std::uint8_t>& bytes :
         {std::vector<std::uint8_t>(), std::vector<std::uint8_t>{0x08, 0x96}}) {
        const auto read = serializer.Deserialize<Profile>(bytes);
        ASSERT_FALSE(read.IsSuccessful());
        EXPECT_EQ(read.ErrorValue(), DeserializationError::InvalidFormat);
        EXPECT_EQ(read.GetErrorInfo()->Message(), "Unable to deserialize protocol buffer.");
        EXPECT_TRUE(read.GetErrorInfo()->Exception());
    }
    EXPECT_EQ(serializer.Display(Profile{"Ana", 3}), "");
}

TEST_F(ProtoSerializers, WithoutAModelEveryOperationFailsAndReadingReportsIt) {
    // Overrides the hook that supplies the model and returns none, which drives every operation
    // into the same error text.
    class Unmodelled final : public ProtoSerializer {
        std::optional<TypeModelType> GetTypeModelType() const override { return std::nullopt; }
    } serializer;
    const std::string missing =
        "No type model defined to serialize with.  Please make sure it has been generated, or choose Qorva -> ProtoBuf "
        "-> Generate ProtoBuf Serializer.";
    EXPECT_THAT([&] { serializer.Serialize(1); }, testing::ThrowsMessage<base::Exception>(missing));
    EXPECT_THAT([&] { serializer.Display(1, true); }, testing::ThrowsMessage<base::Exception>(missing));
    const auto read = serializer.Deserialize<int>({1});
    EXPECT_EQ(read.ErrorValue(), DeserializationError::InvalidFormat);
    // The thrown error travels inside the result, so its message reaches a caller who only reads.
    EXPECT_EQ(base::MessageOf(read.GetErrorInfo()->Exception()), missing);
}

}  // namespace
}  // namespace Qorva
