/*
 * Spawns a program once per job and gathers each outcome into that job. One thread does it all:
 * run_all fills free slots through start, polls the live children with waitpid, and passes each
 * ended one to finish, which reads its output back from files in the job's folder. Because output
 * goes to files and not pipes, no child can block on a full pipe while the loop sleeps. Jobs
 * running together need different folders, since the file names are fixed.
 */
#include "runner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace ocelon_sweep {

namespace {

using Clock = std::chrono::steady_clock;

// A file that cannot be opened reads as empty, so finish need not check which files a run left.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Points into the caller's vector, which must not be resized while children are live.
struct Live {
    pid_t pid = -1;
    Job* run = nullptr;
    Clock::time_point start;
};

// Starts the run with its output in files of its folder; false when it cannot start.
bool start(const std::string& program, Job& run, Live& live) {
    std::filesystem::create_directories(run.work);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = run.work + "/out.txt";
    const std::string err = run.work + "/err.txt";
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> words = {program};
    words.insert(words.end(), run.args.begin(), run.args.end());
    words.push_back("--work");
    words.push_back(run.work);
    std::vector<char*> argv;
    // These pointers reach into the strings of words, so words must stay unchanged until the
    // spawn.
    for (std::string& w : words) {
        argv.push_back(w.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        // No child exists here, so exit_code stays -1 and signal 0; only this text tells of it.
        run.err = "cannot start " + program;
        return false;
    }
    live = Live{pid, &run, Clock::now()};
    return true;
}

void finish(Live& live, int status) {
    Job& run = *live.run;
    run.seconds = std::chrono::duration<double>(Clock::now() - live.start).count();
    if (WIFEXITED(status)) {
        run.exit_code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        run.signal = WTERMSIG(status);
    }
    run.out = read_file(run.work + "/out.txt");
    run.err = read_file(run.work + "/err.txt");
    // A run that died inside the session leaves its captured standard error behind.
    if (run.signal != 0 || run.timed_out || run.out.find("\nend\n") == std::string::npos) {
        // A run that reached its end line has already copied this file to its standard error, so
        // adding it then would double the text.
        run.err += read_file(run.work + "/stderr.txt");
    }
}

}  // namespace

void run_all(const std::string& program, std::vector<Job>& runs, int workers,
             double timeout_seconds) {
    std::vector<Live> live;
    std::size_t next = 0;
    while (next < runs.size() || !live.empty()) {
        while (next < runs.size() && static_cast<int>(live.size()) < workers) {
            Live l;
            if (start(program, runs[next], l)) {
                live.push_back(l);
            }
            ++next;
        }
        bool any = false;
        for (std::size_t i = 0; i < live.size();) {
            int status = 0;
            const pid_t done = waitpid(live[i].pid, &status, WNOHANG);
            if (done == live[i].pid) {
                finish(live[i], status);
                live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
                any = true;
                // The erase moved the next child into slot i, so i stays.
                continue;
            }
            const double elapsed =
                std::chrono::duration<double>(Clock::now() - live[i].start).count();
            // The killed child stays in the list until a later waitpid reaps it; the flag keeps
            // the kill to one.
            if (elapsed > timeout_seconds && !live[i].run->timed_out) {
                live[i].run->timed_out = true;
                kill(live[i].pid, SIGKILL);
            }
            ++i;
        }
        if (!any) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
}

std::string sanitizer_report(const Job& run) {
    static const char* const markers[] = {"ERROR: AddressSanitizer",
                                          "ERROR: LeakSanitizer",
                                          "runtime error:",
                                          "WARNING: AddressSanitizer",
                                          "ERROR: UndefinedBehaviorSanitizer",
                                          "SUMMARY: "};
    for (const std::string* text : {&run.out, &run.err}) {
        for (const char* marker : markers) {
            const std::size_t at = text->find(marker);
            if (at != std::string::npos) {
                // Gives up to 2000 characters with 200 of lead-in: a marker at 500 starts the
                // excerpt at 300, one at 50 starts it at 0.
                return text->substr(at > 200 ? at - 200 : 0, 2000);
            }
        }
    }
    return std::string();
}

}  // namespace ocelon_sweep
