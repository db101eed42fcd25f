// Scenes and scene messages: new and opened scenes, callbacks, MFileIO.
#include "host.h"
#include "time_state.h"

#include <maya/MFileIO.h>
#include <maya/MMessage.h>
#include <maya/MSceneMessage.h>

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <functional>

// Resets the scene, keeps and runs the scene callbacks, and answers plug-in questions about the
// current file. Callbacks are stored in the session under an id from addCallback; fireSceneMessage
// picks them by message and runCallbacks calls them by id, so the list may change while it runs.
// newScene only rebuilds the contents and fires no message itself, whereas MFileIO passes new and
// open requests to the command and file-opening code.
OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace detail {

void newScene() {
    Session& s = session();
    // Taken from the back until none are left, not by iteration, because deleting one node can
    // remove its children from the same list.
    while (!s.nodes.empty()) {
        deleteNode(s.nodes.back());
    }
    s.connections.clear();
    resetTime();
    createDefaultNodes();
    // workspaceRoot treats this name as meaning that the scene has no file.
    s.currentFile = "untitled";
}

// An explicitly set root wins and is returned as stored. Otherwise the folder of the current file
// is used, or the working directory for an unnamed scene.
std::string workspaceRoot() {
    const Session& s = session();
    if (!s.workspaceRoot.empty()) {
        return s.workspaceRoot;
    }
    std::error_code ec;
    std::filesystem::path root = std::filesystem::current_path(ec);
    if (s.currentFile != "untitled" && !s.currentFile.empty()) {
        root = std::filesystem::absolute(s.currentFile, ec).parent_path();
    }
    // Joining with an empty path adds a trailing separator: a scene "/a/scenes/x.ma" gives
    // "/a/scenes/".
    return (root.lexically_normal() / "").string();
}

void runCallbacks(const std::function<bool(const Callback&)>& matches) {
    // A callback may add or remove callbacks; each one live at the start runs once, if still live.
    std::vector<MCallbackId> ids;
    // Only ids are collected, since pointers into the list could dangle after a callback changes
    // it. A callback added during the run waits for the next one.
    for (auto& c : session().callbacks) {
        if (matches(c)) {
            ids.push_back(c.id);
        }
    }
    for (MCallbackId id : ids) {
        auto& cbs = session().callbacks;
        auto it =
            std::find_if(cbs.begin(), cbs.end(), [&](const Callback& c) { return c.id == id; });
        if (it != cbs.end()) {
            // Called through a copy, because the callback may remove itself and so destroy the
            // list entry.
            Callback c = *it;
            c.func(c.clientData);
        }
    }
}

void fireSceneMessage(int message) {
    runCallbacks([message](const Callback& c) { return c.message == message; });
}

void removeCallbacksInLibrary(void* handle) {
    // A null handle has to stop here: below, a library that is not found gives a null `h`, which
    // would compare equal and drop its callbacks.
    if (handle == nullptr) {
        return;
    }
    auto& cbs = session().callbacks;
    cbs.erase(std::remove_if(cbs.begin(), cbs.end(),
                             [&](const Callback& c) {
                                 Dl_info info;
                                 // Finds the library that holds the function's code, so this must
                                 // run while that library is still loaded. A function that cannot
                                 // be placed is kept.
                                 if (dladdr(reinterpret_cast<void*>(c.func), &info) == 0) {
                                     return false;
                                 }
                                 // RTLD_NOLOAD yields the handle of a library already loaded, the
                                 // same value as its earlier dlopen, without loading anything. It
                                 // still raises the reference count, hence the dlclose.
                                 void* h = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
                                 bool inside = h == handle;
                                 if (h != nullptr) {
                                     dlclose(h);
                                 }
                                 return inside;
                             }),
              cbs.end());
}

}  // namespace detail

using detail::report;
using detail::session;

MCallbackId MSceneMessage::addCallback(Message msg, MMessage::MBasicFunction func, void* clientData,
                                       MStatus* ReturnStatus) {
    auto code = detail::fault("MSceneMessage::addCallback");
    if (code != MStatus::kSuccess) {
        report(ReturnStatus, code);
        return 0;
    }
    // kLast itself is outside the valid range. On failure the returned id is 0.
    if (func == nullptr || msg < kSceneUpdate || msg >= kLast) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return 0;
    }
    auto& s = session();
    // The counter only goes up here, so removing a callback does not free its id for another.
    MCallbackId id = s.nextCallbackId++;
    s.callbacks.push_back({id, static_cast<int>(msg), func, clientData, {}});
    report(ReturnStatus, MStatus::kSuccess);
    return id;
}

const char* MSceneMessage::className() {
    return "MSceneMessage";
}

MStatus MMessage::removeCallback(MCallbackId id) {
    auto code = detail::fault("MMessage::removeCallback");
    if (code != MStatus::kSuccess) {
        return code;
    }
    auto& cbs = session().callbacks;
    auto it =
        std::find_if(cbs.begin(), cbs.end(), [&](const detail::Callback& c) { return c.id == id; });
    // An unknown id is an error, so removing the same callback a second time returns kFailure.
    if (it == cbs.end()) {
        return MStatus::kFailure;
    }
    cbs.erase(it);
    return MStatus::kSuccess;
}

MStatus MMessage::removeCallbacks(MCallbackIdArray& ids) {
    auto code = detail::fault("MMessage::removeCallbacks");
    if (code != MStatus::kSuccess) {
        return code;
    }
    MStatus result;
    for (unsigned int i = 0; i < ids.length(); ++i) {
        auto& cbs = session().callbacks;
        auto it = std::find_if(cbs.begin(), cbs.end(),
                               [&](const detail::Callback& c) { return c.id == ids[i]; });
        if (it == cbs.end()) {
            // A missing id does not stop the loop: for 3, 9, 4 with 9 unknown, 3 and 4 are removed
            // and kFailure is returned. The caller's array is left as it was.
            result = MStatus::kFailure;
        } else {
            cbs.erase(it);
        }
    }
    return result;
}

// The running callback is not tracked here, so this reports kFailure and returns 0.
MCallbackId MMessage::currentCallbackId(MStatus* ReturnStatus) {
    report(ReturnStatus, MStatus::kFailure);
    return 0;
}

// The node is ignored; the result is an empty list with success.
MStatus MMessage::nodeCallbacks(MObject&, MCallbackIdArray& ids) {
    ids.clear();
    return MStatus::kSuccess;
}

const char* MMessage::className() {
    return "MMessage";
}

// ---------------------------------------------------------------------------------------------

MString MFileIO::currentFile() {
    return MString(session().currentFile.c_str());
}

MStatus MFileIO::setCurrentFile(const MString& fileName) {
    auto code = detail::fault("MFileIO::setCurrentFile");
    if (code != MStatus::kSuccess) {
        return code;
    }
    // Changes only the recorded name; no file is read or written. When no root is set explicitly,
    // this also moves workspaceRoot.
    session().currentFile = fileName.asChar();
    return MStatus::kSuccess;
}

MStatus MFileIO::newFile(bool) {
    auto code = detail::fault("MFileIO::newFile");
    if (code != MStatus::kSuccess) {
        return code;
    }
    std::string result;
    // Goes through the command text, so it does what the typed command does. The text carries -f
    // whatever flag was passed, as the argument is ignored.
    return detail::runCommandText("file -f -new", result, nullptr);
}

// Only the file name is used; the type and the flag are ignored.
MStatus MFileIO::open(const MString& fileName, const char*, bool) {
    auto code = detail::fault("MFileIO::open");
    if (code != MStatus::kSuccess) {
        return code;
    }
    return detail::openSceneFile(fileName.asChar());
}

// This and the next two read flags kept in the session, and the status is success whatever the
// answer.
bool MFileIO::isNewingFile(MStatus* ReturnStatus) {
    report(ReturnStatus, MStatus::kSuccess);
    return session().newing;
}
bool MFileIO::isOpeningFile(MStatus* ReturnStatus) {
    report(ReturnStatus, MStatus::kSuccess);
    return session().opening;
}
bool MFileIO::isReadingFile(MStatus* ReturnStatus) {
    report(ReturnStatus, MStatus::kSuccess);
    return session().reading;
}
const char* MFileIO::className() {
    return "MFileIO";
}

OPENMAYA_NAMESPACE_CLOSE
