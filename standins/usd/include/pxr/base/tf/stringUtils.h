#ifndef PXR_BASE_TF_STRING_UTILS_H
#define PXR_BASE_TF_STRING_UTILS_H

#include "pxr/base/arch/attributes.h"
#include "pxr/base/arch/hints.h"
#include "pxr/base/tf/api.h"
#include "pxr/base/tf/enum.h"
#include "pxr/pxr.h"

#include <cstdarg>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

class TfToken;

TF_API std::string TfStringPrintf(const char* fmt, ...) ARCH_PRINTF_FUNCTION(1, 2);
TF_API std::string TfVStringPrintf(const std::string& fmt, va_list ap);
TF_API std::string TfVStringPrintf(const char* fmt, va_list ap) ARCH_PRINTF_FUNCTION(1, 0);

inline std::string TfSafeString(const char* ptr) {
    return ptr ? std::string(ptr) : std::string();
}

TF_API double TfStringToDouble(const std::string& txt);
TF_API double TfStringToDouble(const char* text);
TF_API double TfStringToDouble(const char* text, int len);
TF_API long TfStringToLong(const std::string& txt, bool* outOfRange = nullptr);
TF_API unsigned long TfStringToULong(const std::string& txt, bool* outOfRange = nullptr);
TF_API int64_t TfStringToInt64(const std::string& txt, bool* outOfRange = nullptr);
TF_API uint64_t TfStringToUInt64(const std::string& txt, bool* outOfRange = nullptr);

TF_API bool TfStringStartsWith(const std::string& s, const char* prefix);
TF_API bool TfStringStartsWith(const std::string& s, const std::string& prefix);
TF_API bool TfStringEndsWith(const std::string& s, const char* suffix);
TF_API bool TfStringEndsWith(const std::string& s, const std::string& suffix);
TF_API bool TfStringContains(const std::string& s, const char* substring);
TF_API bool TfStringContains(const std::string& s, const std::string& substring);
TF_API bool TfStringContains(const std::string& s, const TfToken& substring);

TF_API std::string TfStringToLower(const std::string& source);
TF_API std::string TfStringToUpper(const std::string& source);
TF_API std::string TfStringCapitalize(const std::string& source);
TF_API std::string TfStringToLowerAscii(const std::string& source);

TF_API std::string TfStringTrimLeft(const std::string& s, const char* trimChars = " \n\t\r");
TF_API std::string TfStringTrimRight(const std::string& s, const char* trimChars = " \n\t\r");
TF_API std::string TfStringTrim(const std::string& s, const char* trimChars = " \n\t\r");

TF_API std::string TfStringGetCommonPrefix(std::string a, std::string b);
/// The part after the last \p delimiter, or "" if there is none.
TF_API std::string TfStringGetSuffix(const std::string& name, char delimiter = '.');
/// The part before the last \p delimiter, or the whole string if there is none.
TF_API std::string TfStringGetBeforeSuffix(const std::string& name, char delimiter = '.');
TF_API std::string TfGetBaseName(const std::string& fileName);
/// The directory part including its trailing slash, or "" without a slash.
TF_API std::string TfGetPathName(const std::string& fileName);
TF_API std::string TfStringReplace(const std::string& source, const std::string& from,
                                   const std::string& to);

template <class ForwardIterator>
std::string TfStringJoin(ForwardIterator begin, ForwardIterator end, const char* separator = " ") {
    std::string result;
    for (ForwardIterator i = begin; i != end; ++i) {
        if (i != begin)
            result += separator;
        result += *i;
    }
    return result;
}
TF_API std::string TfStringJoin(const std::vector<std::string>& strings,
                                const char* separator = " ");
TF_API std::string TfStringJoin(const std::set<std::string>& strings, const char* separator = " ");

/// Splits like Python's str.split(separator): empty parts are kept; "" gives no parts.
TF_API std::vector<std::string> TfStringSplit(std::string const& src, std::string const& separator);
/// Splits at any of \p delimiters, dropping empty parts.
TF_API std::vector<std::string> TfStringTokenize(const std::string& source,
                                                 const char* delimiters = " \t\n");
TF_API std::set<std::string> TfStringTokenizeToSet(const std::string& source,
                                                   const char* delimiters = " \t\n");
/// Orders strings as a dictionary would: letters without regard to case (upper case first on
/// a tie), '_' before letters, digit runs by their numeric value.
struct TfDictionaryLessThan {
    bool operator()(const std::string& lhs, const std::string& rhs) const {
        return lhs == rhs ? false : _LessImpl(lhs, rhs);
    }

private:
    TF_API bool _LessImpl(const std::string& lhs, const std::string& rhs) const;
};

/// Joins two paths with "/" and normalises the result.
TF_API std::string TfStringCatPaths(const std::string& prefix, const std::string& suffix);

TF_API bool TfIsValidIdentifier(std::string const& identifier);
TF_API std::string TfMakeValidIdentifier(const std::string& in);

TF_API std::string TfEscapeString(const std::string& in);
TF_API void TfEscapeStringReplaceChar(const char** in, char** out);
TF_API std::string TfGetXmlEscapedString(const std::string& in);

TF_API std::string TfIntToString(int i);

/// Streams a double (or float) as the shortest text that reads back as the same value.
struct TfStreamFloat {
    explicit TfStreamFloat(float f) : value(f) {}
    float value;
};
TF_API std::ostream& operator<<(std::ostream& o, TfStreamFloat t);

struct TfStreamDouble {
    explicit TfStreamDouble(double d) : value(d) {}
    double value;
};
TF_API std::ostream& operator<<(std::ostream& o, TfStreamDouble t);

/// Text of \p v as written by operator<<; bools as "true"/"false", floating point shortest.
template <typename T>
std::enable_if_t<!std::is_enum<T>::value, std::string> TfStringify(const T& v) {
    std::ostringstream stream;
    stream << v;
    return stream.str();
}
/// Enum values by their registered name.
template <typename T>
std::enable_if_t<std::is_enum<T>::value, std::string> TfStringify(const T& v) {
    return TfEnum::GetName(v);
}
TF_API std::string TfStringify(bool v);
TF_API std::string TfStringify(std::string const& s);
TF_API std::string TfStringify(float v);
TF_API std::string TfStringify(double v);

template <typename T>
T TfUnstringify(const std::string& instring, bool* status = nullptr) {
    T v = T();
    std::istringstream stream(instring);
    stream >> v;
    if (status && !stream)
        *status = false;
    return v;
}

PXR_NAMESPACE_CLOSE_SCOPE

#endif
