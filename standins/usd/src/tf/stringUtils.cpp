/*
 * Provides the string helpers: number parsing, searching, case changes, trimming, splitting,
 * joining, escaping and number formatting. Most functions leave their input alone and return a new
 * string. The less obvious parts are TfDictionaryLessThan, which orders text with embedded numbers
 * by value, and _Shortest, which both the stream operators and TfStringify use to print
 * floating-point values that read back exactly.
 */
#include "pxr/base/tf/stringUtils.h"
#include "pxr/base/arch/vsnprintf.h"
#include "pxr/base/tf/pathUtils.h"
#include "pxr/base/tf/token.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

PXR_NAMESPACE_OPEN_SCOPE

std::string TfStringPrintf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = ArchVStringPrintf(fmt, ap);
    va_end(ap);
    return s;
}

std::string TfVStringPrintf(const std::string& fmt, va_list ap) {
    return ArchVStringPrintf(fmt.c_str(), ap);
}

std::string TfVStringPrintf(const char* fmt, va_list ap) {
    return ArchVStringPrintf(fmt, ap);
}

double TfStringToDouble(const std::string& txt) {
    return TfStringToDouble(txt.c_str());
}
double TfStringToDouble(const char* text) {
    // Null text and text without a leading number both give 0.
    return text ? std::strtod(text, nullptr) : 0.0;
}
double TfStringToDouble(const char* text, int len) {
    // Copies the range because strtod needs a terminating NUL; a negative len counts as 0.
    return TfStringToDouble(std::string(text, size_t(len < 0 ? 0 : len)));
}

// Text without digits gives 0, and a value out of range is clamped to LONG_MIN or LONG_MAX.
// outOfRange is only ever set to true, so the caller must initialize it to false.
long TfStringToLong(const std::string& txt, bool* outOfRange) {
    // strtol leaves errno alone on success, so an old ERANGE would otherwise be taken for a new
    // one.
    errno = 0;
    long v = std::strtol(txt.c_str(), nullptr, 10);
    if (outOfRange && errno == ERANGE)
        *outOfRange = true;
    return v;
}
unsigned long TfStringToULong(const std::string& txt, bool* outOfRange) {
    errno = 0;
    // strtoul accepts a minus sign and wraps, so "-1" gives ULONG_MAX without a range error.
    unsigned long v = std::strtoul(txt.c_str(), nullptr, 10);
    if (outOfRange && errno == ERANGE)
        *outOfRange = true;
    return v;
}
int64_t TfStringToInt64(const std::string& txt, bool* outOfRange) {
    errno = 0;
    long long v = std::strtoll(txt.c_str(), nullptr, 10);
    if (outOfRange && errno == ERANGE)
        *outOfRange = true;
    return int64_t(v);
}
uint64_t TfStringToUInt64(const std::string& txt, bool* outOfRange) {
    errno = 0;
    unsigned long long v = std::strtoull(txt.c_str(), nullptr, 10);
    if (outOfRange && errno == ERANGE)
        *outOfRange = true;
    return uint64_t(v);
}

bool TfStringStartsWith(const std::string& s, const char* prefix) {
    size_t n = std::strlen(prefix);
    // The size check comes first, as it does in TfStringEndsWith, where s.size() - n would wrap
    // around for a longer suffix.
    return s.size() >= n && s.compare(0, n, prefix) == 0;
}
bool TfStringStartsWith(const std::string& s, const std::string& prefix) {
    return TfStringStartsWith(s, prefix.c_str());
}
bool TfStringEndsWith(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}
bool TfStringEndsWith(const std::string& s, const std::string& suffix) {
    return TfStringEndsWith(s, suffix.c_str());
}
bool TfStringContains(const std::string& s, const char* substring) {
    return s.find(substring) != std::string::npos;
}
bool TfStringContains(const std::string& s, const std::string& substring) {
    return s.find(substring) != std::string::npos;
}
bool TfStringContains(const std::string& s, const TfToken& substring) {
    return s.find(substring.GetString()) != std::string::npos;
}

std::string TfStringToLower(const std::string& source) {
    std::string r = source;
    for (char& c : r)
        c = char(std::tolower((unsigned char)c));
    return r;
}
std::string TfStringToUpper(const std::string& source) {
    std::string r = source;
    for (char& c : r)
        c = char(std::toupper((unsigned char)c));
    return r;
}
// Changes only A to Z, whatever the locale, and leaves the bytes of UTF-8 sequences alone.
std::string TfStringToLowerAscii(const std::string& source) {
    std::string r = source;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return r;
}
std::string TfStringCapitalize(const std::string& source) {
    std::string r = source;
    if (!r.empty())
        r[0] = char(std::toupper((unsigned char)r[0]));
    return r;
}

std::string TfStringTrimLeft(const std::string& s, const char* trimChars) {
    size_t i = s.find_first_not_of(trimChars);
    // No position means s is empty or made only of trim characters, so nothing remains.
    return i == std::string::npos ? std::string() : s.substr(i);
}
std::string TfStringTrimRight(const std::string& s, const char* trimChars) {
    size_t i = s.find_last_not_of(trimChars);
    return i == std::string::npos ? std::string() : s.substr(0, i + 1);
}
std::string TfStringTrim(const std::string& s, const char* trimChars) {
    return TfStringTrimLeft(TfStringTrimRight(s, trimChars), trimChars);
}

std::string TfStringGetCommonPrefix(std::string a, std::string b) {
    size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return a.substr(0, n);
}

// Uses the last delimiter: with '.', "a.b.c" gives "c" here and "a.b" from
// TfStringGetBeforeSuffix. Without a delimiter this returns an empty string and the other returns
// the whole name.
std::string TfStringGetSuffix(const std::string& name, char delimiter) {
    size_t i = name.rfind(delimiter);
    return i == std::string::npos ? std::string() : name.substr(i + 1);
}

std::string TfStringGetBeforeSuffix(const std::string& name, char delimiter) {
    size_t i = name.rfind(delimiter);
    return i == std::string::npos ? name : name.substr(0, i);
}

std::string TfGetBaseName(const std::string& fileName) {
    if (fileName.empty())
        return fileName;
    std::string s = fileName;
    // One trailing slash is ignored, so "/a/b/" gives "b"; a lone "/" is kept and gives an empty
    // name.
    if (s.size() > 1 && s.back() == '/')
        s.pop_back();
    size_t i = s.rfind('/');
    return i == std::string::npos ? s : s.substr(i + 1);
}

std::string TfGetPathName(const std::string& fileName) {
    size_t i = fileName.rfind('/');
    // Keeps the slash, so "/a/b" gives "/a/", and a name without a slash gives an empty string.
    return i == std::string::npos ? std::string() : fileName.substr(0, i + 1);
}

std::string TfStringReplace(const std::string& source, const std::string& from,
                            const std::string& to) {
    // An empty from would match at every position and the loop would not end.
    if (from.empty() || from == to)
        return source;
    std::string result = source;
    // The search resumes after the inserted text, so replacing "a" with "aa" in "aba" gives
    // "aabaa" and does not match its own output.
    for (size_t pos = result.find(from); pos != std::string::npos;
         pos = result.find(from, pos + to.size()))
        result.replace(pos, from.size(), to);
    return result;
}

std::string TfStringJoin(const std::vector<std::string>& strings, const char* separator) {
    return TfStringJoin(strings.begin(), strings.end(), separator);
}
std::string TfStringJoin(const std::set<std::string>& strings, const char* separator) {
    return TfStringJoin(strings.begin(), strings.end(), separator);
}

// Keeps empty fields: "a,,b," split at "," gives "a", "", "b" and "". An empty source gives no
// fields at all.
std::vector<std::string> TfStringSplit(std::string const& src, std::string const& separator) {
    std::vector<std::string> result;
    if (src.empty())
        return result;
    if (separator.empty())
        return TfStringTokenize(src);
    size_t from = 0;
    for (size_t pos = src.find(separator); pos != std::string::npos;
         pos = src.find(separator, from)) {
        result.push_back(src.substr(from, pos - from));
        from = pos + separator.size();
    }
    result.push_back(src.substr(from));
    return result;
}

// Treats delimiters as a set of characters and a run of them as one break, so ",a,,b," with ","
// gives just "a" and "b".
std::vector<std::string> TfStringTokenize(const std::string& source, const char* delimiters) {
    std::vector<std::string> result;
    size_t pos = source.find_first_not_of(delimiters);
    while (pos != std::string::npos) {
        size_t end = source.find_first_of(delimiters, pos);
        // When no delimiter follows, end is npos, and as a length that takes the rest of the
        // string.
        result.push_back(source.substr(pos, end == std::string::npos ? end : end - pos));
        pos = end == std::string::npos ? end : source.find_first_not_of(delimiters, end);
    }
    return result;
}

std::set<std::string> TfStringTokenizeToSet(const std::string& source, const char* delimiters) {
    std::vector<std::string> v = TfStringTokenize(source, delimiters);
    return std::set<std::string>(v.begin(), v.end());
}

namespace {
inline bool _IsDigit(char c) {
    return c >= '0' && c <= '9';
}
inline bool _IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline char _Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}
// Letters compare without case; '_' sorts before letters (it stands just above 'Z' + 'a'
// folding would put it elsewhere).
inline int _Rank(char c) {
    if (c == '_')
        return 'a' - 1;
    return (unsigned char)_Lower(c);
}
}  // namespace

// Walks both strings together and returns at the first real difference. Differences in letter case
// or leading zeros are only remembered in caseTie and decide when all else is equal. Equal strings
// give false, as a strict ordering requires.
bool TfDictionaryLessThan::_LessImpl(const std::string& lhs, const std::string& rhs) const {
    size_t i = 0, j = 0;
    int caseTie = 0;  // < 0 if lhs had the first upper case where they differed only in case
    while (i < lhs.size() && j < rhs.size()) {
        char a = lhs[i], b = rhs[j];
        if (_IsDigit(a) && _IsDigit(b)) {
            size_t ie = i, je = j;
            while (ie < lhs.size() && _IsDigit(lhs[ie]))
                ++ie;
            while (je < rhs.size() && _IsDigit(rhs[je]))
                ++je;
            // Compare the runs by value: skip leading zeros, then by length, then by digits.
            size_t is = i, js = j;
            // The bound keeps the last digit, so "000" is compared as "0".
            while (is + 1 < ie && lhs[is] == '0')
                ++is;
            while (js + 1 < je && rhs[js] == '0')
                ++js;
            size_t ln = ie - is, rn = je - js;
            // Without leading zeros the longer run is the larger number, so "a2" sorts before
            // "a10". Working on text means long runs cannot overflow an integer.
            if (ln != rn)
                return ln < rn;
            int c = lhs.compare(is, ln, rhs, js, rn);
            if (c != 0)
                return c < 0;
            // The values are equal, so the run with more leading zeros goes first: "a01" sorts
            // before "a1".
            if ((ie - i) != (je - j) && caseTie == 0)
                caseTie = (ie - i) > (je - j) ? -1 : 1;
            i = ie;
            j = je;
            continue;
        }
        int ra = _Rank(a), rb = _Rank(b);
        if (ra != rb)
            return ra < rb;
        if (a != b && caseTie == 0)
            caseTie = (a < b) ? -1 : 1;  // 'A' < 'a'
        ++i;
        ++j;
    }
    // A string that ends first sorts first, and this outranks caseTie: "abc" comes before "ABCD".
    if (i < lhs.size() || j < rhs.size())
        return i == lhs.size();
    return caseTie < 0;
}

std::string TfStringCatPaths(const std::string& prefix, const std::string& suffix) {
    return TfNormPath(prefix + "/" + suffix);
}

// Accepts ASCII letters, digits and '_' only, independent of the locale, with no digit in first
// place.
bool TfIsValidIdentifier(std::string const& identifier) {
    if (identifier.empty())
        return false;
    char c = identifier[0];
    if (!(_IsAlpha(c) || c == '_'))
        return false;
    for (char ch : identifier)
        if (!(_IsAlpha(ch) || _IsDigit(ch) || ch == '_'))
            return false;
    return true;
}

// Replaces each bad character in place, so the length is kept: "3d-x" becomes "_d_x". Different
// inputs can collide, as "1a" and "2a" both give "_a".
std::string TfMakeValidIdentifier(const std::string& in) {
    if (in.empty())
        return "_";
    std::string result = in;
    if (!(_IsAlpha(result[0]) || result[0] == '_'))
        result[0] = '_';
    for (char& c : result)
        if (!(_IsAlpha(c) || _IsDigit(c) || c == '_'))
            c = '_';
    return result;
}

// On entry *c points at the character after the backslash. On return it points at the last
// character used, because the caller's loop does the final step, and *out has moved on by one.
void TfEscapeStringReplaceChar(const char** c, char** out) {
    switch (**c) {
        case 'a':
            *(*out)++ = '\a';
            break;
        case 'b':
            *(*out)++ = '\b';
            break;
        case 'f':
            *(*out)++ = '\f';
            break;
        case 'n':
            *(*out)++ = '\n';
            break;
        case 'r':
            *(*out)++ = '\r';
            break;
        case 't':
            *(*out)++ = '\t';
            break;
        case 'v':
            *(*out)++ = '\v';
            break;
        case 'x': {
            int value = 0, n = 0;
            // Takes at most two hex digits and looks one ahead before moving: "x4A" gives 4, then
            // 4 * 16 + 10 = 74, which is 'J'. With no digits the value stays 0.
            while (n < 2 && std::isxdigit((unsigned char)*(*c + 1))) {
                ++*c;
                char h = **c;
                value = value * 16 + (_IsDigit(h) ? h - '0' : (_Lower(h) - 'a' + 10));
                ++n;
            }
            *(*out)++ = char(value);
            break;
        }
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7': {
            int value = **c - '0', n = 1;
            // Takes at most three octal digits: "101" gives 1, then 8, then 65, which is 'A'.
            while (n < 3 && *(*c + 1) >= '0' && *(*c + 1) <= '7') {
                ++*c;
                value = value * 8 + (**c - '0');
                ++n;
            }
            *(*out)++ = char(value);
            break;
        }
        default:
            *(*out)++ = **c;
            break;
    }
}

std::string TfEscapeString(const std::string& in) {
    // Large enough, since an escape uses at least two input characters and writes one.
    std::string result(in.size() + 1, '\0');
    char* out = &result[0];
    for (const char* c = in.c_str(); *c; ++c) {
        // A backslash at the very end has nothing to escape and is copied as it is.
        if (*c == '\\' && c[1]) {
            ++c;
            TfEscapeStringReplaceChar(&c, &out);
        } else {
            *out++ = *c;
        }
    }
    result.resize(size_t(out - result.data()));
    return result;
}

std::string TfGetXmlEscapedString(const std::string& in) {
    // Each input character is handled once, so the '&' of an inserted entity is not escaped again.
    std::string r;
    for (char c : in) {
        switch (c) {
            case '&':
                r += "&amp;";
                break;
            case '<':
                r += "&lt;";
                break;
            case '>':
                r += "&gt;";
                break;
            case '"':
                r += "&quot;";
                break;
            case '\'':
                r += "&apos;";
                break;
            default:
                r += c;
        }
    }
    return r;
}

std::string TfIntToString(int i) {
    return std::to_string(i);
}

namespace {

// Shortest digits that read back exactly, laid out as decimal for exponents in [-7, 15) and
// with an exponent otherwise ("1e-7", "1e15", "0.000001", "123456.79").
template <class T>
std::string _Shortest(T v, int maxDigits) {
    if (std::isnan(v))
        return "nan";
    if (std::isinf(v))
        return v < 0 ? "-inf" : "inf";
    // signbit is needed because -0.0 compares equal to 0.
    if (v == 0)
        return std::signbit(v) ? "-0" : "0";
    char buf[64];
    int digits = 1;
    // Tries one more significant digit each time until the text reads back as v: 0.1 already
    // matches at "1e-01". At most 9 digits are needed for a float and 17 for a double.
    for (; digits <= maxDigits; ++digits) {
        snprintf(buf, sizeof(buf), "%.*e", digits - 1, double(v));
        T back;
        // A float is parsed back as a float, so 0.1f stops at one digit and does not show the
        // extra digits of its double value.
        if constexpr (std::is_same<T, float>::value)
            back = std::strtof(buf, nullptr);
        else
            back = std::strtod(buf, nullptr);
        if (back == v)
            break;
    }
    // buf is "[-]d.ddde[+-]xx".
    std::string s = buf;
    bool negative = s[0] == '-';
    if (negative)
        s.erase(0, 1);
    size_t e = s.find('e');
    int exponent = std::atoi(s.c_str() + e + 1);
    // Collects the digits without the point, so 1.2345e+02 becomes mantissa "12345" and exponent
    // 2.
    std::string mantissa;
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.')
            mantissa += s[i];
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();

    std::string out;
    int n = int(mantissa.size());
    // Exponents from -6 to 14 are written as plain decimals. Outside that range the first digit
    // stands before the point, as in "1.5e20".
    if (exponent < -6 || exponent >= 15) {
        out = mantissa.substr(0, 1);
        if (n > 1)
            out += "." + mantissa.substr(1);
        out += "e" + std::to_string(exponent);
    } else if (exponent < 0) {
        // For 0.00012 the mantissa is "12" and the exponent -4, so three zeros follow the point.
        out = "0." + std::string(size_t(-exponent - 1), '0') + mantissa;
    } else if (exponent + 1 >= n) {
        // All digits lie before the point: 1200 has mantissa "12" and exponent 3, so 3 + 1 - 2 = 2
        // zeros are added.
        out = mantissa + std::string(size_t(exponent + 1 - n), '0');
    } else {
        // The point falls inside the digits: "12345" with exponent 2 becomes "123.45".
        out =
            mantissa.substr(0, size_t(exponent + 1)) + "." + mantissa.substr(size_t(exponent + 1));
    }
    return negative ? "-" + out : out;
}

}  // namespace

std::ostream& operator<<(std::ostream& o, TfStreamDouble t) {
    return o << _Shortest(t.value, 17);
}
std::ostream& operator<<(std::ostream& o, TfStreamFloat t) {
    return o << _Shortest(t.value, 9);
}

std::string TfStringify(bool v) {
    return v ? "true" : "false";
}
std::string TfStringify(std::string const& s) {
    return s;
}
std::string TfStringify(float v) {
    return _Shortest(v, 9);
}
std::string TfStringify(double v) {
    return _Shortest(v, 17);
}

PXR_NAMESPACE_CLOSE_SCOPE
