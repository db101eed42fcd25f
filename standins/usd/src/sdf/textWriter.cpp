/*
 * Turns a layer's in-memory data into text, returned as one string. Sdf_WriteTextLayer writes the
 * header line and the layer metadata, then calls _WritePrim for the root children, which recurses
 * through the prim tree and hands properties to _WriteProperty. Both gather metadata through
 * _MetadataLines and append to a shared output string, passing the indent level down as they go.
 * Values end up in Sdf_FormatValue, which picks a form by the held type and calls itself for tuple
 * and array elements. The functions keep no state between calls, and sorting is done on temporary
 * lists, so the layer data is left as it was.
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
#include "pxr/base/tf/stringUtils.h"
#include "pxr/base/vt/array.h"
#include "pxr/base/vt/dictionary.h"
#include "pxr/usd/sdf/assetPath.h"
#include "sdf/identifier.h"
#include "sdf/layerData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// Shortest round-trip digits, written in decimal when the exponent is in
// [-6, 15) and in exponent form otherwise ("1e-7", "1e15").
template <class F>
std::string _Shortest(F value) {
    // NaN, infinity and zero leave early because the code below needs a digit string and an
    // exponent to work on. Negative zero keeps its sign, so -0.0 is written as "-0".
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    if (value == 0) {
        return std::signbit(value) ? "-0" : "0";
    }
    char buf[64];
    // Without a precision argument, to_chars gives the fewest digits that read back to the same
    // value of type F. The scientific form splits easily into digits and exponent: 123.5 becomes
    // "1.235e+02", so digits is "1235" and exponent is 2. The longest double takes 24 characters,
    // well within the buffer.
    const auto res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::scientific);
    const std::string sci(buf, res.ptr);
    const bool negative = sci[0] == '-';
    const size_t epos = sci.find('e');
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < epos; ++i) {
        if (sci[i] != '.') {
            digits += sci[i];
        }
    }
    const int exponent = std::atoi(sci.c_str() + epos + 1);
    std::string out = negative ? "-" : "";
    if (exponent >= -6 && exponent < 15) {
        if (exponent >= 0) {
            const size_t intLen = static_cast<size_t>(exponent) + 1;
            // The point falls after exponent + 1 digits. With 1200, digits is "12" and intLen is
            // 4, so two zeros are appended and no point is written. With 123.5, intLen is 3 and
            // the result is "123.5".
            if (digits.size() <= intLen) {
                out += digits + std::string(intLen - digits.size(), '0');
            } else {
                out += digits.substr(0, intLen) + "." + digits.substr(intLen);
            }
        } else {
            // A negative exponent needs -exponent - 1 zeros between the point and the first digit:
            // 0.00025 has digits "25" and exponent -4, giving three zeros and "0.00025".
            out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        }
    } else {
        out += digits.substr(0, 1);
        if (digits.size() > 1) {
            out += "." + digits.substr(1);
        }
        // Going through an int drops the plus sign and leading zeros that to_chars puts in the
        // exponent, so "1e-07" comes out as "1e-7".
        out += "e" + std::to_string(exponent);
    }
    return out;
}

// Four spaces per level. The level must not be negative, since the cast to size_t would turn it
// into a huge length.
std::string _Indent(int n) {
    return std::string(static_cast<size_t>(n) * 4, ' ');
}

// Wraps each component in a VtValue so that its own type chooses the format: integer vectors print
// as integers, and float vectors use float digits rather than those of the widened double. The
// caller must pass the vector's real dimension as n, because v is indexed without a check.
template <class V>
std::string _Tuple(const V& v, int n) {
    std::string out = "(";
    for (int i = 0; i < n; ++i) {
        if (i) {
            out += ", ";
        }
        out += Sdf_FormatValue(VtValue(v[i]));
    }
    return out + ")";
}

// Rows are parenthesised like tuples, but the outer pair has a space inside it, as in "( (1, 0, 0,
// 0), ... )".
std::string _Matrix(const GfMatrix4d& m) {
    std::string out = "( ";
    for (int i = 0; i < 4; ++i) {
        if (i) {
            out += ", ";
        }
        out += "(";
        for (int j = 0; j < 4; ++j) {
            if (j) {
                out += ", ";
            }
            out += Sdf_FormatDouble(m[i][j]);
        }
        out += ")";
    }
    return out + " )";
}

// A path without '@' is delimited by single '@' signs. One that contains '@' switches to "@@@"
// delimiters, so a lone '@' can stay as it is and just a run of three has to be escaped.
std::string _Asset(const SdfAssetPath& a) {
    const std::string& p = a.GetAssetPath();
    if (p.find('@') != std::string::npos) {
        std::string escaped;
        for (size_t i = 0; i < p.size(); ++i) {
            if (p.compare(i, 3, "@@@") == 0) {
                escaped += "\\@@@";
                // Skips the rest of the matched run; together with the loop's own increment this
                // moves past three characters, so "a@@@b" yields "a\@@@b" between the delimiters.
                i += 2;
            } else {
                escaped += p[i];
            }
        }
        return "@@@" + escaped + "@@@";
    }
    return "@" + p + "@";
}

// Tries one element type and reports whether it matched. On a mismatch out is left untouched,
// which lets Sdf_FormatValue chain these calls with || and stop at the first match. An empty array
// is written as "[]".
template <class T>
bool _FormatArray(const VtValue& value, std::string* out) {
    if (!value.IsHolding<VtArray<T>>()) {
        return false;
    }
    const VtArray<T>& a = value.UncheckedGet<VtArray<T>>();
    *out = "[";
    for (size_t i = 0; i < a.size(); ++i) {
        if (i) {
            *out += ", ";
        }
        *out += Sdf_FormatValue(VtValue(a[i]));
    }
    *out += "]";
    return true;
}

// A fixed ASCII range, independent of the locale; 0x7f is left out because it is a control
// character.
bool _IsAsciiPrintable(unsigned char c) {
    return c >= 0x20 && c < 0x7f;
}

// Metadata values: bools as words, dictionaries as blocks at indent.
std::string _FormatMetadataValue(const VtValue& value, int indent);

// Writes one "type key = value" statement per entry. The indent is that of the line holding the
// opening brace: entries go one level deeper and the closing brace returns to it. This and
// _FormatMetadataValue call each other, so nested dictionaries indent step by step.
std::string _FormatDictionary(const VtDictionary& dict, int indent) {
    std::string out = "{\n";
    for (const auto& entry : dict) {
        // A key that is not a valid identifier is quoted, so one with spaces or punctuation still
        // reads as a single key.
        const std::string key =
            Sdf_IsValidIdentifier(entry.first) ? entry.first : Sdf_QuoteString(entry.first);
        out += _Indent(indent + 1);
        // Dictionaries get their type word here, while other entries take it from the value type
        // name lookup.
        if (entry.second.IsHolding<VtDictionary>()) {
            out += "dictionary " + key + " = " + _FormatMetadataValue(entry.second, indent + 1);
        } else {
            const SdfValueTypeName type = SdfGetValueTypeNameForValue(entry.second);
            out += type.GetAsToken().GetString() + " " + key + " = " +
                   _FormatMetadataValue(entry.second, indent + 1);
        }
        out += "\n";
    }
    return out + _Indent(indent) + "}";
}

// Handles the cases where metadata differs from attribute values and leaves the rest to
// Sdf_FormatValue. Bools are "true" and "false" here but "1" and "0" there, so metadata must enter
// through this function. The indent matters just for dictionaries.
std::string _FormatMetadataValue(const VtValue& value, int indent) {
    if (value.IsHolding<bool>()) {
        return value.UncheckedGet<bool>() ? "true" : "false";
    }
    if (value.IsHolding<VtDictionary>()) {
        return _FormatDictionary(value.UncheckedGet<VtDictionary>(), indent);
    }
    // Needs its own loop because _FormatArray would send the elements to Sdf_FormatValue and print
    // them as digits.
    if (value.IsHolding<VtArray<bool>>()) {
        const VtArray<bool>& a = value.UncheckedGet<VtArray<bool>>();
        std::string out = "[";
        for (size_t i = 0; i < a.size(); ++i) {
            out += std::string(i ? ", " : "") + (a[i] ? "true" : "false");
        }
        return out + "]";
    }
    return Sdf_FormatValue(value);
}

// A single path is written bare, without brackets, whatever multiline says, and an empty list
// becomes "None". With multiline set, longer lists put each path on its own line with a trailing
// comma, and indent is the level of the statement that the closing bracket lines up with.
std::string _PathList(const SdfPathVector& paths, int indent, bool multiline) {
    if (paths.size() == 1) {
        return "<" + paths[0].GetString() + ">";
    }
    if (paths.empty()) {
        return "None";
    }
    if (!multiline) {
        std::string out = "[";
        for (size_t i = 0; i < paths.size(); ++i) {
            out += std::string(i ? ", " : "") + "<" + paths[i].GetString() + ">";
        }
        return out + "]";
    }
    std::string out = "[\n";
    for (const SdfPath& p : paths) {
        out += _Indent(indent + 1) + "<" + p.GetString() + ">,\n";
    }
    return out + _Indent(indent) + "]";
}

// The list-op parts in the order they are written.
const char* const kListOpWords[] = {"delete", "add", "prepend", "append", "reorder"};

// One "<prefix><name> = <list>" statement per list-op part.
std::vector<std::string> _ListOpLines(const Sdf_PathListOp& op, const std::string& name, int indent,
                                      bool multiline) {
    // The returned lines carry no leading indent; callers add it. An explicit op gives exactly one
    // line, even when its list is empty, which reads "name = None". Otherwise empty parts are
    // skipped, so the result can be empty.
    std::vector<std::string> lines;
    if (op.isExplicit) {
        lines.push_back(name + " = " + _PathList(op.explicitItems, indent, multiline));
        return lines;
    }
    // This order must stay the same as in kListOpWords, because _MetadataLines numbers the
    // returned lines by position when it sorts them.
    const std::pair<const char*, const SdfPathVector*> parts[] = {
        {"delete ", &op.deletedItems},    {"add ", &op.addedItems},
        {"prepend ", &op.prependedItems}, {"append ", &op.appendedItems},
        {"reorder ", &op.orderedItems},
    };
    for (const auto& part : parts) {
        if (!part.second->empty()) {
            lines.push_back(std::string(part.first) + name + " = " +
                            _PathList(*part.second, indent, multiline));
        }
    }
    return lines;
}

// A metadata statement with the field it sets and its list-op part, by which
// statements are ordered.
struct _MetadataLine {
    // The sort key, which can differ from the name that appears in text.
    std::string field;
    // Index into kListOpWords, or the length of that array for a statement that has no list-op
    // word.
    size_t part;
    std::string text;
};

// Fields are written as the host writes them: the comment first, then by
// field name ("doc" is the field "documentation", "inherits" the field
// "inheritPaths"), in plain byte order for the layer and in dictionary order
// for prims and properties; list-op parts of one field in kListOpWords order.
std::vector<std::string> _MetadataLines(const Sdf_Fields& fields, int indent,
                                        const Sdf_PathListOp* inherits, bool byteOrder) {
    std::vector<std::string> lines;
    // The comment is a bare quoted string with no "name =" in front. It goes straight into lines,
    // outside the sorted items, and the loop below skips its key so it is not written twice.
    const auto comment = fields.find(TfToken("comment"));
    if (comment != fields.end() && comment->second.IsHolding<std::string>()) {
        lines.push_back(Sdf_QuoteString(comment->second.UncheckedGet<std::string>()));
    }
    const size_t explicitPart = std::size(kListOpWords);
    std::vector<_MetadataLine> items;
    for (const auto& f : fields) {
        const std::string& key = f.first.GetString();
        if (key == "comment") {
            continue;
        }
        // List-op edits of unknown fields are kept as "<op> <field>".
        const size_t space = key.find(' ');
        // For the key "prepend references", the field is "references" and the part is 2, so it
        // sorts beside other edits of that field and after its "delete" and "add" lines. A key
        // without a space is the field itself.
        const std::string field = space == std::string::npos ? key : key.substr(space + 1);
        size_t part = explicitPart;
        if (space != std::string::npos) {
            // A word that is not in the list makes std::find return the end, which gives the same
            // part number as a plain statement.
            part =
                std::find(std::begin(kListOpWords), std::end(kListOpWords), key.substr(0, space)) -
                std::begin(kListOpWords);
        }
        // Just the written text uses "doc"; the item keeps "documentation" as its sort key.
        const std::string written = (space == std::string::npos ? "" : key.substr(0, space + 1)) +
                                    (field == "documentation" ? "doc" : field);
        // Uses indent + 1 because _MetadataBlock places the statement one level inside the
        // parentheses, and a dictionary's closing brace has to line up with it.
        items.push_back(
            {field, part, written + " = " + _FormatMetadataValue(f.second, indent + 1)});
    }
    if (inherits) {
        size_t part = 0;
        for (std::string& l : _ListOpLines(*inherits, "inherits", indent, false)) {
            // The counter numbers the lines that exist, not the words in kListOpWords: with just
            // "prepend" and "append" present they get 0 and 1. That is enough to keep their
            // relative order under the shared sort key.
            items.push_back({"inheritPaths", inherits->isExplicit ? explicitPart : part++, l});
        }
    }
    // The two orders differ on case and numbers: byte order puts "a10" before "a2", while
    // TfDictionaryLessThan compares the digits as numbers and puts "a2" first. The sort is stable,
    // so items equal in both field and part stay in insertion order.
    std::stable_sort(items.begin(), items.end(), [byteOrder](const auto& a, const auto& b) {
        if (a.field != b.field) {
            return byteOrder ? a.field < b.field : TfDictionaryLessThan()(a.field, b.field);
        }
        return a.part < b.part;
    });
    for (_MetadataLine& item : items) {
        lines.push_back(std::move(item.text));
    }
    return lines;
}

// Begins with a space because it continues the line of a prim or property. The indent is that of
// the owner; a line that itself spans several lines gets the prefix just once, so its later lines
// must already carry their own. Callers skip the call when there are no lines.
std::string _MetadataBlock(const std::vector<std::string>& lines, int indent) {
    std::string out = " (\n";
    for (const std::string& l : lines) {
        out += _Indent(indent + 1) + l + "\n";
    }
    return out + _Indent(indent) + ")";
}

// Appends the statements for one property, each ending in a newline. A relationship's targets are
// held in the connections member, the same one that holds an attribute's connections, and the
// first branch deals with it completely before returning.
void _WriteProperty(const Sdf_PropertyData& prop, int indent, std::string* out) {
    const std::string I = _Indent(indent);
    const std::string uniform = prop.variability == SdfVariabilityUniform ? "uniform " : "";
    if (prop.isRelationship) {
        std::string line =
            I + (prop.custom ? "custom " : "") + uniform + "rel " + prop.name.GetString();
        const std::vector<std::string> meta = _MetadataLines(prop.fields, indent, nullptr, false);
        // Explicit targets belong on the declaration itself, ahead of the metadata block. List-op
        // edits cannot go there, since each needs a statement starting with its own word.
        if (prop.hasConnections && prop.connections.isExplicit) {
            line += " = " + _PathList(prop.connections.explicitItems, indent, true);
        }
        if (!meta.empty()) {
            line += _MetadataBlock(meta, indent);
        }
        // A relationship with only list-op edits is declared by those lines alone.
        if (!meta.empty() || prop.custom || !prop.hasConnections || prop.connections.isExplicit) {
            *out += line + "\n";
        }
        if (prop.hasConnections && !prop.connections.isExplicit) {
            for (const std::string& l :
                 _ListOpLines(prop.connections, "rel " + prop.name.GetString(), indent, true)) {
                *out += I + l + "\n";
            }
        }
        return;
    }
    const std::string typed = prop.typeName.GetString() + " " + prop.name.GetString();
    const std::vector<std::string> meta = _MetadataLines(prop.fields, indent, nullptr, false);
    // The declaration line is written if it has something to carry, or if no other statement would
    // mention the attribute. One with nothing but time samples therefore appears just as its
    // ".timeSamples" block, and one with no content at all still gets a bare "type name" line.
    if (prop.hasDefault || !meta.empty() || prop.custom ||
        (!prop.hasConnections && !prop.hasTimeSamples)) {
        std::string line = I + (prop.custom ? "custom " : "") + uniform + typed;
        if (prop.hasDefault) {
            line += " = " + Sdf_FormatValue(prop.defaultValue);
        }
        if (!meta.empty()) {
            line += _MetadataBlock(meta, indent);
        }
        *out += line + "\n";
    }
    if (prop.hasTimeSamples) {
        *out += I + uniform + typed + ".timeSamples = {\n";
        // Samples follow the container's iteration order. Values use the same format as defaults,
        // so a blocked sample is written as "None".
        for (const auto& sample : prop.timeSamples) {
            *out += _Indent(indent + 1) + Sdf_FormatDouble(sample.first) + ": " +
                    Sdf_FormatValue(sample.second) + ",\n";
        }
        *out += I + "}\n";
    }
    if (prop.hasConnections) {
        // The list-op word goes in front of the whole name, as in "prepend float x.connect =
        // </A.y>"; an explicit list has no such word.
        for (const std::string& l :
             _ListOpLines(prop.connections, uniform + typed + ".connect", indent, true)) {
            *out += I + l + "\n";
        }
    }
}

const char* _SpecifierWord(SdfSpecifier s) {
    switch (s) {
        case SdfSpecifierDef:
            return "def";
        case SdfSpecifierClass:
            return "class";
        // Specifiers other than def and class are written as "over".
        default:
            return "over";
    }
}

// Appends one prim and its subtree: the header line with optional type and metadata, then the
// braces with properties before children. The braces are written even when the body is empty.
// Recursion depth equals the depth of the prim tree.
void _WritePrim(const Sdf_PrimData& prim, int indent, std::string* out) {
    const std::string I = _Indent(indent);
    std::string line = I + _SpecifierWord(prim.specifier);
    if (!prim.typeName.IsEmpty()) {
        line += " " + prim.typeName.GetString();
    }
    line += " " + Sdf_QuoteString(prim.name.GetString());
    const std::vector<std::string> meta =
        _MetadataLines(prim.fields, indent, prim.hasInherits ? &prim.inherits : nullptr, false);
    if (!meta.empty()) {
        line += _MetadataBlock(meta, indent);
    }
    *out += line + "\n" + I + "{\n";

    // Borrowed pointers, so the sort rearranges this list and not the prim's own properties. They
    // stay valid as long as prim is not changed during the call.
    std::vector<const Sdf_PropertyData*> props;
    for (const auto& p : prim.properties) {
        props.push_back(p.get());
    }
    std::stable_sort(props.begin(), props.end(), [](const auto* a, const auto* b) {
        // An attribute and a relationship may share a name; the attribute then comes first, so the
        // output does not depend on their stored order.
        if (a->name == b->name) {
            return !a->isRelationship && b->isRelationship;
        }
        return TfDictionaryLessThan()(a->name.GetString(), b->name.GetString());
    });
    for (const Sdf_PropertyData* p : props) {
        _WriteProperty(*p, indent + 1, out);
    }
    // A blank line separates properties from children, and further ones separate siblings. None is
    // added after the last child. Children keep their stored order, unlike properties.
    if (!props.empty() && !prim.children.empty()) {
        *out += "\n";
    }
    for (size_t i = 0; i < prim.children.size(); ++i) {
        if (i) {
            *out += "\n";
        }
        _WritePrim(*prim.children[i], indent + 1, out);
    }
    *out += I + "}\n";
}

}  // namespace

std::string Sdf_FormatDouble(double value) {
    return _Shortest(value);
}

// Kept apart from the double version so the digits are the shortest for a float: 0.1f gives "0.1",
// whereas widening it first would give "0.10000000149011612".
std::string Sdf_FormatFloat(float value) {
    return _Shortest(value);
}

std::string Sdf_QuoteString(const std::string& text) {
    // Single quotes are chosen just when they avoid escaping: text with a double quote and no
    // single quote. If both occur, double quotes delimit the text and the inner ones are escaped.
    const char quote =
        (text.find('"') != std::string::npos && text.find('\'') == std::string::npos) ? '\'' : '"';
    // A newline anywhere switches to triple quotes, inside which line breaks are written as they
    // are. The continued lines get no indent, because added spaces would become part of the
    // string.
    const bool triple = text.find('\n') != std::string::npos;
    std::string out(triple ? 3 : 1, quote);
    static const char* hex = "0123456789abcdef";
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            out += triple ? "\n" : "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == static_cast<unsigned char>(quote)) {
            out += '\\';
            out += quote;
        } else if (c >= 0x80) {
            // Decoding works on a copy of the index. A valid UTF-8 sequence is copied whole and i
            // jumps past it; on failure i is unchanged, just this byte is escaped, and decoding
            // starts again at the next one. A stray 0xff byte becomes "\xff".
            size_t pos = i;
            uint32_t cp;
            if (Sdf_DecodeUtf8(text, &pos, &cp)) {
                out += text.substr(i, pos - i);
                i = pos;
                continue;
            }
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xf];
        } else if (!_IsAsciiPrintable(c)) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    out += std::string(triple ? 3 : 1, quote);
    return out;
}

// IsHolding tests for the exact type, with no conversion, so each integer width and vector type
// needs its own branch. An empty value gives an empty string.
std::string Sdf_FormatValue(const VtValue& value) {
    if (value.IsEmpty()) {
        return std::string();
    }
    if (value.IsHolding<bool>()) {
        return value.UncheckedGet<bool>() ? "1" : "0";
    }
    if (value.IsHolding<int>()) {
        return std::to_string(value.UncheckedGet<int>());
    }
    if (value.IsHolding<float>()) {
        return Sdf_FormatFloat(value.UncheckedGet<float>());
    }
    if (value.IsHolding<double>()) {
        return Sdf_FormatDouble(value.UncheckedGet<double>());
    }
    if (value.IsHolding<std::string>()) {
        return Sdf_QuoteString(value.UncheckedGet<std::string>());
    }
    if (value.IsHolding<TfToken>()) {
        return Sdf_QuoteString(value.UncheckedGet<TfToken>().GetString());
    }
    if (value.IsHolding<SdfAssetPath>()) {
        return _Asset(value.UncheckedGet<SdfAssetPath>());
    }
    if (value.IsHolding<SdfValueBlock>()) {
        return "None";
    }
    // Raw text is written exactly as stored, without quotes or escapes.
    if (value.IsHolding<Sdf_RawText>()) {
        return value.UncheckedGet<Sdf_RawText>().text;
    }
    if (value.IsHolding<unsigned char>()) {
        // The unsigned char is promoted to an integer, so 65 is written as "65" and not as the
        // letter A.
        return std::to_string(value.UncheckedGet<unsigned char>());
    }
    if (value.IsHolding<unsigned int>()) {
        return std::to_string(value.UncheckedGet<unsigned int>());
    }
    if (value.IsHolding<int64_t>()) {
        return std::to_string(value.UncheckedGet<int64_t>());
    }
    if (value.IsHolding<uint64_t>()) {
        return std::to_string(value.UncheckedGet<uint64_t>());
    }
    if (value.IsHolding<SdfPath>()) {
        return "<" + value.UncheckedGet<SdfPath>().GetString() + ">";
    }
// Expands to a type test with an early return; N must match the number of components in T.
#define SDF_TUPLE(T, N)                            \
    if (value.IsHolding<T>()) {                    \
        return _Tuple(value.UncheckedGet<T>(), N); \
    }
    SDF_TUPLE(GfVec2i, 2)
    SDF_TUPLE(GfVec3i, 3)
    SDF_TUPLE(GfVec4i, 4)
    SDF_TUPLE(GfVec2f, 2)
    SDF_TUPLE(GfVec3f, 3)
    SDF_TUPLE(GfVec4f, 4)
    SDF_TUPLE(GfVec2d, 2)
    SDF_TUPLE(GfVec3d, 3)
    SDF_TUPLE(GfVec4d, 4)
#undef SDF_TUPLE
    if (value.IsHolding<GfMatrix4d>()) {
        return _Matrix(value.UncheckedGet<GfMatrix4d>());
    }
    std::string out;
    if (_FormatArray<bool>(value, &out) || _FormatArray<unsigned char>(value, &out) ||
        _FormatArray<int>(value, &out) || _FormatArray<unsigned int>(value, &out) ||
        _FormatArray<int64_t>(value, &out) || _FormatArray<uint64_t>(value, &out) ||
        _FormatArray<float>(value, &out) || _FormatArray<double>(value, &out) ||
        _FormatArray<std::string>(value, &out) || _FormatArray<TfToken>(value, &out) ||
        _FormatArray<SdfAssetPath>(value, &out) || _FormatArray<GfVec2i>(value, &out) ||
        _FormatArray<GfVec3i>(value, &out) || _FormatArray<GfVec4i>(value, &out) ||
        _FormatArray<GfVec2f>(value, &out) || _FormatArray<GfVec3f>(value, &out) ||
        _FormatArray<GfVec4f>(value, &out) || _FormatArray<GfVec2d>(value, &out) ||
        _FormatArray<GfVec3d>(value, &out) || _FormatArray<GfVec4d>(value, &out) ||
        _FormatArray<GfMatrix4d>(value, &out)) {
        return out;
    }
    if (value.IsHolding<VtDictionary>()) {
        return _FormatDictionary(value.UncheckedGet<VtDictionary>(), 0);
    }
    // Types with no branch above are turned into text by TfStringify and written as a quoted
    // string. A new type that needs its own syntax has to be handled before this point, and its
    // array type added to the chain above.
    return Sdf_QuoteString(TfStringify(value));
}

std::string Sdf_WriteTextLayer(const Sdf_LayerData& data, const Sdf_TextFormat& format,
                               const std::string& comment) {
    std::string out = "#" + format.cookie + " " + format.version + "\n";
    // A non-empty comment argument replaces the layer's own comment. The replacement is made in a
    // copy because data is const; with an empty argument, the stored fields are used directly.
    Sdf_Fields withComment;
    if (!comment.empty()) {
        withComment = data.root.fields;
        withComment[TfToken("comment")] = VtValue(comment);
    }
    // Passing true selects byte order for the layer's fields, while prims and properties pass
    // false.
    const std::vector<std::string> meta =
        _MetadataLines(comment.empty() ? data.root.fields : withComment, 0, nullptr, true);
    // Built here and not with _MetadataBlock because the layer's parenthesis opens on a line of
    // its own, with no leading space. Without metadata the block is left out.
    if (!meta.empty()) {
        out += "(\n";
        for (const std::string& l : meta) {
            out += "    " + l + "\n";
        }
        out += ")\n";
    }
    // The blank line comes before each root prim, which also sets the first one apart from the
    // header or the metadata block.
    for (const auto& child : data.root.children) {
        out += "\n";
        _WritePrim(*child, 0, &out);
    }
    out += "\n";
    return out;
}

PXR_NAMESPACE_CLOSE_SCOPE
