/*
 * Implements a string whose content is a byte string, treated as UTF-8 wherever wide characters
 * are involved. Wide input is encoded on the way in and decoded again on request, while searching,
 * cutting and splitting work on bytes. Numbers are appended as text through shared formatting. The
 * is... tests require the whole text to be a number, whereas the as... conversions take whatever
 * number the text starts with. Null pointers given as text count as empty.
 */
#include <maya/MString.h>
#include <maya/MStringArray.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <ostream>

OPENMAYA_MAJOR_NAMESPACE_OPEN

namespace {

// Treats each wchar_t as one complete code point, as on platforms where it has 32 bits; surrogate
// pairs are not joined.
std::string to_utf8(const wchar_t* text, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        auto c = static_cast<uint32_t>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // The lead byte carries the top bits and each following byte six more: 0xe9 becomes
            // 0xc3 0xa9.
            out += static_cast<char>(0xc0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xe0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return out;
}

// Reverses to_utf8: the lead byte tells how many continuation bytes follow, and each adds six
// bits, so 0xc3 0xa9 gives 0xe9 again. Malformed input is not rejected; a stray continuation byte
// becomes a character of its own value.
std::wstring to_wide(const std::string& s) {
    std::wstring out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        uint32_t cp = c;
        size_t extra = 0;
        if (c >= 0xf0) {
            cp = c & 0x07;
            extra = 3;
        } else if (c >= 0xe0) {
            cp = c & 0x0f;
            extra = 2;
        } else if (c >= 0xc0) {
            cp = c & 0x1f;
            extra = 1;
        }
        ++i;
        // The size check ends a sequence that is cut off at the end of the text, rather than
        // reading beyond it.
        for (size_t k = 0; k < extra && i < s.size(); ++k, ++i) {
            cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3f);
        }
        out += static_cast<wchar_t>(cp);
    }
    return out;
}

std::string format_double(double value) {
    char buf[64];
    // %g keeps six significant digits and drops trailing zeros: 0.5 stays "0.5", while 1234567
    // becomes "1.23457e+06".
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}

// Parses the whole text as a number of the given kind.
template <typename T>
bool parse_whole(const std::string& s, T& out, bool integer) {
    if (s.empty()) {
        return false;
    }
    const char* begin = s.c_str();
    char* end = nullptr;
    // The C conversions set errno on a range error but do not reset it on success, so an old value
    // would make a good number fail the final test.
    errno = 0;
    if (integer) {
        long long v = std::strtoll(begin, &end, 10);
        out = static_cast<T>(v);
    } else {
        double v = std::strtod(begin, &end);
        out = static_cast<T>(v);
    }
    // Trailing white space is skipped here, and the C functions skip leading white space
    // themselves, so " 12 " passes and "12x" does not.
    while (end != nullptr && *end != '\0' && std::isspace(static_cast<unsigned char>(*end))) {
        ++end;
    }
    // end equals begin when no digits were found, which rejects text made only of spaces or
    // letters.
    return end != begin && end != nullptr && *end == '\0' && errno == 0;
}

}  // namespace

MString::MString(const char* text) : m_text(text != nullptr ? text : "") {}
MString::MString(const wchar_t* text)
    : m_text(text != nullptr ? to_utf8(text, std::wcslen(text)) : "") {}
// A zero or negative length gives an empty string. Otherwise exactly length bytes are read, so the
// buffer must hold that many and needs no terminator.
MString::MString(const char* text, int length)
    : m_text(text != nullptr && length > 0 ? std::string(text, static_cast<size_t>(length)) : "") {}
MString::MString(const wchar_t* text, int length)
    : m_text(text != nullptr && length > 0 ? to_utf8(text, static_cast<size_t>(length)) : "") {}

MString& MString::operator=(const char* text) {
    m_text = text != nullptr ? text : "";
    return *this;
}
MString& MString::operator=(double value) {
    m_text = format_double(value);
    return *this;
}
MString& MString::operator+=(const MString& other) {
    m_text += other.m_text;
    return *this;
}
MString& MString::operator+=(const char* text) {
    if (text != nullptr) {
        m_text += text;
    }
    return *this;
}
MString& MString::operator+=(double value) {
    m_text += format_double(value);
    return *this;
}
MString& MString::operator+=(int value) {
    m_text += std::to_string(value);
    return *this;
}
MString& MString::operator+=(unsigned int value) {
    m_text += std::to_string(value);
    return *this;
}
MString& MString::operator+=(float value) {
    m_text += format_double(value);
    return *this;
}

bool MString::operator==(const char* text) const {
    return m_text == (text != nullptr ? text : "");
}

MString MString::operator+(const MString& other) const {
    MString r(*this);
    r += other;
    return r;
}
MString MString::operator+(const char* text) const {
    MString r(*this);
    r += text;
    return r;
}
MString MString::operator+(double value) const {
    MString r(*this);
    r += value;
    return r;
}
MString operator+(const char* text, const MString& other) {
    MString r(text);
    r += other;
    return r;
}

MStatus MString::set(const char* text) {
    *this = text;
    return MStatus::kSuccess;
}
MStatus MString::set(const char* text, int length) {
    *this = MString(text, length);
    return MStatus::kSuccess;
}
MStatus MString::set(double value) {
    *this = value;
    return MStatus::kSuccess;
}
MStatus MString::set(double value, int precision) {
    char buf[64];
    // Precision is clamped to 0 through 30, so -1 prints no decimals. snprintf limits the result
    // to the buffer, cutting off a longer one.
    std::snprintf(buf, sizeof buf, "%.*f", std::max(0, std::min(precision, 30)), value);
    m_text = buf;
    return MStatus::kSuccess;
}
MStatus MString::setUTF8(const char* text) {
    return set(text);
}

// The length is in bytes, not characters; numChars() gives the latter. The pointer refers to this
// object's own storage and ends with it or with a change to the text.
const char* MString::asChar(int& length) const {
    length = static_cast<int>(m_text.size());
    return m_text.c_str();
}
const char* MString::asUTF8(int& length) const {
    return asChar(length);
}
const wchar_t* MString::asWChar() const {
    // The decoded text is kept in the object so that the returned pointer outlives the call. The
    // next asWChar() call replaces it, so earlier pointers must not be kept.
    m_wide = to_wide(m_text);
    return m_wide.c_str();
}

unsigned int MString::numChars() const {
    unsigned int n = 0;
    for (char c : m_text) {
        // Continuation bytes have the form 10xxxxxx; skipping them counts each well-formed UTF-8
        // sequence once, at its lead byte.
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) {
            ++n;
        }
    }
    return n;
}

// The position is a byte offset, or -1 when nothing is found, as in the three searches below.
int MString::index(char c) const {
    auto p = m_text.find(c);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}
int MString::rindex(char c) const {
    auto p = m_text.rfind(c);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}
int MString::indexW(const MString& s) const {
    auto p = m_text.find(s.m_text);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}
int MString::rindexW(const MString& s) const {
    auto p = m_text.rfind(s.m_text);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}
// Both ends are inclusive byte positions: "hello" with 1 and 3 gives "ell". Positions outside the
// text are clamped, and an empty text or reversed range gives an empty string.
MString MString::substring(int start, int end) const {
    int n = static_cast<int>(m_text.size());
    start = std::max(start, 0);
    end = std::min(end, n - 1);
    if (start > end) {
        return MString();
    }
    return MString(
        m_text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start + 1)).c_str());
}
MString MString::substringW(int start, int end) const {
    return substring(start, end);
}

// Replaces the contents of output. Empty parts are dropped, so "a::b:" split at ':' gives just "a"
// and "b", and an empty text gives an empty array with kSuccess.
MStatus MString::split(char delimiter, MStringArray& output) const {
    output.clear();
    std::string part;
    for (char c : m_text) {
        if (c == delimiter) {
            if (!part.empty()) {
                output.append(MString(part.c_str()));
            }
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part has no delimiter after it to trigger the append in the loop.
    if (!part.empty()) {
        output.append(MString(part.c_str()));
    }
    return MStatus::kSuccess;
}

MString MString::toUpperCase() const {
    MString r(*this);
    for (auto& c : r.m_text) {
        // The cast to unsigned char is required because toupper is undefined for negative values
        // other than EOF, which bytes above 0x7f can be where char is signed.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return r;
}
MString MString::toLowerCase() const {
    MString r(*this);
    for (auto& c : r.m_text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return r;
}

// Makes one pass over the text, so variables inside a substituted value are not expanded again.
// Unset variables vanish from the result, and the status is kSuccess in every case.
MString MString::expandEnvironmentVariablesAndTilde(MStatus* ReturnStatus) const {
    std::string out;
    const std::string& s = m_text;
    for (size_t i = 0; i < s.size(); ++i) {
        // Only a tilde in first position stands for the home folder; later ones are copied
        // unchanged.
        if (i == 0 && s[i] == '~') {
            const char* home = std::getenv("HOME");
            out += home != nullptr ? home : "";
        } else if (s[i] == '$') {
            size_t j = i + 1;
            bool braced = j < s.size() && s[j] == '{';
            if (braced) {
                ++j;
            }
            size_t k = j;
            while (k < s.size() &&
                   (std::isalnum(static_cast<unsigned char>(s[k])) || s[k] == '_')) {
                ++k;
            }
            std::string var = s.substr(j, k - j);
            const char* value = var.empty() ? nullptr : std::getenv(var.c_str());
            out += value != nullptr ? value : "";
            if (braced && k < s.size() && s[k] == '}') {
                ++k;
            }
            // The loop's own ++i follows, so i stops one short of the next unread character: in
            // "$HOME/x" k is 5, i becomes 4, and copying resumes at the slash.
            i = k - 1;
        } else {
            out += s[i];
        }
    }
    if (ReturnStatus != nullptr) {
        *ReturnStatus = MStatus::kSuccess;
    }
    return MString(out.c_str());
}

bool MString::isShort() const {
    long long v = 0;
    // Parsing into a long long first lets the range test see the real value before any narrowing.
    return parse_whole(m_text, v, true) && v >= -32768 && v <= 32767;
}
short MString::asShort() const {
    return static_cast<short>(asInt());
}
bool MString::isInt() const {
    long long v = 0;
    return parse_whole(m_text, v, true);
}
int MString::asInt() const {
    // strtol stops at the first character that does not fit, so "12abc" gives 12, and text without
    // a leading number gives 0. Call isInt() first to tell that from a real zero.
    return static_cast<int>(std::strtol(m_text.c_str(), nullptr, 10));
}
bool MString::isUnsigned() const {
    long long v = 0;
    return parse_whole(m_text, v, true) && v >= 0;
}
unsigned int MString::asUnsigned() const {
    return static_cast<unsigned int>(std::strtoul(m_text.c_str(), nullptr, 10));
}
bool MString::isFloat() const {
    double v = 0;
    return parse_whole(m_text, v, false);
}
float MString::asFloat() const {
    return static_cast<float>(asDouble());
}
bool MString::isDouble() const {
    return isFloat();
}
double MString::asDouble() const {
    return std::strtod(m_text.c_str(), nullptr);
}

std::ostream& operator<<(std::ostream& os, const MString& s) {
    return os << s.m_text;
}

OPENMAYA_NAMESPACE_CLOSE
