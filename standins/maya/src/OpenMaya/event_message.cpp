// Named events and their callbacks.
#include "host.h"

#include <maya/MEventMessage.h>

#include <algorithm>

// Keeps callbacks for a fixed set of named events in the session's callback list. addEventCallback
// checks the name and appends an entry, and fireEvent later runs the entries that match both the
// event kind and the name.
OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace detail {
namespace {

const std::vector<std::string>& eventNames() {
    static const std::vector<std::string> names = {
        "colorMgtEnabledChanged", "colorMgtWorkingSpaceChanged",
        "colorMgtConfigChanged",  "colorMgtConfigFilePathChanged",
        "SelectionChanged",       "timeChanged"};
    return names;
}

}  // namespace

// The kind is tested as well as the name, because the list is shared by the whole session. An
// unknown name matches no registered entry.
void fireEvent(const std::string& name) {
    runCallbacks(
        [&name](const Callback& c) { return c.message == kEventMessage && c.event == name; });
}

}  // namespace detail

MCallbackId MEventMessage::addEventCallback(const MString& eventName, MMessage::MBasicFunction func,
                                            void* clientData, MStatus* ReturnStatus) {
    auto code = detail::fault("MEventMessage::addEventCallback");
    if (code != MStatus::kSuccess) {
        detail::report(ReturnStatus, code);
        return 0;
    }
    const auto& names = detail::eventNames();
    // The name must match exactly, including case: "timeChanged" is accepted, "TimeChanged" is
    // not. On failure the id is 0.
    if (func == nullptr ||
        std::find(names.begin(), names.end(), eventName.asChar()) == names.end()) {
        detail::report(ReturnStatus, MStatus::kInvalidParameter);
        return 0;
    }
    auto& s = detail::session();
    MCallbackId id = s.nextCallbackId++;
    s.callbacks.push_back({id, detail::kEventMessage, func, clientData, eventName.asChar()});
    detail::report(ReturnStatus, MStatus::kSuccess);
    return id;
}

void MEventMessage::getEventNames(MStringArray& names) {
    names.clear();
    for (const std::string& name : detail::eventNames()) {
        names.append(MString(name.c_str()));
    }
}

const char* MEventMessage::className() {
    return "MEventMessage";
}

OPENMAYA_NAMESPACE_CLOSE
