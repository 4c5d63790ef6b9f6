#include "platform/json/Decoder.h"

#include <simdjson.h>

namespace platform::json {

struct Decoder::Parser {
    simdjson::dom::parser parser;
};

Decoder::Decoder(std::size_t keptLength) : parser_(std::make_unique<Parser>()), keptLength_(keptLength) {}

Decoder::~Decoder() = default;

bool Decoder::parse(std::string_view text, detail::Node& root, detail::Context& context) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return context.fail("empty body");
    simdjson::dom::element element;
    auto code = parser_->parser.parse(text.data(), text.size()).get(element);
    if (code != simdjson::SUCCESS)
        return context.fail(std::string("not JSON: ") + simdjson::error_message(code));
    // The records are read straight from the parsed document's tape (see
    // detail::Tape); its top-level value is the word after the root marker.
    const simdjson::dom::document& document = parser_->parser.doc;
    context.setTape(detail::Tape{document.tape.get(), document.string_buf.get()});
    root = detail::Node(document.tape.get() + 1);
    return true;
}

std::size_t Decoder::capacity() const {
    return parser_->parser.capacity();
}

void Decoder::trim() {
    if (parser_->parser.capacity() > keptLength_) parser_->parser = simdjson::dom::parser{};
}

void Decoder::report(const detail::Context& context, DecodeError* error) {
    if (error) *error = context.error();
}

void Decoder::report(const char* reason, DecodeError* error) {
    if (error) *error = DecodeError{{}, reason};
}

Decoder& threadDecoder() {
    thread_local Decoder decoder(Decoder::kThreadKeptLength);
    return decoder;
}

}  // namespace platform::json
