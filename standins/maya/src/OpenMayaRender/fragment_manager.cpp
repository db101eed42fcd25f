// The fragment manager: registers shade fragments and graphs read from XML documents.

#include "viewport_state.h"

#include <filesystem>
#include <fstream>
#include <sstream>

// Keeps the registry of shade fragments and fragment graphs in the shared viewport state; the
// manager object itself is only a front for it. Buffers and files end up in add, which parses the
// XML, refuses a name already taken and stores the parsed info together with the source text. A
// graph is checked against the registry as it is at that moment, so its fragments must be added
// first. An empty string is the answer when adding fails.
OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace MHWRender {
namespace {

using standin::maya::FragmentInfo;
using standin::maya::render::State;
using standin::maya::render::state;

// Reads a whole file and sets text only on success. An empty file succeeds with an empty text,
// which the XML parser then turns down.
bool read_file(const std::string& path, std::string& text) {
    std::error_code ec;
    // The overload with an error code reports a missing or unreadable path as false and does not
    // throw. Folders are turned away here too.
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad())
        return false;
    text = buffer.str();
    return true;
}

// The file as given, or a relative name found in a registered fragment folder.
bool read_fragment_file(const std::string& path, std::string& text) {
    if (read_file(path, text))
        return true;
    if (path.empty() || std::filesystem::path(path).is_absolute())
        return false;
    // Folders are searched in the order they were added, and the first one holding the file wins.
    for (const std::string& folder : state().fragment_paths) {
        if (read_file((std::filesystem::path(folder) / path).string(), text))
            return true;
    }
    return false;
}

MString add(const char* xml, bool graph, bool hidden) {
    State& s = state();
    FragmentInfo info;
    const bool parsed = graph ? standin::maya::render::parse_fragment_graph(xml, s, info)
                              : standin::maya::render::parse_shade_fragment(xml, info);
    // The name is known only after parsing, so the duplicate test comes second. The entry already
    // registered stays as it is; to replace it, remove it first. A null xml fails in the parser
    // and therefore never reaches the store below.
    if (!parsed || s.fragments.count(info.name))
        return MString();
    info.hidden = hidden;
    // Copied before info is moved into the registry, because both the key and the result need it.
    const std::string name = info.name;
    s.fragments[name] = standin::maya::render::Fragment{std::move(info), xml};
    return MString(name.c_str());
}

MString add_file(const MString& fileName, bool graph, bool hidden) {
    const std::string path = fileName.asChar();
    // Recorded as given and before the file is looked for, so paths that cannot be read are listed
    // too.
    state().files_read.push_back(path);
    std::string text;
    if (!read_fragment_file(path, text))
        return MString();
    return add(text.c_str(), graph, hidden);
}

}  // namespace

MFragmentManager::MFragmentManager() = default;
MFragmentManager::~MFragmentManager() = default;

bool MFragmentManager::hasFragment(const MString& fragmentName) const {
    return state().fragments.count(fragmentName.asChar()) != 0;
}

void MFragmentManager::fragmentList(MStringArray& fragmentNames) const {
    fragmentNames.clear();
    for (const auto& entry : state().fragments)
        fragmentNames.append(entry.first.c_str());
}

// Gives back the text as it was registered, not one rebuilt from the parsed info. The buffer is
// left alone when the name is unknown.
bool MFragmentManager::getFragmentXML(const MString& fragmentName, MString& buffer) const {
    const auto it = state().fragments.find(fragmentName.asChar());
    if (it == state().fragments.end())
        return false;
    buffer = it->second.xml.c_str();
    return true;
}

MString MFragmentManager::addShadeFragmentFromBuffer(const char* buffer, bool hidden) {
    return add(buffer, false, hidden);
}

MString MFragmentManager::addShadeFragmentFromFile(const MString& fileName, bool hidden) {
    return add_file(fileName, false, hidden);
}

// Graphs are registered as not hidden; only shade fragments let the caller choose.
MString MFragmentManager::addFragmentGraphFromBuffer(const char* buffer) {
    return add(buffer, true, false);
}

MString MFragmentManager::addFragmentGraphFromFile(const MString& fileName) {
    return add_file(fileName, true, false);
}

bool MFragmentManager::removeFragment(const MString& fragmentName) {
    return state().fragments.erase(fragmentName.asChar()) != 0;
}

// Only an existing folder is accepted. One that is already listed counts as success and keeps its
// place in the search order.
bool MFragmentManager::addFragmentPath(const MString& path) {
    std::error_code ec;
    if (path.length() == 0 || !std::filesystem::is_directory(path.asChar(), ec))
        return false;
    State& s = state();
    for (const std::string& p : s.fragment_paths) {
        // Compares the spelling, so two different spellings of one folder are kept as two entries.
        if (p == path.asChar())
            return true;
    }
    s.fragment_paths.push_back(path.asChar());
    return true;
}

void MFragmentManager::setEffectOutputDirectory(const MString& path) {
    state().effect_output_directory = path.asChar();
}

MString MFragmentManager::getEffectOutputDirectory() const {
    return state().effect_output_directory.c_str();
}

void MFragmentManager::setIntermediateGraphOutputDirectory(const MString& path) {
    state().intermediate_graph_output_directory = path.asChar();
}

MString MFragmentManager::getIntermediateGraphOutputDirectory() const {
    return state().intermediate_graph_output_directory.c_str();
}

const char* MFragmentManager::className() {
    return "MFragmentManager";
}

}  // namespace MHWRender
OPENMAYA_NAMESPACE_CLOSE
