/*
 * Parses the text form of a scene layer, such as usda, into an Sdf_LayerData tree by recursive
 * descent over one in-memory string. Statement methods walk prims, properties and metadata; values
 * are first read as untyped _Parsed trees and then converted to the type or field kind the
 * statement calls for. The methods share a cursor, a nesting count and the path of the spec being
 * read, which serves both error reports and relative paths. Errors travel as _Failure exceptions,
 * relabelled by enclosing statements and reported once parsing has stopped. Specs added before a
 * failure stay in the caller's data.
 */
#include "pxr/base/gf/matrix4d.h"
#include "pxr/base/gf/vec2d.h"
#include "pxr/base/gf/vec2f.h"
#include "pxr/base/gf/vec2i.h"
#include "pxr/base/gf/vec3d.h"
#include "pxr/base/gf/vec3f.h"
#include "pxr/base/gf/vec3i.h"
#include "pxr/base/gf/vec4d.h"
#include "pxr/base/gf/vec4f.h"
#include "pxr/base/gf/vec4i.h"
#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/stringUtils.h"
#include "pxr/base/vt/array.h"
#include "pxr/base/vt/dictionary.h"
#include "pxr/usd/sdf/assetPath.h"
#include "sdf/identifier.h"
#include "sdf/layerData.h"
#include "sdf/valueTypes.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// A value as written, before it is given a type.
struct _Parsed {
    // Tuple is a parenthesised group and List a bracketed one; those two fill items, the others
    // fill text. Word covers bare names such as None, true or inf, whose meaning is settled only
    // when a type is applied.
    enum Kind { Number, String, Asset, Path, Word, Tuple, List } kind = Word;
    std::string text;  // number text, decoded string, asset or path text, word
    std::vector<_Parsed> items;
    // Byte offset where the value starts, so a later type conversion can still point its error at
    // the right place.
    size_t pos = 0;
};

// A parse failure at a byte offset. Syntax failures are turned into
// "Expected ..." at the start of the enclosing statement; final ones are
// reported as they are. Semantic failures (well-formed text that cannot be
// taken) are final and reported twice: as the action that failed, then as
// the parse failure with its position.
struct _Failure {
    // Byte offset into the layer text; line and column are worked out from it only when the
    // failure is reported.
    size_t pos;
    std::string message;
    // Enclosing statements rethrow a final failure untouched; one that is not final loses its
    // message and position to theirs.
    bool final;
    bool semantic;
    // The spec path at the moment of the throw, kept here because the reader's own context may be
    // changed before the report is written.
    SdfPath context;
};

// How the value of a metadata key is read and stored. Raw keeps the source text, so a key that is
// not in the tables below is carried along rather than rejected.
enum class _FieldKind { String, Token, TokenArray, Bool, Double, Int, Dictionary, Raw };

// Chooses the kind for prim metadata. The key arrives with "doc" already rewritten to
// "documentation", which is why the short spelling is not listed in these tables.
_FieldKind _PrimFieldKind(const std::string& key) {
    if (key == "documentation" || key == "comment" || key == "displayName" ||
        key == "displayGroup") {
        return _FieldKind::String;
    }
    if (key == "kind" || key == "typeName") {
        return _FieldKind::Token;
    }
    if (key == "apiSchemas") {
        return _FieldKind::TokenArray;
    }
    if (key == "active" || key == "hidden" || key == "instanceable") {
        return _FieldKind::Bool;
    }
    if (key == "customData" || key == "sdrMetadata" || key == "assetInfo") {
        return _FieldKind::Dictionary;
    }
    return _FieldKind::Raw;
}

// Chooses the kind for attribute and relationship metadata. It differs from the prim table: for
// example "interpolation" is a token and "elementSize" an integer here, while on a prim both would
// be Raw.
_FieldKind _PropertyFieldKind(const std::string& key) {
    if (key == "documentation" || key == "comment" || key == "displayName" ||
        key == "displayGroup") {
        return _FieldKind::String;
    }
    if (key == "connectability" || key == "renderType" || key == "interpolation" ||
        key == "colorSpace" || key == "bindMaterialAs") {
        return _FieldKind::Token;
    }
    if (key == "allowedTokens") {
        return _FieldKind::TokenArray;
    }
    if (key == "hidden") {
        return _FieldKind::Bool;
    }
    if (key == "elementSize") {
        return _FieldKind::Int;
    }
    if (key == "customData" || key == "sdrMetadata" || key == "assetInfo") {
        return _FieldKind::Dictionary;
    }
    return _FieldKind::Raw;
}

// Chooses the kind for the metadata block at the top of the layer. Time and unit settings become
// doubles even when written as integers, so "startTimeCode = 1" is stored as 1.0.
_FieldKind _LayerFieldKind(const std::string& key) {
    if (key == "documentation" || key == "comment") {
        return _FieldKind::String;
    }
    if (key == "defaultPrim" || key == "upAxis") {
        return _FieldKind::Token;
    }
    if (key == "metersPerUnit" || key == "startTimeCode" || key == "endTimeCode" ||
        key == "timeCodesPerSecond" || key == "framesPerSecond") {
        return _FieldKind::Double;
    }
    if (key == "customLayerData") {
        return _FieldKind::Dictionary;
    }
    return _FieldKind::Raw;
}

// Words that can stand before a metadata key or property to edit a list instead of replacing it.
// _ApplyListOp treats the last of them, reorder, as its fallback case, so a word added here needs
// a branch there too.
bool _IsListOpWord(const std::string& w) {
    return w == "add" || w == "prepend" || w == "append" || w == "delete" || w == "reorder";
}

class _Reader {
public:
    _Reader(const std::string& text, const std::string& file, const Sdf_TextFormat& format,
            Sdf_LayerData* data)
        : _s(text),
          _file(file),
          _format(format),
          _data(data),
          _context(SdfPath::AbsoluteRootPath()) {}

    // Runs the parse and turns a _Failure into posted errors and a false result. The cursor is not
    // rewound, so one reader serves one read.
    bool Read() {
        try {
            _ReadLayer();
            return true;
        } catch (const _Failure& f) {
            _Report(f);
            return false;
        }
    }

private:
    // Bounds the nesting of prims, tuples, lists and dictionaries, so that
    // hostile input cannot exhaust the stack.
    static constexpr int kMaxNesting = 256;
    // Scope guard that counts one level of nesting for as long as it lives. Prims, values and
    // dictionaries share the same count, so 200 nested prims leave room for 56 more levels inside
    // the innermost one.
    struct _Nesting {
        _Nesting(_Reader* reader, size_t pos) : reader(reader) {
            if (++reader->_depth > kMaxNesting) {
                // A constructor that throws gets no destructor call, so the increment has to be
                // undone here or the count would stay one too high.
                --reader->_depth;
                reader->_Semantic(pos, "Nesting is too deep");
            }
        }
        ~_Nesting() { --reader->_depth; }
        _Reader* reader;
    };

    // --- diagnostics -------------------------------------------------------------------------

    [[noreturn]] void _Syntax(size_t pos, const std::string& message) {
        throw _Failure{pos, message, false, false, _context};
    }
    // These helpers are marked noreturn so that value-returning methods can end in one of them
    // without a return statement.
    [[noreturn]] void _Final(size_t pos, const std::string& message) {
        throw _Failure{pos, message, true, false, _context};
    }
    [[noreturn]] void _Semantic(size_t pos, const std::string& message) {
        throw _Failure{pos, message, true, true, _context};
    }

    void _Report(const _Failure& f) {
        size_t line = 1, lineStart = 0;
        for (size_t i = 0; i < f.pos && i < _s.size(); ++i) {
            if (_s[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        }
        // The quoted excerpt runs from the failure to the end of its line; at the end of the text
        // it is empty.
        size_t lineEnd = _s.find('\n', f.pos);
        if (lineEnd == std::string::npos) {
            lineEnd = _s.size();
        }
        const std::string rest = f.pos < _s.size() ? _s.substr(f.pos, lineEnd - f.pos) : "";
        const std::string what = TfStringPrintf("%s at '%s' in <%s>\n", f.message.c_str(),
                                                rest.c_str(), f.context.GetText());
        if (f.semantic) {
            TF_RUNTIME_ERROR(what);
        }
        TF_RUNTIME_ERROR(
            TfStringPrintf("%s:%zu:%zu: ", _file.c_str(), line, f.pos - lineStart + 1) + what);
    }

    // --- characters --------------------------------------------------------------------------

    bool _AtEnd() const { return _pos >= _s.size(); }
    // Returns NUL past the end, so lookahead needs no bounds checks. A NUL byte in the text looks
    // the same, which is why loops also test _AtEnd.
    char _Peek(size_t ahead = 0) const {
        return _pos + ahead < _s.size() ? _s[_pos + ahead] : '\0';
    }

    // Spaces, tabs and comments; newlines too when withNewlines.
    void _Skip(bool withNewlines) {
        while (!_AtEnd()) {
            const char c = _Peek();
            // Carriage returns count as blanks, so files with CRLF line ends parse like those with
            // LF.
            if (c == ' ' || c == '\t' || c == '\r' || (withNewlines && c == '\n')) {
                ++_pos;
            } else if (c == '\\' && _Peek(1) == '\n') {
                // A backslash right before a newline joins the two lines, even for callers that
                // stop at newlines.
                _pos += 2;
            } else if (c == '#' || (c == '/' && _Peek(1) == '/')) {
                // Stops in front of the newline instead of consuming it, so a statement followed
                // by a comment still finds the newline that ends it.
                while (!_AtEnd() && _Peek() != '\n') {
                    ++_pos;
                }
            } else if (c == '/' && _Peek(1) == '*') {
                const size_t end = _s.find("*/", _pos + 2);
                if (end == std::string::npos) {
                    _Syntax(_pos, "Unterminated comment");
                }
                _pos = end + 2;
            } else {
                return;
            }
        }
    }
    void _SkipWs() { _Skip(false); }
    void _SkipAll() { _Skip(true); }

    bool _Accept(char c) {
        if (_Peek() == c && !_AtEnd()) {
            ++_pos;
            return true;
        }
        return false;
    }
    void _Expect(char c) {
        if (!_Accept(c)) {
            _Syntax(_pos, std::string("Expected ") + c);
        }
    }

    static bool _IsWordStart(char c) {
        // Bytes from 0x80 up are the parts of multi-byte UTF-8 characters. They are let through
        // here without decoding; property names are checked as identifiers after the word has been
        // cut out.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
               static_cast<unsigned char>(c) >= 0x80;
    }
    static bool _IsWordChar(char c) { return _IsWordStart(c) || (c >= '0' && c <= '9'); }

    // An identifier, optionally with '.' (type names) or ':' (property names).
    std::string _Word(bool allowDots = false, bool allowColons = false) {
        // A dot is taken only when a word character that can start a name follows it, and colons
        // are taken wherever they stand. With dots off, "x.connect" stops after "x", which is how
        // _Property finds the suffix.
        const size_t start = _pos;
        if (!_IsWordStart(_Peek())) {
            _Syntax(_pos, "Expected identifier");
        }
        while (!_AtEnd() &&
               (_IsWordChar(_Peek()) || (allowDots && _Peek() == '.' && _IsWordStart(_Peek(1))) ||
                (allowColons && _Peek() == ':'))) {
            ++_pos;
        }
        return _s.substr(start, _pos - start);
    }

    // Looks at the next word and puts the cursor back. The result is empty when no word starts
    // here, and callers compare it with keywords, so that case simply matches none.
    std::string _PeekWord() {
        const size_t save = _pos;
        std::string w;
        if (_IsWordStart(_Peek())) {
            w = _Word();
        }
        _pos = save;
        return w;
    }

    bool _AcceptWord(const char* word) {
        const size_t save = _pos;
        if (_IsWordStart(_Peek()) && _Word() == word) {
            return true;
        }
        _pos = save;
        return false;
    }

    // A statement ends at a newline, ';', or before a closing bracket.
    void _EndStatement(char closer) {
        // Consumes at most one newline or semicolon. The closing bracket is left in place because
        // the loop of the enclosing block has to see it to finish.
        _SkipWs();
        if (_AtEnd() || _Peek() == '\n' || _Peek() == ';' || _Peek() == closer) {
            if (_Peek() == ';' || _Peek() == '\n') {
                ++_pos;
            }
            return;
        }
        _Syntax(_pos, "Expected newline");
    }

    // --- values ------------------------------------------------------------------------------

    std::string _QuotedString() {
        const char q = _Peek();
        if (q != '"' && q != '\'') {
            _Syntax(_pos, "Expected string");
        }
        // Two quotes followed by something else are an empty string; three open a triple-quoted
        // one, which may contain raw newlines and single quotes of its own kind.
        const bool triple = _Peek(1) == q && _Peek(2) == q;
        const size_t start = _pos;
        _pos += triple ? 3 : 1;
        std::string out;
        while (true) {
            if (_AtEnd()) {
                // The position given is the opening quote, since the place where the text ran out
                // says little about which string was left open.
                _Syntax(start, "Unterminated string");
            }
            const char c = _s[_pos];
            if (triple && c == q && _Peek(1) == q && _Peek(2) == q) {
                _pos += 3;
                return out;
            }
            if (!triple && c == q) {
                ++_pos;
                return out;
            }
            if (!triple && c == '\n') {
                _Syntax(start, "Unterminated string");
            }
            if (c != '\\') {
                out += c;
                ++_pos;
                continue;
            }
            ++_pos;
            if (_AtEnd()) {
                _Syntax(start, "Unterminated string");
            }
            // The escaped character is consumed before it is examined, so an escaped quote cannot
            // end the string. Characters without a special meaning, quotes and backslashes among
            // them, stand for themselves.
            const char e = _s[_pos++];
            switch (e) {
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'a':
                    out += '\a';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'v':
                    out += '\v';
                    break;
                case 'x': {
                    int value = 0, n = 0;
                    // Takes at most two hex digits: "\x41" gives 4 * 16 + 1 = 65, the letter A,
                    // and a third digit would be ordinary text. Setting bit 0x20 lowers the
                    // letter, so one subtraction serves both cases.
                    while (n < 2 && std::isxdigit(static_cast<unsigned char>(_Peek()))) {
                        const char h = _s[_pos++];
                        value = value * 16 + (h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
                        ++n;
                    }
                    out += static_cast<char>(value);
                    break;
                }
                default:
                    if (e >= '0' && e <= '7') {
                        // Takes up to three octal digits, counting the one already read: "\101"
                        // goes 1, 8, 65, again the letter A.
                        int value = e - '0', n = 1;
                        while (n < 3 && _Peek() >= '0' && _Peek() <= '7') {
                            value = value * 8 + (_s[_pos++] - '0');
                            ++n;
                        }
                        out += static_cast<char>(value);
                    } else {
                        out += e;
                    }
            }
        }
    }

    std::string _AssetText() {
        const size_t start = _pos;
        // The triple form has to be tested first, because the single form would read the first two
        // signs as an empty path. It allows lone @ signs inside the path.
        if (_s.compare(_pos, 3, "@@@") == 0) {
            _pos += 3;
            std::string out;
            while (true) {
                if (_AtEnd() || _Peek() == '\n') {
                    _Syntax(start, "Unterminated asset path");
                }
                // An escaped delimiter is consumed as a unit, so its @@@ is not taken for the end:
                // @@@a\@@@b@@@ yields a@@@b.
                if (_s.compare(_pos, 4, "\\@@@") == 0) {
                    out += "@@@";
                    _pos += 4;
                } else if (_s.compare(_pos, 3, "@@@") == 0) {
                    _pos += 3;
                    return out;
                } else {
                    out += _s[_pos++];
                }
            }
        }
        ++_pos;
        // The single form has no escapes, and a backslash stays in the path. Searching for the
        // newline as well keeps a missing @ from swallowing the following lines.
        const size_t end = _s.find_first_of("@\n", _pos);
        if (end == std::string::npos || _s[end] != '@') {
            _Syntax(start, "Unterminated asset path");
        }
        std::string out = _s.substr(_pos, end - _pos);
        _pos = end + 1;
        return out;
    }

    // Cuts out the text between the angle brackets without judging it; validity and relative paths
    // are left to _TargetPath. An empty pair is accepted and gives empty text.
    std::string _PathText() {
        const size_t start = _pos;
        _Expect('<');
        const size_t end = _s.find_first_of(">\n", _pos);
        if (end == std::string::npos || _s[end] != '>') {
            _Syntax(start, "Unterminated path");
        }
        std::string out = _s.substr(_pos, end - _pos);
        _pos = end + 1;
        return out;
    }

    // Reads one value by its first character, without knowing the type wanted. On return the
    // cursor is right behind the value, which lets callers slice out its source text. Values in
    // braces are not handled here but by _Dictionary or _SkipBraces.
    _Parsed _Value() {
        _Parsed v;
        v.pos = _pos;
        const char c = _Peek();
        if (_AtEnd()) {
            _Syntax(_pos, "Expected value");
        }
        if (c == '"' || c == '\'') {
            v.kind = _Parsed::String;
            v.text = _QuotedString();
        } else if (c == '@') {
            v.kind = _Parsed::Asset;
            v.text = _AssetText();
        } else if (c == '<') {
            v.kind = _Parsed::Path;
            v.text = _PathText();
        } else if (c == '(' || c == '[') {
            const char close = c == '(' ? ')' : ']';
            v.kind = c == '(' ? _Parsed::Tuple : _Parsed::List;
            // Lives until this bracketed value is complete, so the recursive calls for its items
            // are counted on top of it.
            const _Nesting nesting(this, v.pos);
            ++_pos;
            _SkipAll();
            while (!_Accept(close)) {
                v.items.push_back(_Value());
                _SkipAll();
                // After a comma the loop tests for the bracket again, so a trailing comma is fine:
                // "[1, 2,]" has two items. Without a comma the bracket must come next.
                if (_Accept(',')) {
                    _SkipAll();
                } else if (_Peek() != close) {
                    _Syntax(_pos, std::string("Expected ") + close);
                }
            }
            // An empty list is a valid empty array, but an empty tuple matches no type and is
            // refused at once.
            if (v.kind == _Parsed::Tuple && v.items.empty()) {
                _Syntax(v.pos, "Expected value");
            }
        } else if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
            v.kind = _Parsed::Number;
            const size_t start = _pos;
            if (c == '-' || c == '+') {
                ++_pos;
                // Signed infinity is stored as a Number, while plain "inf" arrives as a Word;
                // _Double accepts both forms.
                if (_s.compare(_pos, 3, "inf") == 0) {
                    _pos += 3;
                    v.text = _s.substr(start, _pos - start);
                    return v;
                }
            }
            bool digits = false;
            while (std::isdigit(static_cast<unsigned char>(_Peek()))) {
                ++_pos;
                digits = true;
            }
            if (_Peek() == '.') {
                ++_pos;
                while (std::isdigit(static_cast<unsigned char>(_Peek()))) {
                    ++_pos;
                    digits = true;
                }
            }
            // Digits on either side of the point are enough, so "5." and ".5" pass, while a lone
            // sign or point is refused.
            if (!digits) {
                _Syntax(start, "Expected number");
            }
            if (_Peek() == 'e' || _Peek() == 'E') {
                // The exponent is taken only if it has a digit. For "2e" the cursor goes back to
                // the "e" and the number is 2, leaving the letter for the caller to deal with.
                const size_t save = _pos;
                ++_pos;
                if (_Peek() == '-' || _Peek() == '+') {
                    ++_pos;
                }
                if (!std::isdigit(static_cast<unsigned char>(_Peek()))) {
                    _pos = save;
                } else {
                    while (std::isdigit(static_cast<unsigned char>(_Peek()))) {
                        ++_pos;
                    }
                }
            }
            v.text = _s.substr(start, _pos - start);
        } else if (_IsWordStart(c)) {
            v.kind = _Parsed::Word;
            // The word is taken as it stands; whether None, true or nan makes sense here is
            // decided by the conversion that follows.
            v.text = _Word();
        } else {
            _Syntax(_pos, "Expected value");
        }
        return v;
    }

    // --- typed conversion --------------------------------------------------------------------

    [[noreturn]] void _BadValue(const _Parsed& v, const std::string& what) {
        // Semantic, because the text parsed and merely has the wrong type. The offset is that of
        // the value itself, so a bad item deep in an array is reported at the item.
        _Semantic(v.pos, "Expected " + what);
    }

    // Infinity and nan are matched by spelling, before strtod gets the remaining numbers. Other
    // words fall through to the error.
    double _Double(const _Parsed& v) {
        if (v.kind == _Parsed::Word || v.kind == _Parsed::Number) {
            const std::string& t = v.text;
            if (t == "inf" || t == "+inf")
                return std::numeric_limits<double>::infinity();
            if (t == "-inf")
                return -std::numeric_limits<double>::infinity();
            if (t == "nan")
                return std::numeric_limits<double>::quiet_NaN();
            if (v.kind == _Parsed::Number) {
                return std::strtod(t.c_str(), nullptr);
            }
        }
        _BadValue(v, "a number");
    }

    template <class I>
    I _Integer(const _Parsed& v) {
        // Tests the spelling, not the value, so "1.0" and "1e3" are refused even though they are
        // whole numbers.
        if (v.kind != _Parsed::Number || v.text.find_first_of(".eE") != std::string::npos) {
            _BadValue(v, "an integer");
        }
        // strtoll and strtoull set errno on overflow but do not clear it on success, so an old
        // error would otherwise look like a new one.
        errno = 0;
        if (std::is_signed<I>::value) {
            const long long x = std::strtoll(v.text.c_str(), nullptr, 10);
            // Parsing in the widest type and then comparing catches values that fit 64 bits but
            // not I: 3000000000 parses, yet exceeds the int maximum of 2147483647.
            if (errno || x < static_cast<long long>(std::numeric_limits<I>::lowest()) ||
                x > static_cast<long long>(std::numeric_limits<I>::max())) {
                _BadValue(v, "an integer in range");
            }
            return static_cast<I>(x);
        }
        // strtoull accepts a minus sign and wraps the result, so "-1" would become a huge number.
        // It has to be refused before the call.
        if (v.text[0] == '-') {
            _BadValue(v, "a non-negative integer");
        }
        const unsigned long long x = std::strtoull(v.text.c_str(), nullptr, 10);
        if (errno || x > static_cast<unsigned long long>(std::numeric_limits<I>::max())) {
            _BadValue(v, "an integer in range");
        }
        return static_cast<I>(x);
    }

    bool _Bool(const _Parsed& v) {
        if (v.kind == _Parsed::Word) {
            // Words are compared in lower case, so True and YES work. Numbers count as true unless
            // they equal zero.
            const std::string w = TfStringToLower(v.text);
            if (w == "true" || w == "yes")
                return true;
            if (w == "false" || w == "no")
                return false;
        }
        if (v.kind == _Parsed::Number) {
            return _Double(v) != 0.0;
        }
        _BadValue(v, "a bool");
    }

    // V must have n components, since the loop fills exactly that many. Tuples that are longer or
    // shorter are refused rather than cut or padded.
    template <class V>
    V _Vec(const _Parsed& v, int n) {
        if (v.kind != _Parsed::Tuple || static_cast<int>(v.items.size()) != n) {
            _BadValue(v, "a tuple of " + std::to_string(n));
        }
        V out;
        for (int i = 0; i < n; ++i) {
            // Both arms have to compile for each V, so the expression has type double, which holds
            // a 32-bit int exactly. Integer vectors still go through _Integer, so "(1, 2.5)" fails
            // instead of being rounded.
            out[i] = static_cast<typename V::ScalarType>(
                std::is_integral<typename V::ScalarType>::value ? _Integer<int>(v.items[i])
                                                                : _Double(v.items[i]));
        }
        return out;
    }

    // Expects a tuple of four tuples of four, the outer ones being rows: the third number of the
    // second tuple lands in m[1][2].
    GfMatrix4d _Matrix(const _Parsed& v) {
        if (v.kind != _Parsed::Tuple || v.items.size() != 4) {
            _BadValue(v, "a 4x4 matrix");
        }
        GfMatrix4d m;
        for (int i = 0; i < 4; ++i) {
            const GfVec4d row = _Vec<GfVec4d>(v.items[i], 4);
            for (int j = 0; j < 4; ++j) {
                m[i][j] = row[j];
            }
        }
        return m;
    }

    // Accepts only quoted text. Tokens pass through here too, so a bare word is refused where a
    // token is expected.
    std::string _String(const _Parsed& v) {
        if (v.kind != _Parsed::String) {
            _BadValue(v, "a string");
        }
        return v.text;
    }

    // Converts one element. The C++ type put into the VtValue must match the one _Typed names for
    // the same kind, because _ArrayOf takes it out without a check.
    VtValue _Scalar(const _Parsed& v, Sdf_ValueKind kind) {
        using K = Sdf_ValueKind;
        switch (kind) {
            case K::Bool:
                return VtValue(_Bool(v));
            case K::UChar:
                return VtValue(_Integer<unsigned char>(v));
            case K::Int:
                return VtValue(_Integer<int>(v));
            case K::UInt:
                return VtValue(_Integer<unsigned int>(v));
            case K::Int64:
                return VtValue(_Integer<int64_t>(v));
            case K::UInt64:
                return VtValue(_Integer<uint64_t>(v));
            case K::Float:
                // Read as a double and then narrowed, so a float keeps the nearest value it can
                // represent.
                return VtValue(static_cast<float>(_Double(v)));
            case K::Double:
                return VtValue(_Double(v));
            case K::String:
                return VtValue(_String(v));
            case K::Token:
                return VtValue(TfToken(_String(v)));
            case K::Asset:
                if (v.kind != _Parsed::Asset) {
                    _BadValue(v, "an asset path");
                }
                return VtValue(SdfAssetPath(v.text));
            case K::Vec2i:
                return VtValue(_Vec<GfVec2i>(v, 2));
            case K::Vec3i:
                return VtValue(_Vec<GfVec3i>(v, 3));
            case K::Vec4i:
                return VtValue(_Vec<GfVec4i>(v, 4));
            case K::Vec2f:
                return VtValue(_Vec<GfVec2f>(v, 2));
            case K::Vec3f:
                return VtValue(_Vec<GfVec3f>(v, 3));
            case K::Vec4f:
                return VtValue(_Vec<GfVec4f>(v, 4));
            case K::Vec2d:
                return VtValue(_Vec<GfVec2d>(v, 2));
            case K::Vec3d:
                return VtValue(_Vec<GfVec3d>(v, 3));
            case K::Vec4d:
                return VtValue(_Vec<GfVec4d>(v, 4));
            case K::Matrix4d:
                return VtValue(_Matrix(v));
            default:
                _BadValue(v, "a value");
        }
    }

    // T has to be the type _Scalar stores for this kind: UncheckedGet does not verify it, so a
    // mismatch would read the wrong type in memory. An empty list gives an empty array.
    template <class T>
    VtValue _ArrayOf(const _Parsed& v, Sdf_ValueKind kind) {
        VtArray<T> out;
        for (const _Parsed& item : v.items) {
            out.push_back(_Scalar(item, kind).template UncheckedGet<T>());
        }
        return VtValue(out);
    }

    // Needs a valid type, as impl is used without a null test; both callers check that first.
    VtValue _Typed(const _Parsed& v, const SdfValueTypeName& type) {
        const Sdf_ValueTypeImpl* impl = Sdf_ValueTypeRegistry::GetImpl(type);
        // Tested before the type is looked at, so None blocks a scalar and an array alike. Inside
        // a list None reaches _Scalar instead and is refused there.
        if (v.kind == _Parsed::Word && v.text == "None") {
            return VtValue(SdfValueBlock());
        }
        if (!impl->isArray) {
            return _Scalar(v, impl->kind);
        }
        if (v.kind != _Parsed::List) {
            _BadValue(v, "a list");
        }
        using K = Sdf_ValueKind;
        switch (impl->kind) {
            case K::Bool:
                return _ArrayOf<bool>(v, impl->kind);
            case K::UChar:
                return _ArrayOf<unsigned char>(v, impl->kind);
            case K::Int:
                return _ArrayOf<int>(v, impl->kind);
            case K::UInt:
                return _ArrayOf<unsigned int>(v, impl->kind);
            case K::Int64:
                return _ArrayOf<int64_t>(v, impl->kind);
            case K::UInt64:
                return _ArrayOf<uint64_t>(v, impl->kind);
            case K::Float:
                return _ArrayOf<float>(v, impl->kind);
            case K::Double:
                return _ArrayOf<double>(v, impl->kind);
            case K::String:
                return _ArrayOf<std::string>(v, impl->kind);
            case K::Token:
                return _ArrayOf<TfToken>(v, impl->kind);
            case K::Asset:
                return _ArrayOf<SdfAssetPath>(v, impl->kind);
            case K::Vec2i:
                return _ArrayOf<GfVec2i>(v, impl->kind);
            case K::Vec3i:
                return _ArrayOf<GfVec3i>(v, impl->kind);
            case K::Vec4i:
                return _ArrayOf<GfVec4i>(v, impl->kind);
            case K::Vec2f:
                return _ArrayOf<GfVec2f>(v, impl->kind);
            case K::Vec3f:
                return _ArrayOf<GfVec3f>(v, impl->kind);
            case K::Vec4f:
                return _ArrayOf<GfVec4f>(v, impl->kind);
            case K::Vec2d:
                return _ArrayOf<GfVec2d>(v, impl->kind);
            case K::Vec3d:
                return _ArrayOf<GfVec3d>(v, impl->kind);
            case K::Vec4d:
                return _ArrayOf<GfVec4d>(v, impl->kind);
            case K::Matrix4d:
                return _ArrayOf<GfMatrix4d>(v, impl->kind);
            default:
                _BadValue(v, "a value");
        }
    }

    // A value of a known type, or the text as written for an unknown type.
    VtValue _ValueFor(const SdfValueTypeName& type) {
        const size_t start = _pos;
        const _Parsed v = _Value();
        if (!type) {
            // The slice is the exact source text, including comments and line breaks inside
            // brackets. Even for an unknown type the text must have the shape of a value, or the
            // parse fails.
            return VtValue(Sdf_RawText{_s.substr(start, _pos - start)});
        }
        return _Typed(v, type);
    }

    SdfPath _TargetPath(const _Parsed& v) {
        if (v.kind != _Parsed::Path) {
            _BadValue(v, "a path");
        }
        if (v.text.empty()) {
            return SdfPath();
        }
        if (!SdfPath::IsValidPathString(v.text)) {
            _Semantic(v.pos, "'" + v.text + "' is not a valid path");
        }
        // Relative paths are anchored at the prim, even when the context is one of its properties.
        // Within /A/B.x the text ../C.out becomes /A/C.out.
        return SdfPath(v.text).MakeAbsolutePath(_context.GetPrimPath());
    }

    // None, a path, or a list of paths.
    SdfPathVector _PathListValue() {
        // A single path is treated as a list of one. None gives an empty list, which without a
        // list-op word still counts as an explicit opinion.
        const _Parsed v = _Value();
        SdfPathVector paths;
        if (v.kind == _Parsed::Word && v.text == "None") {
            return paths;
        }
        if (v.kind == _Parsed::List) {
            for (const _Parsed& item : v.items) {
                paths.push_back(_TargetPath(item));
            }
            return paths;
        }
        paths.push_back(_TargetPath(v));
        return paths;
    }

    static void _ApplyListOp(const std::string& op, SdfPathVector paths, Sdf_PathListOp* listOp) {
        // A plain assignment discards the edits gathered so far and makes the list explicit, even
        // when it is empty. The other branches replace just their own list, so "add" and "delete"
        // statements for the same property build up side by side.
        if (op.empty()) {
            *listOp = Sdf_PathListOp();
            listOp->isExplicit = true;
            listOp->explicitItems = std::move(paths);
        } else if (op == "add") {
            listOp->addedItems = std::move(paths);
        } else if (op == "prepend") {
            listOp->prependedItems = std::move(paths);
        } else if (op == "append") {
            listOp->appendedItems = std::move(paths);
        } else if (op == "delete") {
            listOp->deletedItems = std::move(paths);
        } else {
            listOp->orderedItems = std::move(paths);
        }
    }

    // Reads "type key = value" entries up to the closing brace, as in { int a = 1; string b = "x"
    // }. A key given twice keeps its last value.
    VtDictionary _Dictionary() {
        const _Nesting nesting(this, _pos);
        _Expect('{');
        VtDictionary dict;
        _SkipAll();
        while (!_Accept('}')) {
            if (_AtEnd()) {
                _Syntax(_pos, "Expected }");
            }
            const std::string typeName = _Word();
            std::string fullType = typeName;
            if (_Accept('[')) {
                _Expect(']');
                fullType += "[]";
            }
            _SkipWs();
            std::string key;
            if (_Peek() == '"' || _Peek() == '\'') {
                // Quoting allows keys that are not words; unquoted keys may contain colons.
                key = _QuotedString();
            } else {
                key = _Word(false, true);
            }
            _SkipWs();
            _Expect('=');
            _SkipWs();
            if (typeName == "dictionary") {
                // Nested dictionaries recurse here instead of going through _Value, which does not
                // read braces.
                dict[key] = VtValue(_Dictionary());
            } else {
                const SdfValueTypeName type = Sdf_ValueTypeRegistry::Get().Find(fullType);
                if (!type) {
                    // Unlike attributes, dictionary entries of unknown type are refused, so a
                    // dictionary holds no raw text.
                    _Semantic(_pos,
                              "Unrecognized value typename '" + fullType + "' for dictionary");
                }
                dict[key] = _Typed(_Value(), type);
            }
            // Sees a closing brace without taking it; the loop condition does that.
            _EndStatement('}');
            _SkipAll();
        }
        return dict;
    }

    // Expects the cursor to be on the value itself, blanks already skipped, since raw text is cut
    // from this position.
    VtValue _Field(_FieldKind kind) {
        const size_t start = _pos;
        switch (kind) {
            case _FieldKind::String: {
                // A number is a value of the wrong type; any other non-string breaks the list.
                const _Parsed v = _Value();
                if (v.kind == _Parsed::Number) {
                    _Semantic(v.pos,
                              "Error parsing simple value: Failed to parse value (at sub-part 0 "
                              "if there are multiple parts)");
                }
                if (v.kind != _Parsed::String) {
                    _Syntax(v.pos, "Expected string");
                }
                return VtValue(v.text);
            }
            case _FieldKind::Token:
                return VtValue(TfToken(_String(_Value())));
            case _FieldKind::Bool:
                return VtValue(_Bool(_Value()));
            case _FieldKind::Double:
                return VtValue(_Double(_Value()));
            case _FieldKind::Int:
                return VtValue(_Integer<int>(_Value()));
            case _FieldKind::Dictionary:
                return VtValue(_Dictionary());
            case _FieldKind::TokenArray: {
                const _Parsed v = _Value();
                if (v.kind != _Parsed::List) {
                    _BadValue(v, "a list of tokens");
                }
                VtArray<TfToken> tokens;
                for (const _Parsed& item : v.items) {
                    tokens.push_back(TfToken(_String(item)));
                }
                return VtValue(tokens);
            }
            case _FieldKind::Raw:
            default:
                // Braced values are skipped by matching braces because their contents may follow
                // rules this reader does not know; other raw values must at least parse as a
                // value.
                if (_Peek() == '{') {
                    _SkipBraces();
                } else {
                    _Value();
                }
                return VtValue(Sdf_RawText{_s.substr(start, _pos - start)});
        }
    }

    // Must be called on an opening brace. The depth goes to 1 there and the loop ends once it is
    // back at 0.
    void _SkipBraces() {
        int depth = 0;
        do {
            if (_AtEnd()) {
                _Syntax(_pos, "Expected }");
            }
            const char c = _Peek();
            if (c == '"' || c == '\'') {
                // Strings are stepped over whole, so the brace in { string a = "}" } does not
                // count. The continue still evaluates the loop condition, which holds because the
                // depth is at least 1 by then.
                _QuotedString();
                continue;
            }
            depth += c == '{' ? 1 : c == '}' ? -1 : 0;
            ++_pos;
        } while (depth > 0);
    }

    // "( ... )": bare strings are comments; "key = value" items. The inherits
    // list op goes to *inherits when given.
    void _Metadata(Sdf_Fields* fields, _FieldKind (*kindOf)(const std::string&),
                   Sdf_PathListOp* inherits, bool* hasInherits) {
        _Expect('(');
        _SkipAll();
        while (!_Accept(')')) {
            // Remembered so that a syntax failure anywhere in the item is reported at the item's
            // beginning.
            const size_t itemStart = _pos;
            try {
                if (_AtEnd()) {
                    _Syntax(_pos, "Expected )");
                }
                if (_Peek() == '"' || _Peek() == '\'') {
                    (*fields)[TfToken("comment")] = VtValue(_QuotedString());
                } else {
                    std::string op;
                    std::string key = _Word();
                    _SkipWs();
                    // The word counts as a list op only if another word follows; otherwise it is
                    // itself the key, as in "add = 1".
                    if (_IsListOpWord(key) && _IsWordStart(_Peek())) {
                        op = key;
                        key = _Word();
                        _SkipWs();
                    }
                    _Expect('=');
                    _SkipWs();
                    // Only prims pass a target for inherits, and hasInherits must come with it.
                    // For properties and layers the key is an ordinary field.
                    if (key == "inherits" && inherits) {
                        _ApplyListOp(op, _PathListValue(), inherits);
                        *hasInherits = true;
                    } else if (!op.empty() && kindOf(key) == _FieldKind::TokenArray) {
                        (*fields)[TfToken(op + " " + key)] = _Field(_FieldKind::TokenArray);
                    } else if (!op.empty()) {
                        // List edits are stored as text under a key that includes the op: prepend
                        // variantSets = "look" goes under "prepend variantSets", quotes included.
                        // Different ops on one key therefore do not overwrite each other.
                        const size_t start = _pos;
                        _Value();
                        (*fields)[TfToken(op + " " + key)] =
                            VtValue(Sdf_RawText{_s.substr(start, _pos - start)});
                    } else {
                        // "doc" is the short spelling of the documentation field.
                        const std::string name = key == "doc" ? "documentation" : key;
                        (*fields)[TfToken(name)] = _Field(kindOf(name));
                    }
                }
                _EndStatement(')');
            } catch (_Failure& f) {
                // A syntax failure is replaced by a final one at the item's start, so its first
                // message, such as "Expected number", is dropped. Being final, the new one passes
                // through the enclosing prims unchanged.
                if (!f.final) {
                    _Final(itemStart, "Expected )");
                }
                throw;
            }
            _SkipAll();
        }
    }

    // --- statements --------------------------------------------------------------------------

    void _ReadLayer() {
        // The first line is the cookie and version, "#usda 1.0".
        const size_t eol = _s.find('\n');
        // Without a newline the whole text counts as the first line. A trailing carriage return
        // ends up in the version and is trimmed there.
        const std::string first = _s.substr(0, eol);
        const std::string prefix = "#" + _format.cookie + " ";
        if (first.compare(0, prefix.size(), prefix) != 0) {
            _Final(0, "Magic Cookie '" + first + "'.  Expected prefix of '" + prefix + "'");
        }
        const std::string version = TfStringTrim(first.substr(prefix.size()));
        // Another version gets a warning and reading goes on, whereas a wrong cookie above ends
        // it.
        if (version != _format.version) {
            TF_WARN(
                "File '%s' is not the latest %s version (found '%s', expected '%s'). The "
                "file may parse correctly and yield incorrect results.",
                _file.c_str(), _format.cookie.c_str(), version.c_str(), _format.version.c_str());
        }
        _pos = eol == std::string::npos ? _s.size() : eol;
        _SkipAll();
        // Layer metadata is looked for once, ahead of the first prim; a parenthesis further down
        // is a syntax error.
        if (_Peek() == '(') {
            _Metadata(&_data->root.fields, &_LayerFieldKind, nullptr, nullptr);
        }
        while (true) {
            _SkipAll();
            if (_AtEnd()) {
                return;
            }
            const size_t start = _pos;
            try {
                _PrimOrReorder(&_data->root);
            } catch (_Failure& f) {
                if (!f.final) {
                    // A prim header that fails leaves the context at that prim's path. The failed
                    // statement belongs to the root, so the context is reset before it is copied
                    // into the new failure.
                    _context = SdfPath::AbsoluteRootPath();
                    _Final(start, "Expected def, over or class");
                }
                throw;
            }
        }
    }

    void _PrimOrReorder(Sdf_PrimData* parent) {
        const std::string w = _PeekWord();
        // The statement is parsed to get past it and its value is dropped, so children keep the
        // order in which they appear.
        if (w == "reorder") {
            _Word();
            _SkipWs();
            _Word();
            _SkipWs();
            _Expect('=');
            _SkipWs();
            _Value();
            _EndStatement('}');
            return;
        }
        _Prim(parent);
    }

    // Reads a whole prim, children included, and adds it to parent. The spec exists before its
    // body is read, so a failure inside leaves it in the tree partly filled.
    void _Prim(Sdf_PrimData* parent) {
        const std::string spec = _Word();
        SdfSpecifier specifier;
        if (spec == "def") {
            specifier = SdfSpecifierDef;
        } else if (spec == "over") {
            specifier = SdfSpecifierOver;
        } else if (spec == "class") {
            specifier = SdfSpecifierClass;
        } else {
            _Syntax(_pos, "Expected def, over or class");
        }
        _SkipWs();
        std::string typeName;
        if (_IsWordStart(_Peek())) {
            typeName = _Word(true);
            _SkipWs();
        }
        const size_t namePos = _pos;
        const std::string name = _QuotedString();
        // Checked before a path is built from the name; the error therefore carries the parent's
        // path.
        if (!SdfPath::IsValidIdentifier(name)) {
            _Semantic(namePos, "'" + name + "' is not a valid prim name");
        }
        const TfToken nameToken(name);
        // Restored only on success. After a failure that is harmless, since handlers set the
        // context they need and then throw on until the read ends.
        const SdfPath saved = _context;
        const SdfPath primPath = _context.AppendChild(nameToken);
        _context = primPath;
        // The context already names the new prim here, so the report shows the path that occurs
        // twice.
        if (parent->FindChild(nameToken)) {
            _Semantic(namePos, "Duplicate prim '" + name + "'");
        }
        // Placed before AddChild so that a prim beyond the limit is not added, and kept for the
        // rest of the method so that its body counts as nested.
        const _Nesting nesting(this, namePos);
        Sdf_PrimData* prim = parent->AddChild(nameToken);
        prim->specifier = specifier;
        prim->typeName = TfToken(typeName);

        // Newlines are skipped as well, so the parenthesis and the brace may stand on lines of
        // their own.
        _SkipAll();
        if (_Peek() == '(') {
            _Metadata(&prim->fields, &_PrimFieldKind, &prim->inherits, &prim->hasInherits);
            _SkipAll();
        }
        _Expect('{');
        while (true) {
            _SkipAll();
            if (_Accept('}')) {
                break;
            }
            const size_t start = _pos;
            try {
                if (_AtEnd()) {
                    _Syntax(_pos, "Expected }");
                }
                // Decided by lookahead without consuming anything: the four keywords start a
                // prim-level statement, and whatever else stands here has to be a property.
                const std::string w = _PeekWord();
                if (w == "def" || w == "over" || w == "class" || w == "reorder") {
                    _PrimOrReorder(prim);
                } else {
                    _Property(prim);
                }
            } catch (_Failure& f) {
                if (!f.final) {
                    // The failure may have come from a child or property whose path is still the
                    // context; the report should name this prim, whose statement could not be
                    // read.
                    _context = primPath;
                    _Final(start, "Expected }");
                }
                throw;
            }
        }
        _context = saved;
        // Two prims on one line need a semicolon between them, since a closing brace alone does
        // not end the statement.
        _EndStatement('}');
    }

    // Reads the optional prefixes in a fixed order: list op, custom, variability, then the type or
    // "rel". Thus "custom uniform float x" parses, while "uniform custom float x" takes "custom"
    // for the type.
    void _Property(Sdf_PrimData* prim) {
        std::string op;
        bool custom = false;
        SdfVariability variability = SdfVariabilityVarying;
        std::string word = _Word();
        _SkipWs();
        if (_IsListOpWord(word)) {
            op = word;
            word = _Word();
            _SkipWs();
        }
        if (word == "custom") {
            custom = true;
            word = _Word();
            _SkipWs();
        }
        if (word == "uniform" || word == "config" || word == "varying") {
            // "config" is stored as uniform, so the two words cannot be told apart afterwards.
            variability = word == "varying" ? SdfVariabilityVarying : SdfVariabilityUniform;
            word = _Word();
            _SkipWs();
        }
        if (word == "rel") {
            _Relationship(prim, op, custom, variability);
            return;
        }
        std::string typeName = word;
        if (_Accept('[')) {
            _Expect(']');
            typeName += "[]";
            _SkipWs();
        }
        const size_t namePos = _pos;
        const std::string name = _Word(false, true);
        if (!SdfPath::IsValidNamespacedIdentifier(name)) {
            _Final(namePos, "'" + name + "' is not a valid attribute name");
        }
        const TfToken nameToken(name);
        // An unknown type name is not an error here: type is then invalid, the name is kept as
        // written, and _ValueFor stores values as text.
        const SdfValueTypeName type = Sdf_ValueTypeRegistry::Get().Find(typeName);

        const SdfPath saved = _context;
        _context = _context.AppendProperty(nameToken);
        Sdf_PropertyData* existing = prim->FindProperty(nameToken);
        // One attribute may be spread over several statements, such as "float x = 1" and "float
        // x.connect = </A.y>". They have to agree on the type, spelled the same way.
        if (existing && (existing->isRelationship || existing->typeName != typeName)) {
            _Semantic(namePos, "attribute '" + name + "' already has type '" +
                                   existing->typeName.GetString() + "', cannot change to '" +
                                   typeName + "'");
        }
        Sdf_PropertyData* attr = prim->AddProperty(nameToken);
        attr->typeName = TfToken(typeName);
        attr->variability = variability;
        // A statement without "custom" does not clear a flag that is already set, whereas the
        // variability follows the latest statement.
        attr->custom = attr->custom || custom;

        // The suffix must touch the name. These forms take no metadata block; that belongs to the
        // plain form below.
        if (_Peek() == '.') {
            ++_pos;
            const std::string what = _Word();
            _SkipWs();
            _Expect('=');
            _SkipWs();
            if (what == "connect") {
                _ApplyListOp(op, _PathListValue(), &attr->connections);
                attr->hasConnections = true;
            } else if (what == "timeSamples" && op.empty()) {
                _TimeSamples(attr, type);
            } else {
                _Syntax(_pos, "Expected connect or timeSamples");
            }
        } else {
            // A list op makes sense for connections but not for a default value, so "prepend float
            // x = 1" is refused.
            if (!op.empty()) {
                _Syntax(_pos, "Expected .connect");
            }
            _SkipWs();
            // Without an equals sign the attribute is merely declared, and hasDefault is left as
            // it was.
            if (_Accept('=')) {
                _SkipWs();
                attr->defaultValue = _ValueFor(type);
                attr->hasDefault = true;
                _SkipWs();
            }
            // Blanks but not newlines were skipped, so the block has to open on the same line,
            // unlike that of a prim.
            if (_Peek() == '(') {
                _Metadata(&attr->fields, &_PropertyFieldKind, nullptr, nullptr);
            }
        }
        _context = saved;
        _EndStatement('}');
    }

    void _TimeSamples(Sdf_PropertyData* attr, const SdfValueTypeName& type) {
        _Expect('{');
        _SkipAll();
        // Set before the entries are read, so an empty pair of braces still counts as authored
        // samples.
        attr->hasTimeSamples = true;
        while (!_Accept('}')) {
            const _Parsed t = _Value();
            // Words are refused although _Double would take them: a nan used as a key would break
            // the ordering of the map.
            if (t.kind != _Parsed::Number) {
                _Syntax(t.pos, "Expected time");
            }
            const double time = _Double(t);
            _SkipWs();
            _Expect(':');
            _SkipWs();
            // A time given twice keeps the later value. None is allowed for a known type and
            // blocks the value at that time.
            attr->timeSamples[time] = _ValueFor(type);
            _SkipWs();
            // Entries are separated by commas, not newlines, and the last one may have a comma
            // too: "{ 1: 0.5, 2: None, }" has two samples.
            if (_Accept(',')) {
                _SkipAll();
            } else {
                _SkipAll();
                if (_Peek() != '}') {
                    _Syntax(_pos, "Expected }");
                }
            }
        }
    }

    // Called with the prefixes and the word "rel" already consumed. Like attributes, a
    // relationship may be named by several statements, which edit its target list in turn.
    void _Relationship(Sdf_PrimData* prim, const std::string& op, bool custom,
                       SdfVariability variability) {
        const size_t namePos = _pos;
        const std::string name = _Word(false, true);
        if (!SdfPath::IsValidNamespacedIdentifier(name)) {
            _Final(namePos, "'" + name + "' is not a valid relationship name");
        }
        const TfToken nameToken(name);
        const SdfPath saved = _context;
        _context = _context.AppendProperty(nameToken);
        Sdf_PropertyData* existing = prim->FindProperty(nameToken);
        // Attributes and relationships share one set of names within a prim, so a name cannot
        // serve as both.
        if (existing && !existing->isRelationship) {
            _Semantic(namePos, "'" + name + "' is already an attribute");
        }
        Sdf_PropertyData* rel = prim->AddProperty(nameToken);
        rel->isRelationship = true;
        rel->custom = rel->custom || custom;
        rel->variability = variability;
        _SkipWs();
        // "rel x" alone declares the relationship and leaves hasConnections unset, while "rel x =
        // None" records an explicit empty target list.
        if (_Accept('=')) {
            _SkipWs();
            _ApplyListOp(op, _PathListValue(), &rel->connections);
            rel->hasConnections = true;
            _SkipWs();
        }
        if (_Peek() == '(') {
            _Metadata(&rel->fields, &_PropertyFieldKind, nullptr, nullptr);
        }
        _context = saved;
        _EndStatement('}');
    }

    // A reference, not a copy: the text must outlive the reader.
    const std::string& _s;
    std::string _file;
    Sdf_TextFormat _format;
    // Filled in place and not owned.
    Sdf_LayerData* _data;
    // The prim or property being read. It appears in error reports and anchors relative target
    // paths, so a method that enters a spec must set it and put it back when done.
    SdfPath _context;
    // Cursor as a byte offset. There is no separate token stream, so lookahead is a matter of
    // saving and restoring this one number.
    size_t _pos = 0;
    // Number of live _Nesting guards.
    int _depth = 0;
};

}  // namespace

// The cookie returned must match a file's first line, while the version may differ at the price of
// a warning.
Sdf_TextFormat Sdf_GetTextFormat(const std::string& formatId) {
    if (formatId == "sdf") {
        return {"sdf", "1.4.32"};
    }
    return {"usda", "1.0"};
}

bool Sdf_ReadTextLayer(const std::string& text, const std::string& fileName,
                       const Sdf_TextFormat& format, Sdf_LayerData* data) {
    // A false result does not mean that data is untouched: prims read before the failure remain in
    // it. The structure version is therefore bumped in either case.
    const bool ok = _Reader(text, fileName, format, data).Read();
    Sdf_BumpStructureVersion();  // inherits are set after their prims are added
    return ok;
}

PXR_NAMESPACE_CLOSE_SCOPE
