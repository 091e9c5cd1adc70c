#include "platform/json.h"

#include "engine/core/JsonTreeBuilder.h"

namespace {

// The nesting depth of arrays and objects, counted outside strings; stops
// counting once past `limit`. Returns the offset where the limit was passed.
std::optional<std::size_t> TooDeepAt(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace

Result<OrderedJson> ParseJson(const std::string& text, int maxDepth) {
    using R = Result<OrderedJson>;
    if (std::size_t nul = text.find('\0'); nul != std::string::npos)
        return R::Fail("a NUL byte at offset " + std::to_string(nul) + "; JSON text holds none");
    if (auto at = TooDeepAt(text, maxDepth))
        return R::Fail("nested deeper than " + std::to_string(maxDepth) + " levels at offset " + std::to_string(*at));
    // Exceptions stay inside: callers get a result with the parser's message.
    try {
        OrderedJson root;
        JsonTreeBuilder builder(root);
        if (!OrderedJson::sax_parse(text, &builder)) return R::Fail(builder.error());
        return R::Ok(std::move(root));
    } catch (const OrderedJson::exception& e) {
        return R::Fail(e.what());
    }
}
