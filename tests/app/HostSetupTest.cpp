// How the executable sets its host up: which folder keeps the progress, and what the log keeps.
#include <fcntl.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/HostSetup.h"
#include "app/ProfilePath.h"
#include "engine/core/Log.h"
#include "engine/platform/ProfileLock.h"
#include "engine/platform/Storage.h"
#include "engine/platform/StorageError.h"
#include "engine/scene/Host.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/support/TempFolder.h"

#if defined(__SANITIZE_ADDRESS__)
#define SWIRLKIT_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SWIRLKIT_TEST_ASAN 1
#endif
#endif
#ifdef SWIRLKIT_TEST_ASAN
#include <sanitizer/allocator_interface.h>
#endif

namespace fs = std::filesystem;

namespace {

const fs::path kContent = SWIRLKIT_CONTENT_BUILD_DIR;

// Bytes the program holds on the heap now.
std::size_t LiveHeapBytes() {
#ifdef SWIRLKIT_TEST_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Sets an environment variable (or unsets it, for nothing) until the end of the scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        Set(value);
    }
    ~ScopedVariable() { Set(old_); }
    void Set(const std::optional<std::string>& value) {
        if (value)
            ::setenv(name_, value->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class ScopedWorkingFolder {
public:
    explicit ScopedWorkingFolder(const fs::path& to) : old_(fs::current_path()) { fs::current_path(to); }
    ~ScopedWorkingFolder() { fs::current_path(old_); }

private:
    fs::path old_;
};

// Stderr goes nowhere until the end of the scope (the run's log lines are printed there too).
class QuietStderr {
public:
    QuietStderr() : saved_(::dup(2)) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 2);
        ::close(null);
    }
    ~QuietStderr() {
        ::dup2(saved_, 2);
        ::close(saved_);
    }

private:
    int saved_;
};

// A host set up as the executable sets one up, without loading a scene.
struct HostRun {
    explicit HostRun(app::Options options) : o(std::move(options)) {
        app::RegisterTypes(types);
        host = std::make_unique<engine::Host>(types, engine::ProjectSettings::Load(kContent / "project.json"),
                                              kContent, o.host);
        setup = app::SetUpHost(*host, o);
    }
    app::Options o;
    engine::TypeRegistry types;
    std::unique_ptr<engine::Host> host;
    app::RunSetup setup;
};

app::Options Headless(const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = {"--headless", "--frames", "1"};
    args.insert(args.end(), more.begin(), more.end());
    return app::Parse(args);
}

}  // namespace

TEST(ProfileChoice, TheFolderIsChosenOnceAndTheStorageLocksThatOne) {
    engine::test::TempFolder temp;
    fs::create_directories(temp.Path() / "elsewhere");
    ScopedVariable variable("SWIRLKIT_DATA_DIR", "chosen");
    app::Options o = Headless();
    {
        ScopedWorkingFolder working(temp.Path());
        ASSERT_EQ(app::SettleProfile(o), std::nullopt);
    }
    EXPECT_EQ(fs::path(o.host.dataDir), temp.Path() / "chosen");
    // What chose it changes before the host starts: the run keeps the folder that was checked.
    ScopedWorkingFolder working(temp.Path() / "elsewhere");
    variable.Set("moved");
    HostRun run(o);
    EXPECT_EQ(run.host->services().Get<engine::Storage>().data.Root(), temp.Path() / "chosen");
    EXPECT_TRUE(fs::exists(temp.Path() / "chosen" / engine::ProfileLock::kFileName));
    EXPECT_FALSE(fs::exists(temp.Path() / "elsewhere" / "moved"));
    EXPECT_FALSE(fs::exists(temp.Path() / "elsewhere" / "chosen"));
}

TEST(ProfileChoice, AFolderThatCannotHoldTheProgressIsNotHandedOn) {
    engine::test::TempFolder temp;
    std::ofstream(temp.Path() / "file") << "x";
    app::Options o = Headless({"--data-dir", (temp.Path() / "file").string()});
    const auto problem = app::SettleProfile(o);
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find("is a file"), std::string::npos) << *problem;
    EXPECT_TRUE(o.host.dataDir.empty());
}

TEST(ProfileChoice, AHostWithoutAChosenFolderFindsNoneOfItsOwn) {
    engine::test::TempFolder temp;
    ScopedVariable home("HOME", temp.Path().string());
    ScopedVariable variable("SWIRLKIT_DATA_DIR", std::nullopt);
    ScopedVariable xdg("XDG_DATA_HOME", std::nullopt);
    EXPECT_THROW(HostRun{Headless()}, engine::StorageError);
    EXPECT_TRUE(fs::is_empty(temp.Path()));
}

// A long run writes many lines; only a run asked for a report keeps them.
TEST(RunLog, LinesAreKeptOnlyForAReport) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        bool keeps;
    };
    constexpr int kLines = 2000;
    const std::string line(1000, 'x');
    for (const Case& c : {Case{"without", {}, false}, Case{"with a report", {"--report", "r.json"}, true}}) {
        SCOPED_TRACE(c.name);
        engine::test::TempFolder temp;
        std::vector<std::string> options = c.options;
        options.insert(options.end(), {"--data-dir", temp.Path().string()});
        app::Options o = Headless(options);
        ASSERT_EQ(app::SettleProfile(o), std::nullopt);
        HostRun run(o);
        EXPECT_EQ(run.setup.log != nullptr, c.keeps);
        const std::size_t before = LiveHeapBytes();
        {
            QuietStderr quiet;
            for (int i = 0; i < kLines; ++i) run.host->services().log.Info(line);
        }
        const std::size_t grown = LiveHeapBytes() - std::min(before, LiveHeapBytes());
        if (c.keeps) {
            EXPECT_GE(grown, kLines * line.size());
            EXPECT_EQ(run.setup.log->Lines().size(), static_cast<std::size_t>(kLines));
        } else {
            EXPECT_LT(grown, 64u * 1024u);
        }
    }
}
