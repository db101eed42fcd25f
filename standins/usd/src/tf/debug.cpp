/*
 * Matches debug symbol names against the patterns in the TF_DEBUG environment variable and writes
 * the messages of enabled helpers to stdout.
 */
#include "pxr/base/tf/debug.h"
#include "pxr/base/tf/getenv.h"
#include "pxr/base/tf/stringUtils.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

bool TfDebug::IsEnabledName(const char* name) {
    // Parsed at the first call only, so later changes to TF_DEBUG have no effect.
    static const std::vector<std::string>* patterns =
        new std::vector<std::string>(TfStringTokenize(TfGetenv("TF_DEBUG")));
    for (const std::string& p : *patterns) {
        // With the pattern FOO_*, FOO_BAR matches by prefix; a pattern without a trailing star
        // must equal the whole name.
        if (!p.empty() && p.back() == '*' ? TfStringStartsWith(name, p.substr(0, p.size() - 1))
                                          : p == name)
            return true;
    }
    return false;
}

void TfDebug::Helper::Msg(const char* fmt, ...) const {
    if (!_enabled)
        return;
    va_list ap;
    va_start(ap, fmt);
    std::string text = TfVStringPrintf(fmt, ap);
    va_end(ap);
    Msg(text);
}

void TfDebug::Helper::Msg(const std::string& msg) const {
    if (!_enabled)
        return;
    fputs(msg.c_str(), stdout);
    fflush(stdout);
}

PXR_NAMESPACE_CLOSE_SCOPE
