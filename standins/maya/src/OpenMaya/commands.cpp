// The command language run by MGlobal::executeCommand and by scene files, and MGlobal.
#include "host.h"
#include "script.h"
#include "time_state.h"
#include "unknown_nodes.h"

#include <maya/MGlobal.h>
#include <maya/MStringArray.h>

#include <standin/maya/messages.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

// Runs command text one statement at a time against the session's scene. A parsed statement goes
// to runStatement, which picks a handler by the first word; the handler reads its flags with
// parseArgs, works on nodes and plugs, and hands back a result string or a Failure. runCommandText
// serves the MGlobal calls and stops at the first failing statement, while openSceneFile runs a
// whole scene through the same handlers and carries on past failures. A CommandContext joins the
// statements of one run: createNode and select set its current node, which later ".attr" names
// refer to. The MGlobal methods at the end wrap execute, which logs each command and converts the
// result text to the type asked for.
OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace detail {

using standin_maya_script::Statement;
using standin_maya_script::Word;

// State carried from statement to statement within one run. A scene file uses a single context
// from start to end, so the current node, the missing plug-ins and the warnings already given last
// for the whole read. Command text run with no context given gets a fresh one, in which inFile is
// false and the fallbacks for unknown types and open attributes are off.
struct CommandContext {
    std::shared_ptr<Node> current;  // target of ".attr" plug names in scene files
    bool inFile = false;
    // Scene files only: where the statement being run is, the node types of required plug-ins
    // that could not be loaded (type -> plug-in), and the unknown types already warned about.
    std::string file;
    int line = 0;
    std::map<std::string, std::string> typesOfMissingPlugins;
    std::set<std::string> unknownTypesWarned;
    std::string where() const { return "file: " + file + " line " + std::to_string(line) + ": "; }
};

// Commands registered from outside, by name. The map is allocated once and not deleted, so it can
// still be used while other static objects are being destroyed at exit. runStatement looks here
// after its own names, so an entry with a built-in name is not reached.
std::map<std::string, standin::maya::CommandFunction>& extraCommands() {
    static auto* m = new std::map<std::string, standin::maya::CommandFunction>;
    return *m;
}

// Every command passed through execute, in the order the commands finished. Like extraCommands, it
// is allocated once and kept until the process ends.
std::vector<standin::maya::CommandRecord>& commandLog() {
    static auto* log = new std::vector<standin::maya::CommandRecord>;
    return *log;
}

// Records the message for later inspection and prints it to stderr in the form "// Error: text
// //". The flush makes the line appear at once, in order with other output, even if the process
// ends abruptly afterwards.
void showError(const std::string& text) {
    standin::maya::record_message(standin::maya::MessageKind::Error, text);
    std::fprintf(stderr, "// Error: %s //\n", text.c_str());
    std::fflush(stderr);
}
void showWarning(const std::string& text) {
    standin::maya::record_message(standin::maya::MessageKind::Warning, text);
    std::fprintf(stderr, "// Warning: %s //\n", text.c_str());
    std::fflush(stderr);
}
void showInfo(const std::string& text) {
    standin::maya::record_message(standin::maya::MessageKind::Info, text);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

// Colour management commands (color_management.cpp).
MStatus cmdColorManagementPrefs(const Statement& st, std::string& result, std::string& error);
MStatus cmdColorManagementFileRules(const Statement& st, std::string& result, std::string& error);
// addAttr (add_attr.cpp): on the named node, else on `current`.
MStatus cmdAddAttr(const Statement& st, const std::shared_ptr<Node>& current, std::string& result,
                   std::string& error);

namespace {

// A failed command: its message (empty when the failure was already shown) and status.
struct Failure {
    std::string message;
    MStatus status = MStatus::kFailure;
};

// A flag is an unquoted word with a letter after the dash. So -1.5 and -.5 count as values, which
// setAttr needs for negative numbers, and a quoted "-n" stays plain text. The cast to unsigned
// char is needed because isalpha is undefined for negative char values.
bool isFlag(const Word& w) {
    return !w.quoted && w.text.size() >= 2 && w.text[0] == '-' &&
           std::isalpha(static_cast<unsigned char>(w.text[1]));
}

// Splits the words after the command name into flags (with their arguments) and positionals.
struct Args {
    // Keyed by the long name whichever spelling was used, so handlers test one key. Repeating a
    // flag keeps just its last argument, which is why cmdRequires, where -nodeType may repeat,
    // does its own parsing.
    std::map<std::string, std::string> flags;  // long flag name -> argument ("" when none)
    std::vector<Word> positionals;
};

// One accepted flag. takesArg must be right even for flags whose value is ignored, since the
// argument would otherwise be left among the positionals and counted as a name or a value.
struct FlagSpec {
    const char* shortName;
    const char* longName;
    bool takesArg;
};

// Walks the words after the command name and sorts them by the given specs. Both spellings must
// match in full; abbreviations are refused. On false, f.message is set and `out` may be partly
// filled, so callers return at once.
bool parseArgs(const std::string& command, const Statement& st,
               std::initializer_list<FlagSpec> specs, Args& out, Failure& f) {
    for (size_t i = 1; i < st.words.size(); ++i) {
        const Word& w = st.words[i];
        if (!isFlag(w)) {
            out.positionals.push_back(w);
            continue;
        }
        std::string name = w.text.substr(1);
        const FlagSpec* spec = nullptr;
        for (const FlagSpec& s : specs) {
            if (name == s.shortName || name == s.longName) {
                spec = &s;
            }
        }
        if (spec == nullptr) {
            f.message = command + ": Invalid flag '" + w.text + "'";
            return false;
        }
        std::string arg;
        if (spec->takesArg) {
            if (i + 1 >= st.words.size()) {
                f.message = command + ": Flag '" + w.text + "' must be passed a value.";
                return false;
            }
            // The next word is taken as the argument whatever it looks like, so a value that
            // starts with a dash is accepted here. Moving i on keeps it from being read again as a
            // flag or a positional.
            arg = st.words[++i].text;
        }
        out.flags[spec->longName] = arg;
    }
    return true;
}

// Accepts the four spellings of each truth value, in lower case. On false *out is untouched, so
// callers may keep a default there.
bool parseBool(const std::string& s, bool* out) {
    if (s == "true" || s == "on" || s == "yes" || s == "1") {
        *out = true;
        return true;
    }
    if (s == "false" || s == "off" || s == "no" || s == "0") {
        *out = false;
        return true;
    }
    return false;
}

bool parseNumber(const std::string& s, double* out) {
    bool b = false;
    // Words such as "on" or "no" become 1 or 0. The digits "1" and "0" also satisfy parseBool but
    // are left to strtod below. Reading s[0] is fine because parseBool has already refused an
    // empty string.
    if (parseBool(s, &b) && !std::isdigit(static_cast<unsigned char>(s[0]))) {
        *out = b ? 1.0 : 0.0;
        return true;
    }
    if (s.empty()) {
        return false;
    }
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // The whole word must be a number: "2.5" passes, while "2.5cm" stops at the 'c' and is
    // refused.
    if (end == s.c_str() || *end != '\0') {
        return false;
    }
    *out = v;
    return true;
}

// Resolves a plug name and, on failure, fills in the message with the command's prefix. Callers
// that first try resolvePlug quietly call this afterwards on the same text just to obtain the
// error.
MPlug plugArg(const std::string& command, const std::string& text, CommandContext& ctx,
              Failure& f) {
    std::string error;
    MPlug p = resolvePlug(text, ctx.current, &error);
    if (p.isNull()) {
        f.message = command + ": " + error;
    }
    return p;
}

std::string typeNameOf(const Attr* a) {
    // Tested before the switch because an attribute can hold a matrix without being of kind
    // Matrix; such a one would otherwise be reported as "data".
    if (a->holdsMatrix()) {
        return "matrix";
    }
    switch (a->attrKind) {
        case AttrKind::Typed:
            return a->data == MFnData::kString ? "string" : "data";
        case AttrKind::Message:
            return "message";
        case AttrKind::Compound:
            return "TdataCompound";
        case AttrKind::Matrix:
        case AttrKind::Numeric:
            break;
    }
    switch (a->numeric) {
        case MFnNumericData::kBoolean:
            return "bool";
        case MFnNumericData::kByte:
        case MFnNumericData::kChar:
            return "byte";
        case MFnNumericData::kShort:
            return "short";
        case MFnNumericData::kInt:
            return "long";
        case MFnNumericData::kInt64:
            return "int64";
        case MFnNumericData::kFloat:
            return "float";
        case MFnNumericData::kDouble:
            return "double";
        case MFnNumericData::k2Float:
            return "float2";
        case MFnNumericData::k3Float:
            return "float3";
        case MFnNumericData::k2Double:
            return "double2";
        case MFnNumericData::k3Double:
            return "double3";
        case MFnNumericData::k4Double:
            return "double4";
        case MFnNumericData::k2Int:
            return "long2";
        case MFnNumericData::k3Int:
            return "long3";
        case MFnNumericData::k2Short:
            return "short2";
        case MFnNumericData::k3Short:
            return "short3";
        default:
            return "generic";
    }
}

// ---------------------------------------------------------------------------------------------

MStatus cmdCreateNode(const Statement& st, CommandContext& ctx, std::string& result, Failure& f) {
    Args a;
    if (!parseArgs("createNode", st,
                   {{"n", "name", true},
                    {"p", "parent", true},
                    {"s", "shared", false},
                    {"ss", "skipSelect", false}},
                   a, f)) {
        return MStatus::kInvalidParameter;
    }
    if (a.positionals.size() != 1) {
        f.message = "createNode: Wrong number of arguments: one node type is needed.";
        return MStatus::kInvalidParameter;
    }
    std::string name = a.flags.count("name") ? a.flags["name"] : "";
    // A leading ':' means the root namespace, and names are looked up without it: ":time1" becomes
    // "time1".
    while (!name.empty() && name[0] == ':') {
        name.erase(0, 1);
    }
    // With -shared, an existing node of that name is returned as it is; its type is not compared
    // and -parent is not looked at. Making it current lets the setAttr lines that follow in a
    // scene file apply to it.
    if (a.flags.count("shared") && !name.empty()) {
        if (auto existing = session().nodeByName(name)) {
            ctx.current = existing;
            result = existing->name;
            return MStatus::kSuccess;
        }
    }
    std::shared_ptr<Node> parent;
    if (a.flags.count("parent")) {
        std::string parentName = a.flags["parent"];
        while (!parentName.empty() && (parentName[0] == ':' || parentName[0] == '|')) {
            parentName.erase(0, 1);
        }
        // Keeps the last part of a DAG path: "|grp|arm" has become "grp|arm" and now gives "arm".
        // Without a '|', rfind returns npos, and npos + 1 wraps to 0, so the name is kept whole.
        parentName = parentName.substr(parentName.rfind('|') + 1);
        parent = session().nodeByName(parentName);
        if (!parent) {
            f.message = "createNode: No object matches name: " + a.flags["parent"];
            return MStatus::kInvalidParameter;
        }
        // A parent must be a transform or an unknown transform. In a scene file, a parent of
        // another kind gets a chance to be turned into an unknown transform: an unknown node is
        // recognised as a transform only once something is parented under it. The order of the
        // tests matters, as becomeUnknownTransform may change the node.
        if (parent->kind() != MFn::kTransform && parent->kind() != MFn::kUnknownTransform &&
            !(ctx.inFile && becomeUnknownTransform(*parent))) {
            f.message = "createNode: The parent '" + parent->name + "' is not a transform.";
            return MStatus::kInvalidParameter;
        }
    }
    const std::string& typeName = a.positionals[0].text;
    std::string error;
    std::shared_ptr<Node> node;
    // Only a scene file gets a placeholder for a type the session does not know; the same
    // createNode typed as a command fails below. The plug-in name comes from an earlier requires
    // line, and looking it up with [] yields an empty string when none named this type.
    if (ctx.inFile && session().typeByName(typeName) == nullptr) {
        node = createUnknownNode(typeName, ctx.typesOfMissingPlugins[typeName], name,
                                 parent != nullptr);
        // insert reports whether the type was new to the set, so a file with a hundred nodes of
        // one unknown type gives one warning.
        if (ctx.unknownTypesWarned.insert(typeName).second) {
            const std::string& plugin = node->type->plugin;
            showWarning(ctx.where() + "Unrecognized node type '" + typeName + "'" +
                        (plugin.empty() ? "" : " of the plug-in \"" + plugin + "\"") +
                        ": its nodes are kept as unknown nodes for this session.");
        }
    } else {
        node = createNode(typeName, name, &error);
    }
    if (!node) {
        f.message = "createNode: " + error;
        return MStatus::kInvalidParameter;
    }
    if (parent) {
        // The node exists by now, so it is deleted again before failing; otherwise a refused
        // command would leave a stray node in the scene.
        if (!isDag(*node)) {
            deleteNode(node);
            f.message = "createNode: A node of type " + a.positionals[0].text +
                        " is not a DAG node and takes no parent.";
            return MStatus::kInvalidParameter;
        }
        // The link is kept at both ends, child to parent and parent to child, and the two must be
        // changed together.
        node->dagParent = parent;
        parent->dagKids.push_back(node);
    }
    ctx.current = node;
    result = node->name;
    return MStatus::kSuccess;
}

// "node.attr[first:last]": a range of an array's elements.
struct ElementRange {
    std::string before;  // up to and with the '['
    long first = 0;
    long last = 0;
    std::string element(long i) const { return before + std::to_string(i) + "]"; }
};

// Recognises a range at the very end of a plug name. For "n.a[1].b[0:7]" the last '[' is taken,
// giving before "n.a[1].b[", first 0 and last 7. *range is meaningful only when this returns true,
// since a failed parse may already have written part of it.
bool parseElementRange(const std::string& text, ElementRange* range) {
    if (text.empty() || text.back() != ']') {
        return false;
    }
    const size_t open = text.rfind('[');
    // The colon is searched for from the '[' on, so the colons of a namespace, as in "ns:n.a[3]",
    // do not make a single index look like a range.
    const size_t colon = text.find(':', open == std::string::npos ? text.size() : open);
    if (open == std::string::npos || colon == std::string::npos) {
        return false;
    }
    const std::string a = text.substr(open + 1, colon - open - 1);
    const std::string b = text.substr(colon + 1, text.size() - colon - 2);
    char* end = nullptr;
    range->first = std::strtol(a.c_str(), &end, 10);
    if (a.empty() || *end != '\0') {
        return false;
    }
    range->last = std::strtol(b.c_str(), &end, 10);
    // Bounds must be non-negative and in rising order; first may equal last. The span limit allows
    // at most 2^24 elements, which keeps a mistyped bound from starting an enormous loop in
    // cmdSetAttr.
    if (b.empty() || *end != '\0' || range->first < 0 || range->last < range->first ||
        range->last - range->first >= 1 << 24) {
        return false;
    }
    range->before = text.substr(0, open + 1);
    return true;
}

// The node a plug name starts with (the current node for ".attr"), or null.
std::shared_ptr<Node> nodeNamedBy(const std::string& plugText, const CommandContext& ctx) {
    const size_t dot = plugText.find('.');
    if (dot == std::string::npos) {
        return nullptr;
    }
    std::string name = plugText.substr(0, dot);
    name = name.substr(name.rfind('|') + 1);
    while (!name.empty() && name[0] == ':') {
        name.erase(0, 1);
    }
    return name.empty() ? ctx.current : session().nodeByName(name);
}

// A number of elements given to -s or -ch.
bool parseCount(const std::string& text, long* out) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 0 || v > (1L << 30)) {
        return false;
    }
    *out = v;
    return true;
}

// Parses "name[a:b].child[c]" into its parts; false when it is not of that form.
bool parseAttrPath(const std::string& text, std::vector<FileSetAttr::Part>& parts) {
    size_t pos = 0;
    // pos may equal the size: after a trailing dot, or for an empty text, the next piece is then
    // empty and is refused below rather than passed over.
    while (pos <= text.size()) {
        const size_t next = text.find('.', pos);
        std::string seg =
            text.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
        FileSetAttr::Part part;
        const size_t br = seg.find('[');
        if (br != std::string::npos) {
            if (seg.back() != ']') {
                return false;
            }
            const std::string range = seg.substr(br + 1, seg.size() - br - 2);
            const size_t colon = range.find(':');
            long first = 0;
            long last = 0;
            if (!parseCount(range.substr(0, colon), &first) ||
                (colon != std::string::npos && !parseCount(range.substr(colon + 1), &last))) {
                return false;
            }
            part.indexed = true;
            part.first = first;
            part.last = colon == std::string::npos ? first : last;
            if (part.last < part.first) {
                return false;
            }
            seg = seg.substr(0, br);
        }
        if (seg.empty()) {
            return false;
        }
        part.name = seg;
        parts.push_back(part);
        if (next == std::string::npos) {
            break;
        }
        pos = next + 1;
    }
    return !parts.empty();
}

// A setAttr on an attribute that the node's type reads itself (mesh data, ...): handled when
// the plug names one; `status` is then the result.
bool setFileAttribute(const Args& a, CommandContext& ctx, Failure& f, MStatus& status) {
    const std::string& text = a.positionals[0].text;
    // `dot` may be npos here. It is used only after nodeNamedBy has returned a node, which it does
    // not do for a text without a dot.
    const size_t dot = text.find('.');
    const std::shared_ptr<Node> node = nodeNamedBy(text, ctx);
    if (!node || !node->type || node->type->fileAttributes.empty()) {
        return false;
    }
    FileSetAttr set;
    set.plug = text.substr(dot + 1);
    if (!parseAttrPath(set.plug, set.parts)) {
        return false;
    }
    // The reader is chosen by the first part of the path alone; the whole path, with its indices,
    // is passed to it in `set`.
    const auto reader = node->type->fileAttributes.find(set.parts[0].name);
    if (reader == node->type->fileAttributes.end()) {
        return false;
    }
    const auto type = a.flags.find("type");
    set.type = type != a.flags.end() ? type->second : std::string();
    for (const auto& [flag, target] :
         {std::pair<const char*, long*>{"size", &set.size},
          std::pair<const char*, long*>{"capacityHint", &set.capacity}}) {
        const auto it = a.flags.find(flag);
        if (it != a.flags.end() && !parseCount(it->second, target)) {
            f.message = "setAttr: Invalid argument for -" + std::string(flag) + ": " + it->second;
            status = MStatus::kInvalidParameter;
            return true;
        }
    }
    for (size_t i = 1; i < a.positionals.size(); ++i) {
        set.values.push_back(a.positionals[i].text);
    }
    std::string error;
    // The values go to the reader as text, in the order written. Their meaning, and whether there
    // are enough of them, is for the reader to decide.
    if (reader->second(*node, set, error)) {
        status = MStatus::kSuccess;
    } else {
        f.message = "setAttr: " + error;
        status = MStatus::kInvalidParameter;
    }
    return true;
}

// Whether a setAttr that no attribute can be made for is of an open node (unknown, or of a host
// type not modelled) in a scene file, which takes what it cannot interpret without an error;
// false for the plugs of other nodes.
bool acceptedOnUnknownNode(const std::string& plugText, CommandContext& ctx) {
    const std::shared_ptr<Node> node = ctx.inFile ? nodeNamedBy(plugText, ctx) : nullptr;
    return node && holdsOpenAttributes(*node);
}

// Sets one plug from the values of a setAttr statement (its flags in `a`).
MStatus setPlugValues(const MPlug& plug, const std::vector<Word>& values, Args& a, Failure& f) {
    auto node = Access::plugNode(plug);
    PlugKey key = Access::plugKey(plug);
    const Attr* attr = key.attr;
    std::string name = plugName(plug, false, false, true);
    // These flags make a setAttr without values legal. Of them just -lock has an effect in this
    // function; the others are accepted so that the command succeeds.
    bool anyFlag = a.flags.count("keyable") || a.flags.count("lock") ||
                   a.flags.count("channelBox") || a.flags.count("size") || a.flags.count("caching");
    // -lock unlocks the plug for the new value; a command that fails leaves the lock as it was.
    struct LockRestore {
        // Points into the plug's slot until this function returns, so the slot must not move while
        // the value is being stored. The destructor writes `was` back on every way out, and stays
        // idle while `locked` is null.
        bool* locked = nullptr;
        bool was = false;
        ~LockRestore() {
            if (locked != nullptr) {
                *locked = was;
            }
        }
    } restore;
    if (a.flags.count("lock")) {
        bool locked = false;
        if (!parseBool(a.flags["lock"], &locked)) {
            f.message = "setAttr: Invalid argument for -lock: " + a.flags["lock"];
            return MStatus::kInvalidParameter;
        }
        bool& slotLocked = node->slot(key).locked;
        // Without values the lock is simply set. With values it is opened for the duration of the
        // store: on a locked plug, -lock on with the value 5 unlocks, stores 5, and locks again on
        // return.
        if (values.empty()) {
            slotLocked = locked;
        } else {
            restore.locked = &slotLocked;
            restore.was = slotLocked;
            slotLocked = false;
        }
    }
    if (values.empty()) {
        if (anyFlag) {
            return MStatus::kSuccess;
        }
        f.message = "setAttr: No data was provided for '" + name + "'.";
        return MStatus::kInvalidParameter;
    }
    std::string why;
    // Must come after the lock handling above, since a plug still locked would be refused even
    // when -lock was given with the new value.
    if (!checkSettable(*node, key, &why)) {
        f.message = why == "not writable" ? "setAttr: The attribute '" + name + "' is not writable."
                                          : "setAttr: The attribute '" + name +
                                                "' is locked or connected and cannot be modified.";
        return MStatus::kFailure;
    }
    std::string type = a.flags.count("type") ? a.flags["type"] : "";
    auto wrongCount = [&](size_t wanted) {
        f.message = "setAttr: '" + name + "' takes " + std::to_string(wanted) +
                    (wanted == 1 ? " value" : " values") + ", " + std::to_string(values.size()) +
                    " given.";
        return MStatus(MStatus::kInvalidParameter);
    };
    node->flushViews();
    if (attr->attrKind == AttrKind::Typed && attr->data == MFnData::kString) {
        if (!type.empty() && type != "string") {
            f.message = "setAttr: The attribute '" + name + "' is a string; -type \"" + type +
                        "\" does not apply.";
            return MStatus::kInvalidParameter;
        }
        // A string attribute takes exactly one word, quoted or not; text with spaces must
        // therefore be quoted to arrive as one value.
        if (values.size() != 1) {
            return wrongCount(1);
        }
        node->slot(key).text = MString(values[0].text.c_str());
    } else if (attr->holdsMatrix()) {
        if (!type.empty() && type != "matrix") {
            f.message = "setAttr: The attribute '" + name + "' is a matrix; -type \"" + type +
                        "\" does not apply.";
            return MStatus::kInvalidParameter;
        }
        if (values.size() != 16) {
            return wrongCount(16);
        }
        // Filled completely before the slot is touched, so a bad word among the sixteen leaves the
        // old matrix in place.
        MMatrix m;
        for (size_t i = 0; i < 16; ++i) {
            double v = 0.0;
            if (!parseNumber(values[i].text, &v)) {
                f.message = "setAttr: Error reading data element number " + std::to_string(i + 1) +
                            ": " + values[i].text;
                return MStatus::kInvalidParameter;
            }
            // The values are in row order: the one at i = 13 goes to row 3, column 1.
            m.matrix[i / 4][i % 4] = v;
        }
        if (attr->attrKind == AttrKind::Matrix && attr->matrix == MFnMatrixAttribute::kFloat) {
            // Going through MFloatMatrix rounds every element to single precision, so a float
            // matrix attribute reads back what a float can hold and not the full double that was
            // typed.
            m = MMatrix(MFloatMatrix(m.matrix).matrix);
        }
        node->slot(key).matrix = m;
    } else if (attr->attrKind == AttrKind::Numeric || attr->attrKind == AttrKind::Compound) {
        const auto& ls = leaves(attr);
        // A compound can be set in one go only if every leaf is a number; one string or matrix
        // leaf refuses the whole statement.
        for (const Attr* l : ls) {
            if (l->attrKind != AttrKind::Numeric) {
                f.message = "setAttr: The attribute '" + name + "' cannot be set this way.";
                return MStatus::kInvalidParameter;
            }
        }
        if (!type.empty() && type != "string" && type != "matrix") {
            // Only the component count in the type name is compared, not its base type. "double3"
            // gives 3 and so fits a float3 attribute; a name without a 2, 3 or 4, such as
            // "double", counts as 1.
            size_t digits = type.find_first_of("234");
            size_t count =
                digits == std::string::npos ? 1 : static_cast<size_t>(type[digits] - '0');
            if (count != ls.size()) {
                f.message = "setAttr: -type \"" + type + "\" does not match '" + name + "'.";
                return MStatus::kInvalidParameter;
            }
        } else if (!type.empty()) {
            f.message = "setAttr: -type \"" + type + "\" does not match '" + name + "'.";
            return MStatus::kInvalidParameter;
        }
        if (values.size() != ls.size()) {
            return wrongCount(ls.size());
        }
        // All words are parsed before any is stored, so "1 2 x" for a three-part attribute does
        // not leave it half changed.
        std::vector<double> numbers;
        for (size_t i = 0; i < values.size(); ++i) {
            double v = 0.0;
            // A quoted word is a string even if it reads like a number, and a numeric attribute
            // does not take it.
            if (values[i].quoted || !parseNumber(values[i].text, &v)) {
                f.message = "setAttr: Error reading data element number " + std::to_string(i + 1) +
                            ": " + values[i].text;
                return MStatus::kInvalidParameter;
            }
            numbers.push_back(v);
        }
        for (size_t i = 0; i < ls.size(); ++i) {
            storeNumber(*node, leafKey(ls[i], key), numbers[i], true);
        }
    } else {
        f.message = "setAttr: The attribute '" + name + "' holds no value.";
        return MStatus::kInvalidParameter;
    }
    // Reached once the new value is in place; every error path has returned before this.
    afterSet(*node, key);
    if (restore.locked != nullptr) {
        // Replaces the remembered state with the requested one, which the destructor then writes.
        // The word was checked when the flag was first read, so this parse cannot fail.
        parseBool(a.flags["lock"], &restore.was);  // the lock asked for, kept on success
    }
    return MStatus::kSuccess;
}

// Tries three routes in turn: an attribute the node type reads itself, a range of elements, then a
// single plug. Plugs are first resolved without collecting an error, because in a scene file an
// unresolved name may still be accepted or given a new attribute.
MStatus cmdSetAttr(const Statement& st, CommandContext& ctx, std::string&, Failure& f) {
    Args a;
    if (!parseArgs("setAttr", st,
                   {{"type", "type", true},
                    {"typ", "type", true},
                    {"k", "keyable", true},
                    {"l", "lock", true},
                    {"cb", "channelBox", true},
                    {"s", "size", true},
                    {"ch", "capacityHint", true},
                    {"c", "clamp", false},
                    {"av", "alteredValue", false},
                    {"ca", "caching", true}},
                   a, f)) {
        return MStatus::kInvalidParameter;
    }
    if (a.positionals.empty()) {
        f.message = "setAttr: No attribute was specified.";
        return MStatus::kInvalidParameter;
    }
    // Must come first: these attributes can use the same "[a:b]" form as ordinary arrays, and the
    // range code below would deal their values out element by element.
    if (MStatus fileStatus; setFileAttribute(a, ctx, f, fileStatus)) {
        return fileStatus;
    }
    const std::string& text = a.positionals[0].text;
    const std::vector<Word> values(a.positionals.begin() + 1, a.positionals.end());
    const std::string type = a.flags.count("type") ? a.flags["type"] : "";
    ElementRange range;
    if (parseElementRange(text, &range)) {
        // "attr[first:last]": the values in turn, the same number for each element.
        const size_t count = static_cast<size_t>(range.last - range.first + 1);
        MPlug firstPlug = resolvePlug(range.element(range.first), ctx.current, nullptr);
        if (firstPlug.isNull() && acceptedOnUnknownNode(text, ctx)) {
            return MStatus::kSuccess;
        }
        if (firstPlug.isNull()) {
            // The first element is already known not to resolve; this second attempt is made to
            // get the message into f.
            plugArg("setAttr", range.element(range.first), ctx, f);
            return MStatus::kInvalidParameter;
        }
        // With [0:3], count is 4 and 12 values give 3 to each element. No values at all also
        // divide evenly: each element then gets an empty slice, so -lock on a range works without
        // data.
        if (values.size() % count != 0) {
            f.message = "setAttr: " + std::to_string(values.size()) +
                        " values do not divide among " + std::to_string(count) + " elements of '" +
                        text + "'.";
            return MStatus::kInvalidParameter;
        }
        const size_t each = values.size() / count;
        // Elements are set in order and the first failure ends the command, with the earlier
        // elements keeping their new values.
        for (long e = range.first; e <= range.last; ++e) {
            MPlug plug = plugArg("setAttr", range.element(e), ctx, f);
            if (plug.isNull()) {
                return MStatus::kInvalidParameter;
            }
            // With 3 values each and a range starting at 4, element 6 starts at (6 - 4) * 3 = 6
            // and takes values 6 to 8.
            const size_t from = static_cast<size_t>(e - range.first) * each;
            const std::vector<Word> slice(values.begin() + static_cast<long>(from),
                                          values.begin() + static_cast<long>(from + each));
            MStatus s = setPlugValues(plug, slice, a, f);
            if (!s) {
                return s;
            }
        }
        return MStatus::kSuccess;
    }
    MPlug plug = resolvePlug(text, ctx.current, nullptr);
    if (plug.isNull() && ctx.inFile) {
        std::vector<std::string> words;
        bool quoted = false;
        for (const Word& w : values) {
            words.push_back(w.text);
            quoted = quoted || w.quoted;
        }
        // The statement itself is the sole evidence of what kind of attribute this should be, so
        // openPlug is given the -type, the values and whether any was quoted. Strings and numbers
        // cannot be told apart by text alone: "12" may be either.
        plug = openPlug(nodeNamedBy(text, ctx), text, nullptr, type, words, quoted);
        if (plug.isNull() && acceptedOnUnknownNode(text, ctx)) {
            return MStatus::kSuccess;
        }
    }
    if (plug.isNull()) {
        plugArg("setAttr", text, ctx, f);
        return MStatus::kInvalidParameter;
    }
    return setPlugValues(plug, values, a, f);
}

// Answers a question about the attribute (-type, -lock) or formats its value as text. Several
// numbers are joined with spaces, the form that the MStringArray overload of executeCommand splits
// again.
MStatus cmdGetAttr(const Statement& st, CommandContext& ctx, std::string& result, Failure& f) {
    Args a;
    if (!parseArgs("getAttr", st,
                   {{"typ", "type", false},
                    {"type", "type", false},
                    {"sl", "silent", false},
                    {"l", "lock", false}},
                   a, f)) {
        return MStatus::kInvalidParameter;
    }
    if (a.positionals.size() != 1) {
        f.message = "getAttr: One attribute must be specified.";
        return MStatus::kInvalidParameter;
    }
    MPlug plug = plugArg("getAttr", a.positionals[0].text, ctx, f);
    if (plug.isNull()) {
        return MStatus::kInvalidParameter;
    }
    auto node = Access::plugNode(plug);
    PlugKey key = Access::plugKey(plug);
    const Attr* attr = key.attr;
    // Both questions are answered before the checks for a value, so they also work for message
    // attributes and for an array named without an index.
    if (a.flags.count("type")) {
        result = typeNameOf(attr);
        return MStatus::kSuccess;
    }
    if (a.flags.count("lock")) {
        result = node->slot(key).locked ? "1" : "0";
        return MStatus::kSuccess;
    }
    // A negative index means the array as a whole, which has no single value to print; its
    // elements must be asked for one at a time.
    if (attr->attrKind == AttrKind::Message || (attr->array && key.index < 0)) {
        f.message = "getAttr: The attribute '" + plugName(plug, false, false, true) +
                    "' holds no value to get.";
        return MStatus::kInvalidParameter;
    }
    // Has to run before the slots are read below, so that the result is the computed value and not
    // one left from earlier.
    evaluate(*node, key);
    if (attr->attrKind == AttrKind::Typed && attr->data == MFnData::kString) {
        result = node->slot(key).text.asChar();
    } else if (attr->holdsMatrix()) {
        result.clear();
        for (int i = 0; i < 16; ++i) {
            result += (i ? " " : "") + formatNumber(node->slot(key).matrix.matrix[i / 4][i % 4],
                                                    attr->matrix == MFnMatrixAttribute::kFloat &&
                                                        attr->attrKind == AttrKind::Matrix);
        }
    } else if (attr->attrKind == AttrKind::Numeric || attr->attrKind == AttrKind::Compound) {
        result.clear();
        bool first = true;
        // The leaves come in the same order in which setAttr reads them, so the text of a numeric
        // compound can be given back to setAttr unchanged in order.
        for (const Attr* l : leaves(attr)) {
            result += (first ? "" : " ") + formatLeaf(l, node->slot(leafKey(l, key)).number);
            first = false;
        }
    } else {
        f.message = "getAttr: The attribute '" + plugName(plug, false, false, true) +
                    "' holds no value to get.";
        return MStatus::kInvalidParameter;
    }
    return MStatus::kSuccess;
}

// Finds the lowest index with no incoming connection: with 0, 1 and 3 connected it returns 2.
// Elements that merely hold a value count as free. The loop ends because a node has a finite
// number of connections.
int nextFreeIndex(const std::shared_ptr<Node>& node, const Attr* attr) {
    int index = 0;
    for (;;) {
        bool used = false;
        for (const Connection* c : session().connections.of(node.get())) {
            if (c->dstNode == node && c->dst.attr == attr && c->dst.index == index) {
                used = true;
            }
        }
        if (!used) {
            return index;
        }
        ++index;
    }
}

// Resolves both ends, settles which array elements are meant, and leaves the rules of connecting
// to connect(). Either end may first have to be created when a scene file names an attribute of a
// node that is known only by name.
MStatus cmdConnectAttr(const Statement& st, CommandContext& ctx, std::string& result, Failure& f) {
    Args a;
    if (!parseArgs("connectAttr", st,
                   {{"f", "force", false}, {"na", "nextAvailable", false}, {"l", "lock", true}}, a,
                   f)) {
        return MStatus::kInvalidParameter;
    }
    if (a.positionals.size() != 2) {
        f.message = "connectAttr: Two attributes must be specified.";
        return MStatus::kInvalidParameter;
    }
    const std::string& srcText = a.positionals[0].text;
    const std::string& dstText = a.positionals[1].text;
    MPlug src = resolvePlug(srcText, ctx.current, nullptr);
    MPlug dst = resolvePlug(dstText, ctx.current, nullptr);
    if (ctx.inFile && (src.isNull() || dst.isNull())) {
        // A connection of an open node is kept: its end gets the other end's kind, and an
        // array when it takes the next free element.
        const bool next = a.flags.count("nextAvailable") != 0;
        if (src.isNull() && !dst.isNull()) {
            src =
                openPlug(nodeNamedBy(srcText, ctx), srcText, Access::plugAttr(dst), "", {}, false);
        } else if (dst.isNull() && !src.isNull()) {
            dst = openPlug(nodeNamedBy(dstText, ctx), dstText, Access::plugAttr(src), "", {}, false,
                           next);
        } else {
            // Neither end tells the kind, so the source is opened as if it had been set to 0 and
            // the destination then copies the source's kind. The source must therefore be opened
            // first.
            src = openPlug(nodeNamedBy(srcText, ctx), srcText, nullptr, "", {"0"}, false);
            dst = openPlug(nodeNamedBy(dstText, ctx), dstText, Access::plugAttr(src), "", {}, false,
                           next);
        }
    }
    if (src.isNull()) {
        plugArg("connectAttr", srcText, ctx, f);
        return MStatus::kInvalidParameter;
    }
    if (dst.isNull()) {
        plugArg("connectAttr", dstText, ctx, f);
        return MStatus::kInvalidParameter;
    }
    // A per-instance array named without an index is the node's own instance's element.
    const PlugKey sk = Access::plugKey(src);
    if (sk.attr->array && sk.index < 0 && sk.attr->worldSpace) {
        src = Access::plug(Access::plugNode(src), {sk.attr, 0});
    }
    PlugKey dk = Access::plugKey(dst);
    // -nextAvailable matters only when the destination is an array named without an index; an
    // explicit index such as [4] is used as written.
    if (a.flags.count("nextAvailable") && dk.attr->array && dk.index < 0) {
        dst = Access::plug(Access::plugNode(dst),
                           {dk.attr, nextFreeIndex(Access::plugNode(dst), dk.attr)});
    }
    std::string error;
    MStatus s = connect(src, dst, a.flags.count("force") != 0, &error);
    if (!s) {
        f.message = error;
        return s;
    }
    // Built after the element has been chosen, so with -nextAvailable the result tells the caller
    // which index was taken.
    result = "Connected " + plugName(src, false, false, true) + " to " +
             plugName(dst, false, false, true) + ".";
    return MStatus::kSuccess;
}

// Both plugs must already exist, in scene files too: nothing is opened for them here as
// connectAttr does.
MStatus cmdDisconnectAttr(const Statement& st, CommandContext& ctx, std::string& result,
                          Failure& f) {
    Args a;
    if (!parseArgs("disconnectAttr", st, {{"na", "nextAvailable", false}}, a, f)) {
        return MStatus::kInvalidParameter;
    }
    if (a.positionals.size() != 2) {
        f.message = "disconnectAttr: Two attributes must be specified.";
        return MStatus::kInvalidParameter;
    }
    MPlug src = plugArg("disconnectAttr", a.positionals[0].text, ctx, f);
    if (src.isNull()) {
        return MStatus::kInvalidParameter;
    }
    MPlug dst = plugArg("disconnectAttr", a.positionals[1].text, ctx, f);
    if (dst.isNull()) {
        return MStatus::kInvalidParameter;
    }
    std::string error;
    MStatus s = disconnect(src, dst, &error);
    if (!s) {
        f.message = error;
        return s;
    }
    result = "Disconnect " + plugName(src, false, false, true) + " from " +
             plugName(dst, false, false, true) + ".";
    return MStatus::kSuccess;
}

// The first action found in the order query, new, open, rename is carried out and the rest are
// ignored. -force is accepted but not consulted, so neither -new nor -open stops to ask about the
// scene being replaced.
MStatus cmdFile(const Statement& st, CommandContext&, std::string& result, Failure& f) {
    Args a;
    if (!parseArgs("file", st,
                   {{"n", "new", false},
                    {"o", "open", false},
                    {"f", "force", false},
                    {"rn", "rename", true},
                    {"typ", "type", true},
                    {"type", "type", true},
                    {"q", "query", false},
                    {"sn", "sceneName", false},
                    {"iv", "ignoreVersion", false},
                    {"op", "options", true},
                    {"pr", "prompt", true},
                    {"lrd", "loadReferenceDepth", true}},
                   a, f)) {
        return MStatus::kInvalidParameter;
    }
    Session& s = session();
    if (a.flags.count("query")) {
        if (!a.flags.count("sceneName")) {
            f.message = "file: Nothing to query.";
            return MStatus::kInvalidParameter;
        }
        // "untitled" is the internal name of a scene that has no file, and a script asking for the
        // scene name gets an empty string for it.
        result = s.currentFile == "untitled" ? "" : s.currentFile;
        return MStatus::kSuccess;
    }
    if (a.flags.count("new")) {
        if (!a.positionals.empty()) {
            f.message = "file: -new takes no file name.";
            return MStatus::kInvalidParameter;
        }
        // Callbacks of the first message still see the old scene, and those of the second see the
        // empty one. `newing` is set just around newScene, so it is false while either message is
        // handled.
        fireSceneMessage(1);  // kBeforeNew
        s.newing = true;
        newScene();
        s.newing = false;
        fireSceneMessage(2);  // kAfterNew
        result = s.currentFile;
        return MStatus::kSuccess;
    }
    if (a.flags.count("open")) {
        if (a.positionals.size() != 1) {
            f.message = "file: -open needs one file name.";
            return MStatus::kInvalidParameter;
        }
        f.message.clear();  // openSceneFile shows its own messages
        MStatus st2 = openSceneFile(a.positionals[0].text);
        if (st2) {
            result = s.currentFile;
        }
        return st2;
    }
    if (a.flags.count("rename")) {
        std::string target = a.flags["rename"];
        if (target.empty()) {
            f.message = "file: -rename needs a file name.";
            return MStatus::kInvalidParameter;
        }
        // Changes the scene's name and writes no file. A relative name is taken from the working
        // directory and tidied as text: in /w, "a/../b.ma" becomes "/w/b.ma", whether or not it
        // exists.
        s.currentFile = std::filesystem::absolute(target).lexically_normal().string();
        result = s.currentFile;
        return MStatus::kSuccess;
    }
    f.message = "file: No action was specified (-new, -open, -rename or -query).";
    return MStatus::kInvalidParameter;
}

MStatus cmdLoadPlugin(const Statement& st, CommandContext&, std::string& result, Failure& f) {
    Args a;
    if (!parseArgs("loadPlugin", st, {{"qt", "quiet", false}}, a, f)) {
        return MStatus::kInvalidParameter;
    }
    if (a.positionals.size() != 1) {
        f.message = "loadPlugin: One plug-in must be specified.";
        return MStatus::kInvalidParameter;
    }
    std::string name;
    // The result is the name that loadPlugin hands back, not the text that was typed. On failure
    // f.message stays empty, so no second message is printed for it.
    MStatus s = loadPlugin(a.positionals[0].text, &name, a.flags.count("quiet") != 0);
    if (s) {
        result = name;
    }
    return s;
}

MStatus cmdUnloadPlugin(const Statement& st, CommandContext&, std::string& result, Failure& f) {
    Args a;
    if (!parseArgs("unloadPlugin", st, {{"f", "force", false}}, a, f)) {
        return MStatus::kInvalidParameter;
    }
    if (a.positionals.size() != 1) {
        f.message = "unloadPlugin: One plug-in must be specified.";
        return MStatus::kInvalidParameter;
    }
    MStatus s = unloadPlugin(a.positionals[0].text, a.flags.count("force") != 0);
    if (s) {
        result = a.positionals[0].text;
    }
    return s;
}

// Reads its words directly, without flags, and deletes in the order given. A name that fails ends
// the command, and the nodes before it stay deleted.
MStatus cmdDelete(const Statement& st, CommandContext&, std::string&, Failure& f) {
    if (st.words.size() < 2) {
        f.message = "delete: Nothing to delete.";
        return MStatus::kInvalidParameter;
    }
    for (size_t i = 1; i < st.words.size(); ++i) {
        auto n = session().nodeByName(st.words[i].text);
        if (!n) {
            f.message = "delete: No object matches name: " + st.words[i].text;
            return MStatus::kInvalidParameter;
        }
        if (n->isDefault) {
            f.message = "delete: Cannot delete default node '" + n->name + "'.";
            return MStatus::kFailure;
        }
        deleteNode(n);
    }
    return MStatus::kSuccess;
}

MStatus cmdRename(const Statement& st, CommandContext& ctx, std::string& result, Failure& f) {
    // `rename -uid "..."` also has three words, so it has to be caught before the ordinary form,
    // which would look for a node called "-uid".
    if (st.words.size() == 3 && st.words[1].text == "-uid" && ctx.current) {
        // A scene file gives the node just made its identifier; this host keeps none.
        result = ctx.current->name;
        return MStatus::kSuccess;
    }
    if (st.words.size() != 3) {
        f.message = "rename: An object and a new name must be specified.";
        return MStatus::kInvalidParameter;
    }
    auto n = session().nodeByName(st.words[1].text);
    if (!n) {
        f.message = "rename: No object matches name: " + st.words[1].text;
        return MStatus::kInvalidParameter;
    }
    // A rename to the present name is skipped, because uniqueName would be asked about a name this
    // very node already holds. Otherwise the name may be altered to be unique, and the result
    // reports the final one.
    if (st.words[2].text != n->name) {
        n->name = uniqueName(st.words[2].text);
    }
    result = n->name;
    return MStatus::kSuccess;
}

MStatus cmdWorkspace(const Statement& st, CommandContext&, std::string& result, Failure& f) {
    Args a;
    if (!parseArgs("workspace", st,
                   {{"o", "openWorkspace", false},
                    {"q", "query", false},
                    {"rd", "rootDirectory", false},
                    {"fr", "fileRule", true}},
                   a, f)) {
        return MStatus::kInvalidParameter;
    }
    if (a.flags.count("query")) {
        if (!a.flags.count("rootDirectory")) {
            f.message = "workspace: Nothing to query.";
            return MStatus::kInvalidParameter;
        }
        result = workspaceRoot();
        return MStatus::kSuccess;
    }
    if (a.flags.count("openWorkspace")) {
        std::error_code ec;
        // The error_code form of is_directory returns false for a missing or unreadable path where
        // the other form could throw through the command.
        if (a.positionals.size() != 1 ||
            !std::filesystem::is_directory(a.positionals[0].text, ec)) {
            f.message = "workspace: -openWorkspace needs an existing folder.";
            return MStatus::kInvalidParameter;
        }
        const std::filesystem::path root =
            std::filesystem::absolute(a.positionals[0].text).lexically_normal();
        // Joining an empty path adds the closing separator: "/p/show" becomes "/p/show/". Code
        // that appends a relative name to the root can then do so directly.
        session().workspaceRoot = (root / "").string();
        result = session().workspaceRoot;
        return MStatus::kSuccess;
    }
    return MStatus::kSuccess;  // file rules of a scene file: this host keeps none
}

// A missing object is the answer "0" with success, not an error. A dot in the name makes it a plug
// name, and no current node is offered for resolving it.
MStatus cmdObjExists(const Statement& st, CommandContext&, std::string& result, Failure& f) {
    if (st.words.size() != 2) {
        f.message = "objExists: One name must be specified.";
        return MStatus::kInvalidParameter;
    }
    const std::string& name = st.words[1].text;
    bool exists = name.find('.') != std::string::npos
                      ? !resolvePlug(name, nullptr, nullptr).isNull()
                      : session().nodeByName(name) != nullptr;
    result = exists ? "1" : "0";
    return MStatus::kSuccess;
}

// Keeps no selection list: the last name given becomes the current node. That is what scene files
// rely on when they write `select -ne :time1;` and then `setAttr ".o" 1;`. -clear and -deselect
// are accepted and leave the current node alone.
MStatus cmdSelect(const Statement& st, CommandContext& ctx, std::string&, Failure& f) {
    Args a;
    if (!parseArgs("select", st,
                   {{"ne", "noExpand", false},
                    {"r", "replace", false},
                    {"add", "add", false},
                    {"cl", "clear", false},
                    {"d", "deselect", false}},
                   a, f)) {
        return MStatus::kInvalidParameter;
    }
    for (const Word& w : a.positionals) {
        std::string name = w.text;
        while (!name.empty() && name[0] == ':') {
            name.erase(0, 1);
        }
        auto n = session().nodeByName(name);
        if (!n) {
            f.message = "select: No object matches name: " + w.text;
            return MStatus::kInvalidParameter;
        }
        ctx.current = n;
    }
    return MStatus::kSuccess;
}

// `requires [-nodeType t]... "plugin" "version"`: loads a required plug-in when it is not loaded.
MStatus cmdRequires(const Statement& st, CommandContext& ctx, std::string&, Failure& f) {
    std::vector<std::string> plain;
    std::vector<std::string> nodeTypes;
    for (size_t i = 1; i < st.words.size(); ++i) {
        if (isFlag(st.words[i])) {
            // Every requires flag takes a value.
            const std::string& flag = st.words[i].text;
            // The step past the value comes first in the condition, so it happens for every flag
            // and not just for -nodeType. A flag at the end of the statement has no value, and the
            // bounds test keeps it from being read.
            if (++i < st.words.size() && (flag == "-nodeType" || flag == "-nt")) {
                nodeTypes.push_back(st.words[i].text);
            }
            continue;
        }
        plain.push_back(st.words[i].text);
    }
    // What remains must be the name and the version. The version has to be present but is not
    // compared with anything.
    if (plain.size() != 2) {
        f.message = "requires: A product or plug-in name and a version must be specified.";
        return MStatus::kInvalidParameter;
    }
    const std::string& name = plain[0];
    const auto known = session().pluginByName(name);
    // "maya" names the host itself and has nothing to load.
    if (name == "maya" || (known != nullptr && known->loaded)) {
        return MStatus::kSuccess;
    }
    std::string loaded;
    // A plug-in that fails to load gives a warning and the statement still succeeds, so a scene
    // can be read without it. Its node types are remembered for cmdCreateNode, which then makes
    // unknown nodes that carry the plug-in's name.
    if (!loadPlugin(name, &loaded, true)) {
        showWarning((ctx.inFile ? ctx.where() : std::string()) + "Required plug-in \"" + name +
                    "\" could not be loaded.");
        for (const std::string& t : nodeTypes) {
            ctx.typesOfMissingPlugins[t] = name;
        }
    }
    return MStatus::kSuccess;
}

// `unknownNode -q -realClassName|-plugin node`: what an unknown node stands for.
MStatus cmdUnknownNode(const Statement& st, CommandContext&, std::string& result, Failure& f) {
    Args a;
    if (!parseArgs("unknownNode", st,
                   {{"q", "query", false}, {"rcn", "realClassName", false}, {"p", "plugin", false}},
                   a, f)) {
        return MStatus::kInvalidParameter;
    }
    if (!a.flags.count("query") || a.positionals.size() != 1 ||
        a.flags.count("realClassName") == a.flags.count("plugin")) {
        f.message = "unknownNode: Query -realClassName or -plugin of one node.";
        return MStatus::kInvalidParameter;
    }
    const auto node = session().nodeByName(a.positionals[0].text);
    if (!node || !isUnknown(*node)) {
        f.message = "unknownNode: '" + a.positionals[0].text + "' is not an unknown node.";
        return MStatus::kInvalidParameter;
    }
    result = a.flags.count("plugin") ? node->type->plugin : node->type->realName;
    return MStatus::kSuccess;
}

// Matches the first word against the built-in names, then the registered commands. The statement
// must have at least one word. The result is cleared first, so after several statements the caller
// sees the last one's result and nothing left from those before.
MStatus runStatement(const Statement& st, CommandContext& ctx, std::string& result, Failure& f) {
    const std::string& cmd = st.words[0].text;
    result.clear();
    if (cmd == "createNode") {
        return cmdCreateNode(st, ctx, result, f);
    }
    if (cmd == "setAttr") {
        return cmdSetAttr(st, ctx, result, f);
    }
    if (cmd == "getAttr") {
        return cmdGetAttr(st, ctx, result, f);
    }
    if (cmd == "connectAttr") {
        return cmdConnectAttr(st, ctx, result, f);
    }
    if (cmd == "disconnectAttr") {
        return cmdDisconnectAttr(st, ctx, result, f);
    }
    if (cmd == "file") {
        return cmdFile(st, ctx, result, f);
    }
    if (cmd == "loadPlugin") {
        return cmdLoadPlugin(st, ctx, result, f);
    }
    if (cmd == "unloadPlugin") {
        return cmdUnloadPlugin(st, ctx, result, f);
    }
    if (cmd == "delete") {
        return cmdDelete(st, ctx, result, f);
    }
    if (cmd == "rename") {
        return cmdRename(st, ctx, result, f);
    }
    if (cmd == "objExists") {
        return cmdObjExists(st, ctx, result, f);
    }
    if (cmd == "select") {
        return cmdSelect(st, ctx, result, f);
    }
    if (cmd == "requires") {
        return cmdRequires(st, ctx, result, f);
    }
    if (cmd == "workspace") {
        return cmdWorkspace(st, ctx, result, f);
    }
    if (cmd == "colorManagementPrefs") {
        // The handlers defined elsewhere know nothing of Failure, so they write straight into its
        // message and return the status themselves.
        return cmdColorManagementPrefs(st, result, f.message);
    }
    if (cmd == "colorManagementFileRules") {
        return cmdColorManagementFileRules(st, result, f.message);
    }
    if (cmd == "unknownNode") {
        return cmdUnknownNode(st, ctx, result, f);
    }
    if (cmd == "addAttr") {
        return cmdAddAttr(st, ctx.current, result, f.message);
    }
    if (cmd == "currentTime" || cmd == "currentUnit") {
        std::vector<std::string> words;
        for (size_t i = 1; i < st.words.size(); ++i) {
            words.push_back(st.words[i].text);
        }
        return runTimeCommand(cmd, words, result, f.message) ? MStatus::kSuccess
                                                             : MStatus::kInvalidParameter;
    }
    if (cmd == "fileInfo" || cmd == "lockNode" || cmd == "relationship" || cmd == "dataStructure") {
        return MStatus::kSuccess;  // scene settings this host does not model
    }
    auto& extra = extraCommands();
    auto it = extra.find(cmd);
    if (it != extra.end()) {
        std::vector<std::string> args;
        for (size_t i = 1; i < st.words.size(); ++i) {
            args.push_back(st.words[i].text);
        }
        // Called through a copy because removing the map entry would otherwise destroy the
        // function object while it is still running.
        auto fn = it->second;  // the command may deregister itself
        MStatus s = fn(args, result);
        if (!s) {
            // An empty message tells the callers to print nothing; a registered command passes
            // back its status alone.
            f.message.clear();
        }
        return s;
    }
    // Quoting is looked at only once no command has matched: a statement that begins with a string
    // is a syntax error, a bare word an unknown procedure.
    if (st.words[0].quoted) {
        f.message = "Syntax error";
    } else {
        f.message = "Cannot find procedure \"" + cmd + "\".";
    }
    return MStatus::kFailure;
}

}  // namespace

// The whole text is parsed before anything runs, so a syntax error in the last statement means the
// first is not run either. Once running, the first failure ends it, and the effects of earlier
// statements remain. `ctx` may be null; the current node is then forgotten when this returns.
MStatus runCommandText(const std::string& text, std::string& result, CommandContext* ctx) {
    CommandContext local;
    CommandContext& c = ctx != nullptr ? *ctx : local;
    auto parsed = standin_maya_script::parseScript(text, false);
    if (!parsed.error.empty()) {
        showError(parsed.error);
        return MStatus::kFailure;
    }
    result.clear();
    for (const Statement& st : parsed.statements) {
        Failure f;
        MStatus s = runStatement(st, c, result, f);
        if (!s) {
            if (!f.message.empty()) {
                showError(f.message);
            }
            return s;
        }
    }
    return MStatus::kSuccess;
}

namespace {
// The scene being opened, from its kBeforeOpen message to its read's end; null when none.
const std::string* g_sceneBeingOpened = nullptr;
}  // namespace

// Replaces the scene with the contents of a file. Everything that can refuse the file (empty name,
// nested open, unreadable path, wrong header) is checked before newScene, so a refused open leaves
// the present scene as it was. From there on the function runs to its end, so that the flags it
// sets are all cleared again.
MStatus openSceneFile(const std::string& pathText) {
    namespace fs = std::filesystem;
    Session& s = session();
    if (pathText.empty()) {
        showError("file: Cannot open file \"\": no such file.");
        return MStatus::kNotFound;
    }
    std::string path = fs::absolute(fs::path(pathText)).lexically_normal().string();
    if (g_sceneBeingOpened) {
        // A scene read runs to its end before another is opened (and one that opens itself
        // would never end).
        showError("file: Cannot open \"" + path + "\" while \"" + *g_sceneBeingOpened +
                  "\" is being opened.");
        return MStatus::kFailure;
    }
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    // The directory test is separate because on some platforms a stream opens on a folder without
    // an error and fails only when read.
    if (!in || fs::is_directory(path, ec)) {
        showError("file: Cannot open file \"" + path + "\": no such file.");
        return MStatus::kNotFound;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    // The twelve characters "//Maya ASCII" must be the very first in the file; a binary scene, or
    // a blank line before them, is refused.
    if (text.compare(0, 12, "//Maya ASCII") != 0) {
        showError("file: \"" + path + "\" is not a Maya ASCII scene file.");
        return MStatus::kFailure;
    }
    auto parsed = standin_maya_script::parseScript(text, true);
    // Points at the local `path`, so it must be null again before this function returns. It is set
    // before the first message, so a callback that tries to open a scene is turned away by the
    // check above.
    g_sceneBeingOpened = &path;
    fireSceneMessage(5);  // kBeforeOpen
    // `opening` covers newScene, the read and the messages around it, while `reading` covers the
    // statements and the message before them. Code that checks these flags can thus tell the
    // clearing of the old scene from the reading of the new one.
    s.opening = true;
    newScene();
    // Set after newScene, which starts a scene of its own, so that the messages from here on and
    // the statements see the path of this file.
    s.currentFile = path;
    s.reading = true;
    fireSceneMessage(7);  // kBeforeFileRead
    bool failed = false;
    CommandContext ctx;
    ctx.inFile = true;
    ctx.file = path;
    for (const Statement& st : parsed.statements) {
        ctx.line = st.line;
        Failure f;
        std::string result;
        MStatus r = runStatement(st, ctx, result, f);
        // A failed statement is reported with its line and the read goes on, so one bad line does
        // not cost the rest of the scene. The failure is remembered for the final status.
        if (!r) {
            failed = true;
            if (!f.message.empty()) {
                showError("file: " + path + " line " + std::to_string(st.line) + ": " + f.message);
            }
        }
    }
    // Reported after the statements have run, since those parsed before the error are still
    // carried out, unlike in runCommandText.
    if (!parsed.error.empty()) {
        failed = true;
        showError("file: " + path + " line " + std::to_string(parsed.errorLine) + ": " +
                  parsed.error);
    }
    s.reading = false;
    fireSceneMessage(8);  // kAfterFileRead
    s.opening = false;
    // Cleared before the last message, so a kAfterOpen callback is free to open another scene.
    g_sceneBeingOpened = nullptr;
    fireSceneMessage(6);  // kAfterOpen
    // Failure here does not undo anything: the scene stays open with whatever could be read, and
    // s.currentFile names it.
    if (failed) {
        showError("file: Errors were found while reading \"" + path + "\".");
        return MStatus::kFailure;
    }
    return MStatus::kSuccess;
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// MGlobal

namespace {

// Common path of the MGlobal command calls. `name` is the key under which detail::fault can give a
// failure for that particular call; the command is then not run and the result is empty, but it is
// still logged with that status.
MStatus execute(const MString& command, std::string& result, bool displayEnabled, bool undoEnabled,
                const char* name = "MGlobal::executeCommand") {
    auto code = detail::fault(name);
    MStatus status = code;
    if (code == MStatus::kSuccess) {
        status = detail::runCommandText(command.asChar(), result, nullptr);
    } else {
        result.clear();
    }
    // Added after the command has run, so its status is known. A command that itself calls
    // executeCommand is therefore logged after the inner one.
    detail::commandLog().push_back({command.asChar(), displayEnabled, undoEnabled, status});
    return status;
}

}  // namespace

// Batch is reported at all times, so plug-ins that ask will take the session as one without a user
// interface.
MGlobal::MMayaState MGlobal::mayaState(MStatus* ReturnStatus) {
    detail::report(ReturnStatus, MStatus::kSuccess);
    return kBatch;
}
MString MGlobal::mayaVersion() {
    return MString("2024");
}
int MGlobal::apiVersion() {
    return MAYA_API_VERSION;
}

MStatus MGlobal::executeCommand(const MString& command, bool displayEnabled, bool undoEnabled) {
    std::string result;
    return execute(command, result, displayEnabled, undoEnabled);
}

MStatus MGlobal::executeCommand(const MString& command, MString& result, bool displayEnabled,
                                bool undoEnabled) {
    std::string text;
    MStatus s = execute(command, text, displayEnabled, undoEnabled);
    result = MString(text.c_str());
    return s;
}

MStatus MGlobal::executeCommand(const MString& command, MStringArray& result, bool displayEnabled,
                                bool undoEnabled) {
    std::string text;
    MStatus s = execute(command, text, displayEnabled, undoEnabled);
    result.clear();
    // One newline anywhere switches to splitting by line: "a b\nc" gives "a b" and "c". Without
    // one the text is split at white space, so "1 2 3" gives three items and an empty result gives
    // none.
    if (text.find('\n') != std::string::npos) {  // items that hold spaces: one a line
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            result.append(MString(line.c_str()));
        }
        return s;
    }
    std::istringstream words(text);
    std::string w;
    while (words >> w) {
        result.append(MString(w.c_str()));
    }
    return s;
}

MStatus MGlobal::executeCommand(const MString& command, int& result, bool displayEnabled,
                                bool undoEnabled) {
    std::string text;
    MStatus s = execute(command, text, displayEnabled, undoEnabled);
    // atoi reads the leading whole number: "3.7" gives 3, "1 2 3" gives 1, and an empty or
    // non-numeric result gives 0. The returned status, not the number, tells whether the command
    // worked.
    result = std::atoi(text.c_str());
    return s;
}

MStatus MGlobal::executeCommand(const MString& command, double& result, bool displayEnabled,
                                bool undoEnabled) {
    std::string text;
    MStatus s = execute(command, text, displayEnabled, undoEnabled);
    // Takes the first number in the text, and 0 when there is none, so a getAttr on a three-part
    // attribute yields its first component.
    result = std::strtod(text.c_str(), nullptr);
    return s;
}

// The text is the return value, so the status goes out through ReturnStatus. On an injected
// failure the string is empty.
MString MGlobal::executeCommandStringResult(const MString& command, bool displayEnabled,
                                            bool undoEnabled, MStatus* ReturnStatus) {
    std::string text;
    MStatus s =
        execute(command, text, displayEnabled, undoEnabled, "MGlobal::executeCommandStringResult");
    detail::report(ReturnStatus, s);
    return MString(text.c_str());
}

MStatus MGlobal::executeCommandOnIdle(const MString& command, bool displayEnabled) {
    // No idle queue here: the command runs at once.
    std::string text;
    // The result text is dropped and the log entry has undo off, as this call has no parameter for
    // it. The status is that of the finished command and not merely of its being queued.
    return execute(command, text, displayEnabled, false, "MGlobal::executeCommandOnIdle");
}

void MGlobal::displayInfo(const MString& message) {
    detail::showInfo(message.asChar());
}
void MGlobal::displayWarning(const MString& message) {
    detail::showWarning(message.asChar());
}
void MGlobal::displayError(const MString& message) {
    detail::showError(message.asChar());
}
const char* MGlobal::className() {
    return "MGlobal";
}

OPENMAYA_NAMESPACE_CLOSE
