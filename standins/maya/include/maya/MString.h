/*
 * Stores text as bytes in a std::string and converts it from and to wide characters and numbers.
 * Equality, ordering and length() work on those bytes. The narrow accessors asChar() and asUTF8()
 * point straight into the storage, so their result lasts only until the string is changed or
 * destroyed.
 */
#pragma once
// Character string of the API (UTF-8 inside).

#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <iosfwd>
#include <string>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class FND_EXPORT MString {
public:
    MString() = default;
    MString(const char* text);
    MString(const wchar_t* text);
    MString(const char* text, int length);
    MString(const wchar_t* text, int length);
    MString(const MString& other) = default;
    MString(MString&& other) noexcept = default;
    ~MString() = default;

    MString& operator=(const MString& other) = default;
    MString& operator=(MString&& other) noexcept = default;
    MString& operator=(const char* text);
    MString& operator=(double value);

    MString& operator+=(const MString& other);
    MString& operator+=(const char* text);
    MString& operator+=(double value);
    MString& operator+=(int value);
    MString& operator+=(unsigned int value);
    MString& operator+=(float value);

    bool operator==(const MString& other) const { return m_text == other.m_text; }
    bool operator==(const char* text) const;
    bool operator!=(const MString& other) const { return m_text != other.m_text; }
    bool operator!=(const char* text) const { return !(*this == text); }
    // This is byte order, not alphabetical order: "Z" (0x5A) sorts before "a" (0x61), and UTF-8
    // characters outside ASCII sort after both.
    bool operator<(const MString& other) const { return m_text < other.m_text; }

    MString operator+(const MString& other) const;
    MString operator+(const char* text) const;
    MString operator+(double value) const;
    // A non-member, because a member operator could not take a const char* as its left operand.
    friend FND_EXPORT MString operator+(const char* text, const MString& other);

    MStatus set(const char* text);
    MStatus set(const char* text, int length);
    MStatus set(double value);
    MStatus set(double value, int precision);
    MStatus setUTF8(const char* text);

    const char* asChar() const { return m_text.c_str(); }
    const char* asChar(int& length) const;
    const char* asUTF8() const { return m_text.c_str(); }
    const char* asUTF8(int& length) const;
    const wchar_t* asWChar() const;

    // Counts bytes, not characters: an e with an acute accent, stored as one code point, takes two
    // bytes in UTF-8 and adds 2 here. Use this count for buffer sizes, not for character
    // positions.
    unsigned int length() const { return static_cast<unsigned int>(m_text.size()); }
    unsigned int numChars() const;
    void clear() { m_text.clear(); }

    int index(char c) const;
    int rindex(char c) const;
    int indexW(const MString& s) const;
    int rindexW(const MString& s) const;
    MString substring(int start, int end) const;
    MString substringW(int start, int end) const;
    MStatus split(char delimiter, MStringArray& output) const;
    MString toUpperCase() const;
    MString toLowerCase() const;
    MString expandEnvironmentVariablesAndTilde(MStatus* ReturnStatus = NULL) const;

    bool isShort() const;
    short asShort() const;
    bool isInt() const;
    int asInt() const;
    bool isUnsigned() const;
    unsigned int asUnsigned() const;
    bool isFloat() const;
    float asFloat() const;
    bool isDouble() const;
    double asDouble() const;

    friend FND_EXPORT std::ostream& operator<<(std::ostream& os, const MString& s);

private:
    std::string m_text;
    // Being mutable, this can be written by const methods, so a const string is not necessarily
    // unchanged inside. The comparisons above look at m_text alone.
    mutable std::wstring m_wide;
};

OPENMAYA_NAMESPACE_CLOSE
