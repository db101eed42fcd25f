/*
 * Opens and closes shared libraries through arch while atomic counters record the calls in
 * progress; counters rather than flags keep nested or concurrent calls visible until the last one
 * ends.
 */
#include "pxr/base/tf/dl.h"
#include "pxr/base/arch/library.h"

#include <atomic>

PXR_NAMESPACE_OPEN_SCOPE

namespace {
std::atomic<int> _dlopenActive(0);
std::atomic<int> _dlcloseActive(0);
}  // namespace

void* TfDlopen(const std::string& filename, int flag, std::string* error, bool) {
    ++_dlopenActive;
    void* handle = ArchLibraryOpen(filename, flag);
    // A non-null error is emptied on success, so it holds no old text.
    if (error)
        *error = handle ? std::string() : ArchLibraryError();
    --_dlopenActive;
    return handle;
}

int TfDlclose(void* handle) {
    ++_dlcloseActive;
    int status = ArchLibraryClose(handle);
    --_dlcloseActive;
    return status;
}

bool Tf_DlOpenIsActive() {
    return _dlopenActive > 0;
}
bool Tf_DlCloseIsActive() {
    return _dlcloseActive > 0;
}

PXR_NAMESPACE_CLOSE_SCOPE
