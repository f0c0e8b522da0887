/*
 * Runs a callable on a new pthread with a chosen stack size and blocks until it ends; a Job
 * carries the callable in and any exception back out, to be rethrown on the caller's thread after
 * the join.
 */
#include "cli/program/program_thread.h"

#include <pthread.h>

#include <cstring>
#include <exception>

namespace cli {
namespace {

// Lives on the caller's stack, which outlasts the thread because RunOnOwnStack joins before
// returning.
struct Job {
  const std::function<void()>* work;
  std::exception_ptr failure;
};

void* RunJob(void* data) {
  Job& job = *static_cast<Job*>(data);
  try {
    (*job.work)();
  } catch (...) {
    // An exception may not leave a thread's start function, so it is kept for the caller.
    job.failure = std::current_exception();
  }
  return nullptr;
}

}  // namespace

std::string RunOnOwnStack(std::size_t bytes, const std::function<void()>& work) {
  pthread_attr_t attributes;
  if (const int error = pthread_attr_init(&attributes); error != 0) return std::strerror(error);
  Job job{&work, nullptr};
  pthread_t thread;
  int error = pthread_attr_setstacksize(&attributes, bytes);
  if (error == 0) error = pthread_create(&thread, &attributes, RunJob, &job);
  // Destroyed on both paths; it has no effect on a thread already created.
  pthread_attr_destroy(&attributes);
  if (error != 0) return std::strerror(error);
  pthread_join(thread, nullptr);
  if (job.failure) std::rethrow_exception(job.failure);
  return "";
}

}  // namespace cli
