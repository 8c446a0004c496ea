#pragma once
// Runs a write with a fault at its n-th file-system operation (the hook of
// common/atomic_write.h): failed in this process, or killed in a child.

#include "common/atomic_write.h"

#include <csignal>
#include <functional>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace writefaults_test {

using common::writefaults::Action;

// The operations the write makes when nothing fails.
inline long countOperations(const std::function<void()>& write) {
  common::writefaults::injectAt(0, Action::Fail);
  write();
  return common::writefaults::operations();
}

// Runs the write with its n-th operation failing as on a full disk; returns
// the error's text, empty when the write did not fail.
inline std::string failAt(long n, const std::function<void()>& write) {
  common::writefaults::injectAt(n, Action::Fail);
  std::string error;
  try {
    write();
  } catch (const std::runtime_error& e) {
    error = e.what();
    if (error.empty()) error = "?";
  }
  common::writefaults::injectAt(0, Action::Fail);
  return error;
}

// Runs the write in a child process killed just before its n-th operation;
// true when the child was killed there.
inline bool killAt(long n, const std::function<void()>& write) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    common::writefaults::injectAt(n, Action::Kill);
    try {
      write();
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The id of a process that has ended.
inline pid_t endedProcessId() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return pid;
}

}  // namespace writefaults_test
