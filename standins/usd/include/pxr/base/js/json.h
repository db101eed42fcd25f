#ifndef PXR_BASE_JS_JSON_H
#define PXR_BASE_JS_JSON_H

#include "pxr/base/js/api.h"
#include "pxr/base/js/value.h"
#include "pxr/pxr.h"

#include <iosfwd>
#include <string>

PXR_NAMESPACE_OPEN_SCOPE

/// Where and why parsing failed.
struct JsParseError {
    JsParseError() : line(0), column(0) {}
    unsigned int line;
    unsigned int column;
    std::string reason;
};

/// Parses the first JSON value of the text; anything after it is ignored.  On failure gives a
/// null value and fills \p error.
JS_API
JsValue JsParseStream(std::istream& istr, JsParseError* error = 0);

JS_API
JsValue JsParseString(const std::string& data, JsParseError* error = 0);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
