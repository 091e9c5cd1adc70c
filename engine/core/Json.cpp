#include "platform/json.h"

Result<OrderedJson> ParseJson(const std::string& text) {
    // Exceptions stay inside: callers get a result with the parser's message.
    try {
        return Result<OrderedJson>::Ok(OrderedJson::parse(text));
    } catch (const OrderedJson::exception& e) {
        return Result<OrderedJson>::Fail(e.what());
    }
}
