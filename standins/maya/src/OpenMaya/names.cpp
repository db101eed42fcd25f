// Plug names: formatting and resolving "node.attr[index].child" texts; number formatting.
#include "host.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace detail {

namespace {

const Attr* findIn(const Attr* a, const std::string& name) {
    if (a->name == name || a->shortName == name) {
        return a;
    }
    for (auto& c : a->children) {
        if (const Attr* f = findIn(c.get(), name)) {
            return f;
        }
    }
    return nullptr;
}

}  // namespace

const Attr* NodeType::findAttr(const std::string& attrName) const {
    for (auto& a : attributes) {
        if (const Attr* f = findIn(a.get(), attrName)) {
            return f;
        }
    }
    return nullptr;
}

namespace {

// "%.<precision>g" of `value` written from its shortest round-trip digits, where the two agree:
// the shortest digits are the closest to the value, so they are printf's rounding unless the
// value is a power of two (its lower neighbour is nearer than its upper one) or zero, or
// `precision` pads them with zeros past the whole numbers that the type holds exactly (2^24 for
// a float, 2^53 for a double). False leaves it to printf.
bool shortestAsGeneral(double value, bool singlePrecision, const char* first, const char* last,
                       int digits, int exponent, int precision, std::string* out) {
    int binaryExponent = 0;
    if (value == 0.0 || std::frexp(value, &binaryExponent) == (value < 0 ? -0.5 : 0.5) ||
        (singlePrecision && static_cast<double>(static_cast<float>(value)) != value) ||
        (precision > digits &&
         std::fabs(value) >= (singlePrecision ? 16777216.0 : 9007199254740992.0))) {
        return false;
    }
    char mantissa[32];  // the significant digits, without sign or point
    int count = 0;
    for (const char* c = first; c != last && *c != 'e' && count < 32; ++c) {
        if (*c >= '0' && *c <= '9') {
            mantissa[count++] = *c;
        }
    }
    char text[64];
    char* t = text;
    if (value < 0) {
        *t++ = '-';
    }
    if (exponent < -4 || exponent >= precision) {
        *t++ = mantissa[0];
        if (count > 1) {
            *t++ = '.';
            t = std::copy(mantissa + 1, mantissa + count, t);
        }
        *t++ = 'e';
        *t++ = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) {
            *t++ = '0';
        }
        t = std::to_chars(t, text + sizeof text, magnitude).ptr;
    } else if (exponent >= 0) {
        const int whole = exponent + 1;
        t = std::copy(mantissa, mantissa + std::min(whole, count), t);
        if (count < whole) {
            t = std::fill_n(t, whole - count, '0');
        } else if (count > whole) {
            *t++ = '.';
            t = std::copy(mantissa + whole, mantissa + count, t);
        }
    } else {
        *t++ = '0';
        *t++ = '.';
        t = std::fill_n(t, -exponent - 1, '0');
        t = std::copy(mantissa, mantissa + count, t);
    }
    out->assign(text, static_cast<size_t>(t - text));
    return true;
}

}  // namespace

std::string formatNumber(double value, bool singlePrecision) {
    // "%.*g" at the fewest digits that read back as the same value (as a float when single),
    // and at least as many as the integer part has, so that whole numbers print in full ("10",
    // not "1e+01"). to_chars with a precision formats exactly as printf does.
    const int maxPrecision = singlePrecision ? 9 : 17;
    char buf[64];
    auto general = [&](int digits) {
        return std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits).ptr;
    };
    auto roundTrips = [&](const char* end) {
        double back = 0.0;
        if (std::from_chars(buf, end, back).ec != std::errc()) {
            // Out of range: read as strtod does.
            const std::string text(buf, static_cast<size_t>(end - buf));
            back = std::strtod(text.c_str(), nullptr);
        }
        return singlePrecision ? static_cast<float>(back) == static_cast<float>(value)
                               : back == value;
    };
    // The shortest round-trip form gives the fewest digits that can round-trip and the
    // exponent; that precision is the answer when it round-trips, and the search below settles
    // the rare rest.
    int minimum = 1;
    if (std::isfinite(value)) {
        char shortest[64];
        const std::to_chars_result r =
            singlePrecision
                ? std::to_chars(shortest, shortest + sizeof shortest, static_cast<float>(value),
                                std::chars_format::scientific)
                : std::to_chars(shortest, shortest + sizeof shortest, value,
                                std::chars_format::scientific);
        if (r.ec == std::errc()) {
            int digits = 0;
            const char* c = shortest;
            for (; c != r.ptr && *c != 'e'; ++c) {
                digits += (*c >= '0' && *c <= '9') ? 1 : 0;
            }
            int exponent = 0;
            if (c != r.ptr) {
                std::from_chars(c + (c[1] == '+' ? 2 : 1), r.ptr, exponent);
            }
            if (exponent + 1 <= maxPrecision) {
                minimum = std::max(exponent + 1, 1);  // beyond that "%g" writes an exponent
            }
            const int precision = std::max(digits, minimum);
            if (std::string fast; shortestAsGeneral(value, singlePrecision, shortest, r.ptr, digits,
                                                    exponent, precision, &fast)) {
                return fast;
            }
            const char* end = general(precision);
            if (roundTrips(end)) {
                return std::string(buf, static_cast<size_t>(end - buf));
            }
        }
    }
    // Whole numbers in full first; a value that only fewer digits can carry back (a double
    // read as a float) takes them with an exponent.
    const char* end = buf;
    for (int p : {minimum, 1}) {
        for (; p <= maxPrecision; ++p) {
            end = general(p);
            if (roundTrips(end)) {
                return std::string(buf, static_cast<size_t>(end - buf));
            }
        }
    }
    return std::string(buf, static_cast<size_t>(end - buf));
}

std::string formatLeaf(const Attr* leaf, double value) {
    return formatNumber(value, leaf->numeric == MFnNumericData::kFloat);
}

namespace {

// The attribute's name, with the element index where it is the array; its ancestors first when
// `withParents`.
void appendAttrPath(std::string& out, const Attr* x, const PlugKey& key, bool longNames,
                    bool withParents) {
    if (withParents && x->parent != nullptr) {
        appendAttrPath(out, x->parent, key, longNames, true);
        out += '.';
    }
    out += longNames ? x->name : x->shortName;
    if (x->array && key.index >= 0 && x->arrayAncestor() == x) {
        out += '[';
        out += std::to_string(key.index);
        out += ']';
    }
}

}  // namespace

std::string plugName(const MPlug& plug, bool longNames, bool fullPath, bool withNode) {
    const Node* node = Access::plugNodePtr(plug);
    const Attr* a = Access::plugAttr(plug);
    if (node == nullptr || a == nullptr) {
        return std::string();
    }
    const PlugKey key = Access::plugKey(plug);
    // The path through an array element is always spelled out; otherwise only when asked.
    const Attr* arrayAttr = a->arrayAncestor();
    const bool needsPath = fullPath || (arrayAttr != nullptr && arrayAttr != a);
    std::string name;
    if (withNode) {
        name = node->name;
        name += '.';
    }
    appendAttrPath(name, a, key, longNames, needsPath);
    return name;
}

MPlug resolvePlug(const std::string& text, const std::shared_ptr<Node>& current,
                  std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error != nullptr) {
            *error = why;
        }
        return MPlug();
    };
    size_t dot = text.find('.');
    if (dot == std::string::npos) {
        return fail("No object matches name: " + text);
    }
    std::string nodeName = text.substr(0, dot);
    std::shared_ptr<Node> node;
    if (nodeName.empty()) {
        node = current;
    } else {
        size_t bar = nodeName.rfind('|');
        if (bar != std::string::npos) {
            nodeName = nodeName.substr(bar + 1);
        }
        if (!nodeName.empty() && nodeName[0] == ':') {
            nodeName = nodeName.substr(1);
        }
        node = session().nodeByName(nodeName);
    }
    if (!node || !node->type) {
        return fail("No object matches name: " + text);
    }
    std::string rest = text.substr(dot + 1);
    const Attr* attr = nullptr;
    int index = -1;
    size_t pos = 0;
    while (pos <= rest.size()) {
        size_t next = rest.find('.', pos);
        std::string seg =
            rest.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
        int segIndex = -1;
        size_t br = seg.find('[');
        if (br != std::string::npos) {
            if (seg.back() != ']') {
                return fail("No object matches name: " + text);
            }
            std::string digits = seg.substr(br + 1, seg.size() - br - 2);
            char* end = nullptr;
            long v = std::strtol(digits.c_str(), &end, 10);
            if (digits.empty() || *end != '\0' || v < 0) {
                return fail("No object matches name: " + text);
            }
            segIndex = static_cast<int>(v);
            seg = seg.substr(0, br);
        }
        const Attr* found = nullptr;
        if (attr == nullptr) {
            found = node->findAttr(seg);
        } else {
            for (auto& c : attr->children) {
                if (c->name == seg || c->shortName == seg) {
                    found = c.get();
                }
            }
        }
        if (found == nullptr || (segIndex >= 0 && !found->array)) {
            return fail("No object matches name: " + text);
        }
        attr = found;
        if (segIndex >= 0) {
            index = segIndex;
        }
        if (next == std::string::npos) {
            break;
        }
        pos = next + 1;
    }
    if (attr == nullptr) {
        return fail("No object matches name: " + text);
    }
    return Access::plug(node, {attr, index});
}

}  // namespace detail
OPENMAYA_NAMESPACE_CLOSE
