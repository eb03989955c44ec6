/*
 * Parses JSON text with simdjson for speed and returns it as an nlohmann value, so callers deal
 * with one JSON type. Convert copies the parsed tree recursively, strings included, so the result
 * does not depend on the parser's buffers, which the next call on the thread reuses. Text that
 * simdjson rejects goes to nlohmann's parser, which throws if it fails too.
 */
#include "platform/JsonText.h"

#include <simdjson.h>

namespace platform {
namespace {

using Json = nlohmann::json;

Json Convert(simdjson::dom::element e) {
    switch (e.type()) {
    case simdjson::dom::element_type::ARRAY: {
        Json array = Json::array();
        auto& items = array.get_ref<Json::array_t&>();
        simdjson::dom::array source;
        if (e.get_array().get(source) != simdjson::SUCCESS) return array;  // the type said it is one
        items.reserve(source.size());
        for (simdjson::dom::element item : source) items.push_back(Convert(item));
        return array;
    }
    case simdjson::dom::element_type::OBJECT: {
        Json object = Json::object();
        // Assigning instead of inserting makes the last of several equal keys win, as in
        // nlohmann's own parser.
        auto& fields = object.get_ref<Json::object_t&>();
        simdjson::dom::object source;
        if (e.get_object().get(source) != simdjson::SUCCESS) return object;
        for (simdjson::dom::key_value_pair field : source)
            fields.insert_or_assign(std::string(field.key), Convert(field.value));
        return object;
    }
    case simdjson::dom::element_type::INT64: {
        const int64_t value = e.get_int64().value_unsafe();
        // nlohmann's parser stores non-negative integers as unsigned, so 5 becomes unsigned and -5
        // signed here too, and type checks agree on both paths.
        return value >= 0 ? Json(static_cast<uint64_t>(value)) : Json(value);
    }
    case simdjson::dom::element_type::UINT64:
        return Json(e.get_uint64().value_unsafe());
    case simdjson::dom::element_type::DOUBLE:
        return Json(e.get_double().value_unsafe());
    case simdjson::dom::element_type::STRING:
        return Json(std::string(e.get_string().value_unsafe()));
    case simdjson::dom::element_type::BOOL:
        return Json(e.get_bool().value_unsafe());
    case simdjson::dom::element_type::NULL_VALUE:
        break;
    }
    return Json(nullptr);
}

}  // namespace

Json JsonText::Parse(std::string_view text) {
    // One parser per thread keeps its buffers for the next document.
    thread_local simdjson::dom::parser parser;
    // simdjson reads past the end of its input, so the text is copied into a buffer with the
    // padding it needs.
    const simdjson::padded_string padded(text);
    simdjson::dom::element root;
    if (parser.parse(padded).get(root) == simdjson::SUCCESS) return Convert(root);
    return Json::parse(text);  // a byte-order mark, a number too large for 64 bits, or an error
}

}  // namespace platform
