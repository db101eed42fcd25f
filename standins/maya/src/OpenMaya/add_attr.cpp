// The addAttr command as scene files write it: a dynamic attribute added to one node through
// MFnDependencyNode::addAttribute. Compounds (-at double3, compound -nc N, ...) are added once
// all their children have been given with -p.
#include "host.h"
#include "script.h"

#include <maya/MFnCompoundAttribute.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMatrixAttribute.h>
#include <maya/MFnMessageAttribute.h>
#include <maya/MFnNumericAttribute.h>
#include <maya/MFnStringData.h>
#include <maya/MFnTypedAttribute.h>

#include <algorithm>
#include <cstdlib>
#include <map>

OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace detail {

using standin_maya_script::Statement;

namespace {

// A compound waiting for its children, per node.
struct Pending {
    // Weak, so that a compound still waiting does not keep its node alive; cmdAddAttr drops
    // entries whose node has gone.
    std::weak_ptr<Node> node;
    std::string name;
    std::string shortName;
    std::string type;  // attribute type: double3, compound, ...
    // The number of children that triggers finish(): from -numberOfChildren for a compound, from
    // kNumeric for the likes of double3.
    size_t expected = 0;
    // Kept in the order the -p commands arrive, which becomes the order of the children in the
    // finished parent.
    std::vector<MObject> children;
    bool array = false;
};

std::vector<Pending>& pending() {
    // Lives across commands, since a compound and its children come in separate statements. It is
    // never deleted, so the handles in it are not destroyed at program exit.
    static auto* list = new std::vector<Pending>;
    return *list;
}

struct Flag {
    const char* shortName;
    const char* longName;
    // Decides whether the parser takes the next word as this flag's value; a wrong entry would
    // shift the reading of all that follows.
    bool takesArg;
};

// Both spellings are stored under the long name, so later code looks up that one only. A flag must
// be listed even if nothing reads its value, because an unlisted one ends the command with an
// error.
const Flag kFlags[] = {
    {"ln", "longName", true},         {"sn", "shortName", true},
    {"nn", "niceName", true},         {"at", "attributeType", true},
    {"dt", "dataType", true},         {"p", "parent", true},
    {"nc", "numberOfChildren", true}, {"dv", "defaultValue", true},
    {"min", "minValue", true},        {"max", "maxValue", true},
    {"smn", "softMinValue", true},    {"smx", "softMaxValue", true},
    {"hnv", "hasMinValue", true},     {"hxv", "hasMaxValue", true},
    {"hsn", "hasSoftMinValue", true}, {"hsx", "hasSoftMaxValue", true},
    {"k", "keyable", true},           {"h", "hidden", true},
    {"ci", "cachedInternally", true}, {"m", "multi", false},
    {"im", "indexMatters", true},     {"en", "enumName", true},
    {"r", "readable", true},          {"w", "writable", true},
    {"s", "storable", true},          {"uac", "usedAsColor", false},
    {"uaf", "usedAsFilename", true},  {"ct", "category", true},
    {"is", "internalSet", true},      {"fnn", "fromPlugin", true},
};

bool truth(const std::string& s) {
    // Any other text counts as false, including "True" and an empty string.
    return s == "true" || s == "on" || s == "yes" || s == "1";
}

bool number(const std::string& s, double* out) {
    char* end = nullptr;
    *out = std::strtod(s.c_str(), &end);
    // The whole text must be used up: "1.5" passes, "1.5cm" stops at the c and fails. Empty text
    // needs its own test, as strtod then stops at the terminator too. The output is written even
    // on failure, so callers must go by the return value.
    return !s.empty() && *end == '\0';
}

struct NumericKind {
    const char* name;
    MFnNumericData::Type type;
    // Anything above 0 also makes cmdAddAttr wait for children instead of creating a leaf at once.
    size_t children;  // of a compound of numbers, else 0
};

// Several names share one stored type: doubleLinear, doubleAngle and time become plain doubles,
// and enum becomes a short.
const NumericKind kNumeric[] = {
    {"bool", MFnNumericData::kBoolean, 0},
    {"byte", MFnNumericData::kByte, 0},
    {"char", MFnNumericData::kChar, 0},
    {"short", MFnNumericData::kShort, 0},
    {"long", MFnNumericData::kInt, 0},
    {"int64", MFnNumericData::kInt64, 0},
    {"float", MFnNumericData::kFloat, 0},
    {"double", MFnNumericData::kDouble, 0},
    {"doubleLinear", MFnNumericData::kDouble, 0},
    {"doubleAngle", MFnNumericData::kDouble, 0},
    {"time", MFnNumericData::kDouble, 0},
    {"enum", MFnNumericData::kShort, 0},
    {"double2", MFnNumericData::k2Double, 2},
    {"double3", MFnNumericData::k3Double, 3},
    {"float2", MFnNumericData::k2Float, 2},
    {"float3", MFnNumericData::k3Float, 3},
    {"long2", MFnNumericData::k2Int, 2},
    {"long3", MFnNumericData::k3Int, 3},
    {"short2", MFnNumericData::k2Short, 2},
    {"short3", MFnNumericData::k3Short, 3},
};

const NumericKind* numericKind(const std::string& name) {
    for (const NumericKind& k : kNumeric) {
        if (name == k.name) {
            // Points into the constant table, so it stays valid for good. The match is
            // case-sensitive, and an unknown name gives null.
            return &k;
        }
    }
    return nullptr;
}

// The properties every kind of attribute takes from the flags.
void applyCommon(const MObject& attr, const std::map<std::string, std::string>& flags) {
    MFnAttribute fn(attr);
    // A flag that was not given leaves the attribute's present setting alone; it is not taken as
    // false.
    auto has = [&](const char* f) { return flags.count(f) != 0; };
    if (has("keyable")) {
        fn.setKeyable(truth(flags.at("keyable")));
    }
    if (has("hidden")) {
        fn.setHidden(truth(flags.at("hidden")));
    }
    if (has("readable")) {
        fn.setReadable(truth(flags.at("readable")));
    }
    if (has("writable")) {
        fn.setWritable(truth(flags.at("writable")));
    }
    if (has("storable")) {
        fn.setStorable(truth(flags.at("storable")));
    }
    // Flags without a value are stored with an empty string, which truth() would read as false, so
    // for -multi and -usedAsColor presence alone counts.
    if (has("multi")) {
        fn.setArray(true);
    }
    if (has("usedAsColor")) {
        fn.setUsedAsColor(true);
    }
    if (has("usedAsFilename")) {
        fn.setUsedAsFilename(truth(flags.at("usedAsFilename")));
    }
    if (has("niceName")) {
        fn.setNiceNameOverride(MString(flags.at("niceName").c_str()));
    }
}

// A numeric leaf with its default and limits.
bool makeNumber(const std::string& name, const std::string& shortName, MFnNumericData::Type type,
                const std::map<std::string, std::string>& flags, MObject* out, std::string& error) {
    MFnNumericAttribute n;
    double value = 0.0;
    // Without -defaultValue the default stays 0. Bad text is refused before anything is created.
    if (flags.count("defaultValue") && !number(flags.at("defaultValue"), &value)) {
        error = "addAttr: Invalid default value: " + flags.at("defaultValue");
        return false;
    }
    *out = n.create(MString(name.c_str()), MString(shortName.c_str()), type, value);
    // Runs after create(), because the setters act on the attribute the function set then holds.
    // With "-min 0 -max 10" it calls setMin(0) and setMax(10) and skips both soft limits.
    for (const auto& [flag, set] :
         {std::pair<const char*, MStatus (MFnNumericAttribute::*)(double)>{
              "minValue", &MFnNumericAttribute::setMin},
          {"maxValue", &MFnNumericAttribute::setMax},
          {"softMinValue", &MFnNumericAttribute::setSoftMin},
          {"softMaxValue", &MFnNumericAttribute::setSoftMax}}) {
        if (!flags.count(flag)) {
            continue;
        }
        double limit = 0.0;
        if (!number(flags.at(flag), &limit)) {
            error = "addAttr: Invalid value for -" + std::string(flag) + ": " + flags.at(flag);
            // The attribute exists by now but belongs to no node, so giving up here leaves the
            // node unchanged.
            return false;
        }
        (n.*set)(limit);
    }
    return true;
}

MStatus add(const std::shared_ptr<Node>& node, const MObject& attr, const std::string& name,
            std::string& error) {
    MFnDependencyNode fn(wrapNode(node));
    // The one place where the node gains an attribute: cmdAddAttr comes here for top-level
    // attributes, finish() for compounds with their children already attached.
    MStatus s = fn.addAttribute(attr);
    if (!s) {
        error = "addAttr: Cannot add the attribute '" + name + "' to '" + node->name +
                "': the node has an attribute of that name.";
    }
    return s;
}

// Adds a waiting compound whose children are all there.
MStatus finish(Pending& p, const std::shared_ptr<Node>& node, std::string& error) {
    MObject parent;
    if (p.type == "compound") {
        MFnCompoundAttribute c;
        parent = c.create(MString(p.name.c_str()), MString(p.shortName.c_str()));
        // Children go into the parent before the parent goes to the node, so the node receives the
        // whole tree in one call.
        for (const MObject& child : p.children) {
            c.addChild(child);
        }
    } else {
        MFnNumericAttribute n;
        // Relies on at least two children, which holds because the numeric compounds in kNumeric
        // expect 2 or 3. A double2 passes the null object as its third child.
        parent = n.create(MString(p.name.c_str()), MString(p.shortName.c_str()), p.children[0],
                          p.children[1], p.children.size() > 2 ? p.children[2] : MObject::kNullObj);
    }
    // The -multi flag came with the compound's own command, before this parent object existed, so
    // it was kept in the entry until now.
    if (p.array) {
        MFnAttribute(parent).setArray(true);
    }
    return add(node, parent, p.name, error);
}

}  // namespace

MStatus cmdAddAttr(const Statement& st, const std::shared_ptr<Node>& current, std::string& result,
                   std::string& error) {
    QuietFaults quiet;
    auto& waiting = pending();
    // A compound on a live node waits for as long as it takes; only those whose node has been
    // destroyed are cleared out.
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                 [](const Pending& p) { return p.node.expired(); }),
                  waiting.end());
    std::map<std::string, std::string> flags;
    std::vector<std::string> objects;
    // Starts at 1 because word 0 is the command itself.
    for (size_t i = 1; i < st.words.size(); ++i) {
        const auto& w = st.words[i];
        // A flag's value never gets here, since the parser has already stepped over it: in "-dv
        // -1" the -1 is a value, not a flag. A quoted word is an object name even if it begins
        // with a dash.
        if (w.quoted || w.text.size() < 2 || w.text[0] != '-') {
            objects.push_back(w.text);
            continue;
        }
        const std::string f = w.text.substr(1);
        const Flag* spec = nullptr;
        for (const Flag& k : kFlags) {
            if (f == k.shortName || f == k.longName) {
                spec = &k;
            }
        }
        if (spec == nullptr) {
            error = "addAttr: Invalid flag '" + w.text + "'";
            return MStatus::kInvalidParameter;
        }
        if (spec->takesArg && i + 1 >= st.words.size()) {
            error = "addAttr: Flag '" + w.text + "' must be passed a value.";
            return MStatus::kInvalidParameter;
        }
        // A repeated flag overwrites the earlier one, so the last value wins.
        flags[spec->longName] = spec->takesArg ? st.words[++i].text : std::string();
    }
    std::shared_ptr<Node> node = current;
    if (!objects.empty()) {
        // Looks up the part after the last colon: "ns:ball" becomes "ball". With no colon, rfind
        // gives npos, and adding 1 wraps it to 0, which keeps the whole name.
        node = session().nodeByName(objects.back().substr(objects.back().rfind(':') + 1));
        // At most one object is accepted; with two, the command fails even if the last one exists.
        if (objects.size() > 1 || !node) {
            error = "addAttr: No object matches name: " + objects.back();
            return MStatus::kInvalidParameter;
        }
    }
    // A pointer alone is not enough, as a node that is still held may no longer be alive. This
    // also catches a missing object when there is no current node.
    if (!node || !node->alive) {
        error = "addAttr: No object was specified.";
        return MStatus::kInvalidParameter;
    }
    std::string name = flags.count("longName") ? flags["longName"] : "";
    // Each name fills in for the other: "-ln size" alone gives size for both, "-sn sz" alone gives
    // sz for both.
    std::string shortName = flags.count("shortName") ? flags["shortName"] : name;
    if (name.empty()) {
        name = shortName;
    }
    if (name.empty()) {
        error = "addAttr: A long or short name must be given (-ln, -sn).";
        return MStatus::kInvalidParameter;
    }
    const std::string at = flags.count("attributeType") ? flags["attributeType"] : "";
    const std::string dt = flags.count("dataType") ? flags["dataType"] : "";
    MObject attr;
    // The data type is looked at first, so when both -dt and -at are given, -at has no effect.
    if (!dt.empty()) {
        if (dt == "string") {
            MFnTypedAttribute t;
            MFnStringData empty;
            attr = t.create(MString(name.c_str()), MString(shortName.c_str()), MFnData::kString,
                            empty.create());
        } else if (dt == "matrix") {
            MFnMatrixAttribute m;
            attr = m.create(MString(name.c_str()), MString(shortName.c_str()));
        } else {
            error = "addAttr: The data type '" + dt + "' of '" + name +
                    "' is not supported by this host.";
            // A well-formed request for a type this host lacks gets its own status, which lets
            // callers tell it from a malformed command.
            return MStatus::kNotImplemented;
        }
    } else if (at == "message") {
        MFnMessageAttribute m;
        attr = m.create(MString(name.c_str()), MString(shortName.c_str()));
    } else if (at == "matrix" || at == "fltMatrix") {
        MFnMatrixAttribute m;
        attr = m.create(MString(name.c_str()), MString(shortName.c_str()),
                        at == "matrix" ? MFnMatrixAttribute::kDouble : MFnMatrixAttribute::kFloat);
    } else if (at == "compound" || (numericKind(at) && numericKind(at)->children > 0)) {
        // Nothing is created yet. The command succeeds with only a waiting entry, and the node
        // stays as it was until the last child arrives.
        Pending p;
        p.node = node;
        p.name = name;
        p.shortName = shortName;
        p.type = at;
        p.array = flags.count("multi") != 0;
        if (at == "compound") {
            double count = 0.0;
            if (!flags.count("numberOfChildren") || !number(flags["numberOfChildren"], &count) ||
                count < 1 || count > 1024) {
                error = "addAttr: The compound '" + name + "' needs -numberOfChildren.";
                return MStatus::kInvalidParameter;
            }
            // The check for 1 to 1024 comes before this cast, which drops any fraction: 2.5
            // children become 2.
            p.expected = static_cast<size_t>(count);
        } else {
            p.expected = numericKind(at)->children;
        }
        pending().push_back(std::move(p));
        result = name;
        return MStatus::kSuccess;
    } else if (const NumericKind* k = numericKind(at.empty() ? "double" : at)) {
        // Types with children were caught by the branch above, so only single numbers get here.
        // With neither -at nor -dt the type is double.
        if (!makeNumber(name, shortName, k->type, flags, &attr, error)) {
            return MStatus::kInvalidParameter;
        }
    } else {
        error = "addAttr: The attribute type '" + at + "' of '" + name +
                "' is not supported by this host.";
        return MStatus::kNotImplemented;
    }
    // Done while the attribute is still detached, so the parent or the node receives it with its
    // properties already set.
    applyCommon(attr, flags);
    result = name;
    if (flags.count("parent")) {
        const std::string& parentName = flags["parent"];
        // Searches the waiting compounds, not the node's attributes, so the parent must have been
        // declared by an earlier command and still lack children.
        auto& list = pending();
        for (auto it = list.begin(); it != list.end(); ++it) {
            // Both the node and one of the two names must match, since compounds of the same name
            // may be waiting on different nodes.
            if (it->node.lock() != node ||
                (it->name != parentName && it->shortName != parentName)) {
                continue;
            }
            it->children.push_back(attr);
            // For a double3, the first two children return here and the node has nothing new yet;
            // the third brings the size to 3 and goes on to finish().
            if (it->children.size() < it->expected) {
                return MStatus::kSuccess;
            }
            // Moved out first because erase destroys the entry. It leaves the list before finish()
            // runs, so a compound that cannot be added does not stay waiting. The loop returns at
            // once and never uses the erased iterator.
            Pending done = std::move(*it);
            list.erase(it);
            return finish(done, node, error);
        }
        error = "addAttr: The parent '" + parentName + "' of '" + name +
                "' is not a compound being added to '" + node->name + "'.";
        return MStatus::kInvalidParameter;
    }
    return add(node, attr, name, error);
}

}  // namespace detail
OPENMAYA_NAMESPACE_CLOSE
