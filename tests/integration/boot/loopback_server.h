#pragma once
// Starts tests/integration/boot/package_server.py on a free port of 127.0.0.1 over a folder, and
// stops it again. The server writes its port to a file once it listens; Start waits for that. The
// server also ends by itself when this process is gone (killed by a test timeout, crashed).
// LoopbackServerSuite is the fixture base that keeps one such server for a whole test suite.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "unit/platform/zip_writer_test_util.h"

extern char** environ;

namespace boot_test {

class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // False when python3 cannot be started or the server never said its port.
    bool Start(const std::string& script, const std::string& root) {
        std::string portFile = root + "/.port";
        std::string logFile = root + "/.server.log";
        std::vector<std::string> args = {"python3", script, "--root", root, "--port-file", portFile,
                                         "--parent-pid", std::to_string(getpid())};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // The server gets none of our descriptors: a test runner waiting for the end of our output
        // must not wait for the server too.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        int spawned = posix_spawnp(&m_pid, "python3", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            m_pid = -1;
            return false;
        }
        // A readiness guard, not a measurement: the server usually answers within a few hundred ms.
        for (int i = 0; i < 1000 && m_port == 0; ++i) {
            std::ifstream in(portFile);
            if (!(in >> m_port)) m_port = 0;
            if (m_port == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            int status = 0;
            if (m_port == 0 && waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return false;
            }
        }
        return m_port != 0;
    }

    void Stop() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

    int Port() const { return m_port; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

// One package server over a temporary folder of its own, started before the first test of a suite
// and stopped after its last (starting python3 for every test would cost more than the tests). A
// fixture derives from LoopbackServerSuite<its base>; a test whose server did not start fails in
// SetUp, so a derived SetUp calls this one first and returns when it failed.
template <typename Base = ::testing::Test>
class LoopbackServerSuite : public Base {
protected:
    static void SetUpTestSuite() {
        s_root = std::make_unique<test_util::TempFolder>();
        s_server = std::make_unique<LoopbackServer>();
        s_started = s_server->Start(std::string(KUROHA_SOURCE_DIR) + "/tests/integration/boot/package_server.py",
                                    s_root->Path());
    }
    static void TearDownTestSuite() {
        s_server.reset();
        s_root.reset();
    }
    void SetUp() override {
        Base::SetUp();
        ASSERT_TRUE(s_started) << "the package server (python3) did not start";
    }

    // The folder the server serves, and the server.
    static const std::string& Root() { return s_root->Path(); }
    static const LoopbackServer& Server() { return *s_server; }

    // Runs step (sleeping a little after each so the server gets the processor) until done; false
    // when it never ended (a hang, reported instead of blocking the suite).
    template <typename Step, typename Done>
    static bool StepUntil(Step step, Done done) {
        for (int i = 0; i < 20000 && !done(); ++i) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

private:
    static inline std::unique_ptr<test_util::TempFolder> s_root;
    static inline std::unique_ptr<LoopbackServer> s_server;
    static inline bool s_started = false;
};

}  // namespace boot_test
