/*
 * Checks how service replies become typed results: error codes in a JSON body, error texts in
 * response headers, values read by a parser, and envelopes split into data or error. The small
 * builders make successful or failed results without any network, and the tests pass them, often
 * as already finished tasks, to the functions under test. Most expectations compare one line of
 * text that Summary makes from the error. Tests about logging also read the log that the fixture
 * collects.
 */
#include "base/text/Secrets.h"
#include "kit/json/Json.h"
#include "kit/net/clients/WebRequestManual.h"
#include "kit/services/common/results/ServiceUtils.h"
#include "tests/support/AppTest.h"

namespace Qorva::ServiceUtils {
namespace {

using base::CompletedTask;
using testing::HasSubstr;
using testing::Not;
using ServiceUtilsTest = test::AppTest;

// Codes are negative here, while a body may carry either sign: 102 and -102 both mean Full.
// Unknown and Internal are the fallbacks that the tests hand to each call.
enum class PostError { Unknown = -1, Internal = -2, Full = -102, Closed = -103 };

// The unnamed parameter only selects the overload for this enum; its value is not used.
constexpr auto EnumNames(PostError) {
    using enum PostError;
    return base::NameTable<PostError>(
        {{Unknown, "Unknown"}, {Internal, "Internal"}, {Full, "Full"}, {Closed, "Closed"}});
}

// Order matters: when a reply matches both entries, the first one decides.
const ErrorTable<PostError> kErrors{{"box.full", PostError::Full}, {"post.Exception", PostError::Closed}};

// A null error stands for success, so one string comparison covers both outcomes.
std::string Summary(const ErrorInfoPtr<PostError>& error) {
    return error ? base::Format("{0}: {1}", error->Error(), error->Message()) : "success";
}

// The status is 200 even for error replies, so a failure has to show in the headers, the body or
// the result around the response.
WebResponsePtr Reply(std::string text, WebHeaders headers = {}) {
    return std::make_shared<BasicWebResponse>(200, std::move(text), std::nullopt, std::move(headers));
}

WebResponsePtr ErrorReply(std::string category, std::string message) {
    return Reply("", {{"Error-Category", std::move(category)}, {"Error-Message", std::move(message)}});
}

// The text is copied rather than moved because it is needed twice, as the value and as the body of
// the response.
ServiceTextResult Succeeded(std::string text) {
    return {text, nullptr, Reply(text)};
}

// The response may be null, which stands for a failure before any reply arrived. The transport
// error stays InternalError; only the inner web error varies.
ServiceTextResult Failed(WebResponsePtr response, WebError error = WebError::Status) {
    return {TransportError::InternalError,          nullptr, response, "Web request error.",
            Failure(WebErrorInfo<WebError>{error}), true};
}

// Text that is no number, such as "x", makes this parser fail, which the tests use to reach the
// parse error paths.
int ParseNumber(std::string_view text) {
    return ConvertInvariant::ToInt32(text);
}

TEST_F(ServiceUtilsTest, ABodyTellsItsStatusAndItsError) {
    // A positive code is negated before the lookup: 102 becomes -102, Full, while 5 becomes -5,
    // which has no enumerator and so gives Unknown with the code put before the message. When
    // "error" is a plain 7, the details come from "error_data". A code without a message counts as
    // unreadable and gives Internal.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"status":"none","status_code":0})", "success"},
        {R"({"status":3,"status_code":0,"error":{"code":102,"message":"m"}})", "Full: m"},
        {R"({"status":3,"error":7,"error_data":{"code":-103,"message":"m"}})", "Closed: m"},
        {R"({"status":3,"error":{"code":5,"message":"m"}})", "Unknown: [Unknown Error Code: -5] m"},
        {R"({"status":3,"error":{"code":102}})", "Internal: Unable to parse error info"},
        {R"({"status":3})", "Internal: Unable to parse error info"},
        {"{}", "Internal: Unable to parse status/status_code from response data."}};
    const auto check = [](const base::Task<ServiceJsonResult>& call) {
        return Summary(
            CheckIfResponseSuccessful(call, PostError::Unknown, PostError::Internal).Result().GetErrorInfo());
    };
    for (const auto& [body, summary] : cases)
        EXPECT_EQ(check(CompletedTask(ServiceJsonResult(Json::Deserialize(body).Get<base::Dictionary>(), {}, {}))),
                  summary);
    // Cancellation comes back as an Internal error in the result instead of an exception from
    // Result().
    EXPECT_EQ(check(base::CanceledTask<ServiceJsonResult>()),
              "Internal: CheckIfResponseSuccessful antecedent was canceled.");
}

TEST_F(ServiceUtilsTest, ErrorHeadersAreLookedUpInTheOrderOfTheTable) {
    // The second case has no transport error, yet its header alone makes it fail. The third
    // matches both table entries, "post.Exception" as category and "box.full" inside the message,
    // and gives Full because that entry comes first.
    const std::pair<ServiceTextResult, std::string> cases[] = {
        {Succeeded(""), "success"},
        {{ReplyText(), nullptr, ErrorReply("post.Exception", "other")}, "Closed: other"},
        {Failed(ErrorReply("post.Exception", "post.box.full")), "Full: post.box.full"},
        {Failed(ErrorReply("a", "b")), "Unknown: Error unrecognized: a|b"},
        {Failed(Reply("")), "Internal: Error occurred, but no error headers were provided."},
        {Failed(nullptr), "Internal: No response."}};
    for (const auto& [result, summary] : cases) {
        const auto checked =
            CheckIfResponseSuccessful(CompletedTask(result), kErrors, PostError::Unknown, PostError::Internal);
        EXPECT_EQ(Summary(checked.Result().GetErrorInfo()), summary);
    }
}

TEST_F(ServiceUtilsTest, AValueIsExtractedFromATask) {
    const auto extract = [](const base::Task<ServiceTextResult>& call) {
        return ExtractResponse(call, PostError::Unknown, PostError::Internal, ParseNumber).Result();
    };
    EXPECT_EQ(extract(CompletedTask(Succeeded("7"))).SuccessValue(), 7);
    EXPECT_EQ(Summary(extract(CompletedTask(Succeeded("x"))).GetErrorInfo()),
              "Unknown: An exception occurred while parsing the response.");
    // The exception of a faulted task is kept in the error, so its message can still be read.
    EXPECT_EQ(base::MessageOf(
                  extract(base::FaultedTask<ServiceTextResult>(base::MakeError("why"))).GetErrorInfo()->Exception()),
              "why");

    // The same failed task gives Internal without a table, since nothing maps its headers, and
    // Full with one.
    const auto full = CompletedTask(Failed(ErrorReply("", "box.full")));
    EXPECT_EQ(Summary(extract(full).GetErrorInfo()), "Internal: ExtractResponse antecedent was not successful.");
    EXPECT_EQ(
        ExtractResponse(full, kErrors, PostError::Unknown, PostError::Internal, ParseNumber).Result().ErrorValue(),
        PostError::Full);
}

TEST_F(ServiceUtilsTest, ExtractingAtOnceLogsOnlyWhatIsNotTheNetworksFault) {
    const std::tuple<ServiceTextResult, std::string, std::string> cases[] = {
        {Succeeded("7"), "7", ""},
        {Succeeded("x"), "Unknown: Unexpected response.", "Could not create successResult object."},
        {{TransportError::Timeout, nullptr, nullptr}, "Internal: No response.", ""},
        {Failed(nullptr), "Internal: No response.", "Null response."},
        {Failed(ErrorReply("", "box.full")), "Full: box.full", "error |box.full contains error."},
        {Failed(ErrorReply("a", "b"), WebError::NoInternet), "Internal: Web request error.", ""},
        {Failed(ErrorReply("a", "b")), "Unknown: b", "we don't know what it is"},
        {Failed(Reply("")), "Internal: Web request error.", "Some other transport error occurred."}};
    for (const auto& [result, summary, problem] : cases) {
        // Problems pile up from case to case, so the log is emptied before each.
        ClearLog();
        const auto read = [](std::string_view text) { return std::to_string(ParseNumber(text)); };
        EXPECT_EQ(ExtractResponse(result, kErrors, PostError::Unknown, PostError::Internal, read, Summary), summary);
        // An empty expected text is a substring of anything, so the emptiness of both sides has to
        // be compared too.
        EXPECT_EQ(Problems().empty(), problem.empty()) << summary;
        EXPECT_THAT(base::Join(Problems(), ""), HasSubstr(problem));
    }

    // The failed call arrives as retryable and gives -1, the unreadable value does not and gives
    // -2. A callback that takes only the error is accepted as well.
    const auto retryable = [](const ErrorInfoPtr<>&, bool isRetryable) { return isRetryable ? -1 : -2; };
    EXPECT_EQ(ExtractResponse(Failed(nullptr), ParseNumber, retryable), -1);
    EXPECT_EQ(ExtractResponse(Succeeded("x"), ParseNumber, retryable), -2);
    EXPECT_EQ(ExtractResponse(Succeeded("x"), ParseNumber, [](const ErrorInfoPtr<>&) { return -3; }), -3);
}

TEST_F(ServiceUtilsTest, AnEnvelopeHandsTheMemberThatCountsToItsParser) {
    const auto readData = [](JsonReader* reader) { return reader ? *reader->ReadInt() : -1; };
    const auto readError = [](JsonReader* reader) { return reader ? *reader->ReadText() : "absent"; };
    // The HTTP code picks the side: 299 reads "data" and ignores "error_data", 404 does the
    // reverse, and a missing code counts as 0 and so as an error. A parser whose member is absent
    // gets a null reader, hence -1 and "absent".
    const std::pair<std::string, std::string> cases[] = {
        {R"({"data":7,"error_data":"e","success":{},"status_code":3,"http_code":299})", "299 3 Either(Left(7))"},
        {R"({"http_code":200})", "200 0 Either(Left(-1))"},
        {R"({"http_code":404,"data":7,"error_data":"e"})", "404 0 Either(Right(e))"},
        {R"({"data":7,"more":[1]})", "0 0 Either(Right(absent))"}};
    for (const auto& [text, summary] : cases) {
        const auto response = *ParseQsr(CompletedTask(Failed(Reply(text))), readData, readError).Result();
        EXPECT_EQ(base::Format("{0} {1} {2}", response.HttpCode, response.StatusCode, response.Result), summary);
    }
    // Exactly one entry for all four replies shows that "success" is a known key although its
    // value is not used.
    EXPECT_THAT(Log(), ElementsAre(HasSubstr("Unknown key 'more' in parsing QorvaServiceResponse with value '[1]'")));
    EXPECT_FALSE(ParseQsr(Succeeded("null"), readData, readError));
    EXPECT_THROW(ParseQsr(CompletedTask(Failed(nullptr)), readData, readError).Result(),
                 base::InvalidOperationException);
}

TEST_F(ServiceUtilsTest, AnUnknownTextIsShownUnescapedSoThatItsSecretsAreMasked) {
    const auto readData = [](JsonReader* reader) { return reader ? *reader->ReadInt() : -1; };
    const std::string secret = R"({\u0022token\u0022:\u0022hush\u0022})";
    // The second filler makes the value longer than the logging limit, so masking is checked on
    // long text too.
    for (const std::size_t filler : {std::size_t{10}, 2 * base::kLoggedTextLimit}) {
        const std::string reply = R"({"http_code":200,"extra":")" + secret + std::string(filler, 'x') + R"("})";
        ASSERT_TRUE(ParseQsr(CompletedTask(Failed(Reply(reply))), readData, readData).Result());
        EXPECT_THAT(Log().back(), HasSubstr(R"(with value '{"token":"***"}xxx)")) << filler;
        EXPECT_THAT(Log().back(), Not(HasSubstr("hush"))) << filler;
    }
}

TEST_F(ServiceUtilsTest, OnlyASuccessGivesItsRequestUp) {
    // Each result is copied because its request is set below. The request is disposed after the
    // success and left open after the failure.
    for (ServiceTextResult result : {Succeeded(""), Failed(nullptr)}) {
        result.Request = WebRequestManual::Create(WebMethod::Get, "url", std::nullopt);
        const auto passedOn = CallbackDisposeRequestOnSuccess(CompletedTask(result)).Result();
        EXPECT_EQ(result.Request->IsDisposed(), passedOn.IsSuccessful());
    }
}

}  // namespace
}  // namespace Qorva::ServiceUtils
