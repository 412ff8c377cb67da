#include "shell_dialog_answer.h"

#ifdef _WIN32

#include <windows.h>

#include <cwchar>

namespace melovia::ui::testing {
namespace {

// A visible dialog box of this process with a "No" button: it is clicked and the search stops.
BOOL CALLBACK answerNo(HWND window, LPARAM answered) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (process != GetCurrentProcessId() || !IsWindowVisible(window) ||
        std::wcscmp(className, L"#32770") != 0)
        return TRUE;
    HWND no = GetDlgItem(window, IDNO);
    if (no == nullptr)
        return TRUE;
    PostMessageW(no, BM_CLICK, 0, 0);
    *reinterpret_cast<std::atomic<bool>*>(answered) = true;
    return FALSE;
}

} // namespace

ShellDialogAnswer::ShellDialogAnswer()
    : m_thread([this] {
          while (!m_stop && !m_answered) {
              EnumWindows(answerNo, reinterpret_cast<LPARAM>(&m_answered));
              Sleep(50);
          }
      }) {}

ShellDialogAnswer::~ShellDialogAnswer() {
    m_stop = true;
    m_thread.join();
}

} // namespace melovia::ui::testing

#endif
