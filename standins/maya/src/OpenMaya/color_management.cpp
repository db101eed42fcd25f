// Colour management of the scene: the preferences kept on its colorManagementGlobals node, and
// the file rules that give an image file its colour space.
#include "host.h"
#include "script.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MPlug.h>

#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

// Answers colour management questions and carries out the two script commands that read or change
// the settings. The on/off switch lives on the scene's globals node and is reached through
// globalsPlug, while the file rules added by the user live in the session and are reached through
// userRules. Both commands have splitFlags turn their words into a map first, then act on that map
// and hand back either a result or an error text with a failing status. A file gets its colour
// space from the first rule that matches, user rules before defaults.
OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace detail {
namespace {

using standin_maya_script::Statement;

constexpr const char* kGlobalsNode = "defaultColorMgtGlobals";
// Serves as the answer for the rendering space, as one of the input spaces and as the result of
// the EXR and HDR rules, so all of these change together.
constexpr const char* kRenderingSpace = "scene-linear Rec.709-sRGB";
constexpr const char* kRaw = "Raw";
constexpr const char* kSrgb = "sRGB";

using FileRule = ColorFileRule;

// Returns a reference to the session's own list, so edits by the callers take effect at once. The
// order is the priority: earlier rules win.
std::vector<FileRule>& userRules() {
    return session().colorFileRules;
}

// The defaults: floating-point images are scene-linear, every other image 8-bit sRGB.
const std::vector<FileRule>& defaultRules() {
    // Order matters: the last entry matches any file, so a rule placed after it would never be
    // reached.
    static const std::vector<FileRule> rules = {
        {"EXR", "*", "exr", kRenderingSpace},
        {"HDR", "*", "hdr", kRenderingSpace},
        {"Default", "*", "*", kSrgb},
    };
    return rules;
}

std::string lower(std::string s) {
    for (char& c : s) {
        // The cast to unsigned char is required: tolower is undefined for negative values, which a
        // plain char can hold for bytes outside ASCII.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

// The pattern is tested against the whole path and is case-sensitive; the extension is compared in
// lower case. "/tex/sky.EXR" gives "EXR", which matches the rule for "exr". With flags 0 a * also
// crosses slashes, so "*sky*" finds a file in any directory.
bool matches(const FileRule& rule, const std::string& file) {
    const size_t slash = file.find_last_of('/');
    const size_t dot = file.find_last_of('.');
    // A dot before the last slash belongs to a directory: "/maps.v2/wood" has no extension. The
    // empty string still matches an extension of "*".
    const std::string extension =
        dot == std::string::npos || (slash != std::string::npos && dot < slash)
            ? std::string()
            : file.substr(dot + 1);
    return fnmatch(rule.pattern.c_str(), file.c_str(), 0) == 0 &&
           fnmatch(lower(rule.extension).c_str(), lower(extension).c_str(), 0) == 0;
}

// Looks the node up anew on each call, so no plug is kept across a scene change. Without the node
// the result is a null plug, which the callers have to test for.
MPlug globalsPlug(const char* attribute) {
    const std::shared_ptr<Node> node = session().nodeByName(kGlobalsNode);
    if (!node) {
        return MPlug();
    }
    return MFnDependencyNode(Access::wrap(node)).findPlug(attribute, true);
}

// Splits the words after the command into flags and their values; `valued` lists the flags
// that take one.
bool splitFlags(const Statement& st, const std::vector<std::string>& known,
                const std::vector<std::string>& valued, std::map<std::string, std::string>& flags,
                std::string& error) {
    // Needs at least the command word itself; the arguments start at index 1.
    const std::string& command = st.words[0].text;
    for (size_t i = 1; i < st.words.size(); ++i) {
        const auto& w = st.words[i];
        // A quoted word is never taken as a flag, even if it starts with a dash. A lone "-" is
        // refused too, since it leaves no name.
        if (w.quoted || w.text.size() < 2 || w.text[0] != '-') {
            error = command + ": Unexpected argument '" + w.text + "'.";
            return false;
        }
        const std::string flag = w.text.substr(1);
        if (std::find(known.begin(), known.end(), flag) == known.end()) {
            error = command + ": Invalid flag '" + w.text + "'";
            return false;
        }
        std::string value;
        if (std::find(valued.begin(), valued.end(), flag) != valued.end()) {
            if (i + 1 >= st.words.size()) {
                error = command + ": Flag '" + w.text + "' must be passed a value.";
                return false;
            }
            // Steps over the value so that the loop doesn't read it as a flag. The next word is
            // taken as it is, so a value may be quoted or begin with a dash.
            value = st.words[++i].text;
        }
        // Flags are stored as they were spelled, without merging short and long forms, so callers
        // check both. A repeated flag keeps its last value.
        flags[flag] = value;
    }
    return true;
}

}  // namespace

bool colorManagementEnabled() {
    const MPlug plug = globalsPlug("cmEnabled");
    // A scene without the globals node counts as having colour management on.
    return plug.isNull() || plug.asBool();
}

// One rendering space: the one the viewport's colour transforms are written for, whatever a
// scene file names.
std::string renderingSpaceName() {
    return kRenderingSpace;
}

std::vector<std::string> inputSpaceNames() {
    return {kRaw, kSrgb, kRenderingSpace};
}

std::string fileRuleColorSpace(const std::string& file) {
    const std::vector<FileRule>& user = userRules();
    // The list holds pointers so that neither vector is copied. Because user rules come first, a
    // user rule for "exr" overrides the built-in one.
    for (const std::vector<FileRule>* rules : {&user, &defaultRules()}) {
        for (const FileRule& rule : *rules) {
            if (matches(rule, file)) {
                return rule.colorSpace;
            }
        }
    }
    // Gives the same answer as the catch-all default rule, should no rule match.
    return kSrgb;
}

// Looks at the raw words because cmdColorManagementPrefs must know the mode before it can call
// splitFlags: the mode decides whether -cmEnabled takes a value.
static bool hasFlag(const Statement& st, const char* shortName, const char* longName) {
    for (size_t i = 1; i < st.words.size(); ++i) {
        const auto& w = st.words[i];
        if (!w.quoted &&
            (w.text == std::string("-") + shortName || w.text == std::string("-") + longName)) {
            return true;
        }
    }
    return false;
}

// colorManagementPrefs -q -cmEnabled | -renderingSpaceName | -inputSpaceNames;
// colorManagementPrefs -e -cmEnabled <bool>
MStatus cmdColorManagementPrefs(const Statement& st, std::string& result, std::string& error) {
    const bool query = hasFlag(st, "q", "query");
    const bool edit = hasFlag(st, "e", "edit");
    std::map<std::string, std::string> flags;
    // In edit mode -cmEnabled takes the next word; in a query it stands alone. So "-q -cmEnabled
    // 1" fails with "1" as an unexpected argument.
    if (!splitFlags(
            st,
            {"q", "query", "e", "edit", "cmEnabled", "cme", "renderingSpaceName", "rsn",
             "inputSpaceNames", "iss"},
            edit ? std::vector<std::string>{"cmEnabled", "cme"} : std::vector<std::string>{}, flags,
            error)) {
        return MStatus::kInvalidParameter;
    }
    // Equal values mean that both modes were given or neither.
    if (query == edit) {
        error = "colorManagementPrefs: Use -query or -edit.";
        return MStatus::kInvalidParameter;
    }
    const bool enabledFlag = flags.count("cmEnabled") || flags.count("cme");
    if (query) {
        // One query gives one answer: if several attributes are asked for, the first match in this
        // chain wins.
        if (enabledFlag) {
            result = colorManagementEnabled() ? "1" : "0";
        } else if (flags.count("renderingSpaceName") || flags.count("rsn")) {
            result = renderingSpaceName();
        } else if (flags.count("inputSpaceNames") || flags.count("iss")) {
            // One name a line: the names hold spaces.
            result.clear();
            for (const std::string& name : inputSpaceNames()) {
                // The line break goes before each name but the first, so the result has no
                // trailing newline.
                result += (result.empty() ? "" : "\n") + name;
            }
        } else {
            error = "colorManagementPrefs: Nothing to query.";
            return MStatus::kInvalidParameter;
        }
        return MStatus::kSuccess;
    }
    if (!enabledFlag) {
        error = "colorManagementPrefs: Nothing to edit.";
        return MStatus::kInvalidParameter;
    }
    // The long spelling wins if both are present. text keeps the user's capitals for the error
    // message, while value is the form that is compared.
    const std::string text = flags.count("cmEnabled") ? flags["cmEnabled"] : flags["cme"];
    const std::string value = lower(text);
    const bool on = value == "1" || value == "true" || value == "on" || value == "yes";
    // on is false both for a valid "off" and for an unknown word; this test separates them. "Off"
    // becomes "off" and passes, "maybe" is refused.
    if (!on && value != "0" && value != "false" && value != "off" && value != "no") {
        error = "colorManagementPrefs: Invalid value '" + text + "' for -cmEnabled.";
        return MStatus::kInvalidParameter;
    }
    MPlug plug = globalsPlug("cmEnabled");
    // Unlike a query, which falls back to on, an edit fails here because there is no node to store
    // the value.
    if (plug.isNull()) {
        error = "colorManagementPrefs: The scene has no " + std::string(kGlobalsNode) + ".";
        return MStatus::kFailure;
    }
    // The event fires only on a real change, and after the plug is set, so that a listener reading
    // the setting sees the new value.
    if (plug.asBool() != on) {
        plug.setBool(on);
        fireEvent("colorMgtEnabledChanged");
    }
    return MStatus::kSuccess;
}

// colorManagementFileRules -evaluate <file>; -add <name> -pattern <glob> -extension <ext>
// -colorSpace <space>; -remove <name>
MStatus cmdColorManagementFileRules(const Statement& st, std::string& result, std::string& error) {
    std::map<std::string, std::string> flags;
    // Every flag of this command takes a value, hence the same list twice.
    if (!splitFlags(st,
                    {"evaluate", "ev", "add", "pattern", "extension", "colorSpace", "remove", "rm"},
                    {"evaluate", "ev", "add", "pattern", "extension", "colorSpace", "remove", "rm"},
                    flags, error)) {
        return MStatus::kInvalidParameter;
    }
    // Evaluation comes first: if -evaluate is present, any -add or -remove in the same command is
    // not carried out.
    if (flags.count("evaluate") || flags.count("ev")) {
        result = fileRuleColorSpace(flags.count("evaluate") ? flags["evaluate"] : flags["ev"]);
        return MStatus::kSuccess;
    }
    if (flags.count("add")) {
        // A missing pattern or extension becomes "*", which matches everything. A missing
        // -colorSpace gives an empty string, which the check below refuses because it is not a
        // known space.
        FileRule rule{flags["add"], flags.count("pattern") ? flags["pattern"] : "*",
                      flags.count("extension") ? flags["extension"] : "*", flags["colorSpace"]};
        const std::vector<std::string> spaces = inputSpaceNames();
        if (rule.name.empty() ||
            std::find(spaces.begin(), spaces.end(), rule.colorSpace) == spaces.end()) {
            error = "colorManagementFileRules: A rule needs a name and a known -colorSpace.";
            return MStatus::kInvalidParameter;
        }
        auto& rules = userRules();
        // The name is the key: a rule of the same name is dropped before the new one goes to the
        // front. With rules A, B, adding B again gives B, A, and adding C then gives C, B, A. The
        // checks above run first, so a refused rule leaves the list as it was.
        rules.erase(std::remove_if(rules.begin(), rules.end(),
                                   [&](const FileRule& r) { return r.name == rule.name; }),
                    rules.end());
        rules.insert(rules.begin(), rule);
        return MStatus::kSuccess;
    }
    if (flags.count("remove") || flags.count("rm")) {
        const std::string name = flags.count("remove") ? flags["remove"] : flags["rm"];
        auto& rules = userRules();
        // Only user rules are searched, so the built-in ones can't be removed, only overridden. If
        // nothing matches, remove_if returns the end of the list and leaves the rules unchanged.
        const auto end = std::remove_if(rules.begin(), rules.end(),
                                        [&](const FileRule& r) { return r.name == name; });
        if (end == rules.end()) {
            error = "colorManagementFileRules: No rule named '" + name + "'.";
            return MStatus::kInvalidParameter;
        }
        rules.erase(end, rules.end());
        return MStatus::kSuccess;
    }
    error = "colorManagementFileRules: Use -evaluate, -add or -remove.";
    return MStatus::kInvalidParameter;
}

}  // namespace detail
OPENMAYA_NAMESPACE_CLOSE
