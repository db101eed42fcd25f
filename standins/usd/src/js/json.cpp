#include "pxr/base/js/json.h"
#include "pxr/base/tf/diagnostic.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <istream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

using nlohmann::json;

// Builds JsValues from the parser's events and keeps what it says about a failure.
class _Builder : public nlohmann::json_sax<json> {
public:
    bool null() override { return _Add(JsValue()); }
    bool boolean(bool b) override { return _Add(JsValue(b)); }
    bool number_integer(number_integer_t i) override { return _Add(JsValue(int64_t(i))); }
    bool number_unsigned(number_unsigned_t u) override { return _Add(JsValue(uint64_t(u))); }
    bool number_float(number_float_t d, const string_t&) override { return _Add(JsValue(d)); }
    bool string(string_t& s) override { return _Add(JsValue(std::move(s))); }
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override {
        _stack.emplace_back(true);
        return true;
    }
    bool key(string_t& name) override {
        _stack.back().key = std::move(name);
        return true;
    }
    bool end_object() override {
        JsValue object(std::move(_stack.back().object));
        _stack.pop_back();
        return _Add(std::move(object));
    }
    bool start_array(std::size_t) override {
        _stack.emplace_back(false);
        return true;
    }
    bool end_array() override {
        JsValue array(std::move(_stack.back().array));
        _stack.pop_back();
        return _Add(std::move(array));
    }

    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& ex) override {
        errorPosition = position;
        errorToken = token;
        errorId = ex.id;
        errorWhat = ex.what();
        return false;
    }

    JsValue root;
    std::size_t errorPosition = 0;
    std::string errorToken;  // as the parser shows it: control bytes are spelt <U+00XX>
    int errorId = 0;
    std::string errorWhat;

private:
    struct _Frame {
        explicit _Frame(bool isObject) : isObject(isObject) {}
        bool isObject;
        JsObject object;
        JsArray array;
        std::string key;
    };

    bool _Add(JsValue value) {
        if (_stack.empty())
            root = std::move(value);
        else if (_stack.back().isObject)
            _stack.back().object.emplace(std::move(_stack.back().key), std::move(value));
        else
            _stack.back().array.push_back(std::move(value));
        return true;
    }

    std::vector<_Frame> _stack;
};

bool _StartsWith(const std::string& s, const char* prefix) {
    return s.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

bool _Contains(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

bool _IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether text[i..] is an escaped UTF-16 high surrogate, "\uD800" to "\uDBFF".
bool _IsHighSurrogateEscape(const std::string& text, size_t i) {
    if (i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u')
        return false;
    for (size_t k = i + 2; k < i + 6; ++k)
        if (!_IsHex(text[k]))
            return false;
    const unsigned long code = std::stoul(text.substr(i + 2, 4), nullptr, 16);
    return code >= 0xD800 && code <= 0xDBFF;
}

// Turns the parser's account of a failure into the offset and wording USD reports.
class _ErrorMapper {
public:
    _ErrorMapper(const std::string& text, const _Builder& b)
        : _text(text), _b(b), _failed(std::min(b.errorPosition, text.size() + 1) - 1) {
        // "syntax error while parsing CONTEXT - DETAIL[; last read: 'TOKEN'][; expected ...]":
        // the token is the input's own text, so only what comes before it is matched.
        const std::string& what = b.errorWhat;
        const size_t context = what.find("while parsing ");
        const size_t dash = what.find(" - ", context);
        if (context != std::string::npos && dash != std::string::npos) {
            _context = what.substr(context + 14, dash - context - 14);
            _detail = what.substr(dash + 3);
            _detail = _detail.substr(0, _detail.find("; last read: "));
        }
        _lexical = !_detail.empty() && !_StartsWith(_detail, "unexpected ");
    }

    void Map(size_t* offset, std::string* reason) const {
        if (_b.errorId == 406) {  // a number out of the range of double
            *offset = _TokenStart();
            *reason = "Number too big to be stored in double.";
            return;
        }
        const bool badString = _lexical && _StartsWith(_detail, "invalid string");
        if (_context == "value" || (_context == "object key" && badString)) {
            _MapValueError(offset, reason);
            return;
        }
        // Anything but the awaited character is reported where its token starts.
        *offset = _TokenStart();
        if (_context == "object key")
            *reason = "Missing a name for object member.";
        else if (_context == "object separator")
            *reason = "Missing a colon after a name of object member.";
        else if (_context == "object")
            *reason = "Missing a comma or '}' after an object member.";
        else
            *reason = "Missing a comma or ']' after an array element.";
    }

private:
    void _MapValueError(size_t* offset, std::string* reason) const {
        *offset = _failed;
        if (!_lexical) {  // a bracket, comma or colon, or the end of the text
            *offset = _TokenStart();
            *reason = "Invalid value.";
        } else if (_Contains(_detail, "missing closing quote")) {
            *reason = "Missing a closing quotation mark in string.";
        } else if (_Contains(_detail, "forbidden character after backslash")) {
            *offset = _failed - 1;
            *reason = "Invalid escape character in string.";
        } else if (_Contains(_detail, "must be followed by 4 hex digits")) {
            *offset = _EscapeStart();
            *reason = "Incorrect hex digit after \\u escape in string.";
        } else if (_Contains(_detail, "surrogate")) {
            *offset = _EscapeStart();
            *reason = "The surrogate pair in string is invalid.";
        } else if (_StartsWith(_detail, "invalid string")) {  // control or ill-formed bytes
            *reason = "Invalid encoding in string.";
        } else if (_Contains(_detail, "after '.'")) {
            *reason = "Miss fraction part in number.";
        } else if (_Contains(_detail, "exponent")) {
            *reason = "Miss exponent in number.";
        } else {
            *reason = "Invalid value.";
        }
    }

    // The start of a string or number token, found from the token text the parser kept.
    size_t _ScannedTokenStart() const {
        size_t start = std::min(_b.errorPosition, _text.size());
        for (size_t shown = 0; start > 0 && shown < _b.errorToken.size();) {
            --start;
            shown += static_cast<unsigned char>(_text[start]) <= 0x1F ? 8 : 1;
        }
        return start;
    }

    // The offset of the first character of the token the parser failed on.
    size_t _TokenStart() const {
        if (!_lexical && _b.errorPosition > _text.size())
            return _text.size();
        const char last = _text[_failed];
        if (_b.errorId == 406 || _StartsWith(_detail, "invalid string") ||
            _StartsWith(_detail, "invalid number") || (!_lexical && last == '"') ||
            (!_lexical && last >= '0' && last <= '9'))
            return _ScannedTokenStart();
        if (!_lexical) {  // true, false, null or a single character
            if (last == 'l' || (last == 'e' && _text[_failed - 1] == 'u'))
                return _failed - 3;
            if (last == 'e')
                return _failed - 4;
            return _failed;
        }
        // A literal that broke off: the failing character follows a proper prefix of one.
        for (const char* literal : {"true", "false", "null"}) {
            const size_t length = std::char_traits<char>::length(literal);
            for (size_t k = 1; k < length && k <= _failed; ++k)
                if (_text.compare(_failed - k, k, literal, k) == 0)
                    return _failed - k;
        }
        return _failed;
    }

    // The backslash of the escape the parser failed in, or of the high surrogate before it.
    size_t _EscapeStart() const {
        size_t previous = std::string::npos, last = std::string::npos;
        for (size_t i = _ScannedTokenStart() + 1; i < _failed; ++i) {
            if (_text[i] == '\\') {
                previous = last;
                last = i++;
            }
        }
        if (previous != std::string::npos && previous + 6 == last &&
            _IsHighSurrogateEscape(_text, previous))
            return previous;
        return last != std::string::npos ? last : _failed;
    }

    const std::string& _text;
    const _Builder& _b;
    size_t _failed;  // the character the parser stopped at; the length at the end of the text
    std::string _context;
    std::string _detail;
    bool _lexical;
};

}  // namespace

JsValue JsParseString(const std::string& data, JsParseError* error) {
    if (data.empty()) {
        TF_CODING_ERROR("JSON string is empty");
        return JsValue();
    }
    // A NUL byte ends the text.
    const std::string text = data.substr(0, data.find('\0'));

    size_t offset = 0;
    std::string reason;
    const size_t first = text.find_first_not_of(" \t\n\r");
    if (first == std::string::npos) {
        offset = text.size();
        reason = "The document is empty.";
    } else if (text[0] == '\xEF') {
        // A byte order mark is not skipped.
        reason = "Invalid value.";
    } else {
        _Builder builder;
        // Not strict: parsing stops after the first value.
        if (json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json,
                            /*strict=*/false))
            return std::move(builder.root);
        _ErrorMapper(text, builder).Map(&offset, &reason);
    }
    if (error) {
        // Lines count from 1; the column is the offset from the last newline before the
        // error, or from the start of the text on the first line.
        const size_t newline = offset ? data.rfind('\n', offset - 1) : std::string::npos;
        error->line = 1;
        for (size_t i = 0; i < offset; ++i)
            if (data[i] == '\n')
                ++error->line;
        error->column = unsigned(newline == std::string::npos ? offset : offset - newline);
        error->reason = reason;
    }
    return JsValue();
}

JsValue JsParseStream(std::istream& istr, JsParseError* error) {
    const std::string data((std::istreambuf_iterator<char>(istr)),
                           std::istreambuf_iterator<char>());
    return JsParseString(data, error);
}

PXR_NAMESPACE_CLOSE_SCOPE
