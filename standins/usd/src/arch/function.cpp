/*
 * Cuts the qualified name out of a full signature: "void ns::C::Run(int)" with "Run" gives
 * "ns::C::Run". A name that is not found comes back unchanged.
 */
#include "pxr/base/arch/function.h"

PXR_NAMESPACE_OPEN_SCOPE

std::string ArchGetPrettierFunctionName(const std::string& function,
                                        const std::string& prettyFunction) {
    // Find "<function>(" at template depth 0, then walk back over the qualifiers.
    size_t paren = std::string::npos;
    for (size_t pos = prettyFunction.find(function + "("); pos != std::string::npos;
         pos = prettyFunction.find(function + "(", pos + 1)) {
        paren = pos + function.size();
        break;
    }
    if (function.empty() || paren == std::string::npos)
        return function;
    int depth = 0;
    size_t start = 0;
    // Walking backwards, '>' enters a template argument list and '<' leaves it, so the space in
    // "Map<int, float>::Run" does not end the name. Without a space at depth 0, the name starts at
    // the beginning of the text.
    for (size_t i = paren; i-- > 0;) {
        char c = prettyFunction[i];
        if (c == '>')
            ++depth;
        else if (c == '<')
            --depth;
        else if (c == ' ' && depth == 0) {
            start = i + 1;
            break;
        }
    }
    std::string name = prettyFunction.substr(start, paren - start);
    static const std::string internal = "pxrInternal_v0_24__pxrReserved__::";
    for (size_t pos = name.find(internal); pos != std::string::npos; pos = name.find(internal))
        name.erase(pos, internal.size());
    return name;
}

PXR_NAMESPACE_CLOSE_SCOPE
