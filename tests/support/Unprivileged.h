#pragma once
// Runs a test's body where file permissions bind. They bind no one running as root, as CI does, so the
// body runs in a forked child that first becomes the user "nobody" (uid and gid 65534); under any other
// user the child keeps it.
//   RunUnprivileged([] { TempFolder folder; ...EXPECT_...; });
// The body makes its own files and objects: what the parent made belongs to root, and only the calling
// thread lives on in the child, so an object whose thread (a save writer's) stayed behind never works.
// The child's failures print as usual; the calling test fails when the body failed, threw, crashed or
// could not drop root.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>

namespace engine::test {

inline constexpr uid_t kNobody = 65534;

inline void RunUnprivileged(const std::function<void()>& body) {
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << "fork: " << std::strerror(errno);
    if (child == 0) {
        // Groups first: after setuid the child may no longer change them.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            std::fprintf(stderr, "cannot become uid %u: %s\n", static_cast<unsigned>(kNobody),
                         std::strerror(errno));
            std::fflush(stderr);
            ::_exit(3);
        }
        try {
            body();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "threw: " << e.what();
        } catch (...) {
            ADD_FAILURE() << "threw something other than an exception";
        }
        std::fflush(stdout);
        std::fflush(stderr);
        // _exit: the child must not run the parent's exit handlers or write its test report.
        ::_exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged run ended by signal " << WTERMSIG(status);
    ASSERT_NE(WEXITSTATUS(status), 3) << "the unprivileged run could not drop root";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged run failed (its failures are printed above)";
}

}  // namespace engine::test
