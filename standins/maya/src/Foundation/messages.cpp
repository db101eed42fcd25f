/*
 * Keeps a process-wide list of recorded messages, and can divert file descriptor 2 into a
 * temporary file for the lifetime of a StderrCapture. Its text method may be called repeatedly
 * while the diversion lasts.
 */
#include <standin/maya/messages.h>

#include <cstdio>
#include <iostream>
#include <stdexcept>

#include <unistd.h>

namespace standin {
namespace maya {

namespace {

std::vector<Message>& store() {
    static auto* s = new std::vector<Message>;  // lives for the whole process
    return *s;
}

}  // namespace

const std::vector<Message>& messages() {
    return store();
}
void clear_messages() {
    store().clear();
}
void record_message(MessageKind kind, const std::string& text) {
    store().push_back({kind, text});
}

StderrCapture::StderrCapture() {
    // Output buffered earlier must reach the old destination before the descriptor is switched.
    std::cerr.flush();
    std::fflush(stderr);
    FILE* f = std::tmpfile();
    if (f == nullptr) {
        throw std::runtime_error("StderrCapture: no temporary file");
    }
    // The duplicate keeps the temporary file open after fclose releases the stream.
    m_capture_fd = dup(fileno(f));
    std::fclose(f);
    m_saved_fd = dup(2);
    dup2(m_capture_fd, 2);
}

StderrCapture::~StderrCapture() {
    std::cerr.flush();
    std::fflush(stderr);
    if (m_saved_fd >= 0) {
        dup2(m_saved_fd, 2);
        close(m_saved_fd);
    }
    if (m_capture_fd >= 0) {
        close(m_capture_fd);
    }
}

std::string StderrCapture::text() {
    std::cerr.flush();
    std::fflush(stderr);
    std::string out;
    char buf[4096];
    off_t pos = 0;
    for (;;) {
        // Reading at an explicit position leaves the file offset alone; descriptor 2 shares that
        // offset and writes through it.
        ssize_t n = pread(m_capture_fd, buf, sizeof buf, pos);
        if (n <= 0) {
            break;
        }
        out.append(buf, static_cast<size_t>(n));
        pos += n;
    }
    return out;
}

}  // namespace maya
}  // namespace standin
