#pragma once
// What the host showed to the user, and capture of the standard error stream, for tests.

#include <maya/MTypes.h>

#include <string>
#include <vector>

namespace standin {
namespace maya {

enum class MessageKind { Info, Warning, Error };

struct Message {
    MessageKind kind;
    std::string text;
};

// Messages shown by MGlobal::displayInfo/displayWarning/displayError, oldest first.
FND_EXPORT const std::vector<Message>& messages();
FND_EXPORT void clear_messages();
// For stand-in code: records one message.
FND_EXPORT void record_message(MessageKind kind, const std::string& text);

// Redirects file descriptor 2 (std::cerr and stderr) into a buffer while alive.
class FND_EXPORT StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    // Everything written to the stream since construction.
    std::string text();

private:
    int m_saved_fd = -1;
    int m_capture_fd = -1;
};

}  // namespace maya
}  // namespace standin
