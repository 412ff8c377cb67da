#pragma once

#ifdef _WIN32

#include <atomic>
#include <thread>

namespace melovia::ui::testing {

// Answers "No" to the first dialog of the shell that this process shows, as a person would,
// while it lives: the shell's own boxes run a message loop of their own, out of Qt's reach.
class ShellDialogAnswer {
public:
    ShellDialogAnswer();
    ~ShellDialogAnswer();
    ShellDialogAnswer(const ShellDialogAnswer&) = delete;
    ShellDialogAnswer& operator=(const ShellDialogAnswer&) = delete;

    bool answered() const { return m_answered; }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_answered{false};
    std::thread m_thread;
};

} // namespace melovia::ui::testing

#endif
