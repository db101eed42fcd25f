#include "pxr/base/js/json.h"
#include "pxr/base/tf/diagnostic.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <iterator>
#include <limits>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// A recursive descent reader of one JSON value.  A failure records the offset it was found
// at and a reason; text after the value is not looked at.  A NUL byte ends the text.
class _Reader {
public:
    explicit _Reader(const std::string& text) : _text(text.c_str()), _end(text.find('\0')) {
        if (_end == std::string::npos)
            _end = text.size();
    }

    bool Read(JsValue* value) {
        _SkipSpace();
        if (_pos == _end)
            return _Fail(_pos, "The document is empty.");
        return _Value(value);
    }

    size_t ErrorOffset() const { return _errorOffset; }
    const std::string& Reason() const { return _reason; }

private:
    char _Peek() const { return _pos < _end ? _text[_pos] : '\0'; }

    void _SkipSpace() {
        while (_pos < _end && (_text[_pos] == ' ' || _text[_pos] == '\t' || _text[_pos] == '\n' ||
                               _text[_pos] == '\r'))
            ++_pos;
    }

    bool _Fail(size_t offset, const char* reason) {
        _errorOffset = offset;
        _reason = reason;
        return false;
    }

    bool _Value(JsValue* value) {
        switch (_Peek()) {
            case 'n':
                return _Literal("null", JsValue(), value);
            case 't':
                return _Literal("true", JsValue(true), value);
            case 'f':
                return _Literal("false", JsValue(false), value);
            case '"': {
                std::string s;
                if (!_String(&s))
                    return false;
                *value = JsValue(std::move(s));
                return true;
            }
            case '{':
                return _Object(value);
            case '[':
                return _Array(value);
            default:
                return _Number(value);
        }
    }

    bool _Literal(const char* word, const JsValue& result, JsValue* value) {
        for (const char* c = word; *c; ++c, ++_pos)
            if (_Peek() != *c)
                return _Fail(_pos, "Invalid value.");
        *value = result;
        return true;
    }

    static bool _IsDigit(char c) { return c >= '0' && c <= '9'; }

    bool _Number(JsValue* value) {
        const size_t start = _pos;
        const bool negative = _Peek() == '-';
        if (negative)
            ++_pos;
        if (_Peek() == '0') {
            ++_pos;
        } else if (_IsDigit(_Peek())) {
            while (_IsDigit(_Peek()))
                ++_pos;
        } else {
            return _Fail(_pos, "Invalid value.");
        }
        bool integer = true;
        if (_Peek() == '.') {
            integer = false;
            ++_pos;
            if (!_IsDigit(_Peek()))
                return _Fail(_pos, "Miss fraction part in number.");
            while (_IsDigit(_Peek()))
                ++_pos;
        }
        if (_Peek() == 'e' || _Peek() == 'E') {
            integer = false;
            ++_pos;
            if (_Peek() == '+' || _Peek() == '-')
                ++_pos;
            if (!_IsDigit(_Peek()))
                return _Fail(_pos, "Miss exponent in number.");
            while (_IsDigit(_Peek()))
                ++_pos;
        }
        const std::string text(_text + start, _pos - start);
        if (integer) {
            // Non-negative integers are held unsigned, negative ones signed, and those out of
            // range as reals.
            errno = 0;
            if (!negative) {
                const unsigned long long u = std::strtoull(text.c_str(), nullptr, 10);
                if (errno == 0) {
                    *value = JsValue(uint64_t(u));
                    return true;
                }
            } else {
                const long long i = std::strtoll(text.c_str(), nullptr, 10);
                if (errno == 0) {
                    *value = JsValue(int64_t(i));
                    return true;
                }
            }
        }
        const double d = std::strtod(text.c_str(), nullptr);
        if (std::isinf(d))
            return _Fail(start, "Number too big to be stored in double.");
        *value = JsValue(d);
        return true;
    }

    static int _Hex(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // Reads the four hex digits after "\u".
    bool _Hex4(unsigned* code) {
        *code = 0;
        for (int i = 0; i < 4; ++i, ++_pos) {
            const int h = _Hex(_Peek());
            if (h < 0)
                return false;
            *code = *code * 16 + unsigned(h);
        }
        return true;
    }

    static void _AppendUtf8(unsigned code, std::string* out) {
        if (code < 0x80) {
            *out += char(code);
        } else if (code < 0x800) {
            *out += char(0xC0 | (code >> 6));
            *out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            *out += char(0xE0 | (code >> 12));
            *out += char(0x80 | ((code >> 6) & 0x3F));
            *out += char(0x80 | (code & 0x3F));
        } else {
            *out += char(0xF0 | (code >> 18));
            *out += char(0x80 | ((code >> 12) & 0x3F));
            *out += char(0x80 | ((code >> 6) & 0x3F));
            *out += char(0x80 | (code & 0x3F));
        }
    }

    bool _String(std::string* out) {
        ++_pos;  // the opening quote
        for (;;) {
            if (_pos == _end)
                return _Fail(_pos, "Missing a closing quotation mark in string.");
            const char c = _text[_pos];
            if (c == '"') {
                ++_pos;
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20)
                return _Fail(_pos, "Invalid encoding in string.");
            if (c != '\\') {
                *out += c;
                ++_pos;
                continue;
            }
            const size_t escape = _pos++;
            const char e = _Peek();
            ++_pos;
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    *out += e;
                    break;
                case 'b':
                    *out += '\b';
                    break;
                case 'f':
                    *out += '\f';
                    break;
                case 'n':
                    *out += '\n';
                    break;
                case 'r':
                    *out += '\r';
                    break;
                case 't':
                    *out += '\t';
                    break;
                case 'u': {
                    unsigned code;
                    if (!_Hex4(&code))
                        return _Fail(escape, "Incorrect hex digit after \\u escape in string.");
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        // A high surrogate must be followed by an escaped low one.
                        unsigned low;
                        if (_Peek() != '\\' || _pos + 1 >= _end || _text[_pos + 1] != 'u')
                            return _Fail(escape, "The surrogate pair in string is invalid.");
                        _pos += 2;
                        if (!_Hex4(&low))
                            return _Fail(escape, "Incorrect hex digit after \\u escape in string.");
                        if (low < 0xDC00 || low > 0xDFFF)
                            return _Fail(escape, "The surrogate pair in string is invalid.");
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    } else if (code >= 0xDC00 && code <= 0xDFFF) {
                        return _Fail(escape, "The surrogate pair in string is invalid.");
                    }
                    _AppendUtf8(code, out);
                    break;
                }
                default:
                    return _Fail(escape, "Invalid escape character in string.");
            }
        }
    }

    bool _Object(JsValue* value) {
        ++_pos;
        JsObject object;
        _SkipSpace();
        if (_Peek() == '}') {
            ++_pos;
            *value = JsValue(std::move(object));
            return true;
        }
        for (;;) {
            if (_Peek() != '"')
                return _Fail(_pos, "Missing a name for object member.");
            std::string name;
            if (!_String(&name))
                return false;
            _SkipSpace();
            if (_Peek() != ':')
                return _Fail(_pos, "Missing a colon after a name of object member.");
            ++_pos;
            _SkipSpace();
            JsValue member;
            if (!_Value(&member))
                return false;
            object.emplace(std::move(name), std::move(member));  // the first of a name wins
            _SkipSpace();
            if (_Peek() == ',') {
                ++_pos;
                _SkipSpace();
            } else if (_Peek() == '}') {
                ++_pos;
                *value = JsValue(std::move(object));
                return true;
            } else {
                return _Fail(_pos, "Missing a comma or '}' after an object member.");
            }
        }
    }

    bool _Array(JsValue* value) {
        ++_pos;
        JsArray array;
        _SkipSpace();
        if (_Peek() == ']') {
            ++_pos;
            *value = JsValue(std::move(array));
            return true;
        }
        for (;;) {
            JsValue element;
            if (!_Value(&element))
                return false;
            array.push_back(std::move(element));
            _SkipSpace();
            if (_Peek() == ',') {
                ++_pos;
                _SkipSpace();
            } else if (_Peek() == ']') {
                ++_pos;
                *value = JsValue(std::move(array));
                return true;
            } else {
                return _Fail(_pos, "Missing a comma or ']' after an array element.");
            }
        }
    }

    const char* _text;
    size_t _end;
    size_t _pos = 0;
    size_t _errorOffset = 0;
    std::string _reason;
};

}  // namespace

JsValue JsParseString(const std::string& data, JsParseError* error) {
    if (data.empty()) {
        TF_CODING_ERROR("JSON string is empty");
        return JsValue();
    }
    _Reader reader(data);
    JsValue value;
    if (reader.Read(&value))
        return value;
    if (error) {
        // Lines count from 1; the column is the offset from the last newline before the
        // error, or from the start of the text on the first line.
        const size_t offset = reader.ErrorOffset();
        const size_t newline = offset ? data.rfind('\n', offset - 1) : std::string::npos;
        error->line = 1;
        for (size_t i = 0; i < offset; ++i)
            if (data[i] == '\n')
                ++error->line;
        error->column = unsigned(newline == std::string::npos ? offset : offset - newline);
        error->reason = reader.Reason();
    }
    return JsValue();
}

JsValue JsParseStream(std::istream& istr, JsParseError* error) {
    const std::string data((std::istreambuf_iterator<char>(istr)),
                           std::istreambuf_iterator<char>());
    return JsParseString(data, error);
}

PXR_NAMESPACE_CLOSE_SCOPE
