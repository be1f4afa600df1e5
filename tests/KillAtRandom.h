// Runs `writer` (an endless loop of saves) in a forked child and kills it with SIGKILL after a random pause, for
// the tests that a file written by the game is always whole: the old version or the new, never a mix.
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>

namespace bt_test {

// True when the child was killed as meant (the test then reads what it left).
template <class Writer>
bool KillAtRandom(std::mt19937& rng, Writer writer) {
    fflush(nullptr);
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        writer();
        ::_exit(0);  // a writer that returns is a fault of the test; the parent sees a normal exit
    }
    ::usleep(std::uniform_int_distribution<unsigned>(200, 20000)(rng));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status);
}

}  // namespace bt_test
