// Runs the session driver in processes of its own, many at a time, each with a time limit.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ocelon_sweep {

struct Job {
    std::vector<std::string> args;  // after the program name
    std::string work;               // the run's folder: its output files land there
    // Outcome.
    bool timed_out = false;
    int exit_code = -1;  // when it exited
    int signal = 0;      // when a signal ended it
    double seconds = 0;
    std::string out;  // standard output
    std::string err;  // standard error; with the driver's capture (work/stderr.txt) if it did
                      // not finish
};

inline Job make_job(std::vector<std::string> args, std::string work) {
    Job job;
    job.args = std::move(args);
    job.work = std::move(work);
    return job;
}

// Runs every run with up to `workers` at a time; each is killed after `timeout_seconds`.
void run_all(const std::string& program, std::vector<Job>& runs, int workers,
             double timeout_seconds);

// Sanitizer reports in a run's output, or empty.
std::string sanitizer_report(const Job& run);

}  // namespace ocelon_sweep
