// Reading the shade fragment and fragment graph documents.

#include "viewport_state.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>

namespace standin::maya::render {
namespace {

// Turns the XML text of a shade fragment or a fragment graph into a FragmentInfo, giving false at
// the first element, attribute or value that does not fit. Both parsers load the text, check the
// root element and read properties, values and outputs through read_interface. The graph parser
// also looks up its local fragments in the State it is given, so these must be registered before
// the graph that uses them. The type table decides which element names count as types and how many
// numbers a value holds, and parse_value checks default values against it. After a false return
// the output may be partly filled.
struct TypeInfo {
    const char* element;
    MHWRender::MShaderInstance::ParameterType type;
    int floats;  // components of a value; 0: no numeric value
};

using PT = MHWRender::MShaderInstance;
// Several element names may share one enum type: float4x4 and float4x4row both give kFloat4x4Row.
// Rows with kInvalid are still accepted as parameter types; they just have no counterpart in the
// shader instance's enum.
constexpr TypeInfo kTypes[] = {
    {"float", PT::kFloat, 1},
    {"float2", PT::kFloat2, 2},
    {"float3", PT::kFloat3, 3},
    {"float4", PT::kFloat4, 4},
    {"float4x4", PT::kFloat4x4Row, 16},
    {"float4x4row", PT::kFloat4x4Row, 16},
    {"float4x4col", PT::kFloat4x4Col, 16},
    {"int", PT::kInteger, 0},
    {"bool", PT::kBoolean, 0},
    {"string", PT::kInvalid, 0},
    {"texture1", PT::kTexture1, 0},
    {"texture2", PT::kTexture2, 0},
    {"texture3", PT::kTexture3, 0},
    {"textureCube", PT::kTextureCube, 0},
    {"sampler", PT::kSampler, 0},
    {"struct", PT::kInvalid, 0},
    {"alias", PT::kInvalid, 0},  // outputs: the same-named input passed on, of type struct_name
    {"undefined", PT::kInvalid, 0},
};

// Matches the exact spelling, case included. The pointer leads into the constant table, so it
// stays valid for the life of the process.
const TypeInfo* find_type(const std::string& element) {
    for (const TypeInfo& t : kTypes) {
        if (element == t.element)
            return &t;
    }
    return nullptr;
}

std::string trim(const std::string& s) {
    const char* ws = " \t\r\n";
    const size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos)
        return std::string();
    // The length counts both ends: for " 1.5 " the first kept character is at 1 and the last at 3,
    // which gives 3 - 1 + 1 = 3 characters.
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// The whole trimmed text has to be one number: "1.5f" fails because strtof stops before the f and
// end falls short of the text's end. On failure out may already have been overwritten, so callers
// must go by the return value.
bool parse_float(const std::string& text, float& out) {
    const std::string t = trim(text);
    if (t.empty())
        return false;
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so a value left by an
    // earlier call would make a good number look bad.
    errno = 0;
    out = std::strtof(t.c_str(), &end);
    return errno == 0 && end == t.c_str() + t.size();
}

bool parse_int(const std::string& text, int& out) {
    const std::string t = trim(text);
    if (t.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(t.c_str(), &end, 10);
    // Where long has 64 bits, a text such as "3000000000" converts without an error and would be
    // cut by the cast below, hence the explicit range test. Where long has 32 bits, errno reports
    // the same text. Unlike parse_float, this leaves out untouched on failure.
    if (errno != 0 || end != t.c_str() + t.size() || v < INT32_MIN || v > INT32_MAX)
        return false;
    out = static_cast<int>(v);
    return true;
}

// A typed element (property or output); false when its type or name is not acceptable.
bool read_parameter(const pugi::xml_node& node, bool output, FragmentParameter& out) {
    out.type = node.name();
    // An alias passes an input on, so it is accepted among outputs and refused among properties.
    if (!find_type(out.type) || (out.type == "alias" && !output))
        return false;
    out.name = node.attribute("name").value();
    if (out.name.empty())
        return false;
    out.struct_name = node.attribute("struct_name").value();
    // For these two types the element name alone does not settle the type: same_type and
    // without_alias need struct_name.
    if ((out.type == "struct" || out.type == "alias") && out.struct_name.empty())
        return false;
    out.semantic = node.attribute("semantic").value();
    out.flags = node.attribute("flags").value();
    out.ref = node.attribute("ref").value();
    const pugi::xml_attribute size = node.attribute("size");
    // The size is optional, and array_size keeps its default when it is absent. When present it
    // must be a whole positive number: "4" passes, while "0", "-2" and "4x" refuse the parameter.
    if (size) {
        int n = 0;
        if (!parse_int(size.value(), n) || n <= 0)
            return false;
        out.array_size = static_cast<unsigned int>(n);
    }
    return true;
}

// Appends the parameters in document order and stops at the first bad one, leaving those before it
// in out. Names must be unique within one call's list; a property and an output may share a name
// because each list is read with its own set, and an alias output depends on that.
bool read_parameters(const pugi::xml_node& parent, bool outputs,
                     std::vector<FragmentParameter>& out) {
    std::set<std::string> names;
    for (const pugi::xml_node& child : parent.children()) {
        if (child.type() != pugi::node_element)
            continue;
        FragmentParameter p;
        // insert reports false in its second member when the name is already in the set, which is
        // how a duplicate is caught.
        if (!read_parameter(child, outputs, p) || !names.insert(p.name).second)
            return false;
        out.push_back(p);
    }
    return true;
}

// <values>: each names a property, with its type, and a value that fits the type.
bool read_values(const pugi::xml_node& values, std::vector<FragmentParameter>& properties) {
    for (const pugi::xml_node& v : values.children()) {
        if (v.type() != pugi::node_element)
            continue;
        const std::string name = v.attribute("name").value();
        FragmentParameter* target = nullptr;
        for (FragmentParameter& p : properties) {
            if (p.name == name)
                target = &p;
        }
        // The element name must repeat the property's declared type as it is spelled there, and
        // the value attribute must exist. An empty value gets past this test and is left to
        // parse_value, which accepts it for a string and refuses it for a number.
        if (!target || target->type != v.name() || !v.attribute("value"))
            return false;
        const std::string text = v.attribute("value").value();
        // The parsed value serves only as a check and is then dropped; the property keeps the text
        // itself as its default. If two entries name the same property, the later one wins.
        ParameterValue parsed;
        if (!parse_value(target->type, text, parsed))
            return false;
        target->default_value = text;
    }
    return true;
}

// The flags are a comma-separated list with optional blanks, so "a, b" holds the flags a and b.
// Whole entries are compared, and a flag that is merely part of a longer word does not match.
bool has_flag(const std::string& flags, const char* flag) {
    size_t start = 0;
    while (start <= flags.size()) {
        size_t end = flags.find(',', start);
        if (end == std::string::npos)
            end = flags.size();
        if (trim(flags.substr(start, end - start)) == flag)
            return true;
        // After the last entry this becomes size + 1, which ends the loop: for "a,b" start goes 0,
        // 2, 4 and the size is 3.
        start = end + 1;
    }
    return false;
}

bool load(const char* xml, pugi::xml_document& doc) {
    if (!xml)
        return false;
    return static_cast<bool>(doc.load_string(xml));
}

// The result points into the list, so it is valid only as long as that vector is not changed.
const FragmentParameter* find_parameter(const std::vector<FragmentParameter>& list,
                                        const std::string& name) {
    for (const FragmentParameter& p : list) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

// An alias has the type its struct_name names: an element type or a struct.
FragmentParameter without_alias(const FragmentParameter& p) {
    FragmentParameter out = p;
    if (p.type == "alias") {
        // An alias with struct_name "float3" becomes a plain float3 without a struct name; one
        // whose struct_name is not in the type table becomes a struct of that name.
        const bool element = find_type(p.struct_name) != nullptr;
        out.type = element ? p.struct_name : "struct";
        out.struct_name = element ? std::string() : p.struct_name;
    }
    return out;
}

// Decides whether two parameters may be joined. Aliases are resolved first, undefined goes with
// anything, and structs must agree on their name as well. Types are compared by element name;
// array sizes, semantics and flags play no part.
bool same_type(const FragmentParameter& first, const FragmentParameter& second) {
    const FragmentParameter a = without_alias(first);
    const FragmentParameter b = without_alias(second);
    if (a.type == "undefined" || b.type == "undefined")
        return true;
    if (a.type != b.type)
        return false;
    return a.type != "struct" || a.struct_name.empty() || b.struct_name.empty() ||
           a.struct_name == b.struct_name;
}

}  // namespace

// Gives kInvalid for an unknown element name and also for known ones such as string and struct, so
// the result cannot be used to tell whether a name is known.
MHWRender::MShaderInstance::ParameterType parameter_type(const std::string& element) {
    const TypeInfo* t = find_type(element);
    return t ? t->type : MHWRender::MShaderInstance::kInvalid;
}

// Reads one value of the given element type. out.type is set before the text is checked, so out is
// meaningful only when the result is true. read_values uses this as a check on default values.
bool parse_value(const std::string& type, const std::string& text, ParameterValue& out) {
    const TypeInfo* t = find_type(type);
    if (!t)
        return false;
    out.type = t->type;
    if (t->floats > 0) {
        std::vector<float> values;
        size_t start = 0;
        while (true) {
            const size_t comma = text.find(',', start);
            float f = 0.0f;
            // Without a further comma, comma is npos and the length is far too large; substr cuts
            // it to the rest of the text. An empty piece fails in parse_float, so "1,2," is
            // refused and not read as two numbers.
            if (!parse_float(text.substr(start, comma - start), f))
                return false;
            values.push_back(f);
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        // The count must be exact: float3 takes "0.5, 1, 0" but neither "0.5" nor four numbers,
        // and a matrix needs all 16.
        if (static_cast<int>(values.size()) != t->floats)
            return false;
        out.floats = values;
        return true;
    }
    if (t->type == PT::kInteger) {
        int i = 0;
        if (!parse_int(text, i))
            return false;
        out.ints = {i};
        return true;
    }
    // Booleans are stored in ints as 1 or 0, in the same place as integers. The words are matched
    // in lower case only.
    if (t->type == PT::kBoolean) {
        const std::string b = trim(text);
        if (b == "true" || b == "1") {
            out.ints = {1};
        } else if (b == "false" || b == "0") {
            out.ints = {0};
        } else {
            return false;
        }
        return true;
    }
    // Strings take any text; textures, samplers, structs and plumbing take none.
    return type == "string";
}

namespace {

// The properties, their values and the outputs, declared alike by fragments and graphs.
bool read_interface(const pugi::xml_node& root, FragmentInfo& out) {
    // Each section may be absent. The properties have to be read before the values, because every
    // value is looked up among them.
    if (const pugi::xml_node props = root.child("properties")) {
        if (!read_parameters(props, false, out.properties))
            return false;
    }
    if (const pugi::xml_node values = root.child("values")) {
        if (!read_values(values, out.properties))
            return false;
    }
    if (const pugi::xml_node outputs = root.child("outputs")) {
        if (!read_parameters(outputs, true, out.outputs))
            return false;
    }
    return true;
}

}  // namespace

// Splits "local.parameter" at the first dot and drops a struct member after a second one:
// "light.out.dir" gives light and out. The references ".x", "x." and "x" are refused.
bool split_ref(const std::string& ref, std::string& local, std::string& parameter) {
    const size_t dot = ref.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == ref.size())
        return false;
    local = ref.substr(0, dot);
    parameter = ref.substr(dot + 1);
    const size_t member = parameter.find('.');
    if (member != std::string::npos)
        parameter = parameter.substr(0, member);
    // A reference such as "a..b" passes the first test but leaves nothing between the dots. By
    // then local and parameter have been written, so they count only when the result is true.
    return !parameter.empty();
}

// Reads a single shade fragment. Beyond the interface it demands an outer implementation element
// holding at least one inner element of the same name; one bad inner element refuses the whole
// fragment.
bool parse_shade_fragment(const char* xml, FragmentInfo& out) {
    pugi::xml_document doc;
    if (!load(xml, doc))
        return false;
    const pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "fragment") != 0)
        return false;
    if (std::strcmp(root.attribute("class").value(), "ShadeFragment") != 0)
        return false;
    // These attributes only have to exist, though an empty name is refused further down.
    for (const char* required : {"uiName", "name", "type", "version"}) {
        if (!root.attribute(required))
            return false;
    }
    // Clears whatever the caller's object held, since the lists are appended to and would
    // otherwise mix two documents.
    out = FragmentInfo();
    out.name = root.attribute("name").value();
    out.type = root.attribute("type").value();
    if (out.name.empty())
        return false;

    if (!read_interface(root, out))
        return false;
    const pugi::xml_node impl = root.child("implementation");
    if (!impl)
        return false;
    int implementations = 0;
    for (const pugi::xml_node& inner : impl.children("implementation")) {
        if (!inner.attribute("render") || !inner.attribute("language"))
            return false;
        if (!inner.child("function_name") || !inner.child("function_name").attribute("val")) {
            return false;
        }
        if (!inner.child("source") && !inner.child("declaration"))
            return false;
        for (const pugi::xml_node& d : inner.children("declaration")) {
            // pugixml gives an empty string for a missing attribute, so this one test refuses both
            // a missing and an empty name.
            if (d.attribute("name").value()[0] == '\0')
                return false;
        }
        ++implementations;
    }
    return implementations > 0;
}

// Reads a graph in dependency order: the local fragments first, then the connections between them,
// and last the graph's own interface, whose parameters refer back to the locals.
bool parse_fragment_graph(const char* xml, const State& s, FragmentInfo& out) {
    pugi::xml_document doc;
    if (!load(xml, doc))
        return false;
    const pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "fragment_graph") != 0)
        return false;
    if (std::strcmp(root.attribute("class").value(), "FragmentGraph") != 0)
        return false;
    if (!root.attribute("version"))
        return false;
    out = FragmentInfo();
    out.graph = true;
    out.name = root.attribute("name").value();
    if (out.name.empty())
        return false;

    // Local fragments, each a registered fragment or graph.
    const pugi::xml_node fragments = root.child("fragments");
    if (!fragments)
        return false;
    // Maps each local name to the info of a registered fragment. The pointers lead into
    // s.fragments and are used only during this call; out keeps names instead.
    std::map<std::string, const FragmentInfo*> locals;
    for (const pugi::xml_node& ref : fragments.children()) {
        if (ref.type() != pugi::node_element)
            continue;
        if (std::strcmp(ref.name(), "fragment_ref") != 0)
            return false;
        const std::string local = ref.attribute("name").value();
        const std::string target = ref.attribute("ref").value();
        const auto registered = s.fragments.find(target);
        if (local.empty() || registered == s.fragments.end())
            return false;
        // A local name used twice is refused. The same registered fragment may still appear under
        // several local names.
        if (!locals.emplace(local, &registered->second.info).second)
            return false;
        out.fragments[local] = target;
    }
    if (locals.empty())
        return false;

    // Finds the parameter that a "local.parameter" reference names, in the outputs or the
    // properties of that local fragment. Null covers a malformed reference, an unknown local and
    // an unknown parameter alike.
    auto resolve = [&](const std::string& ref, bool output) -> const FragmentParameter* {
        std::string local, parameter;
        if (!split_ref(ref, local, parameter))
            return nullptr;
        const auto it = locals.find(local);
        if (it == locals.end())
            return nullptr;
        return find_parameter(output ? it->second->outputs : it->second->properties, parameter);
    };

    if (const pugi::xml_node connections = root.child("connections")) {
        for (const pugi::xml_node& c : connections.children()) {
            if (c.type() != pugi::node_element)
                continue;
            if (std::strcmp(c.name(), "connect") != 0)
                return false;
            const std::string from = c.attribute("from").value();
            const std::string to = c.attribute("to").value();
            const FragmentParameter* source = resolve(from, true);
            const FragmentParameter* target = resolve(to, false);
            // A member of a struct output ("local.output.member") has the member's type, which
            // only the struct's declaration knows.
            const bool member = std::count(from.begin(), from.end(), '.') > 1;
            // Connections run from an output to a property. With one dot in the source both ends
            // must have the same type; with a member named, the type test is left out and the next
            // check only asks that the output be a struct.
            if (!source || !target || (!member && !same_type(*source, *target)))
                return false;
            if (member && without_alias(*source).type != "struct")
                return false;
            out.connections.emplace_back(from, to);
        }
    }
    if (!read_interface(root, out))
        return false;
    // Exposed parameters name a parameter of the same type inside the graph.
    for (const FragmentParameter& p : out.properties) {
        // A parameter without a ref gives an empty reference, which does not resolve, so every
        // exposed property must point at a property of a local fragment. Outputs are held to the
        // same rule below, against the locals' outputs.
        const FragmentParameter* inner = resolve(p.ref, false);
        if (!inner || !same_type(p, *inner))
            return false;
    }
    for (const FragmentParameter& p : out.outputs) {
        const FragmentParameter* inner = resolve(p.ref, true);
        if (!inner || !same_type(p, *inner))
            return false;
    }
    return true;
}

// The flag may stand anywhere in the list, beside others.
bool is_requirement_only(const FragmentParameter& p) {
    return has_flag(p.flags, "isRequirementOnly");
}
bool is_varying(const FragmentParameter& p) {
    return has_flag(p.flags, "varyingInputParam");
}

}  // namespace standin::maya::render
