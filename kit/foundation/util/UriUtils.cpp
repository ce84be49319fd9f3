#include "kit/foundation/util/UriUtils.h"

#include <algorithm>

#include "base/net/Url.h"
#include "base/text/Strings.h"

namespace Qorva::UriUtils {
namespace {

/// `query` is without its "?", and `fragment` with its "#".
struct UriPieces {
    explicit UriPieces(std::string_view uri)
        : resource(uri.substr(0, uri.find_first_of("?#"))), fragment(uri.substr(std::min(uri.find('#'), uri.size()))) {
        query = uri.substr(resource.size(), uri.size() - resource.size() - fragment.size());
        if (!query.empty()) query.remove_prefix(1);
    }

    bool HasScheme() const { return !resource.starts_with(':') && resource.find(':') < resource.find('/'); }

    std::string_view resource;
    std::string_view fragment;
    std::string_view query;
};

std::string_view TrimStart(std::string_view text, char character) {
    return text.substr(std::min(text.find_first_not_of(character), text.size()));
}

}  // namespace

std::optional<QueryInfoList> GetQueryInfoList(std::string_view uri) {
    const UriPieces pieces(uri);
    if (!pieces.HasScheme()) return std::nullopt;
    const auto query = TrimStart(pieces.query.substr(0, pieces.query.find_last_not_of('?') + 1), '?');

    QueryInfoList list;
    for (const std::string& piece : base::Split(base::ReplaceAll(query, ";", "&"), '&')) {
        const std::string_view pair = TrimStart(piece, '=');
        const std::string_view key = pair.substr(0, pair.find('='));
        if (!key.empty()) list.emplace_back(key, pair.substr(std::min(key.size() + 1, pair.size())));
    }
    return list;
}

std::string AddQueryInfoList(std::string_view uri, const QueryInfoList& list) {
    if (list.empty()) return std::string(uri);
    const UriPieces pieces(uri);
    std::vector<std::string> pairs;
    if (!pieces.query.empty()) pairs.emplace_back(pieces.query);
    for (const auto& [key, value] : list) pairs.push_back(key + "=" + value);
    return std::string(pieces.resource) + "?" + base::Join(pairs, "&") + std::string(pieces.fragment);
}

std::string EscapePathSegment(std::string_view text) {
    if (text == "." || text == "..") return base::ReplaceAll(text, ".", "%2E");
    return base::PercentEncode(text);
}

}  // namespace Qorva::UriUtils
